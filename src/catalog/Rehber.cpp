#include "Rehber.h"

namespace {

std::function<QString(TRehberTuru, const QStringList &)> g_hook;

} // namespace

void setRehberSecHookForTests(std::function<QString(TRehberTuru, const QStringList &)> hook)
{
    g_hook = std::move(hook);
}

TRehber::TRehber(Connection &db, QWidget *parent) : m_db(db), m_parent(parent) {}

void TRehber::RehberCreate(TRehberTuru xRehber, bool bZorunlu, QString &result, const QStringList *sListKisit)
{
    Q_UNUSED(bZorunlu)
    const QStringList kisitlar = sListKisit ? *sListKisit : QStringList();
    if (g_hook) {
        result = g_hook(xRehber, kisitlar);
        return;
    }
    TBaseRehberForm form(m_db, m_parent);
    form.Uygula(RehberTanimi(xRehber), kisitlar);
    form.exec();
    result = form.ReturnValue;
}

QString RehberSec(TRehberTuru kind, Connection &db, const QStringList &kisitlar, QWidget *parent)
{
    QString result;
    TRehber(db, parent).RehberCreate(kind, false, result, &kisitlar);
    return result;
}
