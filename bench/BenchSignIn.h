#pragma once
#include "EmbeddedServer.h"
#include "Messages.h"
#include "SettingsFolder.h"
#include "WindowMessenger.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

// Fills the login window with the user and password and presses "Giriş" the first time it
// shows; shown runs at that moment.
class LoginFiller : public QObject
{
public:
    QString user;
    QString password;
    std::function<void()> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_done && watched->objectName() == QLatin1String("TfrmGirisEkrani")) {
            m_done = true;
            if (shown)
                shown();
            auto *dialog = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, dialog, [this, dialog] {
                dialog->findChild<QLineEdit *>(QStringLiteral("edtKullaniciKodu"))->setText(user);
                dialog->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifre"))->setText(password);
                dialog->findChild<QPushButton *>(QStringLiteral("btnEvet"))->click();
            });
        } else if (event->type() == QEvent::Show && (watched->objectName() == QLatin1String("TfrmUyari") ||
                                                     watched->objectName() == QLatin1String("TfrmBildirim"))) {
            // A sign-in message or announcement is read and closed, as a user would.
            if (auto *d = qobject_cast<QDialog *>(watched))
                QTimer::singleShot(300, d, [d] { d->accept(); });
        }
        return false;
    }

private:
    bool m_done = false;
};

// What a benchmark run as "NAME SETTINGS_DIR USER PASSWORD" sets up before the main window:
// the settings folder, the message windows, the embedded engine and the login filler.
class SignInBench
{
public:
    SignInBench(QApplication &app, const char *name)
    {
        const QStringList args = QApplication::arguments();
        if (args.size() != 4) {
            std::fprintf(stderr, "usage: %s SETTINGS_DIR USER PASSWORD\n", name);
            return;
        }
        m_ok = true;
        setSettingsFolder(args[1]);
        setMessenger(&m_windows);
        installEmbeddedEngine();
        filler.user = args[2];
        filler.password = args[3];
        app.installEventFilter(&filler);
    }
    ~SignInBench() { setMessenger(nullptr); }
    bool ok() const { return m_ok; }

    LoginFiller filler;

private:
    WindowMessenger m_windows;
    bool m_ok = false;
};
