/*
 * Turns the profile and server settings into the program's look. winColor unpacks Windows-order
 * colour values, and the helpers turn them into style-sheet text for profileStyleSheet, which keys
 * its rules by object name. gridSunumu copies the grid colours into a GridSunumBaglami.
 * applyProgramStyle installs a Fusion-based proxy style that draws a clear focus frame and shorter
 * vertical header rows. installToolkitTurkish loads Qt's own Turkish texts once.
 */
#include "ProfileLook.h"
#include "TProperties.h"
#include "AramaGridDelegate.h"
#include "TAyar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

QColor winColor(quint32 value)
{
    // The low byte is red, the next is green and the third is blue; the high byte is ignored. For
    // example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor focusFrameColor()
{
    return QColor(0x0B, 0x5C, 0xD5);
}

namespace {

QString css(quint32 value)
{
    // name() yields the "#rrggbb" form that style sheets accept.
    return winColor(value).name();
}

QString faded(quint32 value)
{
    const QColor c = winColor(value);
    // The same colour at 40% opacity, written as a style-sheet rgba value.
    return QStringLiteral("rgba(%1, %2, %3, 40%)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString gradient(quint32 start, quint32 stop)
{
    // A vertical gradient, with start at the top and stop at the bottom.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(css(start), css(stop));
}

void drawFocusFrame(QPainter *p, const QRectF &r, qreal radius)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(focusFrameColor(), 2.0));
    // Insetting by one pixel keeps the 2-pixel pen inside the rectangle, so the frame is not
    // clipped at the edges.
    p->drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    p->restore();
}

// Fusion draws its focus frame only after the Tab key has been used, and on a push button
// only as a faint outline; here the focused button always carries a clear frame.
class FocusFrameStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style it is given.
    FocusFrameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe == PE_FrameFocusRect && qobject_cast<const QAbstractButton *>(w)) {
            if (!qobject_cast<const QPushButton *>(w)) // push buttons get theirs with the bevel
                drawFocusFrame(p, opt->rect, 2);
            // Returning here also suppresses Fusion's own focus rectangle for every button, so no
            // button gets two frames.
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        QProxyStyle::drawControl(ce, opt, p, w);
        // Drawn after the bevel so the frame sits on top of it.
        if (ce == CE_PushButtonBevel && (opt->state & State_HasFocus))
            drawFocusFrame(p, opt->rect, 3);
    }

    // Fusion's default row is tall enough for two wrapped lines, which list pages then show
    // half of; one line of text with a little air, and longer texts end in an ellipsis.
    int pixelMetric(PixelMetric m, const QStyleOption *opt, const QWidget *w) const override
    {
        if (m == PM_HeaderDefaultSectionSizeVertical)
            return (w ? w->fontMetrics() : QFontMetrics(QApplication::font())).height() + 8;
        return QProxyStyle::pixelMetric(m, opt, w);
    }
};

} // namespace

void applyProgramStyle()
{
    // The object name acts as a marker, so repeated calls keep the first style instead of
    // replacing it. QApplication::setStyle takes ownership of the new one.
    if (QApplication::style()->objectName() == QLatin1String("servanto"))
        return;
    auto *style = new FocusFrameStyle;
    style->setObjectName(QStringLiteral("servanto"));
    QApplication::setStyle(style);
}

GridSunumBaglami gridSunumu(const TProperties &p, const TAyar &a)
{
    GridSunumBaglami sunum;
    sunum.muadilVarYok = p.MuadilVarYok;
    // RENK1 and RENK2 are copied only when present; otherwise sunum keeps its own defaults.
    if (a.Renk1)
        sunum.renk1 = winColor(*a.Renk1);
    if (a.Renk2)
        sunum.renk2 = winColor(*a.Renk2);
    sunum.ilkSatir = winColor(p.P_GridFirstColor);
    sunum.sonrakiSatir = winColor(p.P_GridNextColor);
    sunum.aktif = winColor(p.P_GridActiveColor);
    sunum.aktifYazi = winColor(p.P_GridActiveTextColor);
    sunum.kampanya = winColor(p.P_GridKmpColor);
    return sunum;
}

