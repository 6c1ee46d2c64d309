#include "HizliSiparis.h"
#include "HizliSiparisPenceresi.h"
#include "Messages.h"
#include "SepetModel.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmSepetSayfasi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace HizliSiparis;

namespace {

const QLocale turkce(QLocale::Turkish, QLocale::Turkey);

// A catalogue with a code of each kind: a stock code with separators, a maker code, an OEM
// number, an OEM number two items share, a Turkish letter and a code written with blanks.
struct Katalog {
    TestDatabase db;
    SepetOturum oturum{QStringLiteral("120.01"), QStringLiteral("H"), QString(), 1};

    Katalog()
    {
        exec(QStringLiteral(
            "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, OLCU_BR1, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, "
            "KDV_ORANI) VALUES "
            "('FLT.100', 'YAĞ FİLTRESİ', 'W 712/75', 'ADET', 1, 10, 120, 20), "
            "('MIN5', 'BUJİ', '', 'ADET', 5, 1, 40, 20), "
            "('SIFIR', 'FİYATSIZ PARÇA', '', 'ADET', 1, 1, 0, 20), "
            "('ŞKD-100', 'ŞAFT KEÇESİ', '', 'ADET', 1, 1, 15, 20), "
            "('0 986 452 041', 'HAVA FİLTRESİ', '', 'ADET', 1, 1, 50, 20)"));
        exec(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES "
                            "('FLT.100', '1109.AH'), ('MIN5', 'ORTAK-1'), ('SIFIR', 'ORTAK 1')"));
    }
    void exec(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.exec();
    }
    // stok_kodu -> miktar of the basket.
    QMap<QString, double> sepet()
    {
        Statement q(db.connection(), QStringLiteral("SELECT stok_kodu, miktar FROM tb_sepet"));
        q.open();
        QMap<QString, double> m;
        for (; !q.eof(); q.next())
            m.insert(q.text(QStringLiteral("stok_kodu")), q.number(QStringLiteral("miktar")));
        return m;
    }
    QList<PadSatiri> pad(const QString &metin)
    {
        QList<PadSatiri> p = satirlariEsle(db.connection(), metniAyir(metin), oturum.cariKodu);
        kararlariVer(db.connection(), oturum.cariKodu, p, turkce);
        return p;
    }
};

Urun urun(double fiyat, int minSiparis, int koli)
{
    Urun u;
    u.stokKodu = QStringLiteral("X");
    u.listeFiat = fiyat;
    u.minSiparis = minSiparis;
    u.koliAdedi = koli;
    u.birim = QStringLiteral("ADET");
    return u;
}

} // namespace

class TestHizliSiparis : public QObject
{
    Q_OBJECT
private slots:
    void satirAyirma_data();
    void satirAyirma();
    void metinBosVeBaslikSatirlariniAtlar();
    void eslestirme_data();
    void eslestirme();
    void boslukluKodBirButunOlarakDaDenenir();
    void satirKarari_data();
    void satirKarari();
    void sepettekiVeTekrarlananSatirlar();
    void hepsiYaDaHicbiri();
    void pencereSorunluSatirlarDuzeltilip_eklenir();
    void sepetSayfasiPanodakiListeyleAcar();
    void uzunListeIptalEdilebilir();
    void dosyaArkadaOkunurVeIptalEdilir();
    void dosyaSinirlariVeTemizle();
};

