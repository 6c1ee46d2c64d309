/*
 * Tests the search grid's delegate, its icons and the legend strip under a Turkish default locale.
 * SatirModeli supplies rows both as a Qt model and as a SatirKaynagi, so the delegate can read
 * fields that no column shows. A GridSunumBaglami passed to the delegate sets text callbacks,
 * flags, colours and an optional database connection. Hints are checked both directly through
 * hucreIpucu and through tooltip events on a real view; painting is checked by grabbing the
 * viewport and sampling pixels.
 */
#include "AramaGridDelegate.h"
#include "GridIkonlari.h"
#include "LejantSeridi.h"
#include "SatirKaynagi.h"
#include "StokDurum.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

namespace {

// Rows of named fields; each column shows one field.
class SatirModeli : public QAbstractTableModel, public SatirKaynagi
{
public:
    // Column i shows the field named kolonlar[i]. Rows may hold extra fields that no column shows
    // but the delegate still reads.
    SatirModeli(QStringList kolonlar, QList<QVariantMap> satirlar)
        : m_kolonlar(std::move(kolonlar)), m_satirlar(std::move(satirlar))
    {
    }
    int rowCount(const QModelIndex & = {}) const override { return int(m_satirlar.size()); }
    int columnCount(const QModelIndex & = {}) const override { return int(m_kolonlar.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display data goes through alan, so the view and the delegate see the same value for a
        // column's field.
        if (role == Qt::DisplayRole)
            return alan(index.row(), m_kolonlar.at(index.column()));
        // A fixed tooltip from the model, so a test can tell whether the view fell back to it
        // instead of the delegate's hint.
        if (role == Qt::ToolTipRole)
            return QStringLiteral("model tip");
        return {};
    }
    // Finds a field by name ignoring case, because the sample rows mix cases such as "STOK_KODU"
    // and "stok_kodu". A missing field gives an invalid QVariant.
    QVariant alan(int row, const QString &field) const override
    {
        const QVariantMap &s = m_satirlar.at(row);
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }
    QString kolonAlani(int column) const override { return m_kolonlar.at(column); }

private:
    QStringList m_kolonlar;
    QList<QVariantMap> m_satirlar;
};

// Column order fixes the indexes the tests use: 1 is stock status, 2 list price, 3 balance, 4
// equivalents, 5 name and 6 own price.
const QStringList kolonlar = {"stok_kodu", "stok_durum", "LISTE_FIAT", "stok_bakiye", "muadil", "stok_adi", "sizin_fiat"};

QList<QVariantMap> ornekSatirlar()
{
    // The first row carries discount rates, net costs, a campaign flag and RENK2 beyond its
    // columns. The second has a NULL list price, a fractional balance and a campaign flag without
    // RENK2.
    return {
        {{"STOK_KODU", "A-1"}, {"STOK_DURUM", "3ARA"}, {"LISTE_FIAT", 1500.0}, {"stok_bakiye", 0},
         {"muadil", 2}, {"stok_adi", "FİLTRE"}, {"sizin_fiat", 10.0}, {"oran1", 10}, {"ORAN5", 5},
         {"NETMALIYET", 1282.5}, {"kdvnetmaliyet", 1539.0}, {"KAMPANYA", 1}, {"RENK2", 1}},
        {{"STOK_KODU", "B-2"}, {"STOK_DURUM", "1VAR"}, {"LISTE_FIAT", QVariant()}, {"stok_bakiye", 0.5},
         {"muadil", 0}, {"stok_adi", "X"}, {"KAMPANYA", 1}},
    };
}

// Makes the protected initStyleOption callable, so the text the delegate would draw can be read
// without painting.
class AcikDelegate : public AramaGridDelegate
{
public:
    using AramaGridDelegate::AramaGridDelegate;
    using AramaGridDelegate::initStyleOption;
};

// Renders an icon at a fixed size and format so two icons can be compared pixel by pixel.
QImage ikonResmi(const QIcon &ikon)
{
    return ikon.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestAramaGridDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test; every expected number below uses Turkish separators, as in 1.282,50.
    void init() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void cellHints()
    {
        SatirModeli model(kolonlar, ornekSatirlar());
        GridSunumBaglami b;
        b.arayinizYazisi = [] { return QStringLiteral("Bizi Arayın"); };
        AramaGridDelegate d(b);
        // Status "3ARA" takes its hint from the context's callback when one is set.
        QCOMPARE(d.hucreIpucu(model.index(0, 1)), QStringLiteral("Bizi Arayın"));
        QCOMPARE(d.hucreIpucu(model.index(1, 1)), QStringLiteral("Stok Var"));
        // The list price hint is built from fields no column shows: the rates oran1 and ORAN5,
        // then NETMALIYET and kdvnetmaliyet as TL amounts. Parts are separated by \r.
        QCOMPARE(d.hucreIpucu(model.index(0, 2)),
                 QStringLiteral("İskonto : %10++5\r\rNet Fiyat : 1.282,50 TL\rKDV'li Net Fiyat : 1.539,00 TL"));
        QCOMPARE(d.hucreIpucu(model.index(0, 4)), QStringLiteral("Muadili var"));
        // The name column has no hint, so the result is an empty string.
        QCOMPARE(d.hucreIpucu(model.index(0, 5)), QString());
        // The own price column's hint is the VAT-inclusive net cost, 1539 shown as 1.539,00.
        QCOMPARE(d.hucreIpucu(model.index(0, 6)), QStringLiteral("1.539,00"));

        // The delegate keeps its own copy of the context, so changes to b count only after
        // setBaglam.
        b.muadilVarYok = true;
        b.arayinizYazisi = nullptr;
        d.setBaglam(b);
        // With no callback the status hint falls back to a fixed text.
        QCOMPARE(d.hucreIpucu(model.index(0, 1)), QStringLiteral("Arayınız.."));
        QCOMPARE(d.hucreIpucu(model.index(0, 4)), QStringLiteral("Muadili var, stokta mevcut değil"));
        b.muadilVarYok = false;
        b.sepetGridi = true;
        d.setBaglam(b);
        // The grid flag alone gives the same equivalents hint as MuadilVarYok.
        QCOMPARE(d.hucreIpucu(model.index(0, 4)), QStringLiteral("Muadili var, stokta mevcut değil"));
    }

    // With a connection and the salesman flag set, the status hint comes from a query on that
    // connection. On the empty test database it is just the "\r" separator.
    void salesmanHintRunsOnTheConnection()
    {
        TestDatabase db;
        SatirModeli model(kolonlar, ornekSatirlar());
        GridSunumBaglami b;
        b.db = &db.connection();
        b.plasiyer = true;
        AramaGridDelegate d(b);
        QCOMPARE(d.hucreIpucu(model.index(0, 1)), QStringLiteral("\r"));
    }

    // A flag in the row decides whether the note and supplier hints are looked up in tb_stoksabit.
    // After the table changes the next call shows the new text, so the delegate keeps no cached
    // copy.
    void noteAndFactoryHintsAskTheServerEachTime()
    {
        TestDatabase db;
        Connection &c = db.connection();
        Statement(c, "INSERT INTO tb_stoksabit (STOK_KODU, STOK_NOT, TEDARIKCI_STOK, TEDARIKCI_ACIKLAMA) "
                     "VALUES ('A-1', 'Sadece takım halinde', 1, 'Fabrikada 40 adet')").exec();
        SatirModeli model({"STOKNOT", "TSTOKDURUM"}, {{{"stok_kodu", "A-1"}, {"STOKNOT", 1}, {"TSTOKDURUM", "1"}},
                                                      {{"stok_kodu", "A-1"}, {"STOKNOT", 0}, {"TSTOKDURUM", "0"}}});
        GridSunumBaglami b;
        b.db = &c;
        AramaGridDelegate d(b);
        QCOMPARE(d.hucreIpucu(model.index(0, 0)), QStringLiteral("Sadece takım halinde"));
        QCOMPARE(d.hucreIpucu(model.index(0, 1)), QStringLiteral("Fabrikada 40 adet"));
        // Zero flags give empty hints even though the stock code has data.
        QCOMPARE(d.hucreIpucu(model.index(1, 0)), QString());
        QCOMPARE(d.hucreIpucu(model.index(1, 1)), QString());

        Statement(c, "UPDATE tb_stoksabit SET STOK_NOT = 'Yeni not', TEDARIKCI_ACIKLAMA = 'Tükendi' "
                     "WHERE STOK_KODU = 'A-1'").exec();
        QCOMPARE(d.hucreIpucu(model.index(0, 0)), QStringLiteral("Yeni not"));
        QCOMPARE(d.hucreIpucu(model.index(0, 1)), QStringLiteral("Tükendi"));
    }

    // Sends real tooltip events to the viewport, so the delegate's help-event handling decides
    // what is shown.
    void tooltipThroughTheView()
    {
        SatirModeli model(kolonlar, ornekSatirlar());
        QTableView view;
        GridSunumBaglami b;
        b.arayinizYazisi = [] { return QStringLiteral("Arayınız.."); };
        view.setItemDelegate(new AramaGridDelegate(b, &view));
        view.setModel(&model);
        view.resize(900, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const auto ipucuSor = [&](int satir, int kolon) {
            const QPoint yer = view.visualRect(model.index(satir, kolon)).center();
            // Position in viewport coordinates plus its global form, as a mouse hover would
            // deliver them.
            QHelpEvent e(QEvent::ToolTip, yer, view.viewport()->mapToGlobal(yer));
            QApplication::sendEvent(view.viewport(), &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(ipucuSor(0, 1), QStringLiteral("Arayınız.."));
        // Only the first line is compared because the tooltip's line breaks may differ from the \r
        // separators hucreIpucu returns.
        QCOMPARE(ipucuSor(0, 2).section(QLatin1Char('\n'), 0, 0), QStringLiteral("İskonto : %10++5"));
        // a cell without a hint shows no tooltip, not even the model's
        ipucuSor(0, 5);
        // Waits because the tooltip left by the previous cell may take a moment to hide.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void paintsFormatsAndColours()
    {
        SatirModeli model(kolonlar, ornekSatirlar());
        QTableView view;
        GridSunumBaglami b;
        b.ilkSatir = QColor(250, 250, 250);
        b.sonrakiSatir = QColor(230, 230, 230);
        b.kampanya = QColor(255, 255, 0);
        b.renk2 = QColor(0, 0, 200);
        auto *d = new AcikDelegate(b, &view);
        view.setItemDelegate(d);
        view.setModel(&model);
        view.setColumnWidth(2, 120);
        view.resize(900, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        QStyleOptionViewItem o = opt;
        d->initStyleOption(&o, model.index(0, 2));
        // List price text is formatted with two decimals in the default locale; a NULL price draws
        // no text.
        QCOMPARE(o.text, QStringLiteral("1.500,00"));
        o = opt;
        d->initStyleOption(&o, model.index(1, 2));
        QCOMPARE(o.text, QString());

        // Pixels are sampled 3 px inside each cell's corner, where background fill shows and drawn
        // text does not.
        const QImage resim = view.viewport()->grab().toImage();
        const auto renk = [&](int satir, int kolon) {
            const QRect r = view.visualRect(model.index(satir, kolon));
            return QColor(resim.pixel(r.left() + 3, r.top() + 3));
        };
        // Balance 0 and balance 0.5 give different background colours.
        QCOMPARE(renk(0, 3), QColor(255, 91, 91)); // balance 0
        QCOMPARE(renk(1, 3), QColor(121, 255, 121)); // balance 0.5
        QCOMPARE(renk(0, 5), QColor(0, 0, 200));    // campaign row with RENK2 takes the second highlight
        QCOMPARE(renk(1, 5), QColor(255, 255, 0));  // campaign row
    }

    // A cell holding image bytes paints the image, scaled to the column width and sizing its row.
    // An empty byte array paints no picture.
    void catalogueViewPicture()
    {
        QImage kirmizi(80, 40, QImage::Format_RGB32);
        kirmizi.fill(QColor(200, 0, 0));
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        kirmizi.save(&tampon, "PNG");
        SatirModeli model({"STOK_IMG", "stok_kodu"}, {{{"STOK_IMG", png}, {"stok_kodu", "A-1"}},
                                                     {{"STOK_IMG", QByteArray()}, {"stok_kodu", "B-2"}}});
        QTableView view;
        auto *d = new AramaGridDelegate({}, &view);
        view.setItemDelegate(d);
        view.setModel(&model);
        view.setColumnWidth(0, 200);
        view.resizeRowsToContents();
        view.resize(500, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        // Scaling keeps the aspect ratio: 80 x 40 at width 200 gives height 100.
        QCOMPARE(d->sizeHint(opt, model.index(0, 0)), QSize(200, 100)); // 80 x 40 scaled to the column
        QVERIFY(view.rowHeight(0) > view.rowHeight(1));
        const QImage resim = view.viewport()->grab().toImage();
        QCOMPARE(QColor(resim.pixel(view.visualRect(model.index(0, 0)).center())), QColor(200, 0, 0));
        QVERIFY(QColor(resim.pixel(view.visualRect(model.index(1, 0)).center())) != QColor(200, 0, 0));
    }

    // Every icon must exist and differ from every other once rendered. Each stock status code must
    // share its icon with its filter value, and unknown codes, filter values and purchase patterns
    // must give null icons.
    void iconsAreDistinct()
    {
        QList<std::pair<QString, QIcon>> ikonlar;
        for (const StokDurumKodu &k : stokDurumKodlari()) {
            ikonlar.append({k.kod, stokDurumIkonu(k.kod)});
            QCOMPARE(ikonResmi(stokDurumFiltreIkonu(k.filtreDeger)), ikonResmi(stokDurumIkonu(k.kod)));
        }
        for (const char *a : {"1", "2", "3", "12", "13", "23", "123"})
            ikonlar.append({QStringLiteral("alim ") + a, alimGecmisiIkonu(QLatin1String(a))});
        ikonlar.append({"fabrika", fabrikaStokIkonu()});
        ikonlar.append({"muadil1", muadilStoktaIkonu()});
        ikonlar.append({"muadil2", muadilStokYokIkonu()});
        ikonlar.append({"muadil", muadilOrtakIkonu()});
        ikonlar.append({"tamamlayici", tamamlayiciIkonu()});
        ikonlar.append({"kampanya1", netFiyatKampanyaIkonu()});
        ikonlar.append({"kampanya2", yuzdeKampanyaIkonu()});
        ikonlar.append({"kmp", kmpIkonu()});
        ikonlar.append({"not", stokNotIkonu()});
        ikonlar.append({"resim", resimIkonu()});
        for (int i = 0; i < ikonlar.size(); ++i) {
            QVERIFY2(!ikonlar[i].second.isNull(), qPrintable(ikonlar[i].first));
            // Pairwise comparison over all icons, so any two that render the same fail with both
            // names.
            for (int j = i + 1; j < ikonlar.size(); ++j)
                QVERIFY2(ikonResmi(ikonlar[i].second) != ikonResmi(ikonlar[j].second),
                         qPrintable(ikonlar[i].first + " = " + ikonlar[j].first));
        }
        QVERIFY(stokDurumIkonu(QStringLiteral("9XX")).isNull());
        QVERIFY(stokDurumFiltreIkonu(QStringLiteral(" ")).isNull());
        QVERIFY(alimGecmisiIkonu(QStringLiteral("4")).isNull());

        // equivalents: two icons with MuadilVarYok on, one common icon with it off
        QCOMPARE(ikonResmi(muadilHucreIkonu(1, true)), ikonResmi(muadilStoktaIkonu()));
        QCOMPARE(ikonResmi(muadilHucreIkonu(2, true)), ikonResmi(muadilStokYokIkonu()));
        QCOMPARE(ikonResmi(muadilHucreIkonu(2, false)), ikonResmi(muadilOrtakIkonu()));
        QVERIFY(muadilHucreIkonu(0, true).isNull());
        QCOMPARE(ikonResmi(kampanyaHucreIkonu(2)), ikonResmi(yuzdeKampanyaIkonu()));
        QVERIFY(kampanyaHucreIkonu(0).isNull());
    }

    // Checks the legend strip's visible labels in reading order, the live "call us" text and how
    // ayarla adds or removes entries.
    void legendStrip()
    {
        LejantSeridi seridi;
        seridi.show();
        const auto gorunenler = [&] {
            QList<QLabel *> etiketler;
            // Hidden and empty labels are left out, so only what the user would see is compared.
            for (QLabel *l : seridi.findChildren<QLabel *>())
                if (l->isVisibleTo(&seridi) && !l->text().isEmpty())
                    etiketler << l;
            // Reading order: the strip may wrap.
            std::sort(etiketler.begin(), etiketler.end(), [&](QLabel *a, QLabel *b) {
                const QPoint pa = a->mapTo(&seridi, QPoint()), pb = b->mapTo(&seridi, QPoint());
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
            QStringList metinler;
            for (QLabel *l : etiketler)
                metinler << l->text();
            return metinler;
        };
        QCOMPARE(gorunenler(), (QStringList{"Stok Var", "Stok Yok", "Kritik Miktar", "Arayınız..", "Tedarik Sürecinde",
                                            "Sipariş İle", "Muadili var", "Tamamlayıcısı var", "Kampanyalı ürünler"}));
        QCOMPARE(seridi.arayinizYazisi(), QStringLiteral("Arayınız.."));
        QCOMPARE(seridi.findChild<QLabel *>(QStringLiteral("lblArayiniz")), seridi.arayinizEtiketi());
        seridi.arayinizEtiketi()->setText(QStringLiteral("0850 000 00 00"));
        // The text is read from the label each time, so a changed label changes the result.
        QCOMPARE(seridi.arayinizYazisi(), QStringLiteral("0850 000 00 00"));

        QCOMPARE(gorunenler().count(QStringLiteral("Muadili var")), 1);
        // With both flags on, the rates text appears as the first entry, a second equivalents
        // entry appears, and the campaign label takes the given background.
        seridi.ayarla(true, QStringLiteral("EUR 35,1234  USD 32,5000"), true, QColor(255, 255, 0));
        QCOMPARE(gorunenler().count(QStringLiteral("Muadili var")), 2);
        QCOMPARE(gorunenler().first(), QStringLiteral("EUR 35,1234  USD 32,5000"));
        QCOMPARE(seridi.findChild<QLabel *>(QStringLiteral("lblKampanya"))->palette().color(QPalette::Window),
                 QColor(255, 255, 0));
        // Turning the flags off again removes the rates text and the extra equivalents entry.
        seridi.ayarla(false, QStringLiteral("EUR"), false, QColor());
        QVERIFY(!gorunenler().contains(QStringLiteral("EUR")));
        QCOMPARE(gorunenler().count(QStringLiteral("Muadili var")), 1);
    }

    // On a narrow screen the strip wraps: every entry keeps its whole text inside the strip.
    void legendStripWrapsWhenNarrow()
    {
        LejantSeridi seridi;
        seridi.ayarla(true, QStringLiteral("Euro : 48,7955   Dolar : 41,9025"), true, QColor(0, 255, 255));
        // Height of the strip when everything fits on one line, the baseline the wrapped height
        // must exceed.
        const int tekSatir = seridi.sizeHint().height();
        // Sized through heightForWidth so the layout reserves room for the wrapped lines.
        seridi.resize(400, seridi.heightForWidth(400));
        seridi.show();
        QVERIFY(seridi.height() > tekSatir);
        for (QLabel *l : seridi.findChildren<QLabel *>()) {
            if (!l->isVisibleTo(&seridi) || l->text().isEmpty())
                continue;
            // A label narrower than its size hint would cut its text.
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            const QRect yer(l->mapTo(&seridi, QPoint()), l->size());
            QVERIFY2(seridi.rect().contains(yer), qPrintable(l->text()));
        }
    }
};

// Widgets are created, so a full application object is needed.
QTEST_MAIN(TestAramaGridDelegate)
#include "tst_aramagriddelegate.moc"
