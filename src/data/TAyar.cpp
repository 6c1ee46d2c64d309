#include "TAyar.h"

#include "Connection.h"
#include "ProgramEncoding.h"
#include "Statement.h"
#include "TProperties.h"

namespace {

bool isE(const Rows &r, const QString &column)
{
    return r.text(column) == QLatin1String("E");
}

std::optional<quint32> colour(const Rows &r, const QString &column)
{
    if (r.isNull(column))
        return std::nullopt;
    return quint32(r.bigInteger(column));
}

} // namespace

void AyarYukle(Connection &db, TProperties &profile, TAyar &ayar)
{
    Statement q(db, QStringLiteral("select * from tb_ayarlar"));
    q.open();
    if (q.eof())
        return;

    // Filled on copies so that a failing column leaves the session's objects untouched.
    TProperties p = profile;
    TAyar a = ayar;
    a.AyarBulundu = true;

    a.katalogAdresi = q.text(QStringLiteral("teccat_adres"));
    a.IsKatalog = q.boolean(QStringLiteral("ISKATALOG"));
    a.KatalogName = q.text(QStringLiteral("KATALOG_NAME"));
    p.vtHostName = q.text(QStringLiteral("VTSUNUCU_ADRES"));
    p.vtUserName = q.text(QStringLiteral("VTSUNUCU_USER"));
    p.vtPassword = ProgramEncoding::decode(q.text(QStringLiteral("VTSUNUCU_PASSWORD")));
    p.AktarimSirketi = q.text(QStringLiteral("vtsunucu_dbase"));
    a.websiteadresi = q.text(QStringLiteral("WEBADRESI"));
    a.SeriNo = q.text(QStringLiteral("SERINO"));
    a.Versiyon = q.text(QStringLiteral("VERSIYON"));
    a.YaziHizi = q.integer(QStringLiteral("YAZIHIZI"));
    p.IskKolon1 = q.text(QStringLiteral("ISK1NAME"));
    p.IskKolon2 = q.text(QStringLiteral("ISK2NAME"));
    p.IskKolon3 = q.text(QStringLiteral("ISK3NAME"));
    p.IskKolon4 = q.text(QStringLiteral("ISK4NAME"));
    p.IskKolon5 = q.text(QStringLiteral("ISK5NAME"));
    p.IskKolon6 = q.text(QStringLiteral("ISK6NAME"));
    p.IskKolon7 = q.text(QStringLiteral("ISK7NAME"));
    p.KmpIskontosu = q.text(QStringLiteral("KMPISKONTOSU"));
    p.CepIsk = q.text(QStringLiteral("CEPISKNAME"));
    p.DovizVisible = q.boolean(QStringLiteral("DOVIZ_ISVISIBLE"));
    p.IsHesapPassword = q.boolean(QStringLiteral("HDOKUM_ISPASSWORD"));
    p.IsIrsaliye = q.boolean(QStringLiteral("ISIRSALIYE"));
    p.FaturaKilit = q.boolean(QStringLiteral("FATURA_KILIT"));
    p.IsSepetSorgu = q.boolean(QStringLiteral("ISSEPETSORGU"));
    p.IsPrintCheck = q.boolean(QStringLiteral("ISPRINTCHECK"));
    p.FaturaMesaj = q.text(QStringLiteral("FATURA_MESAJ"));
    p.TumKilit = q.boolean(QStringLiteral("TUM_KILIT"));
    p.TumMesaj = q.text(QStringLiteral("TUM_MESAJ"));
    p.Company = q.text(QStringLiteral("PRG_BASLIK"));
    p.MinSiparisGelsin = q.boolean(QStringLiteral("ISMINSIPARIS"));
    p.IsPlasiyerChange = q.boolean(QStringLiteral("ISPLSCHANGE"));
    p.SiparisLimitAktif = q.boolean(QStringLiteral("IS_SIPARISLIMIT"));
    p.KargoLimitAktif = q.boolean(QStringLiteral("IS_KARGOLIMIT"));
    p.SiparisLimitMesaj = q.text(QStringLiteral("SIPARIS_LIMITMESAJ"));
    p.KargoLimitMesaj = q.text(QStringLiteral("KARGO_LIMITMESAJ"));
    p.SiparisLimitTutar = q.number(QStringLiteral("SIPARIS_LIMITTUTAR"));
    p.KargoLimitTutar = q.number(QStringLiteral("KARGO_LIMITTUTAR"));
    p.Yaslandirma = q.boolean(QStringLiteral("YASLANDIRMA"));
    p.IrsaliyeOzelBasim = q.boolean(QStringLiteral("IRSALIYE_OZELDIZAYN"));
    p.KdvDahil = q.boolean(QStringLiteral("KDVDAHIL"));
    a.SiparisBakiyeGorunsun = q.boolean(QStringLiteral("ISSIPARISBAKIYE"));
    a.WebOem = q.boolean(QStringLiteral("WEBOEM"));
    a.BannerSure = q.integer(QStringLiteral("BANNER_SURE"));
    a.BannerLeftTekrar = qMax(q.integer(QStringLiteral("BANNER_TEKRAR")), 100);
    a.BannerRightTekrar = a.BannerLeftTekrar;
    a.FootherTekrar = a.BannerLeftTekrar;
    a.YYaziTekrar = q.integer(QStringLiteral("YAZI_TEKRAR"));
    p.Vade_UyariSistemi = q.boolean(QStringLiteral("VADE_UYARI"));
    p.Vade_AltLimit = q.number(QStringLiteral("VADE_ALTLIMIT"));
    p.Vade_GecmisGun = q.integer(QStringLiteral("VADE_GECMISGUN"));
    p.Vade_Mesaj = q.text(QStringLiteral("VADE_MESAJ"));
    p.BakiyeTakibi = q.boolean(QStringLiteral("ISBAKIYETAKIBI"));
    p.KalemNot = q.boolean(QStringLiteral("ISKALEMNOT"));
    p.CokluCari = q.boolean(QStringLiteral("COKLUCARI"));
    p.ProjeKodu = q.text(QStringLiteral("PROJE_KODU"));
    p.ProjeAktif = q.boolean(QStringLiteral("IS_PROJE"));
    p.AktarimTipi = q.text(QStringLiteral("AKTARIM_TIPI"));
    p.DekSeriNo = q.text(QStringLiteral("DEK_SERINO"));
    p.AktarimAktif = q.boolean(QStringLiteral("IS_AKTARIM"));
    p.MuadilVarYok = q.boolean(QStringLiteral("MUADILVARYOK"));
    p.EkrarKarartma = q.boolean(QStringLiteral("EKRAN_KARARTMA"));
    p.MuadilUygulama = q.boolean(QStringLiteral("MUADIL_AYRIEKRAN"));
    a.PrgBilgi = q.text(QStringLiteral("PRG_BILGI"));
    p.IsCokluSube = q.boolean(QStringLiteral("IS_COKLUSUBE"));
    p.PuanUygulamasi = q.boolean(QStringLiteral("PUAN_AKTIF"));
    p.PuanDeger = q.boolean(QStringLiteral("PUAN_URUN"));
    p.MuadilCokluEkleme = q.boolean(QStringLiteral("MUADILCOKLUEKLEME"));
    p.SiparisDegisim = q.boolean(QStringLiteral("SIPARIS_DEGISIM"));
    p.SiparisIskontoDegistiremesin = q.boolean(QStringLiteral("SIPARIS_ISKONTODEGISTIREMESIN"));
    p.PosExternal = q.boolean(QStringLiteral("SANALPOS_EXTERNAL"));
    p.IadeAktif = q.boolean(QStringLiteral("IADE_AKTIF"));
    p.IadeUrl = q.text(QStringLiteral("IADEURL"));
    a.Renk1 = colour(q, QStringLiteral("RENK1"));
    a.Renk2 = colour(q, QStringLiteral("RENK2"));
    p.SanalPos = q.boolean(QStringLiteral("SANALPOS_ISACTIVE"));
    p.SanalPosUrl = q.text(QStringLiteral("SANALPOS_WEB_ADRESYENI"));
    a.Subeler = SubeYukle(db, p.IsCokluSube);
    a.SeriOtomatik = isE(q, QStringLiteral("SERIOTOGELSIN"));
    a.MuhasebeOnay = isE(q, QStringLiteral("MUHASEBEONAY"));
    a.Yaslandirma = isE(q, QStringLiteral("YASLANDIRMACIKSIN"));
    a.MusteriIsim = isE(q, QStringLiteral("MUSTERIISIM"));
    a.YuruyenYazi = isE(q, QStringLiteral("YURUYENYAZI"));
    a.PosImage = q.isNull(QStringLiteral("POS_IMAGE")) ? QByteArray() : q.value(QStringLiteral("POS_IMAGE")).toByteArray();
    a.FooterIsActive = isE(q, QStringLiteral("ALTBANNER"));
    a.FiyatSekmesi = isE(q, QStringLiteral("FIYATSEKMESI"));
    p.MuadilGelsin = isE(q, QStringLiteral("MUADILGELSIN"));
    a.SiparisUyarisi = isE(q, QStringLiteral("SIPARIS_UYARISI"));
    a.UstBanner = isE(q, QStringLiteral("USTBANNER"));

    profile = p;
    ayar = a;
}