void TestHizliSiparis::satirAyirma_data()
{
    QTest::addColumn<QString>("satir");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("butunKod");
    QTest::addColumn<bool>("baslik");
    QTest::newRow("tab") << "FLT.100\t4" << "FLT.100" << "4" << "" << false;
    QTest::newRow("spreadsheet, extra cells") << "FLT.100\t\t4\tnot" << "FLT.100" << "4" << "" << false;
    QTest::newRow("semicolon") << "FLT.100 ; 4" << "FLT.100" << "4" << "" << false;
    QTest::newRow("comma") << "FLT.100,4" << "FLT.100" << "4" << "" << false;
    QTest::newRow("blanks") << "FLT.100   4" << "FLT.100" << "4" << "FLT.100   4" << false;
    QTest::newRow("blanks after a comma") << "FLT.100, 4" << "FLT.100" << "4" << "FLT.100, 4" << false;
    QTest::newRow("code alone") << "  FLT.100 " << "FLT.100" << "1" << "" << false;
    QTest::newRow("code with blanks alone") << "W 712/75" << "W 712/75" << "1" << "" << false;
    QTest::newRow("empty quantity cell") << "FLT.100;" << "FLT.100" << "1" << "" << false;
    QTest::newRow("decimal comma, semicolon") << "FLT.100;2,5" << "FLT.100" << "2,5" << "" << false;
    QTest::newRow("decimal comma, blank") << "FLT.100 2,5" << "FLT.100" << "2,5" << "FLT.100 2,5" << false;
    QTest::newRow("text quantity") << "FLT.100\tiki" << "FLT.100" << "iki" << "" << false;
    QTest::newRow("header") << "Stok Kodu;Miktar" << "Stok Kodu" << "Miktar" << "" << true;
    QTest::newRow("header, quantity title of two words") << "Stok Kodu;Sipariş Adedi" << "Stok Kodu" << "Sipariş Adedi" << ""
                                                          << true;
    QTest::newRow("header known by its quantity title alone") << "Ürün Adı;Sipariş Adedi" << "Ürün Adı" << "Sipariş Adedi"
                                                               << "" << true;
    QTest::newRow("header, Turkish capitals") << "ÜRÜN KODU\tADET" << "ÜRÜN KODU" << "ADET" << "" << true;
    QTest::newRow("header, code title alone") << "Parça No" << "Parça No" << "1" << "" << true;
    QTest::newRow("an item named like a title is no header") << "Kod;3" << "Kod" << "3" << "" << false;
}

void TestHizliSiparis::satirAyirma()
{
    QFETCH(QString, satir);
    QFETCH(QString, kod);
    QFETCH(QString, miktar);
    QFETCH(QString, butunKod);
    QFETCH(bool, baslik);
    const std::optional<Satir> s = satirAyir(satir);
    QVERIFY(s);
    QCOMPARE(s->kod, kod);
    QCOMPARE(s->miktar, miktar);
    QCOMPARE(s->butunKod, butunKod);
    QCOMPARE(baslikMi(*s), baslik);
}

void TestHizliSiparis::metinBosVeBaslikSatirlariniAtlar()
{
    QVERIFY(!satirAyir(QStringLiteral(" \t ")));
    const QList<Satir> s = metniAyir(QStringLiteral("Kod\tMiktar\r\nFLT.100\t2\r\n\r\n  \nMIN5\t5\n"));
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[0].kod, QStringLiteral("FLT.100"));
    QCOMPARE(s[0].kaynakSatiri, 2);
    QCOMPARE(s[1].kod, QStringLiteral("MIN5"));
    QCOMPARE(s[1].miktar, QStringLiteral("5"));
    QCOMPARE(s[1].kaynakSatiri, 5);
}

void TestHizliSiparis::eslestirme_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QStringList>("urunler");
    QTest::addColumn<int>("kodTuru");
    QTest::newRow("exact") << "FLT.100" << int(Eslesme::Bulundu) << QStringList{"FLT.100"} << 1;
    QTest::newRow("separators and case") << "flt 100" << int(Eslesme::Bulundu) << QStringList{"FLT.100"} << 1;
    QTest::newRow("Turkish letters") << "skd/100" << int(Eslesme::Bulundu) << QStringList{"ŞKD-100"} << 1;
    QTest::newRow("maker code") << "w712-75" << int(Eslesme::Bulundu) << QStringList{"FLT.100"} << 2;
    QTest::newRow("OEM") << "1109ah" << int(Eslesme::Bulundu) << QStringList{"FLT.100"} << 3;
    QTest::newRow("ambiguous") << "ortak1" << int(Eslesme::Secilecek) << QStringList{"MIN5", "SIFIR"} << 3;
    QTest::newRow("none, nearest offered") << "FLT-109" << int(Eslesme::Bulunamadi) << QStringList{"FLT.100"} << 1;
    QTest::newRow("none, nothing near") << "QQQQ" << int(Eslesme::Bulunamadi) << QStringList{} << 0;
    QTest::newRow("only separators") << "--" << int(Eslesme::Bulunamadi) << QStringList{} << 0;
}

