// Writes every picture the application loads into one folder:
//
//   zelvaro_picture_generator <folder of the SVG sources> <output folder>
//
// Drawn pictures come from the SVG files beside this program, some of them in
// several variants made by replacing colours (or a label) in the SVG text; the
// colour wheel, the spectrum backgrounds and the status band are computed (see
// computed.cpp). Every picture is stored at twice its display size, so that it
// stays sharp on high-density screens; the application scales it down.
//
// To change a picture, edit its SVG (or the table below) and rebuild.

#include "computed.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kDensity = 2; // stored pixels per display pixel

using Changes = QList<QPair<QString, QString>>; // literal replacements in the SVG text

struct Drawn {
    QString file;        // output name, without ".png"
    QString source;      // SVG file
    QSize display;       // display size in the application
    Changes changes = {};
    bool mirrored = false; // flipped left to right
};

// The seven cuvette columns of the standards table, left to right.
const char *const kTableColours[7] = {"#970ff2", "#0070c0", "#0597f2", "#49d907",
                                      "#ffff00", "#ffae00", "#ff0000"};
// The sensors' channels, in channel order.
const int kEightChannels[8] = {415, 445, 480, 515, 555, 590, 630, 680};
const int kSixChannels[6] = {450, 500, 550, 570, 600, 650};

