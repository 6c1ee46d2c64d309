#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The one way the program shows a message or asks a question. The program installs the
// windows; tests install a RecordingMessenger so no test ever blocks on a modal window.
enum class MessageKind {
    Positive,   // green: something worked
    Attention,  // yellow: the user should notice
    Warning,    // red: something was refused or failed
    SystemError // the platform's own error box (used where the program has no window of its own yet)
};

class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual void show(const QString &text, MessageKind kind, const QString &title) = 0;
    // Answers true only when the user chose "Evet".
    virtual bool ask(const QString &text) = 0;
    // The "Lütfen Bekleyin..." window; nested calls are counted.
    virtual void waitBegin(const QString &text) = 0;
    virtual void waitEnd() = 0;
};

// The installed messenger; a plain message-box one until the program installs its own.
Messenger &messenger();
// Installs m (not owned); nullptr restores the default.
void setMessenger(Messenger *m);

void showMessage(const QString &text, MessageKind kind = MessageKind::Attention, const QString &title = {});
bool askQuestion(const QString &text);

// Shows the wait window for its lifetime.
class WaitScope
{
public:
    explicit WaitScope(const QString &text = QStringLiteral("Lütfen Bekleyin..."));
    ~WaitScope();
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
};

// For tests: records every message and answers questions from a script (no answer left: "no").
class RecordingMessenger : public Messenger
{
public:
    struct Entry {
        QString text;
        MessageKind kind;
        QString title;
        bool question = false;
    };

    RecordingMessenger();
    ~RecordingMessenger() override;

    void show(const QString &text, MessageKind kind, const QString &title) override;
    bool ask(const QString &text) override;
    void waitBegin(const QString &text) override;
    void waitEnd() override;

    void answerNext(bool yes) { m_answers.append(yes); }
    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    int waitDepth() const { return m_waitDepth; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
    QList<bool> m_answers;
    int m_waitDepth = 0;
    Messenger *m_previous = nullptr;
};
