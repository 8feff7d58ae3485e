// Writes every picture the application loads into one folder:
//
//   zelvaro_picture_generator <folder of the SVG sources> <output folder>
//
// The pictures are those of the table (images/PictureTable.h). Drawn pictures
// come from the SVG files, some of them in several variants made by replacing
// colours (or a label) in the SVG text; the colour wheel, the spectrum
// backgrounds and the status band are computed (see computed.cpp). Most are
// stored at twice their display size, so that they stay sharp on high-density
// screens; the application scales them down.
//
// To change a picture, edit its SVG (or the table) and rebuild.

#include "computed.h"
#include "images/PictureTable.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <cstdio>

namespace {

using zelvaro::pictures::Entry;

QString text(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

std::atomic<int> problems{0};

// A warning of the SVG renderer (an element Qt cannot draw) fails the build
// rather than leaving a picture quietly wrong.
void reportMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromSvg = context.category && QByteArray(context.category).startsWith("qt.svg");
    if (fromSvg && type != QtDebugMsg && type != QtInfoMsg)
        ++problems;
    if (message.startsWith("QStandardPaths:")) // no runtime folder in a build: harmless
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

void fail(const QString &what)
{
    std::fprintf(stderr, "picture generator: %s\n", qPrintable(what));
    ++problems;
}

QImage renderSvg(const QByteArray &svg, QSize pixels, bool mirrored, const QString &name)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        fail(name + ": invalid SVG");
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mirrored) {
        painter.translate(pixels.width(), 0);
        painter.scale(-1, 1);
    }
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

void save(const QImage &image, const QDir &out, const QString &file)
{
    if (image.isNull() || !image.save(out.filePath(file)))
        fail("cannot write " + file);
}

// The pictures the table gives no drawing for.
QImage computed(const QString &file, QSize stored, int density)
{
    if (file == "cercle_chromatique")
        return pictures::colourWheel(density);
    // The two sensors' ranges, first to last channel.
    if (file == "spectre_fond")
        return pictures::spectrumBackground(415, 680, stored.width(), stored.height());
    if (file == "spectre_fond2")
        return pictures::spectrumBackground(450, 650, stored.width(), stored.height());
    if (file == "deco")
        return pictures::statusBand(stored.width(), stored.height());
    fail(file + ": neither drawn nor computed");
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(reportMessage);
    QGuiApplication app(argc, argv); // fonts for the labels
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <svg folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath("."))
        fail("cannot create " + out.path());

    QHash<QString, QByteArray> svgText;
    auto svgSource = [&](const QString &name) -> QByteArray {
        if (!svgText.contains(name)) {
            QFile file(sources.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                fail("cannot read " + file.fileName());
            svgText.insert(name, file.readAll());
        }
        return svgText.value(name);
    };

    for (const Entry &picture : zelvaro::pictures::kPictures) {
        const QString file = text(picture.file);
        const QSize stored(picture.storedWidth(), picture.storedHeight());
        QImage image;
        if (picture.svg.empty()) {
            image = computed(file, stored, picture.density);
        } else {
            QString svg = QString::fromUtf8(svgSource(text(picture.svg)));
            QList<QPair<QString, QString>> changes;
            for (const auto &change : picture.changes)
                if (!change.from.empty())
                    changes.append({text(change.from), text(change.to)});
            if (picture.beamNm)
                changes.append({{"#b3ff00", pictures::wavelengthColour(picture.beamNm).name()},
                                {">555 nm<", QStringLiteral(">%1 nm<").arg(picture.beamNm)}});
            for (const auto &[from, to] : changes) {
                if (!svg.contains(from, Qt::CaseInsensitive))
                    fail(file + ": " + text(picture.svg) + " has no " + from);
                svg.replace(from, to, Qt::CaseInsensitive);
            }
            image = renderSvg(svg.toUtf8(), stored, picture.mirrored, file);
        }
        save(image, out, file + ".png");
    }

    // The window icon, drawn afresh at each size so the small ones stay crisp.
    QList<QImage> iconSizes;
    const QByteArray logo = svgSource("logo.svg");
    for (int size : zelvaro::pictures::kIconSizes)
        iconSizes.append(renderSvg(logo, {size, size}, false, "logo.ico")
                             .convertToFormat(QImage::Format_ARGB32));
    const QByteArray ico = pictures::iconFile(iconSizes);
    QFile icoFile(out.filePath(text(zelvaro::pictures::kIconFile)));
    if (ico.isEmpty() || !icoFile.open(QIODevice::WriteOnly) || icoFile.write(ico) != ico.size())
        fail("cannot write logo.ico");

    return problems ? 1 : 0;
}
