#pragma once
#include "EmbeddedEngine.h"

#include <QString>

class Connection;

// The distributor's search word corrections (tb_robot): a correct word and the wrong
// spellings that stand for it.

// Replaces İ Ğ Ş ı Ç Ö Ü by I G S I C O U; every other character stays (lower-case ğ ş ç ö ü
// and i too: the text boxes already turn input into upper case).
QString KelimeHarfSadelestir(const QString &kelime);

// The record "Robot Kelime Kayıtları" edits, one at a time, with the states of an edit
// query: closed, browsing (on a record or none), editing a loaded record, inserting.
class RobotKayitlari
{
public:
    enum class Durum { Kapali, Gozatma, Duzenleme, Ekleme };

    explicit RobotKayitlari(Connection &db);

    // "select * from tb_robot order by d_kelime"
    ResultSet liste();
    // Opens the edit query with no record (browsing).
    void ac();
    // The record with this correct word as typed (the database compares); false when none.
    bool bul(const QString &dogruKelime);
    // The record with this key; none for a key that has none (0).
    void anahtarIleYukle(qint64 inckeyno);

    // "Kayıt Ekle": a new, empty record.
    void ekle();
    // Typing into the bound "Yanlış Kelimeler" box of a loaded record starts editing it.
    void duzenle();
    void setYanlisKelime(const QString &metin);
    void setDogruKelime(const QString &metin);
    // "Kaydet": both words must be non-empty, or nothing is written and false comes back
    // (the record stays in edit). Both are stored folded; afterwards there is no record.
    bool kaydet(const QString &dogruKelime, const QString &yanlisKelimeler);
    // "Vazgeç": the edit is dropped; a loaded record stays loaded.
    void vazgec();
    // "Kayıt Sil": deletes the loaded record (the caller has asked); false when none is loaded.
    bool sil();

    Durum durum() const { return m_durum; }
    bool kayitVar() const { return m_kayitVar; }
    qint64 anahtar() const { return m_anahtar; }
    QString dogruKelime() const { return m_dogru; }
    QString yanlisKelime() const { return m_yanlis; }

private:
    void kayitOku(const QString &sql, const QString &ad, const QVariant &deger);

    Connection &m_db;
    Durum m_durum = Durum::Kapali;
    bool m_kayitVar = false;
    qint64 m_anahtar = 0;
    QString m_dogru;
    QString m_yanlis;
    // The loaded record as it was, for a cancel.
    QString m_dogruOnce;
    QString m_yanlisOnce;
};
