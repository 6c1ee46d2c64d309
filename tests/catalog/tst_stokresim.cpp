#include "DemoPictures.h"
#include "ResimCozucu.h"
#include "SatirGezgini.h"
#include "SatirKaynagi.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TfrmResim.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

QImage resim(int w, int h, QColor renk)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(renk);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::black);
    return image;
}

QByteArray kaydet(const QImage &image, const char *bicim)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, bicim);
    return bytes;
}

QByteArray gif()
{
    return DemoPictures::animatedGif({resim(40, 30, Qt::red), resim(40, 30, Qt::green), resim(40, 30, Qt::blue)}, 10);
}

// A grid of items whose model reads fields by name, as the product grids do.
class Kaynak : public QStandardItemModel, public SatirKaynagi
{
public:
    Kaynak()
    {
        for (const char *kod : {"A-1", "B-2", "C-3"}) {
            appendRow({new QStandardItem(QString::fromLatin1(kod)), new QStandardItem(QStringLiteral("ad ") + kod)});
        }
    }
    QVariant alan(int row, const QString &field) const override
    {
        return data(index(row, field == QLatin1String("stok_kodu") ? 0 : 1));
    }
    QString kolonAlani(int column) const override
    {
        return column == 0 ? QStringLiteral("stok_kodu") : QStringLiteral("stok_adi");
    }
};

} // namespace

