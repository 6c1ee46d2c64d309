#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

// One running copy per executable path and user. The running copy listens on a local socket
// named from a hash of its executable's absolute path and its user, so copies in other
// folders, and other users of the same machine (a terminal server), do not see it; a second
// copy asks it to come forward instead of starting. A copy that crashed leaves at most a
// dead socket name, which the next start removes.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // userId: whose copy this is; the signed-in user of this process unless given.
    explicit SingleInstance(const QString &executablePath, const QString &userId = currentUserId(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // Answers true when maxCount copies already run (the first of them was asked to come
    // forward); false when this process took a place. AppError when the socket cannot be
    // created.
    bool CheckPrevious(int maxCount = 1);

    // The window brought forward (restored if minimised) when another copy starts.
    void setWindow(QWidget *window) { m_window = window; }

    QString serverName() const { return m_name; }
    static QString serverNameFor(const QString &executablePath, const QString &userId = currentUserId());
    // The operating system's id of the user running this process.
    static QString currentUserId();

Q_SIGNALS:
    void activationRequested();

private:
    void bringForward();

    QString m_name;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_window;
};
