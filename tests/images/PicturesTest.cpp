// The pictures produced at build time: every file the application loads is
// there with the size chosen for it, and the computed ones say what they should.
#include "base/Platform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMap>

#include <cmath>

using namespace zelvaro;

namespace {

// Stored sizes: twice the display size for the themed pictures and for the
// 435 x 324 step pictures.
QMap<QString, QSize> expectedPictures()
{
    QMap<QString, QSize> m;
    for (const char *menu : {"icone_zero", "icone_violet", "icone_longueur_onde", "icone_spectre",
                             "icone_beer_lambert", "icone_cinetique"}) {
        m[QString(menu)] = {160, 160};
        m[QString(menu) + "_select"] = {160, 160};
    }
    const QList<QPair<QString, QSize>> hovered{{"icone_cercle_chromatique", {120, 120}},
                                               {"icone_exporter", {100, 100}},
                                               {"icone_options", {100, 100}},
                                               {"icone_effacer", {84, 112}},
                                               {"icone_modelisation_loi", {140, 140}},
                                               {"icone_stop", {100, 100}},
                                               {"logo_info", {104, 104}}};
    for (const auto &[name, size] : hovered) {
        m[name] = size;
        m[name + "_hover"] = size;
    }
    for (const char *arrow : {"fleche_droite_foncee", "fleche_droite_claire", "fleche_gauche_foncee",
                              "fleche_gauche_claire"})
        m[arrow] = {80, 80};
    for (int k = 1; k <= 7; ++k) {
        m[QStringLiteral("cuve%1").arg(k)] = {60, 60};
        m[QStringLiteral("cuve_hover%1").arg(k)] = {60, 60};
    }
    const QSize step(870, 648);
    for (const char *name : {"intro", "mesure_blanc", "blanc", "cuve", "cuves_etalons"})
        m[name] = step;
    for (int k = 1; k <= 8; ++k)
        m[QStringLiteral("abs_cuve%1").arg(k)] = step;
    for (int k = 1; k <= 6; ++k)
        m[QStringLiteral("abs_cuveb%1").arg(k)] = step;
    m["icone_fermer"] = {40, 40};
    m["logo_info_lo"] = {48, 48};
    m["cercle_chromatique"] = {1300, 1260};
    m["question"] = {120, 120};
    m["warning"] = {120, 120};
    m["spectre_fond"] = {1060, 400};
    m["spectre_fond2"] = {1060, 400};
    m["deco"] = {1920, 40};
    m["logo"] = {160, 160};
    m["logo_usb"] = {260, 260};
    m["logo_init"] = {124, 200};
    return m;
}

QImage picture(const QString &name)
{
    return QImage(picturePath("images/" + name + ".png"));
}

bool near(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

TEST(Pictures, EveryPictureIsThereWithItsSizeAndNoOther)
{
    const QMap<QString, QSize> expected = expectedPictures();
    ASSERT_EQ(expected.size(), 74);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QImage image = picture(it.key());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), it.value());
    }

    const QStringList present =
        QDir(picturePath("images")).entryList({"*.png"}, QDir::Files, QDir::Name);
    QStringList wanted;
    for (const QString &name : expected.keys())
        wanted << name + ".png";
    wanted.sort();
    EXPECT_EQ(present, wanted);
}

TEST(Pictures, WindowIconHoldsEverySizeFromSixteenToTwoHundredFiftySix)
{
    QImageReader reader(picturePath("images/logo.ico"), "ico");
    ASSERT_TRUE(reader.canRead());
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        sizes << image.width();
    } while (reader.jumpToNextImage());
    EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
}

// Reference colours of the usual wavelength-to-RGB approximation (0.8 gamma),
// worked out by hand: 415 nm (118, 0, 237), 450 nm (0, 70, 255), 650 and 680 nm
// pure red.
TEST(Pictures, SpectrumBackgroundsSpanExactlyTheSensorRange)
{
    struct Case { const char *file; QColor left, right; };
    const Case cases[] = {
        {"spectre_fond", QColor(118, 0, 237), QColor(255, 0, 0)},  // 415 to 680 nm
        {"spectre_fond2", QColor(0, 70, 255), QColor(255, 0, 0)},  // 450 to 650 nm
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = picture(c.file);
        ASSERT_FALSE(image.isNull());
        for (int y : {0, image.height() / 2, image.height() - 1}) {
            EXPECT_TRUE(near(image.pixelColor(0, y), c.left, 4)) << image.pixelColor(0, y).name().toStdString();
            EXPECT_TRUE(near(image.pixelColor(image.width() - 1, y), c.right, 4))
                << image.pixelColor(image.width() - 1, y).name().toStdString();
        }
    }
    // The eight-channel range runs through green near its middle (about 548 nm).
    const QImage wide = picture("spectre_fond");
    const QColor middle = wide.pixelColor(wide.width() / 2, 0);
    EXPECT_GT(middle.green(), 240);
    EXPECT_LT(middle.blue(), 20);
}

// The ring is found by its saturated pixels; colours facing each other across
// its centre must add up to white.
TEST(Pictures, ColourWheelHasComplementaryColoursFacingEachOther)
{
    const QImage wheel = picture("cercle_chromatique").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(wheel.isNull());
    QRect ring;
    int saturated = 0;
    for (int y = 0; y < wheel.height(); ++y)
        for (int x = 0; x < wheel.width(); ++x)
            if (wheel.pixelColor(x, y).hsvSaturation() > 230 && wheel.pixelColor(x, y).value() > 230) {
                ring |= QRect(x, y, 1, 1);
                ++saturated;
            }
    ASSERT_GT(saturated, wheel.width() * wheel.height() / 10);

    const QPointF centre = QRectF(ring).center();
    const double radius = ring.width() / 2.0 * 0.85; // inside the coloured band
    QList<int> hues;
    for (int step = 0; step < 12; ++step) {
        const double a = step * M_PI / 6;
        const QPointF offset(radius * std::sin(a), -radius * std::cos(a));
        const QColor one = wheel.pixelColor((centre + offset).toPoint());
        const QColor other = wheel.pixelColor((centre - offset).toPoint());
        SCOPED_TRACE(step);
        for (int sum : {one.red() + other.red(), one.green() + other.green(), one.blue() + other.blue()})
            EXPECT_NEAR(sum, 255, 12) << one.name().toStdString() << " + " << other.name().toStdString();
        hues << one.hsvHue();
    }
    // Twelve different hues round the ring.
    std::sort(hues.begin(), hues.end());
    EXPECT_EQ(std::unique(hues.begin(), hues.end()) - hues.begin(), 12);
}
