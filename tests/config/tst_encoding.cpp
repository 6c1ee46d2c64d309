#include "CredentialCipher.h"
#include "ProgramEncoding.h"

#include <QSet>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestEncoding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alphabetHasSixtyFourDistinctCharacters()
    {
        const QString a = ProgramEncoding::alphabet();
        QCOMPARE(a.size(), 64);
        QCOMPARE(QSet<QChar>(a.begin(), a.end()).size(), 64);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one") << QStringLiteral("a");
        QTest::newRow("two") << QStringLiteral("ab");
        QTest::newRow("three") << QStringLiteral("abc");
        QTest::newRow("password") << QStringLiteral("velmora1");
        QTest::newRow("latin1 and controls") << QStringLiteral("\x01\xff\xe7 \xfe");
        QTest::newRow("quotes") << QStringLiteral("it's \"x\"");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString encoded = ProgramEncoding::encode(text);
        // 6 bits per character, no filler.
        QCOMPARE(encoded.size(), (text.size() * 8 + 5) / 6);
        for (const QChar c : encoded)
            QVERIFY(ProgramEncoding::alphabet().contains(c));
        QCOMPARE(ProgramEncoding::decode(encoded), text);
    }

    void decodesEightyAsOneCharacter()
    {
        // "80": two characters, 12 bits, so one 8-bit character from the top bits.
        const QString a = ProgramEncoding::alphabet();
        const int expected = ((a.indexOf(QLatin1Char('8')) << 6 | a.indexOf(QLatin1Char('0'))) >> 4) & 0xFF;
        const QString decoded = ProgramEncoding::decode(QStringLiteral("80"));
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(int(decoded.at(0).unicode()), expected);
    }

    void decodingStopsAtForeignCharacter()
    {
        const QString encoded = ProgramEncoding::encode(QStringLiteral("abcdef"));
        QCOMPARE(ProgramEncoding::decode(encoded.left(4) + QLatin1Char('!') + encoded.mid(4)), QStringLiteral("abc"));
    }

    void characterAboveLatin1DoesNotSurvive()
    {
        const QString text = QStringLiteral("şifre");
        const QString back = ProgramEncoding::decode(ProgramEncoding::encode(text));
        QVERIFY(back != text);
        for (const QChar c : back)
            QVERIFY(c.unicode() <= 0xFF);
    }

    void cipherRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("host") << QStringLiteral("sql.velmora.com.tr\\SQLEXPRESS");
        QTest::newRow("port") << QStringLiteral("2500");
        QTest::newRow("turkish") << QStringLiteral("Şifre İğdır ılık");
        QTest::newRow("single char") << QStringLiteral("x");
    }
    void cipherRoundTrip()
    {
        QFETCH(QString, plain);
        const CredentialCipher cipher(ProgramEncoding::encode(QStringLiteral("test key 123456")));
        const QString stored = cipher.encipher(plain);
        if (plain.size() > 3)
            QVERIFY(!stored.contains(plain));
        QVERIFY(stored != cipher.encipher(plain)); // fresh nonce each time
        QCOMPARE(cipher.decipher(stored), plain);
    }

    void cipherRefusesTamperedOrForeign()
    {
        const CredentialCipher cipher(ProgramEncoding::encode(QStringLiteral("test key 123456")));
        const CredentialCipher other(ProgramEncoding::encode(QStringLiteral("other key 65432")));
        const QString stored = cipher.encipher(QStringLiteral("sql.velmora.com.tr"));

        QString flipped = stored;
        const int at = flipped.size() - 6;
        flipped[at] = flipped[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

        for (const QString &bad : {flipped, stored.left(stored.size() - 4), QStringLiteral("plain text"),
                                   QStringLiteral("v1:not base64 !!")}) {
            QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decipher(bad));
        }
        QVERIFY_THROWS_EXCEPTION(CipherError, other.decipher(stored));
        QCOMPARE(cipher.decipher(QString()), QString());
    }

    // Worker threads derive and use keys at the same time; every thread must get the key of
    // the program key it asked for, never a half-built or another thread's one.
    void cipherFromSeveralThreads()
    {
        constexpr int kThreads = 8;
        constexpr int kRounds = 12;
        constexpr int kKeys = 5;
        QStringList keys; // never used before in this process, so the threads derive them
        for (int k = 0; k < kKeys; ++k)
            keys << ProgramEncoding::encode(QStringLiteral("thread key %1 %2").arg(k).arg(QRandomGenerator::global()->generate()));

        struct Made {
            int key;
            QString plain;
            QString stored;
            bool foreignRefused;
        };
        std::vector<std::vector<Made>> made(kThreads);
        std::atomic<bool> go{false};
        std::atomic<int> thrown{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                while (!go.load())
                    std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round) {
                    const int k = (t + round) % kKeys;
                    try {
                        const QString plain = QStringLiteral("t%1 r%2 ş").arg(t).arg(round);
                        const QString stored = CredentialCipher(keys[k]).encipher(plain);
                        bool refused = false;
                        try {
                            CredentialCipher(keys[(k + 1) % kKeys]).decipher(stored);
                        } catch (const CipherError &) {
                            refused = true;
                        }
                        made[t].push_back({k, plain, stored, refused});
                    } catch (...) {
                        ++thrown;
                    }
                }
            });
        }
        go = true;
        for (std::thread &t : threads)
            t.join();

        QCOMPARE(thrown.load(), 0);
        for (int t = 0; t < kThreads; ++t) {
            QCOMPARE(int(made[t].size()), kRounds);
            for (const Made &m : made[t]) {
                QVERIFY(m.foreignRefused);
                QCOMPARE(CredentialCipher(keys[m.key]).decipher(m.stored), m.plain);
            }
        }
    }

    void cipherNeedsAKey()
    {
        QVERIFY_THROWS_EXCEPTION(CipherError, CredentialCipher{QString()});
    }
};

QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
