// Graph pictures: size, resolution, the margin around what is drawn, the vector
// pages, and the graph on screen left as it was.
#include "export/ImageGraphique.h"

#include "base/Platform.h"
#include "graphs/Figures.h"
#include "support/QtPrint.h"
#include "graphs/SpectrumPlot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>

namespace zelvaro {
namespace {

// Millimetres per inch, to turn the PNG's size in inches at 300 dpi into the SVG page's
// millimetres.
constexpr double kPouce = 25.4; // mm

// Each test gets its own spectrum figure at 1000 x 600 and its own temporary folder, and all files
// are written into that folder through enregistrer.
class ImagesGraphique : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The figure is made with no parent, so proprietaire takes the plot and deletes it when
        // the fixture is destroyed.
        figure = createSpectrumFigure(nullptr, spectrumTitle());
        proprietaire.reset(figure.plot);
        // The on-screen size that TheGraphOnScreenIsLeftAsItWas expects to find unchanged after
        // every export.
        figure.plot->resize(1000, 600);
        // Zeros beside peaks: the curve dips below the axis, where only the clip
        // keeps it off the labels; the background under it is a texture.
        redessinerSpectre(figure, {415, 445, 480, 515, 555, 590, 630, 680},
                          {0.0, 0.0, 0.15, 0.42, 0.95, 0.0, 0.18, 0.07}, StyleSpectre{}, true,
                          QImage(picturePath(QStringLiteral("images/spectre_fond.png"))), dessin);
        // Replotted once here so the axes rectangle and ranges are laid out before any test reads
        // or grabs them.
        figure.plot->replot();
    }

    // The QTemporaryDir removes the folder and everything in it when the fixture ends.
    QString fichier(const QString &nom) const { return dossier.filePath(nom); }

    // Tests change only the file name, so each outcome below comes from the suffix or the folder
    // of that name.
    ResultatEcriture enregistrer(const QString &nom) { return enregistrerGraphique(figure.plot, fichier(nom)); }

    Figure figure;
    std::unique_ptr<QCustomPlot> proprietaire;
    SpectreDessin dessin;
    QTemporaryDir dossier;
};

int dpi(const QImage &image)
{
    // Dots per metre times 0.0254 metres per inch gives dots per inch: 11811 dots/m gives
    // 299.9994, which rounds to 300.
    return qRound(image.dotsPerMeterX() * 0.0254);
}

// Whether every pixel of the row (or column) strip equals `couleur`.
bool uni(const QImage &image, const QRect &bande, QRgb couleur)
{
    // Both ends are inclusive because QRect::bottom() and right() are the last row and column, so
    // QRect(0, 0, w, 60) covers rows 0 to 59.
    for (int y = bande.top(); y <= bande.bottom(); ++y)
        for (int x = bande.left(); x <= bande.right(); ++x)
            if (image.pixel(x, y) != couleur)
                return false;
    return true;
}

QImage dessinerSvg(const QString &fichier, QSize taille)
{
    // The SVG is scaled to fill the whole image, on white, so areas the SVG leaves empty compare
    // as white, as in the PNG.
    QSvgRenderer rendu(fichier);
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    rendu.render(&peintre);
    return image;
}

QColor moyenne(const QImage &image)
{
    // Sums each channel over every pixel and then truncates the mean to an int.
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    const double n = double(image.width()) * image.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Pixels of a clear magenta.
QRect boiteMagenta(const QImage &image)
{
    // A null QRect joined with a pixel gives that pixel, so the box grows from the first hit. An
    // image with no magenta gives an invalid rectangle.
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.blue() > 200 && c.green() < 60)
                boite |= QRect(x, y, 1, 1);
        }
    return boite;
}

