#include "SiparisAktarim.h"

#include "Connection.h"
#include "Messages.h"
#include "SqlText.h"
#include "Statement.h"

namespace SiparisAktarim {

QString ustSorgusu()
{
    return QStringLiteral(
        "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
        "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,\n"
        "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
        "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
        "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
        "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod");
}

QString kalemSorgusu()
{
    return QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ");
}

QString erpStokKodu(const QString &stokKodu)
{
    const qsizetype k = stokKodu.indexOf(QLatin1String("_K"));
    return k < 0 ? stokKodu : stokKodu.left(k);
}

std::array<QString, 3> notParcalari(const QString &siparisNot)
{
    return {siparisNot.mid(0, 100), siparisNot.mid(100, 100), siparisNot.mid(200, 100)};
}

bool kosulSubesi(ErpSession &s, int sube)
{
    auto prm = s.newQuery();
    prm->open(kosulSubesiSorgusu(sube));
    return prm->fieldByName(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}

QString kosulSubesiSorgusu(int sube)
{
    return QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =") + QString::number(sube);
}

QString mevcutBelgeSorgusu(int sube, int siparisNo, const QString &kayitCari)
{
    return QStringLiteral("SELECT m.FATIRS_NO FROM TBLSIPAMAS m WHERE m.FTIRSIP = '6' AND m.SUBE_KODU = %1 "
                          "AND m.ACIKLAMA = %2 AND m.CARI_KODU = %3 AND EXISTS (SELECT 1 FROM TBLSIPATRA l "
                          "WHERE l.FISNO = m.FATIRS_NO AND l.STHAR_FTIRSIP = m.FTIRSIP AND l.SUBE_KODU = m.SUBE_KODU "
                          "AND l.STHAR_ACIKLAMA = m.CARI_KODU)")
        .arg(sube)
        .arg(sqlQuote(QString::number(siparisNo)), sqlQuote(kayitCari));
}

namespace {

// The ERP sales order already written for this order, if any. ACIKLAMA is free text in the
// ERP, so the order number alone could name another customer's order or a header typed by
// hand: the document must also be a sales order of the booking account with lines of it.
QString mevcutBelge(ErpSession &s, int sube, int siparisNo, const QString &kayitCari)
{
    auto q = s.newQuery();
    q->open(mevcutBelgeSorgusu(sube, siparisNo, kayitCari));
    return q->fieldByName(QStringLiteral("FATIRS_NO")).trimmed();
}

// Writes the sales order; answers its number.
QString belgeYaz(ErpSession &s, const Statement &ust, Statement &kalemler, const Girdi &g, int sube, QString &kutu)
{
    if (kutu.isEmpty() && g.seriOtomatik) {
        try {
            kutu = s.newDocument(ErpDocumentType::SalesOrder)->nextNumber(g.seri);
        } catch (const ErpError &e) {
            throw ErpError(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(e.message()));
        }
    }

    const bool kosul = kosulSubesi(s, sube) && ust.boolean(QStringLiteral("ISKOSUL"));

    auto belge = s.newDocument(ErpDocumentType::SalesOrder);
    try {
        belge->switchA(false);
        ErpHeader &h = belge->header();
        const QString kayitCari = ust.text(QStringLiteral("kayit_carikodu"));
        const QString kartPlasiyer = ust.text(QStringLiteral("kart_plasiyer_kodu"));
        h.setDocumentNumber(kutu);
        h.setCustomerCode(kayitCari);
        for (int d = 1; d <= 5; ++d)
            h.setDate(d, g.erpTarihi);
        h.setVatIncluded(g.kdvDahil);
        // The card's salesman is written over the choice below: the ERP order carries the card's.
        if (!g.plasiyer.isEmpty())
            h.setSalesmanCode(g.plasiyer);
        if (kosul) {
            belge->conditionOperation1();
            belge->conditionOperation2();
        } else {
            belge->switchB(true);
            h.setSalesmanCode(kartPlasiyer);
        }
        h.setSalesmanCode(kartPlasiyer);
        h.setAciklama(QString::number(g.siparisNo));
        h.setAcik(3, ust.text(QStringLiteral("SEVKTIPI")));
        h.setAcik(4, ust.text(QStringLiteral("SEVKFIRMA")));
        const auto notlar = notParcalari(ust.text(QStringLiteral("siparis_not")));
        for (int i = 0; i < 3; ++i)
            h.setAcik(8 + i, notlar[i]);
        h.setAcik(11, ust.text(QStringLiteral("plasiyermi")) == QLatin1String("E") ? ust.text(QStringLiteral("plasiyer_kodu"))
                                                                                 : kayitCari);
        if (ust.boolean(QStringLiteral("ISNAKLIYE"))) {
            h.setAcik(14, QStringLiteral("NAKLİYE YAZILACAK"));
            h.setFreightAmount(ust.number(QStringLiteral("NAKLIYE_TUTAR")));
        }
        if (g.projeAktif)
            h.setProjectCode(g.projeKodu);

        const double carpan = ust.number(QStringLiteral("CARICARPAN"));
        int index = 0;
        for (kalemler.first(); !kalemler.eof(); kalemler.next(), ++index) {
            belge->newLine(erpStokKodu(kalemler.text(QStringLiteral("stok_kodu"))));
            ErpLine &l = kosul ? belge->conditionLine(index) : belge->line(index);
            l.setQuantity(kalemler.number(QStringLiteral("miktar")));
            l.setWarehouseCode(kalemler.integer(QStringLiteral("DEPO_KODU")));
            const double p1 = l.p1();
            l.setP1(p1);
            l.setP2(p1);
            l.setPrice(l.price() * carpan);
            l.setVatRate(kalemler.number(QStringLiteral("KDV_ORANI")));
            for (int n = 1; n <= 6; ++n)
                l.setDiscount(n, kalemler.number(QStringLiteral("isk%1").arg(n)));
            l.setGrossPrice(kalemler.number(QStringLiteral("brutfiyat")));
            if (kosul) {
                l.setPaymentDays(l.paymentDays());
                l.setDueDate(l.dueDate());
            }
            l.setNote(kalemler.text(QStringLiteral("sp_not")));
            if (g.projeAktif)
                l.setProjectCode(g.projeKodu);
        }
        belge->save();
        kutu = h.documentNumber();
        return kutu;
    } catch (...) {
        // The box shows what the ERP header holds, for the user to see what was written.
        try {
            kutu = belge->header().documentNumber();
        } catch (const std::exception &) {
        }
        throw;
    }
}

// Prints the ERP order; failures are shown and end nothing.
void bas(ErpSession &s, const QString &belgeNo, const QString &cari)
{
    std::unique_ptr<ErpPrint> yazici;
    try {
        yazici = s.newPrint();
        try {
            yazici->print(ErpDocumentType::SalesOrder, belgeNo, cari);
        } catch (const ErpError &e) {
            showMessage(QStringLiteral("Hata: ") + e.message(), MessageKind::Attention);
        }
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(messageOf(e)), MessageKind::Warning);
    }
}

} // namespace

Sonuc aktar(Connection &db, const ErpDatabase &erp, ErpSessionLogin login, Girdi &g)
{
    Statement ust(db, ustSorgusu());
    ust.bindInt(QStringLiteral("siparis_no"), g.siparisNo).open();
    Statement kalemler(db, kalemSorgusu());
    kalemler.bindInt(QStringLiteral("siparis_no"), g.siparisNo).open();

    if (g.muhasebeOnay && !ust.isEmpty() && ust.text(QStringLiteral("muhasebe_onay")) == QLatin1String("H")) {
        showMessage(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (kalemler.isEmpty()) {
        showMessage(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (!g.erpSiparisNo.isEmpty() && g.erpSiparisNo.size() != 15)
        return Sonuc::ErpNoHatali;
    if (ust.isEmpty() || ust.text(QStringLiteral("cari_kodu")).isEmpty()) {
        showMessage(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (!askQuestion(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return Sonuc::Kapat;
    Statement bekliyor(db, QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no"));
    if (bekliyor.bindInt(QStringLiteral("siparis_no"), g.siparisNo).open().isEmpty()) {
        showMessage(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), MessageKind::Attention);
        return Sonuc::Kapat;
    }

    const int sube = ust.integer(QStringLiteral("SUBE_KODU"));
    login.branch = sube;
    // The order is marked inside the ERP session, so that the print that follows uses it.
    bool aktarildi = false;
    try {
        const bool baglandi = runErpOperation(erp, login, [&](ErpSession &s) {
            QString no;
            runInTransaction(db, [&] {
                no = mevcutBelge(s, sube, g.siparisNo, ust.text(QStringLiteral("kayit_carikodu")));
                if (no.isEmpty())
                    no = belgeYaz(s, ust, kalemler, g, sube, g.erpSiparisNo);
                else
                    g.erpSiparisNo = no;
                Statement yaz(db);
                yaz.add(QStringLiteral("UPDATE "));
                yaz.add(QStringLiteral("  tb_siparis  "));
                yaz.add(QStringLiteral("SET "));
                yaz.add(QStringLiteral("  siparis_yanit = :siparis_yanit,"));
                yaz.add(QStringLiteral("  onaylanmis = :onaylanmis,"));
                yaz.add(QStringLiteral("  onay_tarih = GETDATE(),"));
                yaz.add(QStringLiteral("  aktaran = :aktaran,"));
                yaz.add(QStringLiteral("  entegre = :entegre,"));
                yaz.add(QStringLiteral("  entegre_no = :entegre_no"));
                yaz.add(QStringLiteral("WHERE "));
                yaz.add(QStringLiteral("  siparis_no = :siparis_no"));
                yaz.bindText(QStringLiteral("siparis_yanit"), g.cevap.left(280))
                    .bindText(QStringLiteral("onaylanmis"), QStringLiteral("E"))
                    .bindText(QStringLiteral("aktaran"), g.kullanici)
                    .bindText(QStringLiteral("entegre"), QStringLiteral("E"))
                    .bindText(QStringLiteral("entegre_no"), no)
                    .bindInt(QStringLiteral("siparis_no"), g.siparisNo)
                    .exec();
            });
            aktarildi = true;
            showMessage(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), MessageKind::Positive);
            // The ERP document was written for the booking account.
            if (g.basim)
                bas(s, no, ust.text(QStringLiteral("kayit_carikodu")));
        });
        // The ERP could not be reached: runErpOperation has told the user, and nothing changed.
        if (!baglandi)
            return Sonuc::Hata;
    } catch (const std::exception &e) {
        showMessage(erpHataMetni(e), MessageKind::Warning);
        if (!aktarildi)
            return Sonuc::Hata;
    }
    return Sonuc::Aktarildi;
}

} // namespace SiparisAktarim
