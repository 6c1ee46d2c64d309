#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

class DefaultMessenger : public Messenger
{
public:
    void show(const QString &text, MessageKind kind, const QString &title) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
            return;
        }
        const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
        switch (kind) {
        case MessageKind::Positive:
            QMessageBox::information(nullptr, caption, text);
            break;
        case MessageKind::Attention:
            QMessageBox::warning(nullptr, caption, text);
            break;
        case MessageKind::Warning:
        case MessageKind::SystemError:
            QMessageBox::critical(nullptr, caption, text);
            break;
        }
    }

    bool ask(const QString &text) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return false;
        return QMessageBox::question(nullptr, QCoreApplication::applicationName(), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

    void waitBegin(const QString &) override {}
    void waitEnd() override {}
};

DefaultMessenger g_default;
Messenger *g_current = nullptr;

} // namespace

Messenger &messenger()
{
    return g_current ? *g_current : g_default;
}

void setMessenger(Messenger *m)
{
    g_current = m;
}

void showMessage(const QString &text, MessageKind kind, const QString &title)
{
    messenger().show(text, kind, title);
}

bool askQuestion(const QString &text)
{
    return messenger().ask(text);
}

WaitScope::WaitScope(const QString &text)
{
    messenger().waitBegin(text);
}

WaitScope::~WaitScope()
{
    messenger().waitEnd();
}

RecordingMessenger::RecordingMessenger() : m_previous(g_current)
{
    setMessenger(this);
}

RecordingMessenger::~RecordingMessenger()
{
    setMessenger(m_previous);
}

void RecordingMessenger::show(const QString &text, MessageKind kind, const QString &title)
{
    m_entries.append({text, kind, title, false});
}

bool RecordingMessenger::ask(const QString &text)
{
    m_entries.append({text, MessageKind::Attention, QString(), true});
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

void RecordingMessenger::waitBegin(const QString &)
{
    ++m_waitDepth;
}

void RecordingMessenger::waitEnd()
{
    --m_waitDepth;
}

QStringList RecordingMessenger::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}
