#include "SiparisBirlestirme.h"

#include "Connection.h"
#include "ErpText.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "SatirKaynagi.h"
#include "SiparisAktarim.h"
#include "Statement.h"

namespace SiparisBirlestirme {

QString siparisCarisiSorgusu()
{
    return QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'");
}

QString cariKartSorgusu()
{
    return QStringLiteral(
        "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,CARI_KOD,"
        "PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
}

QString subeSorgusu(bool cokluSube)
{
    return cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                     : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR");
}

QString ekAlanSorgusu()
{
    return QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,"
                          "ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'");
}

QString kontrolFisiUstSorgusu()
{
    return QStringList{
        QStringLiteral("SELECT     dbo.TBLFATUIRS.FATIRS_NO, dbo.TBLFATUIRS.CARI_KODU, dbo.TBLFATUIRS.TARIH, dbo.TBLFATUIRS.KDV, "
            "dbo.TBLFATUIRS.GENELTOPLAM, dbo.TBLCASABIT.CARI_ISIM, "),
        QStringLiteral("  ISNULL(dbo.TBLCASABIT.CARI_ILCE, '') + ' / ' + ISNULL(dbo.TBLCASABIT.CARI_IL, '') AS CARI_ILILCE, "
            "dbo.TBLCASABIT.CARI_ADRES, dbo.TBLCASABIT.CARI_TEL, dbo.TBLCASABIT.PLASIYER_KODU, "),
        QStringLiteral("  dbo.TBLFATUEK.ACIK4, dbo.TBLFATUEK.ACIK8, dbo.TBLFATUEK.ACIK9, dbo.TBLFATUEK.ACIK10"),
        QStringLiteral("FROM         dbo.TBLFATUIRS WITH(NOLOCK) LEFT OUTER JOIN"),
        QStringLiteral("  dbo.TBLFATUEK WITH(NOLOCK) ON dbo.TBLFATUIRS.FTIRSIP = dbo.TBLFATUEK.FKOD AND "
            "dbo.TBLFATUIRS.CARI_KODU = dbo.TBLFATUEK.CKOD AND dbo.TBLFATUIRS.FATIRS_NO = dbo.TBLFATUEK.FATIRSNO "
            "LEFT OUTER JOIN"),
        QStringLiteral("  dbo.TBLCASABIT WITH(NOLOCK) ON dbo.TBLFATUIRS.CARI_KODU = dbo.TBLCASABIT.CARI_KOD"),
        QStringLiteral("WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND CARI_KODU=:CARI_KODU"),
    }.join(u'\n');
}

QString kontrolFisiKalemSorgusu()
{
    return QStringList{
        QStringLiteral("SELECT     dbo.TBLSTSABIT.STOK_KODU, dbo.TBLSTSABIT.URETICI_KODU, dbo.TBLSTSABIT.STOK_ADI, "
            "dbo.TBLSTSABIT.GRUP_KODU AS MARKA, dbo.TBLSTHAR.STHAR_GCMIK, "),
        QStringLiteral("  dbo.TBLSTSABITEK.KULL1S AS RAF_KODU, dbo.TBLSTHAR.EKALAN AS SATIRNOT, "
            "DEPO1+STHAR_GCMIK  AS BAKIYE"),
        QStringLiteral("FROM         dbo.TBLSTSABIT WITH(NOLOCK) LEFT OUTER JOIN"),
        QStringLiteral("  dbo.TBLSTHAR WITH(NOLOCK) ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTHAR.STOK_KODU LEFT OUTER JOIN"),
        QStringLiteral("  dbo.TBLSTSABITEK WITH(NOLOCK) ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTSABITEK.STOK_KODU "
            "LEFT OUTER JOIN"),
        QStringLiteral("  dbo.ZUV_VW_STOKBAKIYE ON dbo.TBLSTSABIT.STOK_KODU = dbo.ZUV_VW_STOKBAKIYE.STOK_KODU"),
        QStringLiteral("WHERE   (dbo.TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:FISNO AND "
            "STHAR_CARIKOD=:STHAR_CARIKOD"),
        QStringLiteral("ORDER BY KULL1S,dbo.TBLSTSABIT.STOK_KODU "),
    }.join(u'\n');
}

QString siparisNumaralariSorgusu()
{
    return QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
                          "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM ");
}