void TestHizliSiparis::eslestirme()
{
    QFETCH(QString, kod);
    QFETCH(int, durum);
    QFETCH(QStringList, urunler);
    QFETCH(int, kodTuru);
    Katalog k;
    // Matched among other codes, so that each answer lands on its own line.
    const QList<Eslesme> e = kodlariEsle(k.db.connection(), {QStringLiteral("MIN5"), kod, QStringLiteral("QQQQ")},
                                         k.oturum.cariKodu);
    QCOMPARE(e.size(), 3);
    QCOMPARE(e[0].durum, Eslesme::Bulundu);
    QCOMPARE(e[2].urunler.size(), 0);
    QCOMPARE(int(e[1].durum), durum);
    QStringList bulunan;
    for (const Urun &u : e[1].urunler)
        bulunan << u.stokKodu;
    bulunan.sort();
    QCOMPARE(bulunan, urunler);
    if (!urunler.isEmpty())
        QCOMPARE(e[1].urunler[0].kodTuru, kodTuru);
    // The rules' values come with the item.
    if (bulunan == QStringList{QStringLiteral("FLT.100")}) {
        QCOMPARE(e[1].urunler[0].listeFiat, 120.0);
        QCOMPARE(e[1].urunler[0].koliAdedi, 10);
        QCOMPARE(e[1].urunler[0].birim, QStringLiteral("ADET"));
        QVERIFY(!e[1].urunler[0].stokDurum.isEmpty());
    }
}

void TestHizliSiparis::boslukluKodBirButunOlarakDaDenenir()
{
    Katalog k;
    const QList<PadSatiri> p = k.pad(QStringLiteral("0 986 452 041\n0 986 452 041 3\nFLT.100 2"));
    QCOMPARE(p.size(), 3);
    // "041" is no quantity here: the whole line is the code.
    QCOMPARE(p[0].urun()->stokKodu, QStringLiteral("0 986 452 041"));
    QCOMPARE(p[0].karar.miktar, 1.0);
    QCOMPARE(p[1].urun()->stokKodu, QStringLiteral("0 986 452 041"));
    QCOMPARE(p[1].karar.miktar, 3.0);
    QCOMPARE(p[2].urun()->stokKodu, QStringLiteral("FLT.100"));
    QCOMPARE(p[2].karar.miktar, 2.0);
}

