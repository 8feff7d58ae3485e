// The smooth curve drawn through a measured spectrum: a quadratic interpolating
// B-spline through every channel point, and the 0.1 nm grid it is sampled on.
#pragma once

#include <Eigen/Core>
#include <unsupported/Eigen/Splines>

#include <vector>

namespace zelvaro {

// Degree 2, passing through every (x[i], y[i]) with a continuous slope. Knots: the
// first x three times, the midpoints of consecutive x from the second through the
// second-to-last, the last x three times (the usual end conditions of a quadratic
// interpolating spline, as SciPy's make_interp_spline(x, y, k=2) chooses them).
class QuadraticSpline
{
public:
    // x strictly ascending, same length as y, at least 3 points; otherwise
    // std::invalid_argument.
    QuadraticSpline(const std::vector<int> &x, const std::vector<double> &y);

    // The spline at x, meant for first x <= x <= last x (outside, the end pieces
    // are extended).
    double operator()(double x) const;
    std::vector<double> operator()(const std::vector<double> &xs) const;

    // The knot vector, in the units of x.
    std::vector<double> knots() const;

private:
    using Courbe = Eigen::Spline<double, 1, 2>;

    double parametre(double x) const { return (x - debut_) / etendue_; }

    double debut_;
    double etendue_;
    Courbe courbe_;
};

// The curve's sample points: first + i × 0.1 nm for i = 0 .. count − 1, the last
// wavelength excluded, count = (last − first) / 0.1 (2650 for 415..680, 2000 for
// 450..650). Empty when last <= first.
std::vector<double> sampleGrid(int first, int last);

} // namespace zelvaro
