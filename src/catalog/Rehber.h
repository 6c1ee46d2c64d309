#pragma once
#include "RehberSorgu.h"
#include "TBaseRehberForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;
class QWidget;

// The lookup factory: configures the lookup window for one kind and shows it modally.
class TRehber
{
public:
    explicit TRehber(Connection &db, QWidget *parent = nullptr);

    // result: the chosen key, or empty when the user cancelled or closed the window.
    // bZorunlu has no effect. sListKisit: condition lines appended to the query, or none.
    void RehberCreate(TRehberTuru xRehber, bool bZorunlu, QString &result, const QStringList *sListKisit = nullptr);

private:
    Connection &m_db;
    QWidget *m_parent;
};

// One lookup call: the chosen key or an empty text.
QString RehberSec(TRehberTuru kind, Connection &db, const QStringList &kisitlar = {}, QWidget *parent = nullptr);

// When set, every lookup answers from the hook instead of showing a window; unset with {}.
void setRehberSecHookForTests(std::function<QString(TRehberTuru, const QStringList &)> hook);
