/*
 * Tests the loader that fills a TProperties and a TAyar from the single tb_ayarlar row, plus the
 * currency, branch and salesman lookups beside it. Each test builds its own TestDatabase and
 * resets the table to one all-off row with ayarSatiri. It then changes columns through ayarla and
 * reads them back through yukle, which always starts from default-constructed structs. The
 * hedefler table drives the broad checks: every listed column carries an accessor, so one loop can
 * set every column and verify that each reaches its own field.
 */
#include "DbError.h"
#include "ProgramEncoding.h"
#include "Statement.h"
#include "TAyar.h"
#include "TProperties.h"
#include "TestDatabase.h"

#include <QtTest>

#include <functional>

namespace {

// Kind of a settings column, which decides how a test writes it. Bool takes 1/0, EH takes the
// strings "E"/"H", and Int and Float take distinct numbers.
enum class Tur { Metin, Bool, EH, Int, Float };

// One checked column: its name in tb_ayarlar, its kind, and how to read the field it must land in
// after loading.
struct Hedef {
    QString kolon;
    Tur tur;
    // Takes both loaded structs so one signature serves fields of either; each lambda ignores the
    // struct it does not read.
    std::function<QVariant(const TProperties &, const TAyar &)> oku;
};

// P reads a field of the TProperties and A a field of the TAyar. Both wrap the value in a QVariant
// so every field compares with the expected value by QVariant equality.
#define P(f) [](const TProperties &p, const TAyar &) { return QVariant::fromValue(p.f); }
#define A(f) [](const TProperties &, const TAyar &a) { return QVariant::fromValue(a.f); }

// Every column with a field of its own, and the field it must reach.
const QList<Hedef> &hedefler()
{
    // Built once on first call and shared by every test. Order matters only to
    // missingColumnFailsAndChangesNothing, whose "first" and "last" rows name the first and last
    // entries here.
    static const QList<Hedef> h = {
        {"teccat_adres", Tur::Metin, A(katalogAdresi)},
        {"ISKATALOG", Tur::Bool, A(IsKatalog)},
        {"KATALOG_NAME", Tur::Metin, A(KatalogName)},
        {"VTSUNUCU_ADRES", Tur::Metin, P(vtHostName)},
        {"VTSUNUCU_USER", Tur::Metin, P(vtUserName)},
        {"vtsunucu_dbase", Tur::Metin, P(AktarimSirketi)},
        {"WEBADRESI", Tur::Metin, A(websiteadresi)},
        {"SERINO", Tur::Metin, A(SeriNo)},
        {"VERSIYON", Tur::Metin, A(Versiyon)},
        {"YAZIHIZI", Tur::Int, A(YaziHizi)},
        {"ISK1NAME", Tur::Metin, P(IskKolon1)},
        {"ISK2NAME", Tur::Metin, P(IskKolon2)},
        {"ISK3NAME", Tur::Metin, P(IskKolon3)},
        {"ISK4NAME", Tur::Metin, P(IskKolon4)},
        {"ISK5NAME", Tur::Metin, P(IskKolon5)},
        {"ISK6NAME", Tur::Metin, P(IskKolon6)},
        {"ISK7NAME", Tur::Metin, P(IskKolon7)},
        {"KMPISKONTOSU", Tur::Metin, P(KmpIskontosu)},
        {"CEPISKNAME", Tur::Metin, P(CepIsk)},
        {"DOVIZ_ISVISIBLE", Tur::Bool, P(DovizVisible)},
        {"HDOKUM_ISPASSWORD", Tur::Bool, P(IsHesapPassword)},
        {"ISIRSALIYE", Tur::Bool, P(IsIrsaliye)},
        {"FATURA_KILIT", Tur::Bool, P(FaturaKilit)},
        {"ISSEPETSORGU", Tur::Bool, P(IsSepetSorgu)},
        {"ISPRINTCHECK", Tur::Bool, P(IsPrintCheck)},
        {"FATURA_MESAJ", Tur::Metin, P(FaturaMesaj)},
        {"TUM_KILIT", Tur::Bool, P(TumKilit)},
        {"TUM_MESAJ", Tur::Metin, P(TumMesaj)},
        {"PRG_BASLIK", Tur::Metin, P(Company)},
        {"ISMINSIPARIS", Tur::Bool, P(MinSiparisGelsin)},
        {"ISPLSCHANGE", Tur::Bool, P(IsPlasiyerChange)},
        {"IS_SIPARISLIMIT", Tur::Bool, P(SiparisLimitAktif)},
        {"IS_KARGOLIMIT", Tur::Bool, P(KargoLimitAktif)},
        {"SIPARIS_LIMITMESAJ", Tur::Metin, P(SiparisLimitMesaj)},
        {"KARGO_LIMITMESAJ", Tur::Metin, P(KargoLimitMesaj)},
        {"SIPARIS_LIMITTUTAR", Tur::Float, P(SiparisLimitTutar)},
        {"KARGO_LIMITTUTAR", Tur::Float, P(KargoLimitTutar)},
        {"YASLANDIRMA", Tur::Bool, P(Yaslandirma)},
        {"IRSALIYE_OZELDIZAYN", Tur::Bool, P(IrsaliyeOzelBasim)},
        {"KDVDAHIL", Tur::Bool, P(KdvDahil)},
        {"ISSIPARISBAKIYE", Tur::Bool, A(SiparisBakiyeGorunsun)},
        {"WEBOEM", Tur::Bool, A(WebOem)},
        {"BANNER_SURE", Tur::Int, A(BannerSure)},
        {"YAZI_TEKRAR", Tur::Int, A(YYaziTekrar)},
        {"VADE_UYARI", Tur::Bool, P(Vade_UyariSistemi)},
        {"VADE_ALTLIMIT", Tur::Float, P(Vade_AltLimit)},
        {"VADE_GECMISGUN", Tur::Int, P(Vade_GecmisGun)},
        {"VADE_MESAJ", Tur::Metin, P(Vade_Mesaj)},
        {"ISBAKIYETAKIBI", Tur::Bool, P(BakiyeTakibi)},
        {"ISKALEMNOT", Tur::Bool, P(KalemNot)},
        {"COKLUCARI", Tur::Bool, P(CokluCari)},
        {"PROJE_KODU", Tur::Metin, P(ProjeKodu)},
        {"IS_PROJE", Tur::Bool, P(ProjeAktif)},
        {"AKTARIM_TIPI", Tur::Metin, P(AktarimTipi)},
        {"DEK_SERINO", Tur::Metin, P(DekSeriNo)},
        {"IS_AKTARIM", Tur::Bool, P(AktarimAktif)},
        {"MUADILVARYOK", Tur::Bool, P(MuadilVarYok)},
        {"EKRAN_KARARTMA", Tur::Bool, P(EkrarKarartma)},
        {"MUADIL_AYRIEKRAN", Tur::Bool, P(MuadilUygulama)},
        {"PRG_BILGI", Tur::Metin, A(PrgBilgi)},
        {"IS_COKLUSUBE", Tur::Bool, P(IsCokluSube)},
        {"PUAN_AKTIF", Tur::Bool, P(PuanUygulamasi)},
        {"PUAN_URUN", Tur::Bool, P(PuanDeger)},
        {"MUADILCOKLUEKLEME", Tur::Bool, P(MuadilCokluEkleme)},
        {"SIPARIS_DEGISIM", Tur::Bool, P(SiparisDegisim)},
        {"SIPARIS_ISKONTODEGISTIREMESIN", Tur::Bool, P(SiparisIskontoDegistiremesin)},
        {"SANALPOS_EXTERNAL", Tur::Bool, P(PosExternal)},
        {"IADE_AKTIF", Tur::Bool, P(IadeAktif)},
        {"IADEURL", Tur::Metin, P(IadeUrl)},
        {"SANALPOS_ISACTIVE", Tur::Bool, P(SanalPos)},
        {"SANALPOS_WEB_ADRESYENI", Tur::Metin, P(SanalPosUrl)},
        {"SERIOTOGELSIN", Tur::EH, A(SeriOtomatik)},
        {"MUHASEBEONAY", Tur::EH, A(MuhasebeOnay)},
        {"YASLANDIRMACIKSIN", Tur::EH, A(Yaslandirma)},
        {"MUSTERIISIM", Tur::EH, A(MusteriIsim)},
        {"YURUYENYAZI", Tur::EH, A(YuruyenYazi)},
        {"ALTBANNER", Tur::EH, A(FooterIsActive)},
        {"FIYATSEKMESI", Tur::EH, A(FiyatSekmesi)},
        {"MUADILGELSIN", Tur::EH, P(MuadilGelsin)},
        {"SIPARIS_UYARISI", Tur::EH, A(SiparisUyarisi)},
        {"USTBANNER", Tur::EH, A(UstBanner)},
    };
    // Returned by reference: the static outlives every caller.
    return h;
}

#undef P
#undef A

// Executes a statement that returns no rows, used for setup SQL.
void calistir(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

// The one settings row with every switch off.
void ayarSatiri(Connection &c)
{
    // Deleting first guarantees exactly one row. ayarla's UPDATE has no WHERE clause and would
    // otherwise change every row.
    calistir(c, QStringLiteral("DELETE FROM tb_ayarlar"));
    // Column defaults give the all-off starting state the tests rely on.
    calistir(c, QStringLiteral("INSERT INTO tb_ayarlar DEFAULT VALUES"));
}

// Writes one value into the single settings row.
void ayarla(Connection &c, const QString &kolon, const QVariant &deger)
{
    // The column name is spliced into the SQL text because it is an identifier; only the value
    // goes through a bound parameter.
    Statement st(c, QStringLiteral("UPDATE tb_ayarlar SET %1 = :DEGER").arg(kolon));
    st.bind(QStringLiteral("DEGER"), deger);
    st.exec();
}

// Pairs the two structs AyarYukle fills, so a test can load both with one call.
struct Yuklenen {
    TProperties profile;
    TAyar ayar;
};

// Each call starts from fresh default structs, so nothing from an earlier load leaks into the
// result.
Yuklenen yukle(Connection &c)
{
    Yuklenen y;
    AyarYukle(c, y.profile, y.ayar);
    return y;
}

} // namespace

class TestAyarlar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every text, int and float column gets a value no other column has. If two columns fed one
    // field, or a column fed the wrong one, the value read back would differ.
    void textAndNumberColumnsReachTheirFields()
    {
        TestDatabase db;
        Connection &c = db.connection();
        ayarSatiri(c);
        // Running counter for numeric values. Each Int or Float entry adds 7 first: YAZIHIZI gets
        // 17, SIPARIS_LIMITTUTAR 24.25, KARGO_LIMITTUTAR 31.25, BANNER_SURE 38, and so on.
        double sayi = 10;
        QHash<QString, QVariant> beklenen;
        for (const Hedef &h : hedefler()) {
            // Text values embed the column name, which makes each one unique and makes a failure
            // message show which column went astray.
            if (h.tur == Tur::Metin)
                beklenen[h.kolon] = QStringLiteral("değer %1").arg(h.kolon);
            else if (h.tur == Tur::Int)
                beklenen[h.kolon] = int(sayi += 7);
            else if (h.tur == Tur::Float)
                beklenen[h.kolon] = (sayi += 7) + 0.25;
            else
                continue;
            // Bool and EH columns reach this call only by skipping it through continue, so they
            // stay off.
            ayarla(c, h.kolon, beklenen[h.kolon]);
        }
        // The password column holds the encoded form. The loader must decode it, so the profile is
        // expected to hold the plain text.
        ayarla(c, QStringLiteral("VTSUNUCU_PASSWORD"), ProgramEncoding::encode(QStringLiteral("Gizli-123")));

        // Loaded once after all writes; the loop below checks only the columns written above.
        const Yuklenen y = yukle(c);
        for (const Hedef &h : hedefler())
            if (beklenen.contains(h.kolon))
                QVERIFY2(h.oku(y.profile, y.ayar) == beklenen[h.kolon], qPrintable(h.kolon));
        QCOMPARE(y.profile.vtPassword, QStringLiteral("Gizli-123"));
        // A row was present, so the loader must report that it found settings.
        QVERIFY(y.ayar.AyarBulundu);
    }