void TestHizliSiparis::satirKarari_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<int>("minSiparis");
    QTest::addColumn<int>("koli");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("tamamla");
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<double>("yazilacak");
    QTest::addColumn<bool>("koliSorusu");
    QTest::addColumn<QString>("mesaj");
    const QString katMesaji = SiparisEkleKurallari::minimumKatMesaji();
    const QString gecersiz = SiparisEkleKurallari::miktarGecersizMesaji();
    const int E = Karar::Eklenecek, R = Karar::Reddedildi;
    QTest::newRow("plain") << 10.0 << 1 << 1 << "3" << false << E << 3.0 << false << "";
    QTest::newRow("multiple of minimum") << 10.0 << 5 << 1 << "15" << false << E << 15.0 << false << "";
    QTest::newRow("below minimum multiple") << 10.0 << 5 << 1 << "12" << false << R << 0.0 << false << katMesaji;
    QTest::newRow("box asked, kept") << 10.0 << 1 << 10 << "13" << false << E << 13.0 << true
                                     << SiparisEkleKurallari::koliSorusu(10, QStringLiteral("ADET"));
    QTest::newRow("box asked, completed") << 10.0 << 1 << 10 << "13" << true << E << 20.0 << true
                                          << SiparisEkleKurallari::koliSorusu(10, QStringLiteral("ADET"));
    QTest::newRow("under half a box, not asked") << 10.0 << 1 << 10 << "4" << true << E << 4.0 << false << "";
    QTest::newRow("minimum checked before the box") << 10.0 << 3 << 10 << "12" << true << E << 20.0 << true
                                                    << SiparisEkleKurallari::koliSorusu(10, QStringLiteral("ADET"));
    QTest::newRow("zero price") << 0.0 << 1 << 1 << "3" << false << R << 0.0 << false << TSepeteEkleme::sifirFiyatMesaji();
    QTest::newRow("zero") << 10.0 << 1 << 1 << "0" << false << R << 0.0 << false << miktarSifirMesaji();
    QTest::newRow("negative") << 10.0 << 1 << 1 << "-2" << false << R << 0.0 << false << miktarSifirMesaji();
    QTest::newRow("fraction") << 10.0 << 1 << 1 << "2,5" << false << R << 0.0 << false << gecersiz;
    QTest::newRow("text") << 10.0 << 1 << 1 << "iki" << false << R << 0.0 << false << gecersiz;
    QTest::newRow("thousands") << 10.0 << 1 << 1 << "1.000" << false << E << 1000.0 << false << "";
}

void TestHizliSiparis::satirKarari()
{
    QFETCH(double, fiyat);
    QFETCH(int, minSiparis);
    QFETCH(int, koli);
    QFETCH(QString, miktar);
    QFETCH(bool, tamamla);
    QFETCH(int, sonuc);
    QFETCH(double, yazilacak);
    QFETCH(bool, koliSorusu);
    QFETCH(QString, mesaj);
    const Karar k = HizliSiparis::satirKarari(urun(fiyat, minSiparis, koli), miktar, std::nullopt,
                                              tamamla ? KoliSecimi::Tamamla : KoliSecimi::Oldugu, MevcutSecimi::Ekle, turkce);
    QCOMPARE(int(k.sonuc), sonuc);
    QCOMPARE(k.mesaj, mesaj);
    QCOMPARE(k.koliSorusu, koliSorusu);
    if (sonuc == Karar::Eklenecek) {
        QCOMPARE(k.miktar, yazilacak);
        QCOMPARE(k.sepetMiktari, yazilacak);
    }
}

void TestHizliSiparis::sepettekiVeTekrarlananSatirlar()
{
    Katalog k;
    sepeteSatirEkle(k.db.connection(), k.oturum, {QStringLiteral("MIN5"), 10, 0, QString(), 0});
    QList<PadSatiri> p = k.pad(QStringLiteral("MIN5;5\nFLT.100;2\nflt100;3"));
    QCOMPARE(p[0].karar.sonuc, Karar::Guncellenecek);
    QCOMPARE(p[0].karar.sepetMiktari, 15.0);
    QCOMPARE(p[1].karar.sonuc, Karar::Eklenecek);
    // The second line of the same item finds the first one's quantity in the basket.
    QCOMPARE(p[2].karar.sonuc, Karar::Guncellenecek);
    QCOMPARE(p[2].karar.sepetMiktari, 5.0);

    // Replacing: the total must still be a multiple of the minimum.
    p[0].mevcut = MevcutSecimi::Degistir;
    kararlariVer(k.db.connection(), k.oturum.cariKodu, p, turkce);
    QCOMPARE(p[0].karar.sepetMiktari, 5.0);
    sepeteSatirEkle(k.db.connection(), k.oturum, {QStringLiteral("ŞKD-100"), 1, 0, QString(), 0});
    QList<PadSatiri> q = k.pad(QStringLiteral("skd100;2"));
    q[0].mevcut = MevcutSecimi::Ekle;
    kararlariVer(k.db.connection(), k.oturum.cariKodu, q, turkce);
    QCOMPARE(q[0].karar.sepetMiktari, 3.0);

    // A pick from several items, and a line with nothing found.
    QList<PadSatiri> r = k.pad(QStringLiteral("ORTAK1;5\nYOK-KOD;1"));
    QCOMPARE(r[0].karar.sonuc, Karar::UrunSecilecek);
    QCOMPARE(r[1].karar.sonuc, Karar::Bulunamadi);
    QCOMPARE(r[1].karar.mesaj, QStringLiteral("bulunamadı"));
    r[0].secilen = r[0].eslesme.urunler[0].stokKodu == QLatin1String("MIN5") ? 0 : 1;
    kararlariVer(k.db.connection(), k.oturum.cariKodu, r, turkce);
    QCOMPARE(r[0].karar.sonuc, Karar::Guncellenecek);
    QCOMPARE(r[0].karar.sepetMiktari, 15.0);
}

