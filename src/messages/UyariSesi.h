#pragma once
#include <QByteArray>
#include <QObject>

class QSoundEffect;
class QTemporaryFile;

// A short two-tone chime as a 16-bit mono PCM WAV file, made in code so the program ships
// no sound file of its own.
QByteArray uyariSesiWav();

// The alert sound of the back office's watches, loaded once and played asynchronously.
class UyariSesi : public QObject
{
    Q_OBJECT
public:
    explicit UyariSesi(QObject *parent = nullptr);
    void cal();

private:
    QTemporaryFile *m_dosya = nullptr;
    QSoundEffect *m_ses = nullptr;
};
