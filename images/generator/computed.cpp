/*
 * Computes pictures by drawing them directly: a wavelength-to-colour mapping, a spectrum strip and
 * a status band that sample it column by column, a labelled colour wheel, and the packing of
 * several icon images into one ICO file. Raster images are RGB32 and filled row by row through
 * scanLine; colourWheel then paints arrows and labels over its ring with QPainter. iconFile
 * returns an empty array as soon as any image cannot be written or read back.
 */
#include "computed.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

QFont labelFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Carlito")); // Calibri's metric twin, the application's font
    // The size is rounded to whole pixels: 24 * 1.5 gives 36 px.
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}

} // namespace

// Piecewise-linear ramps across the visible range, then an intensity falloff and a 0.8 power.
// Example: 465 nm gives g = 0.5 and b = 1, intensity 1, so the colour is (0, 146, 255). Outside
// 380 to 780 nm every channel stays 0, giving black.
QColor wavelengthColour(double nm)
{
    double r = 0, g = 0, b = 0;
    if (nm >= 380 && nm < 440) { r = (440 - nm) / 60; b = 1; }
    else if (nm >= 440 && nm < 490) { g = (nm - 440) / 50; b = 1; }
    else if (nm >= 490 && nm < 510) { g = 1; b = (510 - nm) / 20; }
    else if (nm >= 510 && nm < 580) { r = (nm - 510) / 70; g = 1; }
    else if (nm >= 580 && nm < 645) { r = 1; g = (645 - nm) / 65; }
    else if (nm >= 645 && nm <= 780) { r = 1; }

    // The eye's sensitivity falls off at both ends of the visible range.
    double intensity = 0;
    // At 400 nm the intensity is 0.3 + 0.7 * 20 / 40 = 0.65.
    if (nm >= 380 && nm < 420) intensity = 0.3 + 0.7 * (nm - 380) / 40;
    else if (nm >= 420 && nm <= 700) intensity = 1;
    else if (nm > 700 && nm <= 780) intensity = 0.3 + 0.7 * (780 - nm) / 80;

    auto channel = [intensity](double c) {
        // A zero channel is returned directly; the 0.8 power raises mid values, so 0.5 becomes
        // about 0.574.
        return c <= 0 ? 0 : int(std::lround(255 * std::pow(c * intensity, 0.8)));
    };
    return QColor(channel(r), channel(g), channel(b));
}

QImage spectrumBackground(double fromNm, double toNm, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Only the first row is computed; every other row is a copy of it.
    auto *firstRow = reinterpret_cast<QRgb *>(image.scanLine(0));
    for (int x = 0; x < width; ++x) {
        // max(1, width - 1) avoids dividing by zero for a one-pixel image; column 0 gets fromNm
        // and the last column exactly toNm.
        const double nm = fromNm + (toNm - fromNm) * x / std::max(1, width - 1);
        firstRow[x] = wavelengthColour(nm).rgb();
    }
    for (int y = 1; y < height; ++y)
        std::memcpy(image.scanLine(y), firstRow, size_t(width) * sizeof(QRgb));
    return image;
}