void TestHizliSiparis::hepsiYaDaHicbiri()
{
    Katalog k;
    sepeteSatirEkle(k.db.connection(), k.oturum, {QStringLiteral("MIN5"), 10, 7.5, QStringLiteral("acil"), 33});
    QList<PadSatiri> p = k.pad(QStringLiteral("MIN5;5\nFLT.100;13\nflt100;2\nSIFIR;1\nQQQ;1\nŞKD-100;4"));
    p[1].koli = KoliSecimi::Tamamla;
    kararlariVer(k.db.connection(), k.oturum.cariKodu, p, turkce);

    // A failure on the last row leaves the basket as it was.
    QVERIFY(QSqlQuery(k.db.connection().database())
                .exec(QStringLiteral("CREATE TRIGGER t_red BEFORE INSERT ON tb_sepet WHEN NEW.stok_kodu = 'ŞKD-100' "
                                     "BEGIN SELECT RAISE(ABORT, 'red'); END")));
    bool atildi = false;
    try {
        sepeteYaz(k.db.connection(), k.oturum, p);
    } catch (...) {
        atildi = true;
    }
    QVERIFY(atildi);
    const QMap<QString, double> once{{QStringLiteral("MIN5"), 10.0}};
    QCOMPARE(k.sepet(), once);

    QVERIFY(QSqlQuery(k.db.connection().database()).exec(QStringLiteral("DROP TRIGGER t_red")));
    const QList<int> yazilan = sepeteYaz(k.db.connection(), k.oturum, p);
    QCOMPARE(yazilan, (QList<int>{0, 1, 2, 5}));
    const QMap<QString, double> sonra{{QStringLiteral("MIN5"), 15.0}, {QStringLiteral("FLT.100"), 22.0},
                                      {QStringLiteral("ŞKD-100"), 4.0}};
    QCOMPARE(k.sepet(), sonra);
    // The updated row keeps its discount, note and special price.
    const std::optional<SepetSatiri> min5 = sepetSatiriBul(k.db.connection(), k.oturum.cariKodu, QStringLiteral("MIN5"));
    QVERIFY(min5);
    QCOMPARE(min5->cepIsk, 7.5);
    QCOMPARE(min5->spNot, QStringLiteral("acil"));
    QCOMPARE(min5->ozelFiyat, 33.0);
}

