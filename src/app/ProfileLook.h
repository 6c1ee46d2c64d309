#pragma once
#include <QColor>
#include <QString>
#include <QtGlobal>

class TAyar;
class TProperties;
struct GridSunumBaglami;

// A Windows colour value (0x00BBGGRR) as a colour.
QColor winColor(quint32 value);

// The style sheet that gives the main window the profile's look: window colours, the
// gradient of the top bar and of its buttons, the customer name bar, grid rows, the
// selected row, grid headers and the focused editor.
QString profileStyleSheet(const TProperties &profile);

// The grids' row, selection and campaign colours from the profile, the status colours from
// the server settings (RENK1/RENK2) and the equivalents switch; the caller adds the session.
GridSunumBaglami gridSunumu(const TProperties &profile, const TAyar &ayar);

// The colour of the keyboard focus frame on buttons and check boxes.
QColor focusFrameColor();

// Puts the program's widget style on the application (once): Fusion, with a focus frame
// on buttons, check boxes and radio buttons that is plain to see from the first moment,
// not only after the Tab key has been used.
void applyProgramStyle();

// Installs the toolkit's own Turkish texts (file dialogs, standard buttons, date pickers)
// from the Qt translations; false when they are not installed.
bool installToolkitTurkish();
