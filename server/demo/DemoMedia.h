#pragma once
#include <QByteArray>
#include <QString>

// Pictures of the demo data, drawn in code: part pictures, banners, footers and
// announcement pictures. Text is drawn with a built-in pixel font, so no system font is
// needed and a picture is the same on every machine.
namespace DemoMedia {

enum class Format { Jpeg, Png };

// Kinds of drawing, one per main product group (index into DemoReference::mainGroups()).
QByteArray partPicture(int mainGroup, const QString &brand, const QString &code, int hue, Format format);
// A banner of the search page (345 × 152) or a footer strip (1000 × 54), JPEG.
QByteArray banner(const QString &title, const QString &subtitle, int mainGroup, int hue);
QByteArray footer(const QString &text, int hue);
// An announcement picture (PNG) and the picture of the virtual POS page (PNG).
QByteArray announcement(const QString &title, const QString &text, int hue);
QByteArray posPicture();

} // namespace DemoMedia