    // Each switch alone: only its own field turns on, so no two columns share a field.
    void eachSwitchTurnsOnOnlyItsField()
    {
        // Each pass turns one switch on, loads, checks every switch field, then turns it back off.
        // This way each pass starts from the all-off row.
        TestDatabase db;
        Connection &c = db.connection();
        ayarSatiri(c);
        for (const Hedef &acik : hedefler()) {
            if (acik.tur != Tur::Bool && acik.tur != Tur::EH)
                continue;
            // Bool columns are switched with 1 and EH columns with the string "E", matching how
            // the loader reads each kind.
            ayarla(c, acik.kolon, acik.tur == Tur::Bool ? QVariant(1) : QVariant(QStringLiteral("E")));
            const Yuklenen y = yukle(c);
            for (const Hedef &h : hedefler())
                if (h.tur == Tur::Bool || h.tur == Tur::EH)
                    QVERIFY2(h.oku(y.profile, y.ayar).toBool() == (h.kolon == acik.kolon),
                             qPrintable(acik.kolon + QStringLiteral(" -> ") + h.kolon));
            // Restoring the column here matters: a switch left on would fail every later pass.
            ayarla(c, acik.kolon, acik.tur == Tur::Bool ? QVariant(0) : QVariant(QStringLiteral("H")));
        }
    }