double DovizKuruGetir(Connection &db, int dovizId)
{
    Statement q(db, QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"));
    q.bindInt(QStringLiteral("DOVIZ_ID"), dovizId);
    q.open();
    return q.eof() ? 0.0 : q.number(QStringLiteral("DOVIZ_DEGER"));
}

QString DovizKuruMetni(double kur, const QLocale &locale)
{
    const double rounded = QString::number(kur, 'f', 4).toDouble();
    const QString digits = QString::number(qAbs(rounded), 'f', 4);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    // "#" digits: a zero whole part is left out.
    QString whole = digits.left(dot);
    if (whole == QLatin1String("0"))
        whole.clear();
    return (rounded < 0 ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint() + digits.mid(dot + 1);
}

QList<TSube> SubeYukle(Connection &db, bool cokluSube)
{
    Statement q(db, cokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                              : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    q.open();
    QList<TSube> subeler;
    for (; !q.eof(); q.next()) {
        TSube s;
        s.SubeAdi = q.text(QStringLiteral("SUBE_ADI"));
        s.Deger = q.text(QStringLiteral("SUBE_KODU")) + q.text(QStringLiteral("DEPO_KODU"));
        s.SubeKodu = q.integer(QStringLiteral("SUBE_KODU"));
        s.DepoKodu = q.integer(QStringLiteral("DEPO_KODU"));
        subeler << s;
    }
    return subeler;
}

QList<TPlasiyerSecenek> PlasiyerListesiYukle(Connection &db)
{
    Statement q(db, QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT "
                                   "WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    q.open();
    QList<TPlasiyerSecenek> list;
    for (; !q.eof(); q.next())
        list << TPlasiyerSecenek{q.text(QStringLiteral("PLASIYER_KODU")), q.text(QStringLiteral("PLS1"))};
    return list;
}

std::optional<TTemsilci> TemsilciYukle(Connection &db, const QString &plasiyerKodu)
{
    Statement q(db, QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"));
    q.bindText(QStringLiteral("KOD"), plasiyerKodu);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TTemsilci{q.text(QStringLiteral("ACIKLAMA")), q.text(QStringLiteral("CEPTEL")), q.text(QStringLiteral("EMAIL"))};
}
