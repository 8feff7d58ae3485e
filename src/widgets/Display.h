// What the interface takes from the display: the scale factor read at start-up,
// the look, and the pictures of the images folder.
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace zelvaro {

// Reads the primary display's scale factor once (see scaleFactor, base/Platform.h),
// unless a test has set one.
void initScaleFactor();

// Reads the picture file at `path` (a full path) as a pixmap would hold it,
// resized to `size` (smooth filter) when one is given; null when missing or
// unreadable. Safe on any thread.
QImage decodePicture(const QString &path, QSize size = {});
// The pixmap of a decoded picture, on the interface thread; the placeholder of
// `size` when it is null.
QPixmap pixmapFromDecoded(QImage image, QSize size);

// Loads a picture (see picturePath); a missing or unreadable file gives a visible
// placeholder of the requested size (or 32 x 32) instead of failing.
QPixmap loadPicture(const QString &name, QSize size = {});
// Loads and resizes to exactly `size` (smooth filter); placeholder when missing.
QPixmap loadPictureScaled(const QString &name, QSize size);

// Calibri of `pixels` in the toolkit's units: the font of the themed widgets' texts.
QFont policeTheme(int pixels, bool gras);
// The caption colour of the themed buttons, whatever their fill.
inline constexpr char kCouleurLegendeBouton[] = "#DCE4EE";

// Light or dark look following the system where the toolkit can read it.
void applyLook();
bool darkLook();

// The toolkit's own texts (the colour picker's and file dialog's captions and
// buttons) in French, from the translations installed beside the executable or
// with the toolkit. False when none was found: those texts then stay in English.
bool installFrenchToolkitTexts();

} // namespace zelvaro
