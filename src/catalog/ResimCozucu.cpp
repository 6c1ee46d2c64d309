#include "ResimCozucu.h"

#include <QBuffer>
#include <QImageReader>

namespace {

QByteArray okuyucuBicimi(const QString &uzanti)
{
    const QString u = uzanti.trimmed().toUpper();
    if (u == QLatin1String("BMP"))
        return "bmp";
    if (u == QLatin1String("JPG"))
        return "jpeg";
    if (u == QLatin1String("PNG"))
        return "png";
    if (u == QLatin1String("GIF"))
        return "gif";
    return {};
}

} // namespace

StokResmi stokResmiCoz(const QString &uzanti, const QByteArray &veri)
{
    StokResmi r;
    r.bicim = okuyucuBicimi(uzanti);
    if (r.bicim.isEmpty())
        return r;
    r.durum = StokResmi::Durum::Bozuk;
    QBuffer buffer;
    buffer.setData(veri);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, r.bicim);
    // The JPEG reader fills a cut-off picture with grey and calls it a success: a whole one
    // ends with its end marker (some writers add a little padding after it).
    if (r.bicim == "jpeg") {
        const qsizetype son = veri.lastIndexOf(QByteArray("\xFF\xD9", 2));
        if (son < 0 || veri.size() - son > 1024)
            return r;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return r;
    r.resim = image;
    r.kareSayisi = 1;
    if (r.bicim == "gif") {
        // Every frame must decode, or the animation would stop at the damage.
        int kare = 1;
        QImage sonraki;
        while (reader.canRead()) {
            if (!reader.read(&sonraki) || sonraki.isNull())
                return StokResmi{StokResmi::Durum::Bozuk, {}, 0, r.bicim};
            ++kare;
        }
        r.kareSayisi = kare;
    }
    r.durum = StokResmi::Durum::Tamam;
    return r;
}
