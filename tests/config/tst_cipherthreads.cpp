#include "CredentialCipher.h"
#include "ProgramEncoding.h"

#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// Built with the thread sanitizer (the cipher's own sources are compiled into it), so an
// unguarded cache fails this test even when the race happens to give right answers.
class TestCipherThreads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Worker threads derive and use keys at the same time; every thread must get the key of
    // the program key it asked for, never a half-built or another thread's one.
    void cipherFromSeveralThreads()
    {
        // Many keys, so that the cache grows (and rehashes) while other threads read it.
        constexpr int kThreads = 8;
        constexpr int kKeys = 48;
        constexpr int kRounds = kKeys;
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
                    const int k = (t * 7 + round) % kKeys;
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

};

QTEST_GUILESS_MAIN(TestCipherThreads)
#include "tst_cipherthreads.moc"
