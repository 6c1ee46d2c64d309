#include "ProfileLook.h"
#include "TProperties.h"

QColor winColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace {

QString css(quint32 value)
{
    return winColor(value).name();
}

QString gradient(quint32 start, quint32 stop)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(css(start), css(stop));
}

} // namespace

QString profileStyleSheet(const TProperties &p)
{
    QString s;
    s += QStringLiteral("QMainWindow#TfrmListeMain, QWidget#centralwidget { background: %1; color: %2; }\n")
             .arg(css(p.P_FormColor), css(p.P_FormTextColor));
    s += QStringLiteral("QFrame#pnlUst { background: %1; border-bottom: 1px solid %2; }\n")
             .arg(gradient(p.P_TopBarColorStart, p.P_TopBarColorStop), winColor(p.P_TopBarColorStart).darker(130).name());
    s += QStringLiteral("QFrame#pnlUst QToolButton { color: %1; border: 1px solid transparent; border-radius: 5px;"
                        " padding: 3px 6px; font-weight: 600; }\n")
             .arg(css(p.P_TopBarTextColor));
    s += QStringLiteral("QFrame#pnlUst QToolButton:hover, QFrame#pnlUst QToolButton:checked, QFrame#pnlKisayol "
                        "QToolButton:hover { background: %1; border: 1px solid %2; }\n")
             .arg(gradient(p.P_TopBarButtonColorStart, p.P_TopBarButtonColorStop),
                  winColor(p.P_TopBarButtonColorStop).darker(130).name());
    s += QStringLiteral("QFrame#pnlKisayol { background: %1; }\n").arg(gradient(p.P_TopBarColorStop, p.P_TopBarColorStart));
    s += QStringLiteral("QFrame#pnlKisayol QToolButton { color: %1; border: 1px solid transparent; border-radius: 4px;"
                        " padding: 2px 4px; }\n")
             .arg(css(p.P_TopBarTextColor));
    s += QStringLiteral("QLabel#pnlMusteriAdi { background: %1; color: %2; font-size: 13pt; font-weight: bold;"
                        " padding: 4px 10px; }\n")
             .arg(gradient(p.FP_NameBarColorStar, p.P_NameBarColorStop), css(p.P_NameBarTextColor));
    s += QStringLiteral("QTableView, QTreeView { background: %1; alternate-background-color: %2;"
                        " selection-background-color: %3; selection-color: %4; }\n")
             .arg(css(p.P_GridFirstColor), css(p.P_GridNextColor), css(p.P_GridActiveColor), css(p.P_GridActiveTextColor));
    s += QStringLiteral("QHeaderView::section { color: %1; }\n").arg(css(p.P_HeaderTextColor));
    s += QStringLiteral("QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,"
                        " QPlainTextEdit:focus { background: %1; }\n")
             .arg(css(p.P_ComponentsFocusColor));
    return s;
}
