#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>

// A value/description item of the group and status drop-downs.
struct DegerAciklama {
    QString deger;
    QString aciklama;
};

// The criteria of one search as the panel holds them. Drop-down indexes are -1 when nothing
// is selected; the group and status descriptions are what the drop-downs display.
struct AramaKriterleri {
    QString metin;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString muadil;
    QString tamamlayici;
    QString orjinalKodu;
    QString grupKodu;
    int anaIndex = -1; // 0 is the blank design-time item
    DegerAciklama ana;
    int alt1Index = -1;
    DegerAciklama alt1;
    int alt2Index = -1;
    DegerAciklama alt2;
    int durumIndex = -1; // 0 is the blank item, sent as one blank
    DegerAciklama durum;
    bool kmp = false;
    bool yeni = false;
    bool ldYedek = false;

    // At least one criterion is set; the blank status item counts, the blank main group does not.
    bool vrtkontrol() const;
    // The fourteen parameters of the search procedure, in call order.
    QList<QPair<QString, QVariant>> parametreler(const QString &cariKod, bool plasiyer) const;
    // What the user is told when nothing was found; empty when the search was by vehicle,
    // group, status, equivalents or complementary group alone.
    QString bulunamadiMesaji() const;
    // The criteria summary of the search log.
    QString ozet() const;
};

// "EXEC <procedure> :METIN,...,:ISPLASIYER"
QString aramaCagrisi(const QString &prosedur);

// What the history keeps of a search (the groups and the equivalent fields are not kept).
struct AramaGecmisiKaydi {
    QString metin;
    bool kmp = false;
    bool yeni = false;
    int durumIndex = -1;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;

    static AramaGecmisiKaydi from(const AramaKriterleri &k);
};

// The last four searches, oldest first, and the cursor "<" steps back with.
class AramaGecmisi
{
public:
    static constexpr int Boyut = 4;

    // The newest entry goes last; the oldest is dropped.
    void ekle(const AramaGecmisiKaydi &kayit);
    // Steps the cursor back (from 0 round to the newest) and answers that entry.
    const AramaGecmisiKaydi &geri();
    void imleciSifirla() { m_imlec = 0; }
    int imlec() const { return m_imlec; }
    const AramaGecmisiKaydi &kayit(int i) const { return m_kayitlar.at(size_t(i)); }

private:
    std::array<AramaGecmisiKaydi, Boyut> m_kayitlar;
    int m_imlec = 0;
};

// Upper case as a Turkish user types it: i becomes İ and ı becomes I.
QString turkceBuyukHarf(const QString &text);
