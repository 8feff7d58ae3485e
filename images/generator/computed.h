// Pictures computed rather than drawn: colours from physics, the colour wheel,
// the spectrum backgrounds, the status band decoration and the window icon.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

namespace pictures {

// The colour the eye sees for light of one wavelength (in nm), by the usual
// piecewise-linear approximation, dimmed towards the ends of the visible range
// and corrected with a 0.8 gamma. Black outside 380..780 nm.
QColor wavelengthColour(double nanometres);

// A picture whose every pixel column is the colour of its wavelength: the left
// edge is exactly `fromNm`, the right edge exactly `toNm`.
QImage spectrumBackground(double fromNm, double toNm, int width, int height);

// The colour wheel of the complementary-colours lesson, computed from hue so
// that complementary colours face each other, with French names around it.
// `scale` multiplies the 650 x 630 display size.
QImage colourWheel(int scale);

// The status band's light background, stretched by the application to the
// window's width (only the upper 32 of its 40 rows show).
QImage statusBand(int width, int height);

// A Windows icon file holding every picture of `sizes` (one entry each).
// Each entry is encoded by Qt's own "ico" writer and the entries are joined
// into one directory. Empty on failure.
QByteArray iconFile(const QList<QImage> &sizes);

} // namespace pictures
