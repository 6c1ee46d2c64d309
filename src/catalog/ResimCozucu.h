#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// A stock card attachment decoded by its file type (the upper-cased last three letters of
// its name): BMP, JPG, PNG, or GIF with its animation.
struct StokResmi {
    enum class Durum {
        Tamam,         // a picture
        Bozuk,         // a picture type whose content cannot be read (damaged or cut short)
        Desteklenmiyor // no picture type: not shown at all
    };
    Durum durum = Durum::Desteklenmiyor;
    QImage resim;             // the (first) frame
    int kareSayisi = 0;       // frames of an animation, 1 for a still picture
    QByteArray bicim;         // the reader's format name ("jpeg", "gif", ...)
};

StokResmi stokResmiCoz(const QString &uzanti, const QByteArray &veri);
