#include "graphs/Ticker.h"

#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zelvaro {

namespace {

// k x 10^e rounded once: powers of ten up to 10^22 are exact doubles, so the
// result is the double nearest to the decimal value.
double scaled(long long k, int e)
{
    const double kk = double(k);
    if (e >= 0)
        return kk * puissance_de_dix(e);
    return -e < 23 ? kk / puissance_de_dix(-e) : kk * puissance_de_dix(e);
}

// A relative slack for ticks that land a rounding error outside the range.
constexpr double kSlack = 1e-9;
// Ticks are whole multiples of the step; stay far below 2^53.
constexpr double kMaxIndex = 1e15;

QString fixedText(long long k, int e, int decimals)
{
    const double value = scaled(k, e);
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString();
    QString text = QString::fromLatin1(buffer.data(), int(end - buffer.data()));
    // k is a whole number, so zero is always +0 here and never prints "-0.0".
    if (text.startsWith(u'-'))
        text.replace(0, 1, QChar(0x2212)); // typographic minus
    return text;
}

} // namespace

int powerOfTen(const QVector<double> &visibleTicks, int low, int high)
{
    double v = 0.0;
    for (double t : visibleTicks)
        v = std::max(v, std::abs(t));
    if (!(v > 0.0) || !std::isfinite(v))
        return 0;
    const int m = ordre_de_grandeur(v);
    return (m <= low || m >= high) ? m : 0;
}

DecimalTicker::DecimalTicker() = default;

DecimalTicker::DecimalTicker(int low, int high) : mPowerLimits(true), mLow(low), mHigh(high) {}

DecimalTicker::Step DecimalTicker::decompose(double step) const
{
    // The parent's steps are a short mantissa (1, 2, 2.5, 5 ...) times a power of ten.
    Step s;
    const int m = ordre_de_grandeur(step);
    s.digits = std::llround(step / scaled(1, m) * 1000.0);
    s.exponent = m - 3;
    if (s.digits <= 0)
        s.digits = 1;
    while (s.digits % 10 == 0) {
        s.digits /= 10;
        ++s.exponent;
    }
    return s;
}

bool DecimalTicker::ticksFor(const QCPRange &range, Step &step, long long &first, long long &last)
{
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper) || !(range.size() > 0.0))
        return false;
    const double raw = getTickStep(range);
    if (!std::isfinite(raw) || !(raw > 0.0))
        return false;
    step = decompose(raw);
    const double value = scaled(step.digits, step.exponent);
    const double lo = range.lower / value;
    const double hi = range.upper / value;
    if (std::abs(lo) > kMaxIndex || std::abs(hi) > kMaxIndex)
        return false;
    first = (long long)std::ceil(lo - kSlack);
    last = (long long)std::floor(hi + kSlack);
    return true;
}

QVector<double> DecimalTicker::visibleTicks(const QCPRange &range)
{
    QVector<double> ticks;
    Step step;
    long long first = 0, last = -1;
    if (ticksFor(range, step, first, last))
        for (long long n = first; n <= last; ++n)
            ticks.append(scaled(n * step.digits, step.exponent));
    return ticks;
}

int DecimalTicker::powerFor(const QCPRange &range)
{
    return mPowerLimits ? powerOfTen(visibleTicks(range), mLow, mHigh) : 0;
}

QVector<QString> DecimalTicker::labelsFor(const QCPRange &range)
{
    QVector<double> ticks;
    QVector<QString> labels;
    generate(range, QLocale::c(), u'g', 6, ticks, nullptr, &labels);
    return labels;
}

void DecimalTicker::generate(const QCPRange &range, const QLocale &, QChar, int,
                             QVector<double> &ticks, QVector<double> *subTicks,
                             QVector<QString> *tickLabels)
{
    ticks.clear();
    if (subTicks)
        subTicks->clear();
    if (tickLabels)
        tickLabels->clear();

    Step step;
    long long first = 0, last = -1;
    if (!ticksFor(range, step, first, last)) {
        mPower = 0;
        return;
    }
    for (long long n = first; n <= last; ++n)
        ticks.append(scaled(n * step.digits, step.exponent));

    if (subTicks && !ticks.isEmpty()) {
        // One step beyond each end, so minor ticks also fill the partial steps.
        QVector<double> wide;
        for (long long n = first - 1; n <= last + 1; ++n)
            wide.append(scaled(n * step.digits, step.exponent));
        *subTicks = createSubTickVector(getSubTickCount(scaled(step.digits, step.exponent)), wide);
        trimTicks(range, *subTicks, false);
    }

    mPower = mPowerLimits ? powerOfTen(ticks, mLow, mHigh) : 0;
    if (tickLabels) {
        // Tick n is n x digits x 10^exponent; shown divided by 10^power, with as
        // many decimals as the step needs.
        const int e = step.exponent - mPower;
        const int decimals = std::max(0, -e);
        for (long long n = first; n <= last; ++n)
            tickLabels->append(fixedText(n * step.digits, e, decimals));
    }
}

} // namespace zelvaro
