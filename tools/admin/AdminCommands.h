#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>

// servanto-admin: installation tasks. Each command answers the process exit code and writes
// what it did to out, what went wrong to err.
int runAdmin(const QStringList &arguments, QTextStream &out, QTextStream &err);

// A fresh random program key in the program's base-64 style encoding (20 characters).
QString newProgramKey();
