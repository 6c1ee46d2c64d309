// The invoice detail.
//
// - ap_eBelgeBilgi: the electronic document of an invoice number (TIP, UUID); the latest
//   one first when the number was sent more than once.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

namespace {

using Type = ProcedureParameter::Type;

void eBelgeBilgi(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT TIP, UUID FROM tb_ebelge WHERE BELGE_NO = :no ORDER BY INCKEYNO DESC"));
    q.bind(":no", ctx.text(QStringLiteral("BELGENO")));
    ctx.setResult(q.readAll());
}

} // namespace

void registerInvoiceProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_eBelgeBilgi"), {{QStringLiteral("BELGENO"), Type::Text}}, eBelgeBilgi});
}
