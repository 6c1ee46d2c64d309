// Further attachments of the pictured items: a technical sheet as a bitmap, a turning view
// as an animated GIF and, now and then, a data sheet that is no picture at all (PDF).
#include "DemoPictures.h"
#include "DemoWriter.h"
#include "DbError.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <sqlite3.h>

#include <unordered_map>

namespace DemoPictures {

// 6 reds × 7 greens × 6 blues and four greys.
QList<QRgb> palette()
{
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 255 / 6, b * 51);
    for (int grey : {64, 128, 192, 224})
        colours << qRgb(grey, grey, grey);
    return colours;
}

namespace {

// Codes of variable width, least significant bit first, in sub-blocks of up to 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out) : m_out(out) {}
    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        if (m_count > 0)
            byte(char(m_bits & 0xFF));
        if (!m_block.isEmpty())
            flush();
        m_out.append('\0');
    }

private:
    void byte(char b)
    {
        m_block.append(b);
        if (m_block.size() == 255)
            flush();
    }
    void flush()
    {
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray &m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// LZW with 8-bit pixels. The reader adds each table entry one code later than the writer,
// so the width grows here when the entry just added needs the next width, and the end
// code is written at the width the reader will have reached.
void lzw(const uchar *pixels, int count, QByteArray &out)
{
    constexpr int minSize = 8, clear = 256, end = 257;
    out.append(char(minSize));
    CodeWriter w(out);
    std::unordered_map<quint32, int> table;
    int width = minSize + 1;
    int last = end; // the highest code in use
    w.write(clear, width);
    int prefix = pixels[0];
    for (int i = 1; i < count; ++i) {
        const quint32 key = (quint32(prefix) << 8) | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        w.write(prefix, width);
        table.emplace(key, ++last);
        if (last >= (1 << width) && width < 12)
            ++width;
        if (last == 4095) {
            w.write(clear, width);
            table.clear();
            width = minSize + 1;
            last = end;
        }
        prefix = pixels[i];
    }
    w.write(prefix, width);
    if (last + 1 >= (1 << width) && width < 12 && last != end)
        ++width;
    w.write(end, width);
    w.finish();
}

void word(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray animatedGif(const QList<QImage> &frames, int delayCs)
{
    if (frames.isEmpty())
        return {};
    const QList<QRgb> colours = palette();
    const QSize size = frames.first().size();
    QByteArray out("GIF89a");
    word(out, size.width());
    word(out, size.height());
    out.append(char(0xF7)); // global table of 256 colours
    out.append('\0');
    out.append('\0');
    for (QRgb c : colours) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const QImage &frame : frames) {
        const QImage indexed = frame.convertToFormat(QImage::Format_RGB32)
                                   .scaled(size)
                                   .convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
        out.append("\x21\xF9\x04\x04", 4); // graphic control: keep the frame
        word(out, delayCs);
        out.append('\0');
        out.append('\0');
        out.append(',');
        word(out, 0);
        word(out, 0);
        word(out, size.width());
        word(out, size.height());
        out.append('\0');
        QByteArray pixels;
        pixels.reserve(qsizetype(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), size.width());
        lzw(reinterpret_cast<const uchar *>(pixels.constData()), int(pixels.size()), out);
    }
    out.append(';');
    return out;
}

} // namespace DemoPictures

