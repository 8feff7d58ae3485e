// The scale the interface is laid out at. Its windows have fixed sizes in the
// toolkit's units, so on a small screen with a large display scale (1366 x 768
// at 150 %) the main window and the step windows would be larger than the
// screen: there the interface is laid out at the largest scale that fits.
#pragma once

#include "widgets/Placement.h"
#include "widgets/StepWindow.h"

#include <QSize>

namespace zelvaro {

// The main window's least client size in the toolkit's units: its largest, at
// 100 %. With the step window's width and the title bar above the main window
// (at the system's own scale, as the window manager draws it), it is what the
// interface needs of a screen.
inline constexpr QSize kTailleMinimaleFenetre{677, 645};

// The scale to lay the interface out at on a screen whose free area is
// `disponible` real pixels, where the system's scale is `echelleSysteme`: that
// scale where everything fits, else the largest one, in steps of 5 %, that
// fits, but never under 100 % (a screen too small even then keeps 100 %).
double echelleQuiTient(QSize disponible, double echelleSysteme);

} // namespace zelvaro
