#pragma once
#include <QString>
#include <QtGlobal>

// The build profile: what differs between distributors and cannot come from the server.
// One per process, owned by the main window. The fields after "filled from the server
// settings" are overwritten once after login.
class TProperties
{
public:
    TProperties();

    // Credentials and keys. UserName, Password, DataBase and EmailPass hold enciphered texts
    // (an EmailPass of an older installation may still be in the program's base-64 style
    // encoding until it is first read); ProgramKey is in that encoding. They are kept in
    // the installation's settings, not compiled in.
    QString UserName;
    QString Password;
    QString DataBase;
    QString ProgramKey;
    QString EmailPass;
    // The enciphered port used when Ayarlar.ini names none.
    QString DefaultPort;

    // Company.
    QString CompanyBr = QStringLiteral("Velmora");
    QString CompanyWeb = QStringLiteral("www.velmora.com.tr");
    QString Company;
    QString FirmaUnvan = QStringLiteral("VELMORA OTO YEDEK PARCA SAN. TİC. LTD. ŞTİ.");
    QString MesajBaslik = QStringLiteral("VELMORA");
    QString MusteriID = QStringLiteral("28");
    // The software maker's e-document viewer ("E-Belge Getir" opens home/index below it).
    QString EBelgeServisi = QStringLiteral("https://ebelge.servanto.com.tr/");
    QString EkBilgi;
    // The build's default server address (the SQL client alias names it).
    QString DefaultServer = QStringLiteral("sql.velmora.com.tr");

    // Switches compiled in.
    bool AracMarka = false;
    bool GirisResmi = false;
    bool LocalConnection = false;
    bool ZUVHost = true;
    bool OzelYaslandirma = false;
    int StokDurum = 1;
    QString StokDurumCaption = QStringLiteral("Stok Durumu");
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;

    // Currency row identifiers.
    int EuroID = 2;
    int DolarID = 1;

    // Look; Windows colour values (0x00BBGGRR).
    QString P_Skin = QStringLiteral("Office2007Black");
    quint32 P_FormColor = 0xBBBBBB;
    quint32 P_FormTextColor = 0;
    quint32 P_TopBarColorStart = 0xA4A0A0;
    quint32 P_TopBarColorStop = 0xEEEEEE;
    quint32 P_TopBarTextColor = 0;
    quint32 P_TopBarButtonColorStart = 0xBFEDFF;
    quint32 P_TopBarButtonColorStop = 0x52BAFF;
    quint32 FP_NameBarColorStar = 0xE1E1E1;
    quint32 P_NameBarColorStop = 0xBBBBBB;
    quint32 P_NameBarTextColor = 0;
    quint32 P_HeaderTextColor = 0;
    quint32 P_GridFirstColor = 0xFFFFFF;
    quint32 P_GridNextColor = 0xEEEEEE;
    quint32 P_GridCostCoulmn = 0x8BB5C2;
    quint32 P_GridKmpColor = 0xFFFF00;
    quint32 P_GridActiveColor = 0x666666;
    quint32 P_GridActiveTextColor = 0xFFFFFF;
    quint32 P_ComponentsFocusColor = 0xDFFFFF;
    quint32 P_NameBarColorStart() const { return FP_NameBarColorStar; }

    // Filled from the server settings after login.
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    bool SanalPos = false;
    QString SanalPosUrl;
    // The second payment system of this build (SISTEM_ADI of tb_snlps_DigerOdemeSistemleri).
    QString DigerSanalPosAdi = QStringLiteral("ParamPOS");
    bool DovizVisible = false;
    bool MuadilGelsin = false;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    bool FaturaKilit = false;
    bool TumKilit = false;
    QString FaturaMesaj;
    QString TumMesaj;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool IsPrintCheck = false;
    bool IsSepetSorgu = false;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool CokluCari = false;
    QString AktarimSirketi;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    bool IrsaliyeOzelBasim = false;
    bool Yaslandirma = false;
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool IadeAktif = false;
    QString IadeUrl;
    bool KdvDahil = false;

    // Deciphers a credential of the profile or the settings file (CipherError when it fails).
    QString decipher(const QString &stored) const;
    // The same for a value of the installation's [Profil] section; the error names the file
    // and the key.
    QString decipherProfile(const QString &stored, const QString &key) const;
    // The settings key the server address is read from: "Host", or "Host_Local".
    QString hostKey() const;
    QString encipher(const QString &plain) const;

    // The server address to connect to (Connect/Host, or Connect/Host_Local when
    // LocalConnection is on), deciphered; empty when the key is missing.
    QString HostName() const;
    // The host of the presence service: the server address before the first backslash;
    // an address without a backslash gives an empty text.
    QString ServisHost() const;
    // The server port; ConversionError when it is not a number.
    int Port() const;

private:
    // A value of Ayarlar.ini [Connect], deciphered; the error names the file and the key.
    QString connectValue(const QString &key) const;
};
