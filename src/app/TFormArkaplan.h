#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

// The dimming layer: borderless, black, covering the screen at 100 of 255 opacity.
class TFormArkaplan : public QWidget
{
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget *parent = nullptr);
    // Covers the screen the reference window is on; does nothing where the window system
    // cannot draw a see-through window (it would black the screen out).
    void showOver(const QWidget *reference);

    // Whether the window system draws see-through windows: X only with a compositing
    // manager running; a platform without windows (offscreen, minimal) never.
    static bool translucentWindows();
    // Tests decide the answer; nullopt asks the window system again.
    static void setTranslucentWindowsForTests(std::optional<bool> answer);
};

// Tells when the first modal window of the application opens and when the last one
// closes. Qt has no hook for this, so it watches the show and hide events of windows.
class ModalWatcher : public QObject
{
    Q_OBJECT
public:
    ModalWatcher(std::function<void()> begin, std::function<void()> end, QObject *parent = nullptr);
    ~ModalWatcher() override;

    int openModals() const { return int(m_open.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_begin;
    std::function<void()> m_end;
    QSet<QObject *> m_open;
};
