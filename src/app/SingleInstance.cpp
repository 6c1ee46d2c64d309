/*
 * Limits the running copies per executable and user through local socket servers. The name of each
 * slot comes from a hash of the executable path and the user id. CheckPrevious listens on the
 * first slot that no live server answers. If every slot answers, it sends "RAISE" to slot 0 and
 * returns true. A copy that owns a slot calls bringForward on that message, which emits
 * activationRequested and restores m_window if one is set.
 */
#include "SingleInstance.h"
#include "AppError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

const QByteArray kRaise = QByteArrayLiteral("RAISE\n");

bool serverAlive(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // A slot counts as taken only when a server answers within a second; a leftover socket name
    // with no server behind it does not.
    const bool alive = socket.waitForConnected(1000);
    socket.abort();
    return alive;
}

QString slotName(const QString &base, int slot)
{
    // Slot 0 keeps the bare name; later slots get "-1", "-2" and so on.
    return slot == 0 ? base : QStringLiteral("%1-%2").arg(base).arg(slot);
}

} // namespace

QString SingleInstance::currentUserId()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERDOMAIN") + QLatin1Char('\\') + qEnvironmentVariable("USERNAME");
#else
    return QString::number(::getuid());
#endif
}

QString SingleInstance::serverNameFor(const QString &executablePath, const QString &userId)
{
    QString path = QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath());
    QString user = userId;
#ifdef Q_OS_WIN
    path = path.toLower(); // the same file, however the path was typed
    user = user.toLower();
#endif
    // The NUL separator stops the path and the user id from running together into an ambiguous
    // pair. Taking twenty hex characters of the SHA-1 keeps the socket name short.
    const QByteArray hash = QCryptographicHash::hash((path + QChar(u'\0') + user).toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(20);
    return QStringLiteral("servanto-%1").arg(QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString &executablePath, const QString &userId, QObject *parent)
    : QObject(parent), m_name(serverNameFor(executablePath, userId))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::CheckPrevious(int maxCount)
{
    // Two copies started at the same moment must not both take the place; the lock file
    // of a crashed copy is taken over because its process no longer exists.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")));
    // The lock covers the whole slot search and is released when the lock object goes out of scope
    // at return.
    lock.tryLock(5000);

    // A maxCount below 1 still allows one copy.
    for (int slot = 0; slot < qMax(1, maxCount); ++slot) {
        const QString name = slotName(m_name, slot);
        if (serverAlive(name))
            continue;
        QLocalServer::removeServer(name); // what a crashed copy left behind
        auto *server = new QLocalServer(this);
        // UserAccessOption limits connections to the same user.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name)) {
            const QString why = server->errorString();
            delete server;
            throw AppError(QStringLiteral("Tek kopya denetimi kurulamadı: %1").arg(why));
        }
        connect(server, &QLocalServer::newConnection, this, [this, server] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // The trimmed "RAISE" may appear anywhere in the bytes read, so the trailing
                    // newline need not arrive in the same chunk.
                    if (socket->readAll().contains(kRaise.trimmed()))
                        bringForward();
                });
            }
        });
        // m_server is kept so the destructor can close it.
        m_server = server;
        return false;
    }

    QLocalSocket socket;
    // Every slot is busy, so the copy on slot 0 is asked to come forward, and true tells the
    // caller another copy is running.
    socket.connectToServer(slotName(m_name, 0));
    if (socket.waitForConnected(1000)) {
        socket.write(kRaise);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return true;
}

void SingleInstance::bringForward()
{
    Q_EMIT activationRequested();
    // The signal is emitted even when no window has been set.
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
