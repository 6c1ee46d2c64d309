#include "AdminCommands.h"
#include "AramaKriterleri.h"
#include "BannerDeposu.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "KolonDuzeni.h"
#include "RehberSorgu.h"
#include "SatisAnalizi.h"
#include "SiparisAktarim.h"
#include "SiparisBirlestirme.h"
#include "SiparisKapama.h"
#include "SqlConsole.h"
#include "Tahsilat.h"
#include "Yaslandirma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every SQL text the client sends, as it sends it (placeholders unbound).
QStringList clientTexts()
{
    QStringList texts = {
        // sign-in and the session
        QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"),
        QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
        QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
        QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
        QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                       "sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"),
        QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"),
        // server settings
        QStringLiteral("select * from tb_ayarlar"),
        QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
        QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER"),
        QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"),
        QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT "
                       "WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"),
        QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"),
        // main window, error window
        QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"),
        QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
    };
    // The product search: criteria lists, the search in both views, its log, the product
    // information, the supplier list, the layout and the cell hints.
    texts << QStringLiteral("EXEC ap_Marka") << QStringLiteral("EXEC ap_AracMarka")
          << QStringLiteral("EXEC ap_AracModel :MARKA") << QStringLiteral("EXEC ap_AnaKategori")
          << QStringLiteral("EXEC ap_AltKategori :KOD") << QStringLiteral("EXEC ap_AltKategori2")
          << aramaCagrisi(QStringLiteral("ap_Liste")) << aramaCagrisi(QStringLiteral("ap_ListeNew"))
          << QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n\n"
                            "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)")
          << QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU")
          << QStringLiteral("SELECT MARKA FROM VW_LISTE WHERE ISNULL(MARKA,'') <> '' GROUP BY MARKA ORDER BY MARKA")
          << QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU")
          << QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI")
          << QStringLiteral("select PLASIYER_KODU from VW_CARI where cari_kod=:cari_kod");
    for (const QString &tablo : {QStringLiteral("tb_carisabit where cari_kod"),
                                 QStringLiteral("tb_plasiyer where plasiyer_giris_kodu")}) {
        texts << QStringLiteral("select * from %1=:kodu").arg(tablo);
        QStringList atamalar = {QStringLiteral("kl_baslik=:kl_baslik"), QStringLiteral("kl_carpan=:kl_carpan")};
        for (const KolonTanimi &t : kolonTanimlari())
            if (t.ayardaVar)
                atamalar << t.klKolon + QStringLiteral("=:") + t.klKolon;
        texts << KolonDuzeni::okumaSorgusu(tablo.startsWith(QLatin1String("tb_plasiyer")));
        const QString tabloAdi = tablo.section(u' ', 0, 0);
        const QString kosul = tablo.section(u' ', 2);
        texts << QStringLiteral("UPDATE %1 SET\n%2\nWHERE %3=:kod").arg(tabloAdi, atamalar.join(QStringLiteral(", ")), kosul);
    }
    for (const char *gckod : {"G", "C"})
        texts << QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
                                "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
                                "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
                                "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
                                "GROUP BY STOK_KODU")
                     .arg(QLatin1String(gckod));

    // Equivalent and complementary groups: showing, ordering from and maintaining them.
    texts << QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER")
          << QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID")
          << QStringLiteral("SELECT MAX(MUADILID) + 1 AS YENIID FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)")
          << QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD")
          << QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD")
          << QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu")
          << QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id")
          << QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama")
          << QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id")
          << QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                            "tb_tamamlayici_urundetay,tb_stoksabit where  "
                            "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                            "tamamlayici_id=:tamamlayici_id")
          << QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu")
          << QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)")
          << QStringLiteral("SELECT MAX(tamamlayici_id) AS ID FROM tb_tamamlayici_urun")
          << QStringLiteral("UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:id")
          << QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id")
          << QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id")
          << QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                            "VALUES (:tamamlayici_id, :stok_kodu)")
          << QStringLiteral("UPDATE tb_tamamlayici_urundetay SET stok_kodu=:stok_kodu WHERE inckeyno=:inckeyno")
          << QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE inckeyno=:inckeyno");
    // The basket, the add-to-basket dialog and the order submission.
    texts << QStringLiteral("insert into tb_sepet\n"
                            "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)\n"
                            "values\n"
                            "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)")
          << QStringLiteral("update tb_sepet set\n     miktar=:miktar,\n     cep_isk=:cep_isk,\n     plasiyermi=:plasiyermi,\n"
                            "     plasiyer_kodu=:plasiyer_kodu,\n     terminal_no=:terminal_no,\n     kayit_id=:kayit_id,\n"
                            "     sp_not =:sp_not,\n     OZELFIYAT =:OZELFIYAT\nwhere \n    inckeyno =:inckeyno")
          << QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
                            "and cari_kodu=:cari_kodu")
          << QStringLiteral("EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:BRUTTUTAR OUTPUT,"
                            ":SATIRISK OUTPUT,:TOPLAMISK OUTPUT,:KDV OUTPUT")
          << QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu")
          << QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu\n"
                            "and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no")
          << QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno")
          << QStringLiteral("EXEC ap_SepetDeleteID :KEY")
          << QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU")
          << QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD")
          << QStringLiteral("EXEC ap_HizliSiparisEsle :KODLAR,:CARIKOD")
          << QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU")
          << QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE")
          << QStringLiteral("EXEC ap_OdemeIstekKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,"
                            ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU,:TUTAR,:ODEMENO OUTPUT")
          << QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                            ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU")
          << QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP")
          << QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE")
          << QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
                            "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
                            "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
                            "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
                            "GROUP BY STOK_KODU");
    // The virtual POS tab and the back office's card payment alerts.
    texts << QStringLiteral("SELECT * FROM tb_snlps_DigerOdemeSistemleri WHERE ISAKTIF=1 AND SISTEM_ADI=:SISTEM_ADI")
          << QStringLiteral("EXEC ap_BankaMakbuz :KOD") << QStringLiteral("EXEC ap_PosMessage");
    // The customer's order tab.
    texts << QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY") << QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY")
          << QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID")
          << QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH")
          << QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU")
          << QStringLiteral("INSERT INTO tb_siparisbakiyeislem\n           (cari_kod\n           ,islem_tarih\n"
                            "           ,stok_kodu\n           ,siparis_no\n           ,kalan_miktar\n           ,islem\n"
                            "           ,durum\n           ,ACIKLAMA\n           ,KAYITID\n          ,TERMINALNO\n)\n"
                            "     VALUES\n           (:cari_kod\n           ,:islem_tarih\n           ,:stok_kodu\n"
                            "           ,:siparis_no\n           ,:kalan_miktar\n           ,:islem\n           ,:durum\n"
                            "           ,:ACIKLAMA\n           ,:KAYITID\n          ,:TERMINALNO\n)")
          << QStringLiteral("EXEC ap_IadeIstekKaydet :CARIKOD,:ROLE,:KULLID,:KULLISIM,:PLASIYERMI,:IADENO OUTPUT")
          << QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)");
    // The watch list.
    texts << QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU")
          << QStringLiteral("INSERT INTO tb_stoktakiplistesi\n(CARI_KODU,STOK_KODU,MIKTAR)\nVALUES\n(:CARI_KODU,:STOK_KODU,:MIKTAR)")
          << QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY")
          << QStringLiteral("update tb_stoktakiplistesi set onay=:onay where INCKEYNO=:KEY")
          << QStringLiteral("EXEC ap_TakipListesi :CARIKOD") << QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU")
          << QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                            "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n"
                            "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')");
    // The product lists; the search history is sent without EXEC.
    texts << QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON") << QStringLiteral("EXEC ap_CokSatan :CARIKOD")
          << QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY") << QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY")
          << QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH") << QStringLiteral("EXEC ap_KritikStok")
          << QStringLiteral("EXEC ap_KatalogListesi");
    // The back office's approval and shipping lists.
    texts << QStringLiteral("EXEC ap_BekleyenSiparis :KILIT") << QStringLiteral("EXEC ap_SevkeHazirStok")
          << QStringLiteral("EXEC ap_SevkEdilemeyenStok");
    // Order line closing, balance operations and the order lock.
    {
        using namespace SiparisKapama;
        for (Liste liste : {Liste::SiparisNo, Liste::BakiyeIslemi, Liste::Cari, Liste::Marka})
            texts << listeSorgusu(liste);
        const Satir satir{QStringLiteral("A'1"), QStringLiteral("O'R"), QStringLiteral("2"), QStringLiteral("120.01"), 0};
        texts << siparisNoSorgusu() << cariSorgusu() << markaSorgusu() << subeSorgusu(true) << subeSorgusu(false)
              << sipatraKapat(satir) << stharKapat(satir) << islemListesiSorgusu() << plasiyerBakiyeSorgusu()
              << QStringLiteral("UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatan_kullanici = :kapatan_kullanici\n"
                                "      ,kapatma_tarihi    = GETDATE()\n WHERE inc_key_no=:inc_key_no")
              << QStringLiteral("EXEC ap_SiparisKilit :SIPARISNO,:SIFRE,:ACIKLAMA,:KULLANICI");
    }

    // The password change writes the column of the user's terminal.
    for (int terminal = 1; terminal <= 12; ++terminal)
        texts << QStringLiteral("update tb_carisabit set sifre%1=:sifre where cari_kod=:cari_kod").arg(terminal);
    // Each lookup with every filter box filled and the restrictions its callers add.
    for (int kind = 0; kind < RehberTuruSayisi; ++kind) {
        TRehberSorgu sorgu(RehberTanimi(TRehberTuru(kind)));
        if (TRehberTuru(kind) == TRehberTuru::rbPlsAcikSepet)
            sorgu.KisitEkle({AcikSepetPlasiyerKisiti(QStringLiteral("P001"))});
        if (TRehberTuru(kind) == TRehberTuru::rbCari)
            sorgu.KisitEkle({AyniCariKisiti(QStringLiteral("120.01"))});
        texts << sorgu.Sql(QStringList(sorgu.Alanlar.size(), QStringLiteral("şiş'li")));
    }
    // Stock detail: pictures, movements, OEM numbers; the word corrections.
    texts << QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD")
          << QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC")
          << QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU")
          << QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU")
          << QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU")
          << QStringLiteral("exec ap_GetStokOEM :STOKKODU")
          << QStringLiteral("select * from tb_robot order by d_kelime")
          << QStringLiteral("select * from tb_robot where d_kelime like :d_kelime")
          << QStringLiteral("select * from tb_robot where d_kelime=:d_kelime")
          << QStringLiteral("select * from tb_robot where inckeyno=:inckeyno")
          << QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:d_kelime, :y_kelime)")
          << QStringLiteral("UPDATE tb_robot SET d_kelime = :d_kelime, y_kelime = :y_kelime WHERE inckeyno = :inckeyno")
          << QStringLiteral("DELETE FROM tb_robot WHERE inckeyno = :inckeyno");
    // The order detail and its totals.
    texts << QStringLiteral("select cari_kodu,genel_isk1o,genel_isk2o,genel_isk3o from tb_siparis where siparis_no=:siparis_no")
          << QStringLiteral("SELECT sum(brutfiyat*miktar) as Bruttutar,\n"
                            "sum(miktar * brutfiyat * (1-(:genel1)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as iskonto,\n"
                            "sum(miktar * brutfiyat * (:genel2)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*(kdv_orani/100)) as kdv,\n"
                            "sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as satiriskonto\n"
                            " from tb_siparisdetay\n"
                            "WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no")
          << QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,iskonto=:iskonto,"
                            "genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t where siparis_no=:siparis_no")
          << QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ") << QStringLiteral("EXEC ap_GetPlasiyer")
          << QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n"
                            ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK \n"
                            " from tblcahar where cari_kod=:cari_kod")
          << QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no \n"
                            "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu")
          << QStringLiteral("update  tb_siparisdetay set\n     miktar=:miktar,\n     ISK1 =:ISK1,\n     ISK2 =:ISK2,\n     ISK3 =:ISK3,\n"
                            "     ISK4 =:ISK4,\n     ISK5 =:ISK5,\n     ISK6 =:ISK6\nwhere \n    inckeyno =:inckeyno")
          << QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno")
          << QStringLiteral("update tb_siparis set SUBE_KODU=:sube,DEPO_KODU=:depo where siparis_no=:siparis_no")
          << QStringLiteral("select kayit_carikodu from tb_siparis where siparis_no=:siparis_no")
          << QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no")
          << QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where siparis_no=:siparis_no")
          << QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no")
          << QStringLiteral("UPDATE \n  tb_siparis  \nSET \n  siparis_yanit = :siparis_yanit,\n  onaylanmis = :onaylanmis,\n"
                            "  onay_tarih = GETDATE(),\n  aktaran = :aktaran,\n  entegre = :entegre,\n  entegre_no = :entegre_no\nWHERE \n"
                            "  siparis_no = :siparis_no")
          << QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
                            "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,\n"
                            "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
                            "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
                            "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
                            "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod");
    // invoice detail
    texts << QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
                            "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
                            "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                            "FROM TBLFATUIRS,TB_CARISABIT \nWHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
                            "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\nAND TARIH =:TARIH")
          << QStringLiteral("SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,"
                            "STHAR_SATISK2,\n    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
                            "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\nSTHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
                            "        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) \nWHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
                            "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\nAND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
                            "AND TBLSTHAR.FISNO = :FATIRS_NO\nAND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
                            "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\nAND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU\n"
                            "ORDER BY TBLSTHAR.SIRA ")
          << QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\nWHERE\n  SUBE_KODU=:SUBE_KODU AND\n"
                            "  FKOD=:FKOD AND\n  FATIRSNO=:FATIRSNO AND\n  CKOD=:CKOD")
          << QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO");
    // The merge to waybill.
    using namespace SiparisBirlestirme;
    texts << siparisCarisiSorgusu() << cariKartSorgusu() << subeSorgusu(true) << subeSorgusu(false) << ekAlanSorgusu()
          << listeSorgusu(Liste::SiparisNo) << listeSorgusu(Liste::BakiyeIslem) << listeSorgusu(Liste::Cari)
          << kontrolFisiUstSorgusu() << kontrolFisiKalemSorgusu() << siparisNumaralariSorgusu() << siparisTarihiSorgusu()
          << bekleyenSilSorgusu() << bakiyeIslemKapatSorgusu()
          << SiparisAktarim::kosulSubesiSorgusu(0) << SiparisAktarim::mevcutBelgeSorgusu(0, 12, QStringLiteral("120.01"));
    // Aging, collections and visits; the aging procedures are called through the command form.
    const QString yaslandirma = QStringLiteral(":CARIKOD,:GECIKMEGUN OUTPUT,:ODEMEVADE OUTPUT,:CARIISIM OUTPUT,:CARIADRES OUTPUT,"
                                               ":CARIL OUTPUT,:CARIILCE OUTPUT,:CARITEL OUTPUT,:CARIKOSULKOD OUTPUT");
    texts << QStringLiteral("EXEC ap_GetYaslandirma ") + yaslandirma
          << QStringLiteral("EXEC ap_GetYaslandirmaRNK ") + yaslandirma
                 + QStringLiteral(",:KULL2S OUTPUT,:KULL3S OUTPUT,:KULL4S OUTPUT,:KULL6S OUTPUT,:KULL8S OUTPUT,:KULL8N OUTPUT")
          << Yaslandirma::bolgeListesiSorgusu() << Tahsilat::sorgular();
    // Announcements and the news line.
    texts << QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI")
          << QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO")
          << QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD")
          << QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\nvalues(:reklam_id,:terminal_no,:musteri_id)")
          << QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID "
                            "AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID");
    // The finance page: movements, statements, cheques and notes, BA/BS, banks, the movement password.
    texts << QStringLiteral("EXEC ap_CariHareket :CARIKOD,:TBORC OUTPUT,:TALACAK OUTPUT")
          << QStringLiteral("EXEC ap_CariHareketDokumu :CARIKOD,:TBORC OUTPUT,:TALACAK OUTPUT,:CARIISIM OUTPUT,"
                            ":CARIADRES OUTPUT,:CARIL OUTPUT,:CARIILCE OUTPUT,:CARITEL OUTPUT")
          << QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD") << QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD")
          << QStringLiteral("EXEC ap_CekSenet :CARIKOD") << QStringLiteral("EXEC ap_BABS :CARIKOD")
          << QStringLiteral("EXEC ap_BankaBilgileri")
          << QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                            "sifre11,sifre12 from tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod");
    // The salesman analyses.
    texts << SatisAnalizi::siparisAnalizSorgusu() << SatisAnalizi::siparisAnalizDetaySorgusu()
          << SatisAnalizi::bildirimSorgusu() << SatisAnalizi::sanalPosSorgusu() << SatisAnalizi::primSorgusu()
          << SatisAnalizi::plsMarkaSorgusu() << SatisAnalizi::irsaliyeSorgusu() << SatisAnalizi::cariMarkaSorgusu()
          << SatisAnalizi::cariMarkaDetaySorgusu() << SatisAnalizi::puanSorgusu();
    // Banners and the footer: the workers' counts and pages.
    texts << bannerSorgulari();
    // The version check and the online workstations.
    texts << QStringLiteral("select VERSIYON from tb_ayarlar") << QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY");
    return texts;
}

} // namespace

