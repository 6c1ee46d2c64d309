// Equivalent groups: the equivalents of a group for a customer, and the stock list of the
// back-office window that maintains the groups.
//
// Both find their items through ap_Liste, so a group's rows carry the same stock status,
// balances and prices as the search shows, and the quick text of the maintenance list is
// read by the same index, corrections included.
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

using Type = ProcedureParameter::Type;

ResultSet searchRows(Connection &db, const QString &metin, const QString &marka, const QString &cariKod,
                     const QString &muadil, bool plasiyer)
{
    const auto text = [](const char *name, const QString &value) {
        return ProcedureArgument{QStringLiteral("@") + QLatin1String(name), value};
    };
    const QList<ProcedureArgument> args = {
        text("METIN", metin),      text("MARKA", marka),         text("CARIKOD", cariKod),
        text("ANAGRUP", {}),       text("ALTGRUP1", {}),         text("ALTGRUP2", {}),
        text("ARACMARKA", {}),     text("ARACMODEL", {}),        text("MUADIL", muadil),
        text("TAMAMLAYICI", {}),   text("STOKDURUM", {}),
        {QStringLiteral("@KMP"), false},
        {QStringLiteral("@YENI"), false},
        {QStringLiteral("@ISPLASIYER"), plasiyer},
    };
    ProcedureOutcome out = ProcedureRegistry::call(db, QStringLiteral("ap_Liste"), args);
    return out.result ? std::move(*out.result) : ResultSet{};
}

int columnOf(const ResultSet &rs, const QString &name)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(QStringLiteral("ap_Liste sütunu yok: %1").arg(name));
}

// The search's rows of one group, with the columns the equivalents window reads. Members
// in stock come first, each status in code order, so the dealer sees what he can order.
void apMuadilStok(ProcedureContext &ctx)
{
    ResultSet out;
    out.columns = {QStringLiteral("IMG"),          QStringLiteral("STOK_KODU"),   QStringLiteral("STOK_ADI"),
                   QStringLiteral("MARKA"),        QStringLiteral("URETICI_KODU"), QStringLiteral("br1_payda"),
                   QStringLiteral("br2_payda"),    QStringLiteral("STOK_DURUM"),  QStringLiteral("STOK_DURUM1"),
                   QStringLiteral("STOK_DURUM2"),  QStringLiteral("STOK_BAKIYE"), QStringLiteral("STOK_BAKIYE1"),
                   QStringLiteral("STOK_BAKIYE2"), QStringLiteral("NETMALIYET"),  QStringLiteral("KDVNETMALIYET")};
    const QString id = ctx.text(QStringLiteral("MUADILID")).trimmed();
    bool ok = false;
    // Group 0 is "no group": it must not list every item without one.
    if (id.toLongLong(&ok) <= 0 || !ok) {
        ctx.setResult(out);
        return;
    }
    const ResultSet rs = searchRows(ctx.connection(), {}, {}, ctx.text(QStringLiteral("CARIKOD")), id,
                                    ctx.boolean(QStringLiteral("ISPLASIYER")));
    const QStringList from = {QStringLiteral("IMG"),          QStringLiteral("stok_kodu"),    QStringLiteral("stok_adi"),
                              QStringLiteral("Marka"),        QStringLiteral("uretici_kodu"), QStringLiteral("br1_payda"),
                              QStringLiteral("br2_payda"),    QStringLiteral("stok_durum"),   QStringLiteral("stok_durum1"),
                              QStringLiteral("stok_durum2"),  QStringLiteral("stok_bakiye"),  QStringLiteral("stok_bakiye1"),
                              QStringLiteral("stok_bakiye2"), QStringLiteral("netmaliyet"),   QStringLiteral("KDVNETMALIYET")};
    QList<int> index;
    for (const QString &c : from)
        index << columnOf(rs, c);
    out.rows.reserve(rs.rows.size());
    for (const QVariantList &row : rs.rows) {
        QVariantList r;
        r.reserve(index.size());
        for (int i : std::as_const(index))
            r << row.value(i);
        out.rows << r;
    }
    const int durum = 7;
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[durum].toString() < b[durum].toString();
    });
    ctx.setResult(out);
}

// The maintenance list: the items the quick text, the brand and the group id choose, with
// the stock card's own fields. Nothing set chooses nothing rather than the whole catalogue.
void apHizliStok(ProcedureContext &ctx)
{
    const ResultSet rs = searchRows(ctx.connection(), ctx.text(QStringLiteral("METIN")).trimmed(),
                                    ctx.text(QStringLiteral("MARKA")).trimmed(), {},
                                    ctx.text(QStringLiteral("MUADILID")).trimmed(), true);
    const int kod = columnOf(rs, QStringLiteral("stok_kodu"));
    const int bakiye = columnOf(rs, QStringLiteral("stok_bakiye"));
    const int img = columnOf(rs, QStringLiteral("IMG"));
    QJsonArray codes;
    QList<QVariantList> found;
    for (const QVariantList &row : rs.rows) {
        codes.append(row.value(kod).toString());
        found << QVariantList{row.value(img), row.value(bakiye)};
    }

    ResultSet out;
    out.columns = {QStringLiteral("IMG"),       QStringLiteral("STOK_KODU"),  QStringLiteral("STOK_ADI"),
                   QStringLiteral("URETICI_KODU"), QStringLiteral("STOK_BAKIYE"), QStringLiteral("SATIS1"),
                   QStringLiteral("MUADIL_KOD"), QStringLiteral("MARKA"),     QStringLiteral("GRUP_KODU")};
    for (int i = 1; i <= 5; ++i)
        out.columns << QStringLiteral("KOD_%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        out.columns << QStringLiteral("KULL%1S").arg(i);
    if (codes.isEmpty()) {
        ctx.setResult(out);
        return;
    }
    // One read of the cards, in the order the search ranked them.
    QSqlQuery q(ctx.connection().database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT CAST(c.key AS INTEGER), s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.SATIS_FIAT1, s.MUADILID, s.MARKA, "
        "s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5, e.KULL1S, e.KULL2S, e.KULL3S, e.KULL4S, "
        "e.KULL5S, e.KULL6S, e.KULL7S, e.KULL8S "
        "FROM json_each(?) c JOIN tb_stoksabit s ON s.STOK_KODU = c.value "
        "LEFT JOIN TBLSTSABITEK e ON e.STOK_KODU = s.STOK_KODU ORDER BY c.key"));
    q.addBindValue(QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact)));
    if (!q.exec())
        throw DbError(q.lastError().text());
    while (q.next()) {
        const QVariantList &f = found[q.value(0).toInt()];
        QVariantList r;
        r << f[0] << q.value(1) << q.value(2) << q.value(3) << f[1] << q.value(4) << q.value(5) << q.value(6)
          << q.value(7);
        for (int i = 8; i <= 20; ++i)
            r << q.value(i);
        out.rows << r;
    }
    ctx.setResult(out);
}

} // namespace

void registerMuadilProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_MuadilStok"),
                            {{QStringLiteral("CARIKOD"), Type::Text},
                             {QStringLiteral("MUADILID"), Type::Text},
                             {QStringLiteral("ISPLASIYER"), Type::Boolean}},
                            apMuadilStok});
    ProcedureRegistry::add({QStringLiteral("ap_HizliStok"),
                            {{QStringLiteral("METIN"), Type::Text},
                             {QStringLiteral("MARKA"), Type::Text},
                             {QStringLiteral("MUADILID"), Type::Text}},
                            apHizliStok});
}