QList<Drawn> drawnPictures()
{
    // Left menu on the dark "#353535" background: light ink, orange when selected.
    const Changes selected{{"#e6e6e6", "#ffae00"}, {"#9a9a9a", "#ffd27f"}};
    // Buttons on white: dark ink, orange under the pointer.
    const Changes hovered{{"#404040", "#ffae00"}};
    const QSize step(435, 324); // step-window pictures

    QList<Drawn> list{
        {"icone_zero", "menu_zero.svg", {80, 80}},
        {"icone_zero_select", "menu_zero.svg", {80, 80}, selected},
        {"icone_violet", "menu_violet.svg", {80, 80}},
        {"icone_violet_select", "menu_violet.svg", {80, 80}, selected},
        {"icone_longueur_onde", "menu_longueur_onde.svg", {80, 80}},
        {"icone_longueur_onde_select", "menu_longueur_onde.svg", {80, 80}, selected},
        {"icone_spectre", "menu_spectre.svg", {80, 80}},
        {"icone_spectre_select", "menu_spectre.svg", {80, 80}, selected},
        {"icone_beer_lambert", "menu_beer_lambert.svg", {80, 80}},
        {"icone_beer_lambert_select", "menu_beer_lambert.svg", {80, 80}, selected},
        {"icone_cinetique", "menu_cinetique.svg", {80, 80}},
        {"icone_cinetique_select", "menu_cinetique.svg", {80, 80}, selected},

        {"icone_fermer", "fermer.svg", {20, 20}},
        {"logo_info", "info.svg", {52, 52}},
        {"logo_info_hover", "info.svg", {52, 52}, {{"#0066ff", "#ffae00"}}},
        {"logo_info_lo", "info.svg", {24, 24}},

        {"icone_cercle_chromatique", "button_cercle_chromatique.svg", {60, 60}},
        {"icone_cercle_chromatique_hover", "button_cercle_chromatique.svg", {60, 60}, hovered},
        {"icone_exporter", "button_exporter.svg", {50, 50}},
        {"icone_exporter_hover", "button_exporter.svg", {50, 50}, hovered},
        {"icone_options", "button_options.svg", {50, 50}},
        {"icone_options_hover", "button_options.svg", {50, 50}, hovered},
        {"icone_effacer", "button_effacer.svg", {42, 56}},
        {"icone_effacer_hover", "button_effacer.svg", {42, 56}, hovered},
        {"icone_modelisation_loi", "button_modelisation_loi.svg", {70, 70}},
        {"icone_modelisation_loi_hover", "button_modelisation_loi.svg", {70, 70}, hovered},
        {"icone_stop", "button_stop.svg", {50, 50}},
        {"icone_stop_hover", "button_stop.svg", {50, 50}, hovered},

        {"fleche_droite_foncee", "arrow.svg", {40, 40}},
        {"fleche_droite_claire", "arrow.svg", {40, 40}, {{"#353535", "#c4c4c4"}}},
        {"fleche_gauche_foncee", "arrow.svg", {40, 40}, {}, true},
        {"fleche_gauche_claire", "arrow.svg", {40, 40}, {{"#353535", "#c4c4c4"}}, true},

        {"question", "question.svg", {60, 60}},
        {"warning", "warning.svg", {60, 60}},
        {"logo", "logo.svg", {80, 80}},
        {"logo_usb", "logo_usb.svg", {130, 130}},
        {"logo_init", "logo_init.svg", {62, 100}},

        {"intro", "intro.svg", step},
        {"mesure_blanc", "mesure_blanc.svg", step},
        {"blanc", "blanc.svg", step},
        {"cuve", "cuve.svg", step},
        {"cuves_etalons", "cuves_etalons.svg", step},
    };

    // Table cuvettes: the liquid takes the colour of its column.
    for (int k = 1; k <= 7; ++k) {
        const Changes liquid{{"#0597f2", kTableColours[k - 1]}};
        list.append({QStringLiteral("cuve%1").arg(k), "cuve_table.svg", {30, 30}, liquid});
        list.append({QStringLiteral("cuve_hover%1").arg(k), "cuve_table_hover.svg", {30, 30}, liquid});
    }

    // Single-reading pictures: the beam has the colour of the channel's wavelength.
    auto channelPicture = [&](const QString &file, int nm) {
        const Changes beam{{"#b3ff00", pictures::wavelengthColour(nm).name()},
                           {">555 nm<", QStringLiteral(">%1 nm<").arg(nm)}};
        list.append({file, "abs_cuve.svg", step, beam});
    };
    for (int k = 0; k < 8; ++k)
        channelPicture(QStringLiteral("abs_cuve%1").arg(k + 1), kEightChannels[k]);
    for (int k = 0; k < 6; ++k)
        channelPicture(QStringLiteral("abs_cuveb%1").arg(k + 1), kSixChannels[k]);
    return list;
}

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

    for (const Drawn &picture : drawnPictures()) {
        QString text = QString::fromUtf8(svgSource(picture.source));
        for (const auto &[from, to] : picture.changes) {
            if (!text.contains(from, Qt::CaseInsensitive))
                fail(picture.file + ": " + picture.source + " has no " + from);
            text.replace(from, to, Qt::CaseInsensitive);
        }
        save(renderSvg(text.toUtf8(), picture.display * kDensity, picture.mirrored, picture.file), out,
             picture.file + ".png");
    }

    save(pictures::colourWheel(kDensity), out, "cercle_chromatique.png");
    // The two sensors' ranges, first to last channel.
    save(pictures::spectrumBackground(415, 680, 1060, 400), out, "spectre_fond.png");
    save(pictures::spectrumBackground(450, 650, 1060, 400), out, "spectre_fond2.png");
    save(pictures::statusBand(1920, 40), out, "deco.png");

    // The window icon, drawn afresh at each size so the small ones stay crisp.
    QList<QImage> iconSizes;
    const QByteArray logo = svgSource("logo.svg");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        iconSizes.append(renderSvg(logo, {size, size}, false, "logo.ico")
                             .convertToFormat(QImage::Format_ARGB32));
    const QByteArray ico = pictures::iconFile(iconSizes);
    QFile icoFile(out.filePath("logo.ico"));
    if (ico.isEmpty() || !icoFile.open(QIODevice::WriteOnly) || icoFile.write(ico) != ico.size())
        fail("cannot write logo.ico");

    return problems ? 1 : 0;
}
