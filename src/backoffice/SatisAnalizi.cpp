#include "SatisAnalizi.h"

#include "ListeModeli.h"

namespace SatisAnalizi {

QString siparisAnalizSorgusu()
{
    return QStringLiteral("EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS");
}

QString siparisAnalizDetaySorgusu()
{
    return QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS");
}

QString bildirimSorgusu()
{
    return QStringLiteral("EXEC ap_PlasiyerBildirim");
}

QString sanalPosSorgusu()
{
    return QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS");
}

QString primSorgusu()
{
    return QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS");
}

QString plsMarkaSorgusu()
{
    return QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH");
}

QString irsaliyeSorgusu()
{
    return QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU");
}

QString cariMarkaSorgusu()
{
    return QStringLiteral("EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH");
}

QString cariMarkaDetaySorgusu()
{
    return QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH");
}

QString puanSorgusu()
{
    return QStringLiteral("EXEC ap_Puan :CARIKOD");
}

std::optional<QVariant> kodDegeri(const QString &kod, BosKod kural)
{
    if (!kod.isEmpty())
        return QVariant(kod);
    if (kural == BosKod::Null)
        return QVariant(QMetaType(QMetaType::QString));
    return std::nullopt;
}

QStringList ayAdlari()
{
    return {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
            QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
            QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
            QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
}

Aralik yilAraligi(const QDate &bugun)
{
    return {QDate(bugun.year(), 1, 1), QDate(bugun.year(), 12, 31)};
}

Aralik gunAraligi(const QDate &bugun)
{
    return {bugun, bugun};
}

namespace {

int sutun(const ResultSet &rs, const QString &alan)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::function<QString(const QVariantList &)> tarihEtiketi(const ResultSet &rs, const QString &alan, const QString &bicim)
{
    const int i = sutun(rs, alan);
    return [i, bicim](const QVariantList &row) {
        return i < 0 ? QString() : tarihDegeri(row.value(i)).toDateTime().date().toString(bicim);
    };
}

} // namespace

std::function<QString(const QVariantList &)> ayEtiketi(const ResultSet &rs, const QString &alan)
{
    const int i = sutun(rs, alan);
    const QStringList aylar = ayAdlari();
    return [i, aylar](const QVariantList &row) {
        const QDate d = i < 0 ? QDate() : tarihDegeri(row.value(i)).toDateTime().date();
        return d.isValid() ? aylar[d.month() - 1].left(3) + QLatin1Char(' ') + QString::number(d.year() % 100) : QString();
    };
}

std::function<QString(const QVariantList &)> gunEtiketi(const ResultSet &rs, const QString &alan)
{
    return tarihEtiketi(rs, alan, QStringLiteral("dd.MM"));
}

std::function<QString(const QVariantList &)> alanEtiketi(const ResultSet &rs, const QString &alan)
{
    const int i = sutun(rs, alan);
    return [i](const QVariantList &row) { return i < 0 ? QString() : row.value(i).toString(); };
}

Seri grupla(const ResultSet &rs, const std::function<QString(const QVariantList &)> &etiket, const QString &degerAlani)
{
    Seri s;
    const int d = sutun(rs, degerAlani);
    for (const QVariantList &row : rs.rows) {
        const QString e = etiket(row);
        qsizetype k = s.etiketler.indexOf(e);
        if (k < 0) {
            s.etiketler << e;
            s.degerler << 0.0;
            k = s.etiketler.size() - 1;
        }
        s.degerler[k] += d < 0 ? 0.0 : row.value(d).toDouble();
    }
    return s;
}

double toplam(const ResultSet &rs, const QString &alan)
{
    const int d = sutun(rs, alan);
    double t = 0;
    if (d >= 0)
        for (const QVariantList &row : rs.rows)
            t += row.value(d).toDouble();
    return t;
}

ResultSet suz(const ResultSet &rs, const QString &alan, const QVariant &deger)
{
    ResultSet r;
    r.columns = rs.columns;
    const int d = sutun(rs, alan);
    if (d < 0)
        return r;
    const QString aranan = deger.toString();
    for (const QVariantList &row : rs.rows)
        if (row.value(d).toString().compare(aranan, Qt::CaseInsensitive) == 0)
            r.rows << row;
    return r;
}

} // namespace SatisAnalizi
