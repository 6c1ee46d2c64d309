/*
 * Checks ProgramEncoding, which packs 8-bit characters into symbols of a 64-character alphabet at
 * 6 bits each, and CredentialCipher, which enciphers values under a key given in that encoding.
 * Round trips cover every length remainder, Latin-1 and control characters, and quotes. Other
 * tests pin how decoding handles leftover bits, a character outside the alphabet and characters
 * above Latin-1. The cipher tests check that output differs on each call and that altered,
 * truncated, unprefixed or foreign text is refused with CipherError.
 */
#include "CredentialCipher.h"
#include "ProgramEncoding.h"

#include <QSet>
#include <QtTest>

class TestEncoding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alphabetHasSixtyFourDistinctCharacters()
    {
        const QString a = ProgramEncoding::alphabet();
        QCOMPARE(a.size(), 64);
        // Building a set confirms no character repeats, so each symbol maps to exactly one 6-bit
        // value.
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
        // Length works out as: "abc" is 24 bits, giving (24+5)/6 = 4 symbols; "ab" is 16 bits,
        // giving 21/6 = 3 symbols, where the last carries 2 spare bits.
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
        // The '8' index supplies the top 6 bits and the '0' index the low 6; shifting right by 4
        // drops the 4 leftover bits, keeping the first 8 as one character.
        const int expected = ((a.indexOf(QLatin1Char('8')) << 6 | a.indexOf(QLatin1Char('0'))) >> 4) & 0xFF;
        const QString decoded = ProgramEncoding::decode(QStringLiteral("80"));
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(int(decoded.at(0).unicode()), expected);
    }

    void decodingStopsAtForeignCharacter()
    {
        const QString encoded = ProgramEncoding::encode(QStringLiteral("abcdef"));
        // "abcdef" encodes to 8 symbols; the first 4 hold 24 bits, exactly "abc", so a '!' placed
        // after them ends decoding with those three characters.
        QCOMPARE(ProgramEncoding::decode(encoded.left(4) + QLatin1Char('!') + encoded.mid(4)), QStringLiteral("abc"));
    }

    void characterAboveLatin1DoesNotSurvive()
    {
        const QString text = QStringLiteral("şifre");
        const QString back = ProgramEncoding::decode(ProgramEncoding::encode(text));
        // Each decoded character fits in one byte, so a letter above 0xFF comes back as something
        // else rather than failing.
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
        // A very short plain text could appear in the stored form by chance, so the check applies
        // only beyond three characters.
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
        // Picking 'B' when the character is already 'A' guarantees the stored text really changes.
        flipped[at] = flipped[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

        // The bad inputs are one altered character, a copy cut short by 4, text lacking the
        // cipher's form, and text with a "v1:" prefix but an invalid body.
        for (const QString &bad : {flipped, stored.left(stored.size() - 4), QStringLiteral("plain text"),
                                   QStringLiteral("v1:not base64 !!")}) {
            QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decipher(bad));
        }
        QVERIFY_THROWS_EXCEPTION(CipherError, other.decipher(stored));
        // An empty stored value deciphers to empty instead of throwing.
        QCOMPARE(cipher.decipher(QString()), QString());
    }

    void cipherNeedsAKey()
    {
        // An empty key is refused when the cipher is constructed, before any use.
        QVERIFY_THROWS_EXCEPTION(CipherError, CredentialCipher{QString()});
    }
};

QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
