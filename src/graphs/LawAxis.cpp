/*
 * Builds the law graph's concentration axis title from a power of ten that a DecimalTicker with
 * power limits -1 and 1 picks from the axis range. applyLawAxisNotation reuses the axis's ticker
 * when it already is a DecimalTicker with power limits, else installs a new one, reads p for the
 * current range and writes the label, font and padding. lawAxisPower asks a fresh ticker with
 * those limits for a range and never touches an axis.
 */
#include "graphs/LawAxis.h"

#include "base/NumberText.h"
#include "graphs/Ticker.h"

#include <cmath>

namespace zelvaro {

QString defaultConcentrationUnit()
{
    return QStringLiteral("mol.L⁻¹");
}

QString concentrationAxisLabel(int p, const QString &unit)
{
    if (p == 0)
        return QStringLiteral("Concentration (") + unit + u')';
    return QStringLiteral("Concentration (× 10") + exposant_unicode(p) + u' ' + unit + u')';
}

int lawAxisPower(const QCPRange &range)
{
    DecimalTicker ticker(-1, 1);
    return ticker.powerFor(range);
}

int applyLawAxisNotation(const Figure &law, const QString &unit)
{
    QCPAxis *axis = law.x();
    auto ticker = axis->ticker().dynamicCast<DecimalTicker>();
    if (!ticker || !ticker->hasPowerLimits()) {
        ticker = QSharedPointer<DecimalTicker>::create(-1, 1);
        axis->setTicker(ticker);
    }
    const int p = ticker->powerFor(axis->range());
    axis->setLabel(concentrationAxisLabel(p, unit));
    axis->setLabelFont(plotFont(20, true));
    axis->setLabelPadding(int(std::lround(pointsToPixels(law.plot, 20))));
    return p;
}

} // namespace zelvaro
