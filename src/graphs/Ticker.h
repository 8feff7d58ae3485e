// Tick positions and labels for the graphs' axes: decimal ticks computed from the
// step's digits (so 0.3 is the tick 0.3, not 0.30000000000000004), labels with one
// number of decimals for the whole axis, and, on request, a common power of ten
// taken out of the labels.
#pragma once

#include <qcustomplot.h>

#include <QVector>

namespace zelvaro {

// The power of ten p shared by the labels of `visibleTicks`: with v the largest
// absolute value among them and m = floor(log10 v), p = m when m <= low or m >= high,
// else 0; p = 0 when there is no tick or v is 0. The ticks are those inside the
// axis range, so an axis 0..0.5 (largest tick 0.5) gives -1 and 0..1 gives 0.
int powerOfTen(const QVector<double> &visibleTicks, int low = -1, int high = 1);

class DecimalTicker : public QCPAxisTicker
{
public:
    // Without power limits the labels always show the tick values themselves.
    DecimalTicker();
    // With power limits (low, high): labels show value / 10^p, p from powerOfTen().
    DecimalTicker(int low, int high);

    bool hasPowerLimits() const { return mPowerLimits; }
    // The power used by the last labels made (0 before any).
    int power() const { return mPower; }
    // The ticks inside `range` and the power the labels take for it, as a draw
    // of that range would settle them.
    QVector<double> visibleTicks(const QCPRange &range);
    int powerFor(const QCPRange &range);
    // Labels for `range`, as drawn (for tests and for texts outside the plot).
    QVector<QString> labelsFor(const QCPRange &range);

    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks,
                  QVector<QString> *tickLabels) override;

private:
    // A tick step as a whole number of units of 10^exponent, trailing zeros removed.
    struct Step
    {
        long long digits = 1;
        int exponent = 0;
    };
    Step decompose(double step) const;
    bool ticksFor(const QCPRange &range, Step &step, long long &first, long long &last);

    bool mPowerLimits = false;
    int mLow = 0;
    int mHigh = 0;
    int mPower = 0;
};

} // namespace zelvaro