QString siparisTarihiSorgusu()
{
    return QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO");
}

QString bekleyenSilSorgusu()
{
    return QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu");
}

QString bakiyeIslemKapatSorgusu()
{
    return QStringList{QStringLiteral("UPDATE tb_siparisbakiyeislem"), QStringLiteral("   SET durum ='K'"),
                       QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"),
                       QStringLiteral("      ,kapatma_tarihi    = GETDATE()"), QStringLiteral(" WHERE inc_key_no=:inc_key_no")}
        .join(u'\n');
}

namespace {

// What the three listings share after their FROM clause's own tables.
const char kAcikSatir[] =
    "AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) "
    "OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = "
    "TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = "
    "TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') ";
const char kKolonlar[] =
    "TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,%1STOK_ADI,"
    "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) "
    "AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE ";
const char kSira[] = "ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC";

QString alanMetni(const SatirKaynagi &s, int row, const QString &alan)
{
    return s.alan(row, alan).toString();
}
double alanSayisi(const SatirKaynagi &s, int row, const QString &alan)
{
    return s.alan(row, alan).toDouble();
}

} // namespace

QString listeSorgusu(Liste liste)
{
    const QString kolonlar = QString::fromLatin1(kKolonlar);
    const QString ortak = QString::fromLatin1(kAcikSatir);
    switch (liste) {
    case Liste::SiparisNo:
        return QStringLiteral("SELECT ") + kolonlar.arg(QString()) +
               QStringLiteral("FROM TBLSIPAMAS,ZUV_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND "
                              "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND "
                              "((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = "
                              "ZUV_VW_STOKSABIT.STOK_KODU) ") +
               ortak + QStringLiteral("AND (TBLSIPATRA.FISNO=:FISNO) ") + QLatin1String(kSira);
    case Liste::BakiyeIslem:
        return QStringLiteral("SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,") + kolonlar.arg(QStringLiteral("VW_LISTE.")) +
               QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU = "
                              ":SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND "
                              "(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) "
                              "AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = "
                              "TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  "
                              "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) "
                              "AND (DURUM = 'A') AND (ISLEM = 'SEVK') ") +
               ortak + QStringLiteral("AND (STHAR_CARIKOD= :CKOD2) ") + QLatin1String(kSira);
    case Liste::Cari:
        return QStringLiteral("SELECT ") + kolonlar.arg(QString()) +
               QStringLiteral("FROM TBLSIPAMAS,ZUV_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND "
                              "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND "
                              "(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND "
                              "(TBLSIPATRA.STOK_KODU = ZUV_VW_STOKSABIT.STOK_KODU) ") +
               ortak + QStringLiteral("AND (STHAR_CARIKOD= :CKOD2) ") + QLatin1String(kSira);
    }
    return {};
}

std::optional<Liste> listeSecimi(const QString &siparisNo, const QString &cariKodu, bool bakiyeIslem)
{
    if (!siparisNo.isEmpty())
        return Liste::SiparisNo;
    if (cariKodu.isEmpty())
        return std::nullopt;
    return bakiyeIslem ? Liste::BakiyeIslem : Liste::Cari;
}

ResultSet listele(Connection &siparis, Connection &netsis, Liste liste, int sube, const QString &siparisNo,
                  const QString &cariKodu)
{
    Statement q(liste == Liste::BakiyeIslem ? siparis : netsis, listeSorgusu(liste));
    q.bindInt(QStringLiteral("SUBE_KODU"), sube);
    if (liste == Liste::SiparisNo)
        q.bindText(QStringLiteral("FISNO"), siparisNo);
    else
        q.bindText(QStringLiteral("CKOD1"), cariKodu).bindText(QStringLiteral("CKOD2"), cariKodu);
    q.open();
    // The names are shown with their Turkish letters; nothing of them goes back to the ERP.
    ResultSet rs = q.result();
    const qsizetype ad = rs.columns.indexOf(QStringLiteral("STOK_ADI"));
    if (ad >= 0) {
        for (QVariantList &row : rs.rows)
            row[ad] = ErpKarakterGeri(row[ad].toString());
    }
    return rs;
}

