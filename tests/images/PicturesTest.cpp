// The pictures produced at build time: every file the application loads is
// there with the size chosen for it, and the computed ones say what they should.
#include "base/Platform.h"
#include "images/PictureTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cmath>

using namespace zelvaro;

namespace {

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

TEST(Pictures, EveryPictureOfTheTableIsThereWithItsSizeAndNoOther)
{
    QStringList wanted;
    for (const pictures::Entry &entry : pictures::kPictures) {
        const QString name = QString::fromUtf8(entry.file.data(), qsizetype(entry.file.size()));
        SCOPED_TRACE(name.toStdString());
        const QImage image = picture(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(entry.storedWidth(), entry.storedHeight()));
        wanted << name + ".png";
    }
    wanted.sort();
    EXPECT_EQ(wanted.removeDuplicates(), 0);

    const QStringList present =
        QDir(picturePath("images")).entryList({"*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(present, wanted);
}

TEST(Pictures, WindowIconHoldsEverySizeFromSixteenToTwoHundredFiftySix)
{
    QImageReader reader(picturePath("images/" + QString::fromUtf8(pictures::kIconFile.data())), "ico");
    ASSERT_TRUE(reader.canRead());
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        sizes << image.width();
    } while (reader.jumpToNextImage());
    EXPECT_EQ(sizes, QList<int>(pictures::kIconSizes.begin(), pictures::kIconSizes.end()));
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
