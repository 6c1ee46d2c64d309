#pragma once
#include "Connection.h"
#include "Statement.h"

#include <QStringList>

// A few rows behind every lookup source. 120.05's name is written the way the ERP stores
// Turkish letters (Þ for Ş); the others use real Turkish letters.
inline void rehberVerisiYukle(Connection &c)
{
    const QStringList sql = {
        QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce, tel1, PLASIYER_KODU, KOSUL_KODU, AYNICARI) VALUES "
                       "('120.01', 'ŞAHİN OTO YEDEK PARÇA', 'İSTANBUL', 'Kadıköy', '0216 111 11 11', 'P01', 'K1', 'G1'), "
                       "('120.02', 'O''NEIL MOTOR', 'ANKARA', 'Çankaya', '0312 222 22 22', 'P02', 'K1', 'G1'), "
                       "('120.03', 'YILDIZ %50 OTOMOTİV', 'İZMİR', 'Bornova', '0232 333 33 33', 'P01', 'K2', ''), "
                       "('120.04', 'SİMŞEK FREN', 'BURSA', 'Nilüfer', '0224 444 44 44', 'P02', 'K2', ''), "
                       "('120.05', 'GÜNEÞ OTO', 'ÝZMÝR', 'Karþýyaka', '0232 555 55 55', 'P03', 'K1', '')"),
        QStringLiteral("INSERT INTO tblcahar (cari_kod, borc, alacak) VALUES ('120.01', 1500, 249.5)"),
        QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, KOD_1, KOD_2, MUADILID) VALUES "
                       "('BSH-0986452041', 'YAĞ FİLTRESİ', 'BOSCH', 'FLT', 'MOTOR', 'BINEK', 7), "
                       "('MNN-W712', 'YAĞ FİLTRESİ W712', 'MANN', 'FLT', 'MOTOR', 'BINEK', 7), "
                       "('TRW-GDB1550', 'FREN BALATASI ÖN', 'TRW', 'FRN', 'FREN', 'BINEK', 9)"),
        QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, kayit_zamani) VALUES "
                       "('120.01', 'BSH-0986452041', 2, 'E', 'P01', '2026-11-28 09:15:00.000'), "
                       "('120.04', 'TRW-GDB1550', 1, 'E', 'P02', '2026-11-29 10:00:00.000'), "
                       "('120.02', 'MNN-W712', 4, 'H', NULL, '2026-11-30 16:45:00.000')"),
        QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES "
                       "(501, '120.01', '2026-11-20 11:00:00.000', 'E')"),
        QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, cari_kodu, stok_kodu, miktar) VALUES (501, '120.01', 'MNN-W712', 3)"),
        QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM) VALUES ('120.01', 'ŞAHİN OTO YEDEK PARÇA')"),
        QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES "
                       "('6', 'SIP000000000123', '120.01', '2026-11-30 00:00:00.000')"),
        QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_HTUR, STHAR_GCMIK) VALUES "
                       "('TRW-GDB1550', 'SIP000000000123', '6', '120.01', 'H', 5)"),
        QStringLiteral("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (3, 'FREN SETİ'), (4, 'YAĞ BAKIM SETİ')"),
    };
    for (const QString &s : sql)
        Statement(c, s).exec();
}