void TestHizliSiparis::pencereSorunluSatirlarDuzeltilip_eklenir()
{
    Katalog k;
    TfrmHizliSiparis w(k.db.connection(), k.oturum);
    w.metinEkle(QStringLiteral("Stok Kodu\tMiktar\nFLT.100\t13\nortak1\t5\nMIN5\t12\nFLT-10\t1\nQQQ\t2\n"));
    HizliSiparisModel &m = *w.model();
    QCOMPARE(m.rowCount(), 5);
    const auto sonuc = [&](int r) { return m.satirlar()[r].karar.sonuc; };
    QCOMPARE(sonuc(0), Karar::Eklenecek);
    QCOMPARE(sonuc(1), Karar::UrunSecilecek);
    QCOMPARE(sonuc(2), Karar::Reddedildi);
    QCOMPARE(sonuc(3), Karar::Bulunamadi);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("btnSepeteEkle"))->isEnabled());

    // The box question, the pick among several items, the quantity and the code fixed in the grid.
    const QModelIndex koli = m.index(0, HizliSiparisModel::Koli);
    QCOMPARE(m.data(koli, HizliSiparisModel::SecenekRolu).toStringList().size(), 2);
    QVERIFY(m.flags(koli) & Qt::ItemIsEditable);
    QVERIFY(m.setData(koli, 1, Qt::EditRole));
    QCOMPARE(m.satirlar()[0].karar.sepetMiktari, 20.0);
    const QStringList adaylar = m.data(m.index(1, HizliSiparisModel::StokKodu), HizliSiparisModel::SecenekRolu).toStringList();
    QCOMPARE(adaylar.size(), 2);
    const int min5 = adaylar[0].startsWith(QLatin1String("MIN5")) ? 0 : 1;
    QVERIFY(m.setData(m.index(1, HizliSiparisModel::StokKodu), min5, Qt::EditRole));
    QCOMPARE(sonuc(1), Karar::Eklenecek);
    QVERIFY(m.setData(m.index(2, HizliSiparisModel::Miktar), QStringLiteral("15"), Qt::EditRole));
    QCOMPARE(sonuc(2), Karar::Guncellenecek); // line 2 put MIN5 into the basket first
    QCOMPARE(m.data(m.index(2, HizliSiparisModel::SepetMiktari), Qt::DisplayRole).toString(), QStringLiteral("20"));
    QVERIFY(m.data(m.index(3, HizliSiparisModel::Aciklama), Qt::DisplayRole).toString().contains(QLatin1String("FLT.100")));
    QVERIFY(m.setData(m.index(3, HizliSiparisModel::Kod), QStringLiteral("w 712 75"), Qt::EditRole));
    QCOMPARE(m.satirlar()[3].urun()->stokKodu, QStringLiteral("FLT.100"));
    QCOMPARE(sonuc(3), Karar::Guncellenecek);
    QVERIFY(!m.data(m.index(0, HizliSiparisModel::Durum), Qt::DecorationRole).value<QIcon>().isNull());

    QVERIFY(w.sepeteEkle());
    const QMap<QString, double> sepet{{QStringLiteral("FLT.100"), 21.0}, {QStringLiteral("MIN5"), 20.0}};
    QCOMPARE(k.sepet(), sepet);
    QCOMPARE(w.eklenenler()->count(), 4);
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(w.kalanMetni(), QStringLiteral("QQQ\t2\tbulunamadı\tbulunamadı"));
}

void TestHizliSiparis::sepetSayfasiPanodakiListeyleAcar()
{
    Katalog k;
    TProgramUser user;
    user.CariKodu = k.oturum.cariKodu;
    user.Plasiyermi = k.oturum.plasiyermi;
    user.TerninalNo = k.oturum.terminalNo;
    TProperties profile;
    TfrmSepetSayfasi sayfa(k.db.connection(), user, profile);
    QApplication::clipboard()->setText(QStringLiteral("FLT.100;2\nMIN5;5"));
    int acilan = 0;
    sayfa.modalCalistir = [&](QDialog &d) {
        auto *w = qobject_cast<TfrmHizliSiparis *>(&d);
        if (!w)
            return 0;
        ++acilan;
        if (w->model()->rowCount() == 2)
            w->sepeteEkle();
        return 1;
    };
    sayfa.hizliSiparis(true);
    QCOMPARE(acilan, 1);
    QCOMPARE(sayfa.model()->rowCount(), 2); // the basket was reloaded
    sayfa.findChild<QPushButton *>(QStringLiteral("btnHizliSiparis"))->click();
    QCOMPARE(acilan, 2);
}

