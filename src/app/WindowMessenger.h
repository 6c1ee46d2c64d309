#pragma once
#include "Messages.h"


class TfrmPreloader;

// The program's messenger: messages in TfrmUyari, questions in TfrmSorgu and the wait
// window TfrmPreloader, shown over the active window.
class WindowMessenger : public Messenger
{
public:
    WindowMessenger();
    ~WindowMessenger() override;

    void show(const QString &text, MessageKind kind, const QString &title) override;
    bool ask(const QString &text) override;
    void waitBegin(const QString &text) override;
    void waitEnd() override;

    TfrmPreloader *preloader() const { return m_preloader; }
    int waitDepth() const { return m_waitDepth; }

private:
    TfrmPreloader *m_preloader;
    int m_waitDepth = 0;
};