QImage colourWheel(int scale)
{
    // Geometry in display pixels; everything is multiplied by `scale`.
    const double s = scale;
    // Centre and radii are in 650 x 630 canvas units, scaled by `scale` like the image.
    const QPointF centre(325 * s, 292 * s);
    const double outer = 192 * s, inner = 118 * s;

    QImage image(int(650 * s), int(630 * s), QImage::Format_RGB32);
    image.fill(Qt::white);

    // The ring: hue follows the angle, clockwise from red at the top, so every
    // colour faces its complement (hue + 180 degrees). Edges are anti-aliased
    // by the pixel's coverage of the ring.
    const int x0 = int(centre.x() - outer) - 1, x1 = int(centre.x() + outer) + 1;
    const int y0 = int(centre.y() - outer) - 1, y1 = int(centre.y() + outer) + 1;
    // The loop covers the ring's bounding square plus one pixel on each side, so the anti-aliased
    // edge pixels are included.
    for (int y = y0; y <= y1; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            // Distances are measured from the pixel's centre, hence the 0.5.
            const double dx = x + 0.5 - centre.x(), dy = y + 0.5 - centre.y();
            const double d = std::hypot(dx, dy);
            // Each factor is the fraction of the pixel inside one edge: d = 191.8 with outer 192
            // gives 0.7, and a pixel well inside the ring gives 1 * 1.
            const double coverage = clamp01(outer - d + 0.5) * clamp01(d - inner + 0.5);
            if (coverage <= 0)
                continue;
            // atan2(dx, -dy) is 0 straight up and 90 to the right, because y grows downwards; this
            // is what makes the hue run clockwise.
            double hue = std::atan2(dx, -dy) * 180 / kPi;
            if (hue < 0)
                hue += 360;
            const QColor c = QColor::fromHsvF(float(hue / 360.0), 1.0f, 1.0f);
            // Blends toward white by coverage: a channel of 0 at coverage 0.5 becomes 128.
            auto mix = [coverage](int v) { return int(std::lround(255 + (v - 255) * coverage)); };
            row[x] = qRgb(mix(c.red()), mix(c.green()), mix(c.blue()));
        }
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Uses the same convention as the ring's hue: 0 degrees up, 90 to the right.
    auto direction = [](double degrees) {
        const double a = degrees * kPi / 180;
        return QPointF(std::sin(a), -std::cos(a));
    };

    // Three dashed double arrows join the main complementary pairs across the centre.
    const QColor ink("#3a3a3a");
    QPen dashed(ink, 2.5 * s, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({4, 3});
    // Each line runs through the centre, so the three angles join 0/180, 60/240 and 120/300, which
    // are where the bold names stand.
    for (double degrees : {0.0, 60.0, 120.0}) {
        const QPointF u = direction(degrees);
        // The tips sit 14 units inside the ring and the dashes stop at 28, so each 15-unit head
        // overlaps the dash's end by one unit.
        const QPointF a = centre + u * (inner - 14 * s), b = centre - u * (inner - 14 * s);
        p.setPen(dashed);
        p.drawLine(centre + u * (inner - 28 * s), centre - u * (inner - 28 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (const auto &[tip, along] : {std::pair{a, u}, std::pair{b, -u}}) {
            const QPointF side(-along.y(), along.x());
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip - along * 15 * s + side * 7 * s);
            head.lineTo(tip - along * 15 * s - side * 7 * s);
            head.closeSubpath();
            p.drawPath(head);
        }
    }
    // The white disc covers the point where the three lines cross.
    p.setBrush(Qt::white);
    p.setPen(QPen(ink, 2 * s));
    p.drawEllipse(centre, 6 * s, 6 * s);

    // Names every 30 degrees; the additive primaries and their complements in bold.
    struct Name { const char *text; bool main; };
    static const Name names[12] = {
        {"rouge", true},  {"orange", false},     {"jaune", true},   {"jaune-vert", false},
        {"vert", true},   {"émeraude", false},   {"cyan", true},    {"azur", false},
        {"bleu", true},   {"violet", false},     {"magenta", true}, {"rose", false},
    };
    for (int k = 0; k < 12; ++k) {
        const QPointF u = direction(30.0 * k);
        // tick between the ring and its name
        p.setPen(QPen(QColor("#9a9a9a"), 2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + u * (outer + 4 * s), centre + u * (outer + 11 * s));

        const QString text = QString::fromUtf8(names[k].text);
        const QFont font = labelFont((names[k].main ? 24 : 20) * s, names[k].main);
        p.setFont(font);
        p.setPen(QColor("#333333"));
        const QFontMetricsF fm(font);
        const QSizeF box(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
        // Push the text box outwards until its nearest point clears the ring.
        const QPointF anchor = centre + u * (outer + 16 * s);
        // Shifting by half the box along u puts its nearest side on the anchor: at 90 degrees the
        // left edge touches it, at 0 degrees the bottom edge.
        const QPointF boxCentre = anchor + QPointF(u.x() * box.width() / 2, u.y() * box.height() / 2);
        p.drawText(QRectF(boxCentre - QPointF(box.width() / 2, box.height() / 2), box),
                   Qt::AlignCenter, text);
    }

    p.setFont(labelFont(20 * s, false));
    p.setPen(QColor("#333333"));
    // The caption band at 560 to 594 lies below the names of the lowest part of the ring.
    p.drawText(QRectF(0, 560 * s, 650 * s, 34 * s), Qt::AlignCenter,
               QString::fromUtf8("Deux couleurs diamétralement opposées sont complémentaires."));
    return image;
}

QImage statusBand(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QColor top("#fbfbfb"), bottom("#e9ebee");
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Rows 0 and 1 are orange and skip the gradient.
        if (y < 2) { // orange hairline against the dark window above
            std::fill(row, row + width, QColor("#ffae00").rgb());
            continue;
        }
        // The gradient spans rows 2 to 28: row 15 gives t = 0.5.
        const double t = clamp01((y - 2) / 26.0);
        const int r = int(std::lround(top.red() + (bottom.red() - top.red()) * t));
        const int g = int(std::lround(top.green() + (bottom.green() - top.green()) * t));
        const int b = int(std::lround(top.blue() + (bottom.blue() - top.blue()) * t));
        for (int x = 0; x < width; ++x) {
            // From row 28 the gradient is at its bottom colour, and 400 to 700 nm is mixed over it
            // at 45 %, truncated rather than rounded.
            if (y < 28) {
                row[x] = qRgb(r, g, b);
                continue;
            }
            // a faint band of the visible spectrum along the bottom of the shown part
            const QColor c = wavelengthColour(400 + 300.0 * x / std::max(1, width - 1));
            const double a = 0.45;
            row[x] = qRgb(int(r + (c.red() - r) * a), int(g + (c.green() - g) * a),
                          int(b + (c.blue() - b) * a));
        }
    }
    return image;
}

QByteArray iconFile(const QList<QImage> &sizes)
{
    // ICO layout: a 6-byte header, one 16-byte directory entry per image, then
    // the images' data. Qt's writer stores one image per file, so each size is
    // written alone and its entry and data are moved into the common file.
    QList<QByteArray> entries, data;
    for (const QImage &image : sizes) {
        QByteArray single;
        QBuffer buffer(&single);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        // 22 bytes is the smallest file that holds a 6-byte header and one 16-byte entry.
        if (!writer.write(image) || single.size() < 22)
            return {};
        const auto *bytes = reinterpret_cast<const uchar *>(single.constData());
        // Bytes 4 and 5 hold the image count, which must be 1 for the single entry to be read
        // below.
        if (qFromLittleEndian<quint16>(bytes + 4) != 1)
            return {};
        // Within the entry that follows the header, byte 8 holds the data length and byte 12 its
        // offset.
        const quint32 length = qFromLittleEndian<quint32>(bytes + 6 + 8);
        const quint32 offset = qFromLittleEndian<quint32>(bytes + 6 + 12);
        // Summed in 64 bits so a large offset cannot wrap past the check.
        if (qint64(offset) + length > single.size())
            return {};
        entries.append(single.mid(6, 16));
        data.append(single.mid(offset, length));
    }

    QByteArray file(6, '\0');
    // Bytes 2 and 3 hold the type (1 for an icon), bytes 4 and 5 the count.
    qToLittleEndian<quint16>(1, file.data() + 2);
    qToLittleEndian<quint16>(quint16(sizes.size()), file.data() + 4);
    // Data begins after the header and every entry: 7 sizes give 6 + 112 = 118.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (int i = 0; i < entries.size(); ++i) {
        QByteArray entry = entries[i];
        // The data is moved, so each copied entry gets its new offset; the data is then appended
        // in the same order.
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        file.append(entry);
        offset += quint32(data[i].size());
    }
    for (const QByteArray &d : data)
        file.append(d);
    return file;
}

} // namespace pictures