std::optional<std::array<QString, 14>> ekAlanlar(Connection &netsis, const QString &fatirsNo, const QString &cariKodu)
{
    Statement q(netsis, ekAlanSorgusu());
    q.bindText(QStringLiteral("FATIRSNO"), fatirsNo).bindText(QStringLiteral("CKOD"), cariKodu).open();
    if (q.isEmpty())
        return std::nullopt;
    std::array<QString, 14> alanlar;
    for (int i = 0; i < 14; ++i)
        alanlar[i] = q.text(QStringLiteral("ACIK%1").arg(i + 1));
    return alanlar;
}

Connection *erpBaglantisi(const ErpDatabase &erp)
{
    if (!erp.netsis)
        return nullptr;
    if (erp.netsis->isOpen())
        return erp.netsis;
    try {
        erp.netsis->close();
        erp.netsis->open(erp.netsisConnectionText);
        return erp.netsis;
    } catch (const std::exception &e) {
        // The error text names the server, never the password: the connection text stays here.
        showMessage(QStringLiteral("Netsis Server'e bağlanamadı !...") + messageOf(e), MessageKind::Attention);
        return nullptr;
    }
}

double seciliTutar(const SatirKaynagi &satirlar, const QList<int> &secili)
{
    double toplam = 0;
    for (int row : secili)
        toplam += alanSayisi(satirlar, row, QStringLiteral("NETTUTAR"));
    return toplam;
}

namespace {

void kalemYaz(ErpDocument &belge, int index, Connection &db, const SatirKaynagi &s, int row, const Girdi &g)
{
    const QString stok = alanMetni(s, row, QStringLiteral("STOK_KODU"));
    belge.newLine(stok);
    ErpLine &l = belge.line(index);
    l.setQuantity(alanSayisi(s, row, QStringLiteral("KESILECEKMIK")));
    l.setGrossPrice(alanSayisi(s, row, QStringLiteral("STHAR_BF")));
    l.setOrderNumber(alanMetni(s, row, QStringLiteral("FISNO")));
    l.setOrderLineNumber(s.alan(row, QStringLiteral("STRA_SIPKONT")).toInt());

    // The order number of the ordering database rides in the ERP header's ACIKLAMA; an order
    // written elsewhere carries none, and then there is no pending row to clear.
    bool tamSayi = false;
    const int siparisNo = alanMetni(s, row, QStringLiteral("ACIKLAMA")).trimmed().toInt(&tamSayi);
    if (tamSayi) {
        try {
            Statement(db, bekleyenSilSorgusu())
                .bindInt(QStringLiteral("siparis_no"), siparisNo)
                .bindText(QStringLiteral("stok_kodu"), stok)
                .exec();
        } catch (const std::exception &) {
            // A pending row left behind only shows in the pending list; the waybill matters more.
        }
    }

    static const char *const iskontolar[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                             "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    for (int n = 1; n <= 6; ++n)
        l.setDiscount(n, alanSayisi(s, row, QLatin1String(iskontolar[n - 1])));
    l.setNetPrice(alanSayisi(s, row, QStringLiteral("STHAR_NF")));
    l.setWarehouseCode(s.alan(row, QStringLiteral("DEPO_KODU")).toInt());
    l.setNote(alanMetni(s, row, QStringLiteral("EKALAN1")));
    l.setDueDate(tarihDegeri(s.alan(row, QStringLiteral("VADE_TARIHI"))).toDateTime());
    l.setPaymentDays(s.alan(row, QStringLiteral("STHAR_ODEGUN")).toInt());
    if (g.projeAktif)
        l.setProjectCode(g.projeKodu);
    if (g.bakiyeIslem) {
        Statement kapat(db, bakiyeIslemKapatSorgusu());
        kapat.bindText(QStringLiteral("kapatan_kullanici"), g.kullaniciPlasiyer)
            .bindInt(QStringLiteral("inc_key_no"), s.alan(row, QStringLiteral("INC_KEY_NO")).toInt())
            .exec();
    }
}

void irsaliyeYaz(ErpSession &s, Connection &db, Girdi &g)
{
    auto belge = s.newDocument(ErpDocumentType::SalesWaybill);
    if (g.irsaliyeNo.isEmpty() && g.seriOtomatik) {
        try {
            g.irsaliyeNo = s.newDocument(ErpDocumentType::SalesWaybill)->nextNumber(g.seri);
        } catch (const std::exception &e) {
            throw ErpError(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(messageOf(e)));
        }
    }
    const bool kosul = SiparisAktarim::kosulSubesi(s, g.sube) && g.isKosul;

    belge->switchA(false);
    ErpHeader &h = belge->header();
    h.setDocumentNumber(g.irsaliyeNo);
    h.setCustomerCode(g.cariKodu);
    const QDateTime tarih = g.tarih.startOfDay();
    for (int d : {1, 5, 2})
        h.setDate(d, tarih);
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int d : {3, 4, 6})
        h.setDate(d, simdi);
    h.setVatIncluded(false);
    if (g.ekAlanlar) {
        for (int i = 0; i < 14; ++i)
            h.setAcik(i + 1, (*g.ekAlanlar)[i]);
    }
    if (kosul) {
        belge->conditionOperation1();
        belge->conditionOperation2();
    } else {
        belge->switchB(true);
        h.setSalesmanCode(g.plasiyerKodu);
    }
    if (g.projeAktif)
        h.setProjectCode(g.projeKodu);

    int index = 0;
    for (int row : g.secili) {
        if (alanSayisi(*g.satirlar, row, QStringLiteral("KESILECEKMIK")) > 0)
            kalemYaz(*belge, index++, db, *g.satirlar, row, g);
    }
    belge->save();
}

void bas(ErpSession &s, Connection &netsis, const Girdi &g)
{
    try {
        if (g.ozelDizayn) {
            if (auto fis = kontrolFisi(netsis, g.irsaliyeNo, g.cariKodu, g.kullanici); fis && g.raporBas)
                g.raporBas(*fis);
        } else {
            s.newPrint()->print(ErpDocumentType::SalesWaybill, g.irsaliyeNo, g.cariKodu);
        }
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(messageOf(e)), MessageKind::Warning);
    }
}

} // namespace

