#pragma once
#include <QString>

// The connection text every connection of the program is described by, and its pieces.
struct ConnectionParts {
    QString user;
    QString catalog;
    QString host;
    int port = -1;  // -1: no port piece (the ERP connection)
    QString password;
    QString applicationName;
};

// "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=...;
// Initial Catalog=...;Data Source=host[,port];Password=...;Application Name=..."
QString composeConnectionText(const ConnectionParts &parts);
ConnectionParts parseConnectionText(const QString &text);

// "user.t<terminal>.v<version>": how the server tells the sessions apart.
QString applicationName(const QString &userCode, int terminal, const QString &version);

// A server address "file:<path>" names an embedded database file; a relative path is taken
// from the settings folder. Empty when the address names a server.
QString embeddedDatabasePath(const QString &host);

// The ODBC (FreeTDS) connection string for a server address.
QString odbcConnectionString(const ConnectionParts &parts);
