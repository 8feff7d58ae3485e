/*
 * Sets up the application's display: the scale factor (set once), the Fusion style, the themed
 * font, the French toolkit texts, and pictures loaded or decoded from files. A picture that fails
 * to load comes back as a magenta square crossed in black, at the asked size or 32 x 32, so a
 * missing file still shows on screen.
 */
#include "widgets/Display.h"

#include "base/Platform.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <cmath>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellscalingapi.h>
#endif

namespace zelvaro {

void initScaleFactor()
{
    // Once a factor is set, later calls keep it.
    if (scaleFactorSet())
        return;
    double s = 1.0;
#ifdef Q_OS_WIN
    // The shell's own figure (125 at 125 %), as the display settings show it.
    if (const DEVICE_SCALE_FACTOR f = GetScaleFactorForDevice(DEVICE_PRIMARY); f != DEVICE_SCALE_FACTOR_INVALID)
        s = int(f) / 100.0;
#else
    if (auto *screen = QGuiApplication::primaryScreen())
        s = screen->devicePixelRatio();
#endif
    // A zero, negative, NaN or infinite figure falls back to 1.0; the negated comparison also
    // catches NaN.
    if (!(s > 0.0) || !std::isfinite(s))
        s = 1.0;
    setScaleFactor(s);
}

static QPixmap placeholder(QSize size)
{
    // QSize() is (-1, -1), which is invalid, so a call without a size gets 32 x 32.
    if (!size.isValid() || size.isEmpty())
        size = QSize(32, 32);
    QPixmap pm(size);
    pm.fill(QColor("#ff00ff"));
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, 0, size.width(), size.height());
    p.drawLine(size.width(), 0, 0, size.height());
    return pm;
}

QImage decodePicture(const QString &path, QSize size)
{
    QImage image = QImageReader(path).read();
    if (image.isNull())
        return image;
    // The format the pixmap converts it to, so that nothing is left to do there.
    if (image.format() == QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // The aspect ratio is ignored: a 64 x 32 picture asked at 32 x 32 is squashed, not cropped.
    if (size.isValid() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap pixmapFromDecoded(QImage image, QSize size)
{
    if (image.isNull())
        return placeholder(size);
    return QPixmap::fromImage(std::move(image));
}

QPixmap loadPicture(const QString &name, QSize size)
{
    QPixmap pm(picturePath(name));
    if (pm.isNull())
        return placeholder(size);
    return pm;
}

QPixmap loadPictureScaled(const QString &name, QSize size)
{
    QPixmap pm(picturePath(name));
    if (pm.isNull())
        return placeholder(size);
    return pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool darkLook()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255; a #555555 window gives 85, so the look is dark.
    return window.lightness() < 128;
}

QFont policeTheme(int pixels, bool gras)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

void applyLook()
{
    // Fusion draws the same on every platform and takes the system palette,
    // so a dark system setting gives the dark look.
    if (auto *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
}

bool installFrenchToolkitTexts()
{
    // Remembers the translator that was installed; a call that fails leaves it null, so the next
    // call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_fr");
    // A Windows installation carries them in "translations" beside the executable.
    if (translator->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))
        || translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
        return true;
    }
    // A translator that loaded nothing is never installed, so it is deleted here.
    delete translator;
    return false;
}

} // namespace zelvaro