Sonuc birlestir(Connection &db, const ErpDatabase &erp, ErpSessionLogin login, Girdi &g)
{
    if (g.listeAcik && g.satirSayisi == 0)
        return Sonuc::SiparisNoOdak;
    if (g.cariKodu.isEmpty())
        return Sonuc::CariOdak;
    if (!g.irsaliyeNo.isEmpty() && g.irsaliyeNo.size() != 15)
        return Sonuc::IrsaliyeNoOdak;
    if (g.secili.isEmpty() || !g.satirlar) {
        showMessage(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), MessageKind::Attention);
        return Sonuc::Durdu;
    }
    double kesilecek = 0;
    for (int row : g.secili)
        kesilecek += std::max(0.0, alanSayisi(*g.satirlar, row, QStringLiteral("KESILECEKMIK")));
    if (!(kesilecek > 0)) {
        showMessage(QStringLiteral("Teslim edilecek stok bulunamadı......"), MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (!askQuestion(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")))
        return Sonuc::Vazgecildi;

    login.branch = g.sube;
    bool yazildi = false;
    try {
        const bool baglandi = runErpOperation(erp, login, [&](ErpSession &s) {
            runInTransaction(db, [&] { irsaliyeYaz(s, db, g); });
            yazildi = true;
            showMessage(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), MessageKind::Positive);
            if (g.basim) {
                if (Connection *netsis = erpBaglantisi(erp))
                    bas(s, *netsis, g);
            }
        });
        if (!baglandi)
            return Sonuc::Hata;
    } catch (const std::exception &e) {
        showMessage(erpHataMetni(e), MessageKind::Warning);
        if (!yazildi)
            return Sonuc::Hata;
    }
    return Sonuc::Yazildi;
}

std::optional<Rapor> kontrolFisi(Connection &netsis, const QString &irsaliyeNo, const QString &cariKodu,
                                 const QString &kullanici)
{
    Statement ust(netsis, kontrolFisiUstSorgusu());
    ust.bindText(QStringLiteral("FATIRS_NO"), irsaliyeNo).bindText(QStringLiteral("CARI_KODU"), cariKodu).open();
    if (ust.isEmpty()) {
        showMessage(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), MessageKind::Attention);
        return std::nullopt;
    }

    Statement kalem(netsis, kontrolFisiKalemSorgusu());
    kalem.bindText(QStringLiteral("FISNO"), irsaliyeNo).bindText(QStringLiteral("STHAR_CARIKOD"), cariKodu).open();

    Statement numaralar(netsis, siparisNumaralariSorgusu());
    numaralar.bindText(QStringLiteral("FISNO"), irsaliyeNo).bindText(QStringLiteral("STHAR_CARIKOD"), cariKodu).open();
    QString liste;
    QString sonNumara;
    for (numaralar.first(); !numaralar.eof(); numaralar.next()) {
        sonNumara = numaralar.text(QStringLiteral("STHAR_SIPNUM"));
        liste += u' ' + sonNumara;
    }
    QString siparisTarihi;
    if (!numaralar.isEmpty()) {
        Statement tarih(netsis, siparisTarihiSorgusu());
        tarih.bindText(QStringLiteral("ENTEGRENO"), sonNumara).open();
        if (!tarih.isEmpty())
            siparisTarihi = tarih.dateTime(QStringLiteral("TARIH")).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }

    Rapor r;
    r.baslik = QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ");
    r.degiskenler.insert(QStringLiteral("SiparisNumaralari"), liste);
    r.degiskenler.insert(QStringLiteral("SiparisTarihi"), siparisTarihi);
    r.degiskenler.insert(QStringLiteral("Yazdiran"), kullanici);
    r.ustAlanlar = {
        {QStringLiteral("Müşteri"), ErpKarakterGeri(ust.text(QStringLiteral("CARI_ISIM")))},
        {QStringLiteral("Adres"), ErpKarakterGeri(ust.text(QStringLiteral("CARI_ADRES")))},
        {QStringLiteral("İlçe / İl"), ErpKarakterGeri(ust.text(QStringLiteral("CARI_ILILCE")))},
        {QStringLiteral("Tarih"), ust.dateTime(QStringLiteral("TARIH")).toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Cari Kodu"), ust.text(QStringLiteral("CARI_KODU"))},
        {QStringLiteral("Basım Saati"), r.basimTarihi.toString(QStringLiteral("hh:mm:ss"))},
        {QStringLiteral("PLASİYER   :  "), ust.text(QStringLiteral("PLASIYER_KODU"))},
        {QStringLiteral("Siparişler"), QStringLiteral("{SiparisNumaralari}")},
        {QStringLiteral("Sipariş Tarihi"), QStringLiteral("{SiparisTarihi}")},
        {QStringLiteral("Yazdıran"), QStringLiteral("{Yazdiran}")},
    };
    r.kolonlar = {
        {QStringLiteral("Stok Kodu"), Qt::AlignLeft, 2.2, {}},
        {QStringLiteral("Miktar"), Qt::AlignRight, 0.8, {}},
        {QStringLiteral("Stok Adı"), Qt::AlignLeft, 3, {}, RaporKolonu::Tasma::Sar},
        {QStringLiteral("Marka"), Qt::AlignLeft, 1.3, {}},
        {QStringLiteral("Satır Not"), Qt::AlignLeft, 2, {}, RaporKolonu::Tasma::Sar},
        {QStringLiteral("Bakiye"), Qt::AlignRight, 0.9, {}},
        {QStringLiteral("Raf"), Qt::AlignLeft, 1, {}},
    };
    for (kalem.first(); !kalem.eof(); kalem.next()) {
        r.satirlar << QVariantList{kalem.text(QStringLiteral("STOK_KODU")),
                                   QString::asprintf("%g", kalem.number(QStringLiteral("STHAR_GCMIK"))),
                                   ErpKarakterGeri(kalem.text(QStringLiteral("STOK_ADI"))),
                                   ErpKarakterGeri(kalem.text(QStringLiteral("MARKA"))),
                                   ErpKarakterGeri(kalem.text(QStringLiteral("SATIRNOT"))),
                                   QString::asprintf("%g", kalem.number(QStringLiteral("BAKIYE"))),
                                   kalem.text(QStringLiteral("RAF_KODU"))};
    }
    QStringList notlar;
    for (const char *alan : {"ACIK4", "ACIK8", "ACIK9", "ACIK10"}) {
        const QString metin = ErpKarakterGeri(ust.text(QLatin1String(alan)));
        if (!metin.isEmpty())
            notlar << metin;
    }
    r.toplamlar = {{QStringLiteral("NOTLAR:"), notlar.join(u' ')}};
    return r;
}

} // namespace SiparisBirlestirme
