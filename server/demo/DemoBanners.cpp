// Dated advertisements of the three places, drawn from the catalogue's products and brands:
// most run now, some have ended and some start later, so that only the current ones show.
#include "DemoMedia.h"
#include "DemoReference.h"
#include "DemoWriter.h"

#include <QLocale>

namespace demo {

namespace {

enum class Donem { Guncel, BugunBiter, Bitmis, Gelecek };

const char *const kSloganlar[] = {"STOKTA", "NET FİYAT", "%10 İNDİRİM", "AYNI GÜN KARGO", "YENİ SEZON",
                                  "KAMPANYALI"};

} // namespace

void Writer::writeBanners()
{
    // A generator of its own, so that the rest of the demo keeps its values.
    DemoRandom r(m_options.seed ^ 0xBA77E125ull);
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const auto &products = DemoReference::products();
    const auto &brands = DemoReference::brands();

    struct Ilan {
        QString baslik, alt, arama, marka;
        int grup;
    };
    const auto ilan = [&] {
        const auto &p = products[size_t(r.below(int(products.size())))];
        const auto &b = brands[size_t(p.brands[size_t(r.below(int(p.brands.size())))])];
        // The product kind's name finds its items word by word, whatever their position words.
        const QString tur = tr.toUpper(QString::fromUtf8(p.groupName));
        return Ilan{tur,
                    tr.toUpper(QString::fromUtf8(b.name)) + QLatin1Char(' ') + QString::fromUtf8(r.pick(kSloganlar)),
                    tur, QString::fromUtf8(b.name), QString::fromUtf8(p.group).left(2).toInt() - 1};
    };
    const auto donem = [&](Donem d) -> std::pair<QString, QString> {
        switch (d) {
        case Donem::Guncel: return {stamp(day(r.between(1, 20)), 0), date(m_today.addDays(r.between(5, 40)))};
        case Donem::BugunBiter: return {stamp(day(r.between(5, 15)), 0), date(m_today)};
        case Donem::Bitmis: return {stamp(day(r.between(60, 90)), 0), date(day(r.between(2, 15)))};
        case Donem::Gelecek: break;
        }
        const int baslar = r.between(3, 20);
        return {stamp(m_today.addDays(baslar), 0), date(m_today.addDays(baslar + r.between(10, 30)))};
    };

    BulkInsert &banner = table("TB_BANNER", {"KONUM", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK",
                                             "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    int hue = r.below(360);
    for (const char *konum : {"L", "R"}) {
        for (Donem d : {Donem::Guncel, Donem::Guncel, Donem::BugunBiter, Donem::Gelecek, Donem::Bitmis,
                        Donem::Gelecek}) {
            const Ilan i = ilan();
            const auto [baslama, bitis] = donem(d);
            banner << konum << DemoMedia::banner(i.baslik, i.alt, i.grup, hue += 47) << i.arama << i.marka << ""
                   << "A" << baslama << bitis;
            banner.row();
        }
    }

    BulkInsert &footer = table("TB_FOOTER", {"RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK", "BASLAMA_ZAMANI",
                                             "BITIS_ZAMANI"});
    for (Donem d : {Donem::Guncel, Donem::Gelecek, Donem::Bitmis, Donem::Guncel}) {
        const Ilan i = ilan();
        const auto [baslama, bitis] = donem(d);
        footer << DemoMedia::footer(i.alt + QStringLiteral(" - ") + i.baslik, hue += 53) << i.arama << i.marka << ""
               << "A" << baslama << bitis;
        footer.row();
    }
}

} // namespace demo