    // Values under 100 are raised to 100, and values from 100 up pass through unchanged. 99
    // becomes 100, and 250 stays 250.
    void bannerRepeatIsAtLeastHundred_data()
    {
        QTest::addColumn<int>("deger");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("0") << 0 << 100;
        QTest::newRow("50") << 50 << 100;
        QTest::newRow("99") << 99 << 100;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("250") << 250 << 250;
    }
    void bannerRepeatIsAtLeastHundred()
    {
        QFETCH(int, deger);
        QFETCH(int, beklenen);
        TestDatabase db;
        ayarSatiri(db.connection());
        // One column feeds three repeat fields, checked together below.
        ayarla(db.connection(), QStringLiteral("BANNER_TEKRAR"), deger);
        const Yuklenen y = yukle(db.connection());
        QCOMPARE(y.ayar.BannerLeftTekrar, beklenen);
        QCOMPARE(y.ayar.BannerRightTekrar, beklenen);
        QCOMPARE(y.ayar.FootherTekrar, beklenen);
    }

    // An EH column is on only for exactly "E". The check is case-sensitive, takes no longer word
    // and does not trim: "e", "Evet" and "E " all stay off.
    void onlyCapitalEIsOn_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("acik");
        QTest::newRow("E") << QStringLiteral("E") << true;
        QTest::newRow("e") << QStringLiteral("e") << false;
        QTest::newRow("Evet") << QStringLiteral("Evet") << false;
        QTest::newRow("E with blank") << QStringLiteral("E ") << false;
        QTest::newRow("H") << QStringLiteral("H") << false;
    }
    void onlyCapitalEIsOn()
    {
        QFETCH(QString, deger);
        QFETCH(bool, acik);
        TestDatabase db;
        ayarSatiri(db.connection());
        ayarla(db.connection(), QStringLiteral("ALTBANNER"), deger);
        ayarla(db.connection(), QStringLiteral("USTBANNER"), deger);
        const Yuklenen y = yukle(db.connection());
        QCOMPARE(y.ayar.FooterIsActive, acik);
        QCOMPARE(y.ayar.UstBanner, acik);
    }

    // Checks that NULL and zero stay apart for colours, that a NULL title clears a previous value,
    // and that binary data loads unchanged.
    void coloursPicturesAndNulls()
    {
        TestDatabase db;
        Connection &c = db.connection();
        ayarSatiri(c);
        ayarla(c, QStringLiteral("RENK1"), QVariant());
        // Zero is a real colour value and must survive as a present 0, unlike the NULL in RENK1.
        ayarla(c, QStringLiteral("RENK2"), 0);
        // A NULL title must overwrite the profile's earlier Company, shown by preloading Company
        // with other text below.
        ayarla(c, QStringLiteral("PRG_BASLIK"), QVariant());
        TProperties profile;
        profile.Company = QStringLiteral("Önceki başlık");
        TAyar ayar;
        AyarYukle(c, profile, ayar);
        QVERIFY(!ayar.Renk1.has_value()); // the grid's default colour, not black
        QCOMPARE(ayar.Renk2, std::optional<quint32>(0));
        QVERIFY(ayar.PosImage.isEmpty());
        QCOMPARE(profile.Company, QString());

        // Arbitrary bytes for the binary column; only byte-for-byte equality after loading
        // matters.
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
        ayarla(c, QStringLiteral("RENK1"), 0x0080FF);
        ayarla(c, QStringLiteral("POS_IMAGE"), png);
        // The same structs are loaded a second time, so the new colour and image must replace what
        // the first load left.
        AyarYukle(c, profile, ayar);
        QCOMPARE(ayar.Renk1, std::optional<quint32>(0x0080FF));
        QCOMPARE(ayar.PosImage, png);
    }

    // With no settings row the loader must leave the profile exactly as given and the TAyar at its
    // defaults, including an empty branch list.
    void noSettingsRowChangesNothing()
    {
        TestDatabase db;
        calistir(db.connection(), QStringLiteral("DELETE FROM tb_ayarlar"));
        TProperties profile;
        profile.Company = QStringLiteral("Velmora");
        // A switch already on in the profile must stay on, showing the loader writes nothing when
        // the row is missing.
        profile.SanalPos = true;
        TAyar ayar;
        AyarYukle(db.connection(), profile, ayar);
        QCOMPARE(profile.Company, QStringLiteral("Velmora"));
        QVERIFY(profile.SanalPos);
        QVERIFY(!ayar.AyarBulundu);
        QVERIFY(ayar.Versiyon.isEmpty());
        QVERIFY(!ayar.FooterIsActive);
        QVERIFY(!ayar.UstBanner);
        QCOMPARE(ayar.BannerSure, 0);
        QVERIFY(ayar.Subeler.isEmpty());
    }

    // Drops the first and last checked columns and one more. A missing column anywhere in the read
    // must fail.
    void missingColumnFailsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::newRow("first") << QStringLiteral("teccat_adres");
        QTest::newRow("no field of its own") << QStringLiteral("MUSTERIISIM");
        QTest::newRow("last") << QStringLiteral("USTBANNER");
    }
    // The loader must throw a DbError naming the dropped column and leave both structs untouched.
    // Values valid in the row, such as the new title and version, must not reach them before the
    // failure.
    void missingColumnFailsAndChangesNothing()
    {
        QFETCH(QString, kolon);
        TestDatabase db;
        Connection &c = db.connection();
        ayarSatiri(c);
        ayarla(c, QStringLiteral("PRG_BASLIK"), QStringLiteral("Yeni başlık"));
        ayarla(c, QStringLiteral("VERSIYON"), QStringLiteral("9.9.9.9"));
        // The column is dropped after the values are set, so the row still has data in every other
        // column.
        calistir(c, QStringLiteral("ALTER TABLE tb_ayarlar DROP COLUMN %1").arg(kolon));
        TProperties profile;
        profile.Company = QStringLiteral("Velmora");
        TAyar ayar;
        // QFAIL returns from the test, so reaching the line after try means the exception was
        // caught.
        try {
            AyarYukle(c, profile, ayar);
            QFAIL("the loader accepted a table without the column");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(kolon, Qt::CaseInsensitive), qPrintable(e.message()));
        }
        QCOMPARE(profile.Company, QStringLiteral("Velmora"));
        QVERIFY(ayar.Versiyon.isEmpty());
        QVERIFY(!ayar.AyarBulundu);
    }

    // With several branches the list comes from TB_SUBELER. With one branch it is a single entry
    // built from the settings row. Deger is the branch code followed by the depot code: branch 2
    // with depot 10 gives "210", and branch 1 with depot 5 gives "15".
    void shippingPlaces_data()
    {
        QTest::addColumn<bool>("cokluSube");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("degerler");
        QTest::addColumn<QList<int>>("depolar");
        QTest::newRow("several branches") << true << QStringList{"Merkez", "Ankara Şube"} << QStringList{"210", "31"}
                                          << QList<int>{10, 1};
        QTest::newRow("one branch") << false << QStringList{"Merkez Depo"} << QStringList{"15"} << QList<int>{5};
    }
    void shippingPlaces()
    {
        QFETCH(bool, cokluSube);
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, degerler);
        QFETCH(QList<int>, depolar);
        TestDatabase db;
        Connection &c = db.connection();
        ayarSatiri(c);
        ayarla(c, QStringLiteral("IS_COKLUSUBE"), cokluSube ? 1 : 0);
        ayarla(c, QStringLiteral("SUBE_KODU"), 1);
        ayarla(c, QStringLiteral("DEPO_KODU"), 5);
        ayarla(c, QStringLiteral("SUBE_ADI"), QStringLiteral("Merkez Depo"));
        // These two rows exist in both cases; in the single-branch case they must be ignored.
        calistir(c, QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (2, 10, 'Merkez'), (3, 1, 'Ankara Şube')"));

        const Yuklenen y = yukle(c);
        QCOMPARE(y.profile.IsCokluSube, cokluSube);
        QStringList gelenAdlar, gelenDegerler;
        QList<int> gelenDepolar;
        for (const TSube &s : y.ayar.Subeler) {
            gelenAdlar << s.SubeAdi;
            gelenDegerler << s.Deger;
            gelenDepolar << s.DepoKodu;
        }
        QCOMPARE(gelenAdlar, adlar);
        QCOMPARE(gelenDegerler, degerler);
        QCOMPARE(gelenDepolar, depolar);
    }

    // An unknown currency id yields 0.0. The text form has four decimals, the locale's decimal
    // mark and no group separator, and drops the leading zero below 1: 0 becomes ",0000" in
    // Turkish and 0.5 becomes ".5000" in the C locale.
    void currencyRates()
    {
        TestDatabase db;
        Connection &c = db.connection();
        // Three loads after this reuse the same table; id 3 has no row.
        calistir(c, QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (1, 'USD', 34.1275), (2, 'EUR', 36.45211)"));
        QCOMPARE(DovizKuruGetir(c, 1), 34.1275);
        QCOMPARE(DovizKuruGetir(c, 2), 36.45211);
        QCOMPARE(DovizKuruGetir(c, 3), 0.0);

        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        // 36.45211 rounds to four decimals as 36,4521.
        QCOMPARE(DovizKuruMetni(DovizKuruGetir(c, 2), tr), QStringLiteral("36,4521"));
        QCOMPARE(DovizKuruMetni(DovizKuruGetir(c, 3), tr), QStringLiteral(",0000"));
        QCOMPARE(DovizKuruMetni(0.5, QLocale::c()), QStringLiteral(".5000"));
        QCOMPARE(DovizKuruMetni(1234.5, tr), QStringLiteral("1234,5000"));
    }

    // The salesman list holds each distinct non-empty code used by customers, in code order: the
    // duplicate P02 appears once, and '' and NULL are dropped. A card exists only for codes with a
    // TB_PLSKAYIT row.
    void salesmanListsAndCard()
    {
        TestDatabase db;
        Connection &c = db.connection();
        calistir(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, PLASIYER_KODU) VALUES "
                                   "('120.01', 'P02'), ('120.02', 'P01'), ('120.03', 'P02'), ('120.04', ''), ('120.05', NULL)"));
        calistir(c, QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
                                   "('P01', 'Ahmet Yılmaz', '0532 111 22 33', 'ahmet@velmora.com.tr')"));

        const QList<TPlasiyerSecenek> liste = PlasiyerListesiYukle(c);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].Kod, QStringLiteral("P01"));
        // List entries carry the code itself as their description, not the name from TB_PLSKAYIT.
        QCOMPARE(liste[0].Aciklama, QStringLiteral("P01"));
        QCOMPARE(liste[1].Kod, QStringLiteral("P02"));

        const std::optional<TTemsilci> kart = TemsilciYukle(c, QStringLiteral("P01"));
        QVERIFY(kart.has_value());
        QCOMPARE(kart->Aciklama, QStringLiteral("Ahmet Yılmaz"));
        QCOMPARE(kart->CepTel, QStringLiteral("0532 111 22 33"));
        QCOMPARE(kart->Email, QStringLiteral("ahmet@velmora.com.tr"));
        // P02 is used by customers but has no TB_PLSKAYIT row, so no card is returned.
        QVERIFY(!TemsilciYukle(c, QStringLiteral("P02")).has_value());
    }
};

// These tests open no widgets, so a non-GUI application is enough.
QTEST_GUILESS_MAIN(TestAyarlar)
#include "tst_ayarlar.moc"
