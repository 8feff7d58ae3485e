// The concentration axis of the law graph: its tick labels carry a common power
// of ten p whenever the range calls for one, and p goes into the axis title with
// the unit, "Concentration (× 10⁻³ mol.L⁻¹)".
#pragma once

#include "graphs/Figures.h"

#include <QString>

namespace zelvaro {

// The unit at start.
QString defaultConcentrationUnit(); // "mol.L⁻¹"

// "Concentration (× 10" + p in superscript + " " + unit + ")" when p != 0, else
// "Concentration (" + unit + ")".
QString concentrationAxisLabel(int p, const QString &unit);

// The power the law graph's x tick labels take for `range` (power limits -1, 1).
int lawAxisPower(const QCPRange &range);

// Makes sure the x axis carries the power-of-ten ticker, then sets the x label for
// the current x range and `unit` (20 points, bold, 20 points from the tick labels).
// The power depends on the range alone, so no drawing is needed to know it; the
// caller asks for the replot that shows the new label. Returns p.
int applyLawAxisNotation(const Figure &law, const QString &unit);

} // namespace zelvaro
