#include "TestDatabase.h"
#include "AppError.h"
#include "EmbeddedServer.h"

#include <QFile>

namespace {

QString templateDatabase()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw AppError(QStringLiteral("Geçici klasör oluşturulamadı."));
        const QString p = folder.filePath(QStringLiteral("template.db"));
        createEmbeddedDatabase(p);
        return p;
    }();
    return path;
}

} // namespace

TestDatabase::TestDatabase()
{
    installEmbeddedEngine();
    if (!m_dir.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı."));
    m_path = m_dir.filePath(QStringLiteral("central.db"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw AppError(QStringLiteral("Test veritabanı kopyalanamadı: %1").arg(m_path));
    m_connection = std::make_unique<Connection>(QStringLiteral("test"));
    m_connection->open(connectionText());
}

TestDatabase::~TestDatabase() = default;

QString TestDatabase::connectionText() const
{
    return embeddedConnectionText(m_path, QStringLiteral("test"));
}