TEST_F(ImagesGraphique, PngAndJpgAt300DpiWithTheMarginAroundTheDrawing)
{
    ASSERT_TRUE(enregistrer(QStringLiteral("graphique.png")));
    ASSERT_TRUE(enregistrer(QStringLiteral("graphique.jpg")));
    const QImage png(fichier(QStringLiteral("graphique.png")));
    const QImage jpg(fichier(QStringLiteral("graphique.jpg")));
    // Checks that the .jpg file is read back as JPEG.
    EXPECT_EQ(QImageReader(fichier(QStringLiteral("graphique.jpg"))).format(), "jpeg");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(jpg.size(), png.size());
    // The 300 dpi must be stored in each file.
    EXPECT_EQ(dpi(png), 300);
    EXPECT_EQ(dpi(jpg), 300);

    // Drawn on 3390 x 2100 pixels (11.3 x 7 inches), the white border of the figure
    // cut away: what is drawn plus 60 pixels on each side.
    EXPECT_LE(png.width(), 3390 + 120);
    // The lower bounds allow a tenth less than the full drawing: 3390 * 9 / 10 = 3051 wide and
    // 2100 * 9 / 10 = 1890 high.
    EXPECT_GE(png.width(), 3390 * 9 / 10);
    EXPECT_LE(png.height(), 2100 + 120);
    EXPECT_GE(png.height(), 2100 * 9 / 10);
    const QRgb blanc = qRgb(255, 255, 255);
    const int w = png.width(), h = png.height();
    // The four outer strips, each 60 pixels deep, are pure white.
    EXPECT_TRUE(uni(png, QRect(0, 0, w, 60), blanc));
    EXPECT_TRUE(uni(png, QRect(0, h - 60, w, 60), blanc));
    EXPECT_TRUE(uni(png, QRect(0, 0, 60, h), blanc));
    EXPECT_TRUE(uni(png, QRect(w - 60, 0, 60, h), blanc));
    // The row or column just inside each strip holds something drawn, so the margin is exactly 60
    // pixels and not wider.
    EXPECT_FALSE(uni(png, QRect(0, 60, w, 1), blanc));
    EXPECT_FALSE(uni(png, QRect(0, h - 61, w, 1), blanc));
    EXPECT_FALSE(uni(png, QRect(60, 0, 1, h), blanc));
    EXPECT_FALSE(uni(png, QRect(w - 61, 0, 1, h), blanc));
}