QString profileStyleSheet(const TProperties &p)
{
    QString s;
    s += QStringLiteral("QMainWindow#TfrmListeMain, QWidget#centralwidget { background: %1; color: %2; }\n")
             .arg(css(p.P_FormColor), css(p.P_FormTextColor));
    // The border is the top colour made darker by a factor of 1.3.
    s += QStringLiteral("QFrame#pnlUst { background: %1; border-bottom: 1px solid %2; }\n")
             .arg(gradient(p.P_TopBarColorStart, p.P_TopBarColorStop), winColor(p.P_TopBarColorStart).darker(130).name());
    s += QStringLiteral("QFrame#pnlUst QToolButton { color: %1; border: 1px solid transparent; border-radius: 5px;"
                        " padding: 3px 6px; font-weight: 600; }\n")
             .arg(css(p.P_TopBarTextColor));
    // The shortcut bar's buttons share the top bar's button gradient, but only on hover.
    s += QStringLiteral("QFrame#pnlUst QToolButton:hover, QFrame#pnlUst QToolButton:checked, QFrame#pnlKisayol "
                        "QToolButton:hover { background: %1; border: 1px solid %2; }\n")
             .arg(gradient(p.P_TopBarButtonColorStart, p.P_TopBarButtonColorStop),
                  winColor(p.P_TopBarButtonColorStop).darker(130).name());
    s += QStringLiteral("QFrame#pnlKisayol { background: %1; }\n").arg(gradient(p.P_TopBarColorStop, p.P_TopBarColorStart));
    s += QStringLiteral("QFrame#pnlKisayol QToolButton { color: %1; border: 1px solid transparent; border-radius: 4px;"
                        " padding: 2px 4px; }\n")
             .arg(css(p.P_TopBarTextColor));
    // The bar's own text colour would make a disabled button look like any other.
    s += QStringLiteral("QFrame#pnlUst QToolButton:disabled, QFrame#pnlKisayol QToolButton:disabled { color: %1; }\n")
             .arg(faded(p.P_TopBarTextColor));
    // Uses the same colour as focusFrameColor, so style-sheet and style-drawn frames match.
    s += QStringLiteral("QFrame#pnlUst QToolButton:focus, QFrame#pnlKisayol QToolButton:focus { border: 2px solid %1; }\n")
             .arg(focusFrameColor().name());
    // These names are the "»" buttons that OverflowRow creates for the two bars. The arrow is
    // removed so only the glyph shows.
    s += QStringLiteral("QToolButton#pnlButonlarDiger, QToolButton#pnlKisayolDiger { font-size: 14pt; font-weight: bold; }\n"
                        "QToolButton#pnlButonlarDiger::menu-indicator, QToolButton#pnlKisayolDiger::menu-indicator"
                        " { image: none; width: 0px; }\n");
    s += QStringLiteral("QLabel#pnlMusteriAdi { background: %1; color: %2; font-size: 13pt; font-weight: bold;"
                        " padding: 4px 10px; }\n")
             .arg(gradient(p.FP_NameBarColorStar, p.P_NameBarColorStop), css(p.P_NameBarTextColor));
    // alternate-background-color takes effect only on views that have alternating row colours
    // switched on.
    s += QStringLiteral("QTableView, QTreeView { background: %1; alternate-background-color: %2;"
                        " selection-background-color: %3; selection-color: %4; }\n")
             .arg(css(p.P_GridFirstColor), css(p.P_GridNextColor), css(p.P_GridActiveColor), css(p.P_GridActiveTextColor));
    s += QStringLiteral("QHeaderView::section { color: %1; }\n").arg(css(p.P_HeaderTextColor));
    s += QStringLiteral("QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,"
                        " QPlainTextEdit:focus { background: %1; }\n")
             .arg(css(p.P_ComponentsFocusColor));
    return s;
}

bool installToolkitTurkish()
{
    // The pointer is set only after a successful load, so a failed call leaves it null and a later
    // call tries again.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    // qApp is the parent, so the translator lives until the application ends.
    auto *t = new QTranslator(qApp);
    // "qt" names the catalogue of every toolkit module; "qtbase" is the one that matters.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Each load derives file names from the locale, such as the "qt" catalogue with a "_"
    // separator and Turkish suffixes, inside Qt's translations folder.
    if (!t->load(turkish, QStringLiteral("qt"), QStringLiteral("_"), folder)
        && !t->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete t;
        return false;
    }
    QApplication::installTranslator(t);
    translator = t;
    return true;
}
