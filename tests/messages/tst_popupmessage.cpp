#include "PopupMessage.h"
#include "UyariSesi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

class TestPopupMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notificationAtBottomRight()
    {
        int tik = 0;
        QPointer<TPopupBildirim> w = PopupMessage(QStringLiteral("120.01 Şahin Oto"), QStringLiteral("3"), QPixmap(),
                                                  [&] { ++tik; });
        QVERIFY(w);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblBaslik"))->text(), QStringLiteral("Uyari (3)"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblMesaj"))->text(), QStringLiteral("120.01 Şahin Oto"));
        const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(alan.contains(w->frameGeometry()));
        QVERIFY(w->geometry().right() > alan.center().x() && w->geometry().bottom() > alan.center().y());

        // A click runs the action once and the window frees itself.
        QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(tik, 1);
        QTRY_VERIFY(w.isNull());
    }

    // Unclicked it fades in to full, stays, fades out and frees itself.
    void fadesAndFreesItself()
    {
        PopupZamanlama z;
        z.girisMs = z.cikisMs = 1;
        z.bekleMs = 50;
        QPointer<TPopupBildirim> w = new TPopupBildirim(QStringLiteral("Uyari (1)"), QStringLiteral("x"), QPixmap(), {}, z);
        w->baslat();
        QCOMPARE(w->windowOpacity(), 0.0);
        QTRY_COMPARE(w->windowOpacity(), 1.0);
        QTRY_VERIFY(w.isNull());
    }

    void chimeIsAValidWav()
    {
        const QByteArray wav = uyariSesiWav();
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        QVERIFY(wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt " && wav.mid(36, 4) == "data");
        QCOMPARE(u32(4), quint32(wav.size() - 8));
        QCOMPARE(u16(20), quint16(1));  // PCM
        QCOMPARE(u16(22), quint16(1));  // mono
        QCOMPARE(u16(34), quint16(16)); // bits
        const quint32 hiz = u32(24);
        QCOMPARE(u32(28), hiz * 2);
        QCOMPARE(u32(40), quint32(wav.size() - 44));
        // Short: under half a second, and not silent.
        QVERIFY(u32(40) < hiz);
        qint16 tepe = 0;
        for (int i = 44; i + 1 < wav.size(); i += 2)
            tepe = std::max<qint16>(tepe, qFromLittleEndian<qint16>(wav.constData() + i));
        QVERIFY(tepe > 8000);
    }
};

QTEST_MAIN(TestPopupMessage)
#include "tst_popupmessage.moc"