TEST_F(ImagesGraphique, SvgAndPdfPagesShowTheSameFigure)
{
    ASSERT_TRUE(enregistrer(QStringLiteral("graphique.png")));
    ASSERT_TRUE(enregistrer(QStringLiteral("graphique.svg")));
    ASSERT_TRUE(enregistrer(QStringLiteral("graphique.pdf")));
    const QImage png = QImage(fichier(QStringLiteral("graphique.png"))).convertToFormat(QImage::Format_RGB32);
    // A 3450-pixel-wide PNG is 11.5 inches, which the SVG must show as 292.1 mm and the PDF as 828
    // points.
    const double largeurPouces = png.width() / 300.0, hauteurPouces = png.height() / 300.0;

    // The SVG page in millimetres.
    QFile svg(fichier(QStringLiteral("graphique.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(svg.readAll());
    // The width and height in mm must come straight after "<svg ". Each is allowed 0.3 mm of
    // slack.
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(texte);
    ASSERT_TRUE(page.hasMatch());
    EXPECT_NEAR(page.captured(1).toDouble(), largeurPouces * kPouce, 0.3);
    EXPECT_NEAR(page.captured(2).toDouble(), hauteurPouces * kPouce, 0.3);

    // The PDF page in points.
    QFile pdf(fichier(QStringLiteral("graphique.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The PDF is scanned as raw Latin-1 text for its MediaBox. Each side is allowed one point of
    // slack.
    const QRegularExpressionMatch boite =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf.readAll()));
    ASSERT_TRUE(boite.hasMatch());
    EXPECT_NEAR(boite.captured(1).toDouble(), largeurPouces * 72, 1);
    EXPECT_NEAR(boite.captured(2).toDouble(), hauteurPouces * 72, 1);

    // Drawn, the SVG has the PNG's colours: the background under the curve is there
    // (the SVG generator alone fills a texture in black).
    const QImage dessinSvg = dessinerSvg(fichier(QStringLiteral("graphique.svg")), png.size() / 4);
    // Both images are compared at a quarter of the PNG's size. The SVG is drawn at that size and
    // the PNG is smoothly scaled down, then the average colours must agree within 3 per channel.
    const QImage reference = png.scaled(png.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor a = moyenne(reference), b = moyenne(dessinSvg);
    EXPECT_NEAR(a.red(), b.red(), 3);
    EXPECT_NEAR(a.green(), b.green(), 3);
    EXPECT_NEAR(a.blue(), b.blue(), 3);
}

// A line far beyond the axes is cut at their edges in the SVG as in the PNG (the SVG
// generator alone ignores the clip).
TEST_F(ImagesGraphique, SvgCurvesStayInsideTheirAxes)
{
    QCPGraph *croix = figure.plot->addGraph();
    // The cross reaches from 300 to 900 along x and from -5 to 5 along y, so only clipping keeps
    // it inside the axes.
    croix->setData({300, 900, 900, 555, 555}, {0.5, 0.5, -5, -5, 5}, true);
    croix->setPen(QPen(QColor(255, 0, 255), 6));
    figure.plot->replot();
    ASSERT_TRUE(enregistrer(QStringLiteral("croix.png")));
    ASSERT_TRUE(enregistrer(QStringLiteral("croix.svg")));
    const QImage png = QImage(fichier(QStringLiteral("croix.png"))).convertToFormat(QImage::Format_RGB32);
    // The magenta box in the PNG is the reference.
    const QRect attendu = boiteMagenta(png);
    ASSERT_TRUE(attendu.isValid());
    // The SVG is drawn at the PNG's size so the pixel edges can be compared directly, each within
    // 4 pixels.
    const QRect obtenu = boiteMagenta(dessinerSvg(fichier(QStringLiteral("croix.svg")), png.size()));
    for (const auto &[o, a] : {std::pair(obtenu.left(), attendu.left()), std::pair(obtenu.right(), attendu.right()),
                               std::pair(obtenu.top(), attendu.top()), std::pair(obtenu.bottom(), attendu.bottom())})
        EXPECT_NEAR(o, a, 4);
}

TEST_F(ImagesGraphique, TheGraphOnScreenIsLeftAsItWas)
{
    // A picture of the screen, the axes rectangle and both ranges are taken before any export, to
    // compare with after each one.
    const QImage avant = figure.plot->grab().toImage();
    const QRect axes = figure.axes->rect();
    const QCPRange x = figure.x()->range(), y = figure.y()->range();
    // The .bmp name and the name in a missing folder both fail to save, so the graph must also be
    // restored when an export fails.
    for (const QString &nom : {QStringLiteral("a.png"), QStringLiteral("a.svg"), QStringLiteral("a.pdf"),
                               QStringLiteral("a.bmp"), QStringLiteral("absent/a.png")}) {
        SCOPED_TRACE(nom.toStdString());
        enregistrer(nom);
        EXPECT_EQ(figure.plot->size(), QSize(1000, 600));
        EXPECT_EQ(figure.axes->rect(), axes);
        EXPECT_EQ(figure.x()->range(), x);
        EXPECT_EQ(figure.y()->range(), y);
        // The graph on screen must be identical pixel for pixel.
        EXPECT_EQ(figure.plot->grab().toImage(), avant);
    }
}

TEST_F(ImagesGraphique, UnsupportedOrUnwritableFilesAreFailures)
{
    // A folder named like a PNG, so a file cannot be written under that path.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier.png")));
    // An existing file holding "avant", to show that a failed save leaves it untouched.
    QFile existant(fichier(QStringLiteral("existant.bmp")));
    ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    existant.write("avant");
    existant.close();
    for (const QString &nom : {QStringLiteral("graphique.bmp"), QStringLiteral("graphique"),
                               QStringLiteral("graphique.gif"), QStringLiteral("existant.bmp"),
                               QStringLiteral("absent/graphique.png"), QStringLiteral("absent/graphique.svg"),
                               QStringLiteral("dossier.png")}) {
        SCOPED_TRACE(nom.toStdString());
        const ResultatEcriture r = enregistrer(nom);
        EXPECT_FALSE(r.reussi);
        // Each failure must also carry a reason.
        EXPECT_FALSE(r.raison.isEmpty());
    }
    // Nothing written under an unsupported name, an existing file left whole.
    EXPECT_FALSE(QFile::exists(fichier(QStringLiteral("graphique.bmp"))));
    ASSERT_TRUE(existant.open(QIODevice::ReadOnly));
    EXPECT_EQ(existant.readAll(), QByteArray("avant"));
}

} // namespace
} // namespace zelvaro
