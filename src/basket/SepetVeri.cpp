#include "SepetVeri.h"

#include "GridSunum.h"
#include "Statement.h"
#include "TProgramUser.h"

namespace {

using Type = StoredProcedure::Type;

// A dealer session has no salesman code: it is written and compared as '', never NULL,
// so that the select-all statement's "plasiyer_kodu=:plasiyer_kodu" finds the rows.
QString bosDegil(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The scope's four session values and TUMU, as every basket procedure takes them first.
void kapsam(StoredProcedure &sp, const SepetOturum &o, bool tumu)
{
    sp.input(QStringLiteral("@CARIKOD"), Type::Text, o.cariKodu)
        .input(QStringLiteral("@PLASIYERMI"), Type::Text, o.plasiyermi)
        .input(QStringLiteral("@PLASIYERKODU"), Type::Text, bosDegil(o.plasiyerKodu))
        .input(QStringLiteral("@TERMINALNO"), Type::Integer, o.terminalNo)
        .input(QStringLiteral("@TUMU"), Type::Boolean, tumu);
}

void kapsam(Statement &q, const SepetOturum &o, bool tumu)
{
    q.bindText(QStringLiteral("CARIKOD"), o.cariKodu)
        .bindText(QStringLiteral("PLASIYERMI"), o.plasiyermi)
        .bindText(QStringLiteral("PLASIYERKODU"), bosDegil(o.plasiyerKodu))
        .bindInt(QStringLiteral("TERMINALNO"), o.terminalNo)
        .bindBool(QStringLiteral("TUMU"), tumu);
}

// The session values and kayit_id of statements 1 and 2.
void yazan(Statement &q, const SepetOturum &o)
{
    q.bindText(QStringLiteral("plasiyermi"), o.plasiyermi)
        .bindText(QStringLiteral("plasiyer_kodu"), bosDegil(o.plasiyerKodu))
        .bindInt(QStringLiteral("terminal_no"), o.terminalNo)
        .bindText(QStringLiteral("kayit_id"), o.kayitId());
}

void yazim(Statement &q, const SepetYazim &y)
{
    q.bindDouble(QStringLiteral("miktar"), y.miktar)
        .bindDouble(QStringLiteral("cep_isk"), y.cepIsk)
        .bindText(QStringLiteral("sp_not"), y.spNot)
        .bindDouble(QStringLiteral("OZELFIYAT"), y.ozelFiyat);
}

} // namespace

QString SepetOturum::kayitId() const
{
    return plasiyer() ? plasiyerKodu : cariKodu;
}

SepetOturum SepetOturum::of(const TProgramUser &user)
{
    return {user.CariKodu, user.Plasiyermi, user.PlasiyerKodu, user.TerninalNo};
}

std::optional<SepetSatiri> sepetSatiriBul(Connection &db, const QString &cariKodu, const QString &stokKodu)
{
    Statement q(db);
    q.add(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"));
    q.add(QStringLiteral("and cari_kodu=:cari_kodu"));
    q.bindText(QStringLiteral("stok_kodu"), stokKodu).bindText(QStringLiteral("cari_kodu"), cariKodu).open();
    if (q.isEmpty())
        return std::nullopt;
    SepetSatiri s;
    s.inckeyno = q.bigInteger(QStringLiteral("inckeyno"));
    s.miktar = q.number(QStringLiteral("miktar"));
    s.miktarMetni = q.text(QStringLiteral("miktar"));
    s.cepIsk = q.number(QStringLiteral("cep_isk"));
    s.kayitId = q.text(QStringLiteral("kayit_id"));
    s.spNot = q.text(QStringLiteral("sp_not"));
    s.ozelFiyat = q.number(QStringLiteral("OZELFIYAT"));
    return s;
}

void sepeteSatirEkle(Connection &db, const SepetOturum &oturum, const SepetYazim &y)
{
    Statement q(db);
    q.add(QStringLiteral("insert into tb_sepet"));
    q.add(QStringLiteral("(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)"));
    q.add(QStringLiteral("values"));
    q.add(QStringLiteral("(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"));
    q.bindText(QStringLiteral("cari_kodu"), oturum.cariKodu).bindText(QStringLiteral("stok_kodu"), y.stokKodu);
    yazan(q, oturum);
    yazim(q, y);
    q.exec();
}

bool sepetSatiriGuncelle(Connection &db, const SepetOturum &oturum, qint64 inckeyno, const SepetYazim &y)
{
    Statement q(db);
    q.add(QStringLiteral("update tb_sepet set"));
    q.add(QStringLiteral("     miktar=:miktar,"));
    q.add(QStringLiteral("     cep_isk=:cep_isk,"));
    q.add(QStringLiteral("     plasiyermi=:plasiyermi,"));
    q.add(QStringLiteral("     plasiyer_kodu=:plasiyer_kodu,"));
    q.add(QStringLiteral("     terminal_no=:terminal_no,"));
    q.add(QStringLiteral("     kayit_id=:kayit_id,"));
    q.add(QStringLiteral("     sp_not =:sp_not,"));
    q.add(QStringLiteral("     OZELFIYAT =:OZELFIYAT"));
    q.add(QStringLiteral("where "));
    q.add(QStringLiteral("    inckeyno =:inckeyno"));
    yazan(q, oturum);
    yazim(q, y);
    q.bind(QStringLiteral("inckeyno"), inckeyno);
    return q.exec() != 0;
}

SepetYuklemesi sepetYukle(Connection &db, const SepetOturum &oturum, bool tumu)
{
    StoredProcedure sp(db, QStringLiteral("ap_Sepet"));
    kapsam(sp, oturum, tumu);
    sp.output(QStringLiteral("@BRUTTUTAR"), Type::Float)
        .output(QStringLiteral("@SATIRISK"), Type::Float)
        .output(QStringLiteral("@TOPLAMISK"), Type::Float)
        .output(QStringLiteral("@KDV"), Type::Float);
    sp.exec();
    SepetYuklemesi y;
    y.satirlar = sp.result();
    y.toplamlar.brutTutar = sp.outputValue(QStringLiteral("@BRUTTUTAR")).toDouble();
    y.toplamlar.satirIsk = sp.outputValue(QStringLiteral("@SATIRISK")).toDouble();
    y.toplamlar.toplamIsk = sp.outputValue(QStringLiteral("@TOPLAMISK")).toDouble();
    y.toplamlar.kdv = sp.outputValue(QStringLiteral("@KDV")).toDouble();
    return y;
}

void sepetTumunuOnayla(Connection &db, const SepetOturum &oturum, bool tumu, bool onay)
{
    Statement q(db);
    q.add(QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu"));
    if (!tumu)
        q.add(QStringLiteral("and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no"));
    q.bindInt(QStringLiteral("onay"), onay ? 1 : 0).bindText(QStringLiteral("cari_kodu"), oturum.cariKodu);
    if (!tumu)
        q.bindText(QStringLiteral("plasiyermi"), oturum.plasiyermi)
            .bindText(QStringLiteral("plasiyer_kodu"), bosDegil(oturum.plasiyerKodu))
            .bindInt(QStringLiteral("terminal_no"), oturum.terminalNo);
    q.exec();
}

void sepetSatirOnayla(Connection &db, qint64 inckeyno, bool onay)
{
    Statement q(db, QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"));
    q.bindInt(QStringLiteral("onay"), onay ? 1 : 0).bind(QStringLiteral("inckeyno"), inckeyno);
    q.exec();
}

void sepetSatirSil(Connection &db, qint64 inckeyno)
{
    Statement q(db, QStringLiteral("EXEC ap_SepetDeleteID :KEY"));
    q.bind(QStringLiteral("KEY"), inckeyno);
    q.exec();
}

void sepetSil(Connection &db, const SepetOturum &oturum, bool tumu)
{
    Statement q(db, QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
    kapsam(q, oturum, tumu);
    q.exec();
}

OdemeKontrolSonucu OdemeKontrol(Connection &db, const QString &cariKod, double tutar, bool nakliye)
{
    Statement q(db, QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE"));
    q.bindText(QStringLiteral("CARIKOD"), cariKod)
        .bindDouble(QStringLiteral("TUTAR"), tutar)
        .bindBool(QStringLiteral("NAKLIYE"), nakliye)
        .open();
    OdemeKontrolSonucu s;
    if (q.isEmpty() || q.result().columns.size() < 2)
        return s;
    const QVariantList &satir = q.result().rows.first();
    const QVariant gerekli = satir.value(0);
    s.gerekli = gerekli.typeId() == QMetaType::Bool ? gerekli.toBool() : gerekli.toDouble() != 0;
    s.tutar = s.gerekli ? satir.value(1).toDouble() : 0;
    return s;
}

int odemeIstekKaydet(Connection &db, const SiparisParametreleri &p, double tutar)
{
    StoredProcedure sp(db, QStringLiteral("ap_OdemeIstekKaydet"));
    kapsam(sp, p.oturum, p.tumu);
    sp.input(QStringLiteral("@SIPARISNOT"), Type::Text, p.siparisNot)
        .input(QStringLiteral("@SEVKTIPI"), Type::Text, p.sevkTipi)
        .input(QStringLiteral("@SEVKFIRMA"), Type::Text, p.sevkFirma)
        .input(QStringLiteral("@GONDERENID"), Type::Text, p.gonderenId)
        .input(QStringLiteral("@NAKLIYE"), Type::Float, p.nakliye ? 1.0 : 0.0)
        .input(QStringLiteral("@SUBEKODU"), Type::Text, p.subeKodu)
        .input(QStringLiteral("@DEPOKODU"), Type::Text, p.depoKodu)
        .input(QStringLiteral("@TUTAR"), Type::Float, tutar)
        .output(QStringLiteral("@ODEMENO"), Type::Integer);
    sp.exec();
    return sp.outputValue(QStringLiteral("@ODEMENO")).toInt();
}

void siparisKaydet(Connection &db, const SiparisParametreleri &p)
{
    Statement q(db);
    q.add(QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,"));
    q.add(QStringLiteral(":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU"));
    kapsam(q, p.oturum, p.tumu);
    q.bindText(QStringLiteral("SIPARISNOT"), p.siparisNot)
        .bindText(QStringLiteral("SEVKTIPI"), p.sevkTipi)
        .bindText(QStringLiteral("SEVKFIRMA"), p.sevkFirma)
        .bindText(QStringLiteral("GONDERENID"), p.gonderenId)
        .bindBool(QStringLiteral("NAKLIYE"), p.nakliye)
        .bindText(QStringLiteral("SUBEKODU"), p.subeKodu)
        .bindInt(QStringLiteral("DEPOKODU"), p.depoKodu);
    q.exec();
}

ResultSet sevkTipleri(Connection &db, const QString &cariKod, bool plasiyer)
{
    Statement q(db, QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"));
    q.bindText(QStringLiteral("CARIKOD"), cariKod).bindBool(QStringLiteral("TIP"), plasiyer).open();
    return q.result();
}

double vadesiGecmisBorc(Connection &db, const QString &cariKod, int vadeGun)
{
    Statement q(db, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    q.bindText(QStringLiteral("CARIKOD"), cariKod).bindInt(QStringLiteral("VADE"), vadeGun).open();
    return q.isEmpty() ? 0 : q.number(QStringLiteral("S1"));
}

QString TedarikciSiparisBilgi(Connection &db, const QString &stokKodu)
{
    Statement q(db);
    acikSiparisSorgusu(q, true);
    q.bindText(QStringLiteral("STOKKODU"), stokKodu).open();
    if (q.isEmpty())
        return {};
    const QVariantList &satir = q.result().rows.first();
    return tedarikciSiparisMetni(AcikSiparis{satir.value(0).toString(), satir.value(1).toString()});
}

// A customer session gets no line, so it sends no query.
QString MusteriSiparisBilgi(Connection &db, const QString &stokKodu, bool plasiyer)
{
    if (!plasiyer)
        return {};
    Statement q(db);
    acikSiparisSorgusu(q, false);
    q.bindText(QStringLiteral("STOKKODU"), stokKodu).open();
    if (q.isEmpty())
        return {};
    return musteriSiparisMetni(q.result().rows.first().value(0).toString());
}
