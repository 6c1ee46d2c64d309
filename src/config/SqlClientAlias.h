#pragma once
#include <QString>

// Registers the SQL Server client alias "<address>,2500" for the build's default server.
// Answers false when it was not written; callers ignore that.
bool writeSqlClientAlias(const QString &serverAddress);