class TestSqlConsole : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;

    int admin(const QStringList &arguments, const QByteArray &input, QByteArray *out, QByteArray *err = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(SERVANTO_ADMIN), arguments);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return -1;
        *out = p.readAllStandardOutput();
        if (err)
            *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString script(const QString &text, bool check, int *status, QString *errors = nullptr)
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        *status = runSqlScript(*m_db, text, check, o, e);
        o.flush();
        e.flush();
        if (errors)
            *errors = err;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(runAdmin({QStringLiteral("init-demo"), m_dir.path(), QStringLiteral("--items"), QStringLiteral("50")}, o, e), 0);
        installEmbeddedEngine();
        m_db = std::make_unique<Connection>(QStringLiteral("konsol"));
        m_db->open(embeddedConnectionText(m_dir.filePath(QStringLiteral("servanto.db"))));
    }
    void cleanupTestCase() { m_db.reset(); }

    void everyClientTextPassesTheCheck()
    {
        const QStringList texts = clientTexts();
        for (const QString &text : texts) {
            const QString error = checkSqlBatch(*m_db, text);
            QVERIFY2(error.isEmpty(), qPrintable(text + QStringLiteral("\n  -> ") + error));
        }
    }

    // What SQL Server would refuse before running a text: T-SQL syntax, functions it lacks,
    // SQLite-only forms, and names of tables, columns and procedures the kit does not create.
    void everyClientTextIsTsqlOfTheKit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QJsonArray texts;
        for (const QString &text : clientTexts())
            texts.append(text);
        QFile file(dir.filePath(QStringLiteral("statements.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(texts).toJson());
        file.close();

        QProcess checker;
        checker.setProcessChannelMode(QProcess::MergedChannels);
        checker.start(QStringLiteral(NODE_EXECUTABLE), {QStringLiteral(TSQLCHECK), QStringLiteral("--statements"), file.fileName(),
                                                        QStringLiteral("--kit"), QStringLiteral(MSSQL_KIT)});
        QVERIFY2(checker.waitForStarted(), qPrintable(checker.errorString()));
        QVERIFY(checker.waitForFinished(-1));
        const QByteArray out = checker.readAll();
        QVERIFY2(checker.exitStatus() == QProcess::NormalExit && checker.exitCode() == 0, out.constData());
    }

    void checkNamesWhatIsWrong_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("unknown column") << QStringLiteral("select nosuch from VW_CARI where cari_kod=:k") << QStringLiteral("nosuch");
        QTest::newRow("unknown table") << QStringLiteral("select * from tb_yok") << QStringLiteral("tb_yok");
        QTest::newRow("unknown procedure") << QStringLiteral("EXEC ap_Yok :a") << QStringLiteral("ap_Yok");
        QTest::newRow("too few arguments") << QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD") << QStringLiteral("TERMINALNO");
        QTest::newRow("parameter it does not take") << QStringLiteral("EXEC ap_CariYetkiGetir :a, :b, @YOK = 1")
                                                    << QStringLiteral("YOK");
    }
    void checkNamesWhatIsWrong()
    {
        QFETCH(QString, batch);
        QFETCH(QString, fragment);
        const QString error = checkSqlBatch(*m_db, batch);
        QVERIFY2(error.contains(fragment), qPrintable(error));
    }

    void checkRunsNothing()
    {
        int status = -1;
        QCOMPARE(script(QStringLiteral("DELETE FROM tb_robot\nGO\nINSERT INTO tb_robot (d_kelime) VALUES ('x')"), true, &status),
                 QStringLiteral("ok\nok\n"));
        QCOMPARE(status, 0);
        QCOMPARE(script(QStringLiteral("SELECT COUNT(*) AS N FROM tb_robot WHERE d_kelime = 'x'"), false, &status),
                 QStringLiteral("N\n0\n"));
    }

    void batchesRunInOrderAndAFailureIsReported()
    {
        int status = -1;
        QString errors;
        const QString out = script(QStringLiteral("CREATE TABLE t_konsol (k INTEGER PRIMARY KEY, a TEXT COLLATE NOCASE, b TEXT)\nGO\n"
                                                  "INSERT INTO t_konsol (a, b) VALUES ('a\tb', NULL), ('Şİ', 'y')\n"
                                                  "  go  \n"
                                                  "SELECT 'abc' + 1\r\nGO\r\n"
                                                  "SELECT TOP 1 a + '!' AS K, b AS B FROM t_konsol ORDER BY k\n"
                                                  "GO\n\nGO\n"
                                                  "DELETE FROM t_konsol WHERE a LIKE '[ş]i'"),
                                   false, &status, &errors);
        QCOMPARE(out, QStringLiteral("0 row(s) changed\n2 row(s) changed\nK\tB\na\\tb!\t\n1 row(s) changed\n"));
        QVERIFY2(errors.startsWith(QStringLiteral("batch 3: ")) && errors.contains(QStringLiteral("'abc'")), qPrintable(errors));
        QCOMPARE(status, 1);
    }

    // The real command: stdin, the settings folder, the exit status.
    void theCommand()
    {
        QByteArray out, err;
        QCOMPARE(admin({QStringLiteral("sql"), m_dir.path()},
                       "SELECT cari_kod FROM VW_CARI WHERE cari_kod = '120.01 '\nGO\n"
                       "EXEC ap_CariYetkiGetir '120.01', 1\nGO\n",
                       &out, &err),
                 0);
        QVERIFY2(out.startsWith("cari_kod\n120.01\n"), out.constData());
        QCOMPARE(out.count('\n') > 3, true);
        QCOMPARE(admin({QStringLiteral("sql"), m_dir.path(), QStringLiteral("--check")}, "SELECT 1\nGO\nSELECT x FROM y\n", &out), 1);
        QCOMPARE(out.split('\n').value(0), QByteArray("ok"));
        QVERIFY2(out.split('\n').value(1).contains("y"), out.constData());
        QCOMPARE(admin({QStringLiteral("sql")}, "", &out, &err), 2);
        QVERIFY(err.contains("usage"));
    }
};

QTEST_GUILESS_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