// Stock card pictures: decoding by type, and the picture window's pages and stepping.
class TestStokResim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cozum_data()
    {
        QTest::addColumn<QString>("uzanti");
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("kareler");
        QTest::addColumn<QSize>("boyut");
        const QImage r = resim(64, 48, QColor(40, 120, 200));
        const QByteArray png = kaydet(r, "PNG"), jpg = kaydet(r, "JPG"), animasyon = gif();
        using D = StokResmi::Durum;
        QTest::newRow("BMP") << "BMP" << kaydet(r, "BMP") << int(D::Tamam) << 1 << QSize(64, 48);
        QTest::newRow("JPG") << "JPG" << jpg << int(D::Tamam) << 1 << QSize(64, 48);
        QTest::newRow("PNG") << "PNG" << png << int(D::Tamam) << 1 << QSize(64, 48);
        QTest::newRow("animated GIF") << "GIF" << animasyon << int(D::Tamam) << 3 << QSize(40, 30);
        QTest::newRow("lower-case type") << "png" << png << int(D::Tamam) << 1 << QSize(64, 48);
        QTest::newRow("truncated PNG") << "PNG" << png.left(png.size() / 2) << int(D::Bozuk) << 0 << QSize();
        QTest::newRow("truncated JPG") << "JPG" << jpg.left(jpg.size() * 2 / 3) << int(D::Bozuk) << 0 << QSize();
        QTest::newRow("truncated GIF") << "GIF" << animasyon.left(animasyon.size() * 2 / 3) << int(D::Bozuk) << 0 << QSize();
        QTest::newRow("not a picture") << "BMP" << QByteArray("%PDF-1.4 not a bitmap") << int(D::Bozuk) << 0 << QSize();
        QTest::newRow("empty") << "JPG" << QByteArray() << int(D::Bozuk) << 0 << QSize();
        QTest::newRow("PDF") << "PDF" << QByteArray("%PDF-1.4\n%%EOF\n") << int(D::Desteklenmiyor) << 0 << QSize();
    }

    void cozum()
    {
        QFETCH(QString, uzanti);
        QFETCH(QByteArray, veri);
        QFETCH(int, durum);
        QFETCH(int, kareler);
        QFETCH(QSize, boyut);
        const StokResmi r = stokResmiCoz(uzanti, veri);
        QCOMPARE(int(r.durum), durum);
        QCOMPARE(r.kareSayisi, kareler);
        QCOMPARE(r.resim.size(), boyut.isValid() ? boyut : QSize(0, 0));
    }

    // The written GIF's frames carry the colours they were drawn with.
    void gifKareleri()
    {
        const QByteArray veri = gif();
        QBuffer buffer;
        buffer.setData(veri);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        QCOMPARE(reader.imageCount(), 3);
        for (const QColor renk : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            const QImage kare = reader.read();
            QVERIFY(!kare.isNull());
            QCOMPARE(kare.pixelColor(39, 29), renk);
            QCOMPARE(kare.pixelColor(0, 0), QColor(Qt::black));
        }
    }

    // A large, busy picture makes the code table fill and start again.
    void gifUzunKodTablosu()
    {
        QImage buyuk(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                buyuk.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
        const QByteArray veri = DemoPictures::animatedGif({buyuk}, 10);
        const QImage okunan = QImage::fromData(veri, "GIF");
        QCOMPARE(okunan.size(), buyuk.size());
        const QImage beklenen = buyuk.convertToFormat(QImage::Format_Indexed8, DemoPictures::palette(), Qt::ThresholdDither)
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage okunan32 = okunan.convertToFormat(QImage::Format_RGB32);
        int farkli = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                farkli += okunan32.pixel(x, y) != beklenen.pixel(x, y);
        QCOMPARE(farkli, 0);
    }

    void pencere()
    {
        TestDatabase db;
        const QImage r = resim(64, 48, Qt::yellow);
        const auto ekle = [&](const QString &kod, const QString &ad, const QByteArray &veri) {
            Statement s(db.connection(), QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (:k, :a, :b)"));
            s.bind(QStringLiteral("k"), kod).bind(QStringLiteral("a"), ad).bind(QStringLiteral("b"), veri).exec();
        };
        // A GIF and a PDF: one page; a broken PNG: an empty page of its own.
        ekle(QStringLiteral("A-1"), QStringLiteral("a.gif"), gif());
        ekle(QStringLiteral("A-1"), QStringLiteral("a.pdf"), QByteArray("%PDF-1.4"));
        ekle(QStringLiteral("A-1"), QStringLiteral("a.png"), kaydet(r, "PNG").left(40));
        ekle(QStringLiteral("B-2"), QStringLiteral("b.jpg"), kaydet(r, "JPG"));

        Kaynak model;
        QTableView grid;
        grid.setModel(&model);
        grid.setCurrentIndex(model.index(0, 0));
        GridSatirGezgini gezgin(&grid);

        TfrmResim w(db.connection(), QStringLiteral("A-1"), QStringLiteral("ad A-1"), &gezgin);
        w.resimleriYukle();
        auto *sayfalar = w.findChild<QTabWidget *>(QStringLiteral("pgcResim"));
        QCOMPARE(sayfalar->count(), 2);
        QCOMPARE(sayfalar->tabText(1), QStringLiteral("Resim 2"));
        QVERIFY(sayfalar->widget(1)->findChild<QLabel *>()->text().contains(QStringLiteral("okunamadı")));
        QVERIFY(sayfalar->widget(0)->findChild<QLabel *>()->movie());

        w.ileri();
        QCOMPARE(grid.currentIndex().row(), 1);
        QCOMPARE(w.stokKodu(), QStringLiteral("B-2"));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtStokAdi"))->text(), QStringLiteral("ad B-2"));
        QCOMPARE(w.sayfaSayisi(), 1);
        w.ileri();
        w.ileri(); // the last row stays
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(w.sayfaSayisi(), 0);
        w.geri();
        QCOMPARE(w.stokKodu(), QStringLiteral("B-2"));

        // Without a row source the buttons do nothing.
        TfrmResim tek(db.connection(), QStringLiteral("A-1"), QStringLiteral("ad A-1"));
        tek.resimleriYukle();
        tek.ileri();
        QCOMPARE(tek.stokKodu(), QStringLiteral("A-1"));
        QCOMPARE(tek.sayfaSayisi(), 2);
    }
};

QTEST_MAIN(TestStokResim)
#include "tst_stokresim.moc"
