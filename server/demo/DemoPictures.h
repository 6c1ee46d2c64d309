#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// Picture files the toolkit cannot write itself, for the demo's stock card attachments.
namespace DemoPictures {

// An animated GIF (GIF89a, looping) of equally sized frames, delayCs hundredths of a second
// per frame. Colours are reduced to one fixed palette of 256.
QByteArray animatedGif(const QList<QImage> &frames, int delayCs);
// That palette.
QList<QRgb> palette();

} // namespace DemoPictures