void TestHizliSiparis::uzunListeIptalEdilebilir()
{
    Katalog k;
    TfrmHizliSiparis w(k.db.connection(), k.oturum);
    QString metin;
    for (int i = 0; i < 2000; ++i)
        metin += QStringLiteral("FLT.100\t%1\n").arg(1 + i % 3);
    bool iptal = false;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, &w, [&] {
        if (auto *p = w.findChild<QProgressDialog *>(); p && p->value() > 0) {
            p->cancel();
            iptal = true;
        }
    });
    t.start();
    w.metinEkle(metin);
    t.stop();
    QVERIFY(iptal);
    QCOMPARE(w.model()->rowCount(), 0);

    w.metinEkle(metin);
    QCOMPARE(w.model()->rowCount(), 2000);
    QCOMPARE(w.model()->satirlar().last().karar.sonuc, Karar::Guncellenecek);
}

// The file is read on another thread while the window stays drawn under a progress window
// with "İptal"; a reading called off adds nothing and says nothing.
void TestHizliSiparis::dosyaArkadaOkunurVeIptalEdilir()
{
    Katalog k;
    RecordingMessenger mesajlar;
    TfrmHizliSiparis w(k.db.connection(), k.oturum);
    QThread *okuyanIplik = nullptr;
    QSemaphore iptalEdildi;
    w.okuyucu = [&](const QString &, const Okuma &okuma) -> Tablo {
        okuyanIplik = QThread::currentThread();
        if (okuyanIplik == qApp->thread())
            return {}; // waiting here would hang the test, not fail it
        okuma.ilerleme(40);
        // Released by the test's timer on the GUI thread; the bound only keeps a broken
        // window from hanging the run.
        if (iptalEdildi.tryAcquire(1, 30000) && okuma.iptal && okuma.iptal->load())
            throw OkumaIptal{};
        return {{QStringLiteral("FLT.100"), QStringLiteral("2")}};
    };
    int gorulenDeger = -1;
    QString iptalDugmesi;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, &w, [&] {
        auto *p = w.findChild<QProgressDialog *>();
        if (!p || p->value() != 40)
            return;
        gorulenDeger = p->value();
        if (auto *b = p->findChild<QPushButton *>()) {
            iptalDugmesi = b->text();
            b->click();
        }
        iptalEdildi.release();
        t.stop();
    });
    t.start();
    w.dosyaAc(QStringLiteral("liste.xlsx"));
    t.stop();
    QVERIFY(okuyanIplik && okuyanIplik != qApp->thread());
    QCOMPARE(gorulenDeger, 40);
    QCOMPARE(iptalDugmesi, QStringLiteral("İptal"));
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.tablo().isEmpty());
    QCOMPARE(mesajlar.texts(), QStringList());
}

// A real file through the window: its lines arrive, a file beyond the bounds is refused
// with its sentence, and "Temizle" gives the memory of the last file back.
void TestHizliSiparis::dosyaSinirlariVeTemizle()
{
    Katalog k;
    RecordingMessenger mesajlar;
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("liste.csv"));
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Stok Kodu;;;Sipariş Adedi\nFLT.100;;;10\nMIN5;;;5\n");
    }
    TfrmHizliSiparis w(k.db.connection(), k.oturum);
    w.dosyaAc(yol);
    QCOMPARE(mesajlar.texts(), QStringList());
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(w.model()->satirlar()[1].girdi.miktar, QStringLiteral("5"));
    // Only the columns that hold something are offered.
    auto *kod = w.findChild<QComboBox *>(QStringLiteral("cmbKodKolonu"));
    QCOMPARE(kod->count(), 2);
    QCOMPARE(kod->itemText(1), QStringLiteral("D: Sipariş Adedi"));

    w.findChild<QPushButton *>(QStringLiteral("btnTemizle"))->click();
    QCOMPARE(w.model()->rowCount(), 0);
    QCOMPARE(w.tablo().capacity(), 0);

    w.sinirlar.satir = 2;
    w.dosyaAc(yol);
    QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Dosya okunamadı: en çok 2 satır okunabilir.")});
    QCOMPARE(mesajlar.entries()[0].kind, MessageKind::Warning);
    QCOMPARE(w.model()->rowCount(), 0);
}

QTEST_MAIN(TestHizliSiparis)
#include "tst_hizlisiparis.moc"
