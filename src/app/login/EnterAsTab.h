#pragma once
#include <QObject>

class QWidget;

// Enter in a text box or check box moves the focus on, as Tab does; on a button it still
// presses the button.
class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    // Watches every text box and check box of form; owned by form.
    static void install(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *form);
    QWidget *m_form;
};