namespace demo {

namespace {

QColor hueColour(int hue, int saturation, int value)
{
    return QColor::fromHsv(((hue % 360) + 360) % 360, saturation, value);
}

// A blueprint of a round part with its measures, 200 × 150, as an 8-bit bitmap.
QByteArray technicalSheet(int hue)
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(18, 52, 110));
    QPainter p(&image);
    p.setPen(QColor(40, 80, 150));
    for (int x = 0; x < 200; x += 10)
        p.drawLine(x, 0, x, 150);
    for (int y = 0; y < 150; y += 10)
        p.drawLine(0, y, 200, y);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor line(235, 240, 250);
    p.setPen(QPen(line, 2));
    p.setBrush(Qt::NoBrush);
    const QPointF c(80, 72);
    p.drawEllipse(c, 48, 48);
    p.drawEllipse(c, 18 + hue % 12, 18 + hue % 12);
    p.setPen(QPen(line, 1, Qt::DashLine));
    p.drawLine(QPointF(20, c.y()), QPointF(140, c.y()));
    p.drawLine(QPointF(c.x(), 12), QPointF(c.x(), 132));
    p.setPen(QPen(hueColour(hue, 160, 255), 1));
    // The diameter with its arrows.
    p.drawLine(QPointF(32, 136), QPointF(128, 136));
    for (double x : {32.0, 128.0}) {
        const double d = x < 80 ? 5 : -5;
        p.drawLine(QPointF(x, 136), QPointF(x + d, 133));
        p.drawLine(QPointF(x, 136), QPointF(x + d, 139));
    }
    // The side view.
    p.setPen(QPen(line, 2));
    p.drawRect(QRectF(160, 24, 18 + hue % 8, 96));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(&buffer, "BMP");
    return bytes;
}

// A wheel turning once over eight frames in flat colours.
QByteArray turningView(int hue)
{
    QList<QImage> frames;
    const QColor back(245, 245, 240), body = hueColour(hue, 200, 200), dark(60, 60, 70);
    for (int f = 0; f < 8; ++f) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(back);
        QPainter p(&image);
        p.translate(80, 60);
        p.rotate(f * 45.0 / 8); // a spoke every 45°: eight frames turn it one spoke on
        p.setPen(QPen(dark, 2));
        p.setBrush(body);
        p.drawEllipse(QPointF(0, 0), 48, 48);
        p.setBrush(back);
        p.drawEllipse(QPointF(0, 0), 14, 14);
        p.setBrush(dark);
        for (int s = 0; s < 8; ++s) {
            const double a = qDegreesToRadians(s * 45.0);
            p.drawEllipse(QPointF(std::cos(a) * 32, std::sin(a) * 32), 5, 5);
        }
        p.resetTransform();
        // The arrow that says "it turns".
        p.setPen(QPen(hueColour(hue + 180, 220, 220), 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(116, 6, 36, 36), (90 - f * 45) * 16, 270 * 16);
        p.end();
        frames << image;
    }
    return DemoPictures::animatedGif(frames, 12);
}

// A small but well-formed PDF: one empty page.
QByteArray dataSheet(const QString &code)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>");
    object("<< /Title (" + code.toLatin1() + ") >>");
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (int o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

void Writer::writePictures()
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT KOD FROM TBLEVRAK WHERE SIRA = 1 ORDER BY KOD", -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    QList<QByteArray> codes;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        codes << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);

    BulkInsert &evrak = table("TBLEVRAK", {"KOD", "DOSYAADI", "BILGI", "SIRA"});
    QHash<int, QByteArray> sheets, views;
    // A few hundred of each is plenty, whatever the size of the catalogue.
    constexpr int most = 400;
    int bitmaps = 0, animations = 0, documents = 0;
    for (int i = 0; i < codes.size(); ++i) {
        const std::string code = codes[i].toStdString();
        const int hue = int(qHash(codes[i]) % 12) * 30;
        if (i % 3 == 1 && bitmaps < most) {
            auto s = sheets.find(hue);
            if (s == sheets.end())
                s = sheets.insert(hue, technicalSheet(hue));
            evrak << code << code + "_olcu.bmp" << *s << 3;
            evrak.row();
            ++bitmaps;
        }
        if (i % 4 == 2 && animations < most) {
            auto v = views.find(hue);
            if (v == views.end())
                v = views.insert(hue, turningView(hue));
            evrak << code << code + "_360.gif" << *v << 4;
            evrak.row();
            ++animations;
        }
        if (i % 10 == 6 && documents < most) {
            evrak << code << code + "_katalog.pdf" << dataSheet(QString::fromStdString(code)) << 5;
            evrak.row();
            ++documents;
        }
    }
}

} // namespace demo
