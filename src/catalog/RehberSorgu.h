#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The lookup kinds; the ordinal is the value callers pass.
enum class TRehberTuru {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};
using TRehberListType = TRehberTuru;
inline constexpr int RehberTuruSayisi = int(TRehberTuru::rbMarka) + 1;

// "rbCari" ... for messages and test names.
QString RehberTuruAdi(TRehberTuru tur);

// A shown column: its filter box is named after the field.
struct TRehberKolon {
    QString Alan;
    QString Baslik;
    int Genislik = 0;
};

// What the factory applies to the lookup window for one kind.
struct TRehberTanim {
    QString Baslik;
    QString TableName;   // the source with its always-true condition
    QString ReturnField;
    QList<TRehberKolon> Kolonlar;
    QString SortField;   // empty: no ORDER BY
    QString FocusControlName; // matched case-sensitively against the field names
    int Genislik = 0;    // window width
};

const TRehberTanim &RehberTanimi(TRehberTuru tur);

// Builds the lookup's SQL text. Typed filter texts are pasted only as quoted string
// literals; restriction lines are SQL fragments from the server and go in as they stand.
class TRehberSorgu
{
public:
    TRehberSorgu() = default;
    explicit TRehberSorgu(const TRehberTanim &tanim);

    QString TableName;
    QString ReturnField;
    QString SortField;
    QStringList Alanlar; // the filter boxes' fields, in creation order
    QString fKisit;

    // Every line, in order and without separators (each line carries its own "and").
    void KisitEkle(const QStringList &sListKisit);

    // filtreler[i] is the text of the box of Alanlar[i]; missing or empty texts filter nothing.
    // A filter with a control character is refused (AppError with DenetimKarakteriMesaji).
    QStringList Satirlar(const QStringList &filtreler) const;
    QString Sql(const QStringList &filtreler) const { return Satirlar(filtreler).join(QLatin1Char('\n')); }
};

// Typed filters never hold control characters (a NUL, a tab, a line break, ...): a NUL
// cannot even travel inside SQL text, and none of them is part of a name or a code; they
// come from pasted text. The position of the first filter with one, or -1.
int DenetimKarakterliFiltre(const QStringList &filtreler);
// The sentence refusing such a filter, naming its box.
QString DenetimKarakteriMesaji(const QString &kutuBasligi);

// Restriction lines the callers build: the salesman's own open baskets, and the accounts
// of a multi-account group. The value goes in as a quoted string literal.
QString AcikSepetPlasiyerKisiti(const QString &plasiyerGirisKodu);
QString AyniCariKisiti(const QString &ayniCari);
