/*
 * Synthesises the alert chime in memory as WAV bytes, and plays it with a QSoundEffect that reads
 * it from a temporary file. The constructor writes the file once. The file is a child of the
 * object, so it stays on disk for every call to cal. When writing fails, m_ses stays null and cal
 * does nothing.
 */
#include "UyariSesi.h"

#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int kOrnekleme = 22050;

void ekle16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void ekle32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

} // namespace

QByteArray uyariSesiWav()
{
    // Two tones of 150 ms each, softened at both ends so they do not click.
    QByteArray veri;
    for (double frekans : {880.0, 1320.0}) {
        // 15% of the sample rate with integer division: 3307 samples per tone at 22050 Hz.
        const int n = kOrnekleme * 15 / 100;
        for (int i = 0; i < n; ++i) {
            // Linear ramps of 400 samples at each end, with full level 1.0 between them.
            const double zarf = std::min({1.0, i / 400.0, (n - i) / 400.0});
            // At amplitude 0.4, the peak sample is 13107 out of 32767.
            const double v = 0.4 * zarf * std::sin(2 * M_PI * frekans * i / kOrnekleme);
            ekle16(veri, quint16(qint16(std::lround(v * 32767))));
        }
    }
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    ekle32(wav, quint32(36 + veri.size()));
    wav.append("WAVEfmt ");
    ekle32(wav, 16);
    ekle16(wav, 1); // PCM
    ekle16(wav, 1); // mono
    ekle32(wav, kOrnekleme);
    // Byte rate and block align for 16-bit mono, at 2 bytes per sample.
    ekle32(wav, kOrnekleme * 2);
    ekle16(wav, 2);
    ekle16(wav, 16);
    wav.append("data");
    ekle32(wav, quint32(veri.size()));
    return wav + veri;
}

UyariSesi::UyariSesi(QObject *parent) : QObject(parent)
{
    m_dosya = new QTemporaryFile(this);
    // .wav is appended to the default template so the file name carries the extension.
    m_dosya->setFileTemplate(m_dosya->fileTemplate() + QStringLiteral(".wav"));
    if (!m_dosya->open() || m_dosya->write(uyariSesiWav()) < 0 || !m_dosya->flush())
        return; // no sound then; the notification still shows
    m_ses = new QSoundEffect(this);
    m_ses->setSource(QUrl::fromLocalFile(m_dosya->fileName()));
}

void UyariSesi::cal()
{
    if (m_ses)
        m_ses->play();
}
