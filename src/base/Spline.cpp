#include "base/Spline.h"

#include <stdexcept>

namespace zelvaro {

namespace {

// Eigen builds the spline on a parameter in [0, 1]; x is mapped onto it by one
// affine change, under which a B-spline keeps its shape.
Eigen::Array<double, 1, Eigen::Dynamic> parametres(const std::vector<int> &x)
{
    const double debut = x.front();
    const double etendue = double(x.back()) - debut;
    Eigen::Array<double, 1, Eigen::Dynamic> u(Eigen::Index(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        u(Eigen::Index(i)) = (x[i] - debut) / etendue;
    u(u.size() - 1) = 1.0; // exactly, so the last point sits on the last knot
    return u;
}

void verifier(const std::vector<int> &x, const std::vector<double> &y)
{
    if (x.size() != y.size())
        throw std::invalid_argument("spline: as many x as y are needed");
    if (x.size() < 3)
        throw std::invalid_argument("spline: a quadratic spline needs at least 3 points");
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i] <= x[i - 1])
            throw std::invalid_argument("spline: x must be strictly ascending");
}

} // namespace

QuadraticSpline::QuadraticSpline(const std::vector<int> &x, const std::vector<double> &y)
    : debut_((verifier(x, y), x.front())), etendue_(double(x.back()) - x.front())
{
    const auto u = parametres(x);
    const Eigen::Map<const Eigen::Matrix<double, 1, Eigen::Dynamic>> points(y.data(),
                                                                             Eigen::Index(y.size()));
    // Eigen's knot averaging for degree 2 places the inner knots at the midpoints
    // of consecutive parameters from the second through the second-to-last, and
    // its collocation matrix interpolates at the parameters: the spline above.
    courbe_ = Eigen::SplineFitting<Courbe>::Interpolate(points, 2, u);
}

double QuadraticSpline::operator()(double x) const
{
    return courbe_(parametre(x))(0);
}

std::vector<double> QuadraticSpline::operator()(const std::vector<double> &xs) const
{
    std::vector<double> ys;
    ys.reserve(xs.size());
    for (double x : xs)
        ys.push_back((*this)(x));
    return ys;
}

std::vector<double> QuadraticSpline::knots() const
{
    const auto &t = courbe_.knots();
    std::vector<double> nm;
    nm.reserve(size_t(t.size()));
    for (Eigen::Index i = 0; i < t.size(); ++i)
        nm.push_back(debut_ + t(i) * etendue_);
    return nm;
}

std::vector<double> sampleGrid(int first, int last)
{
    if (last <= first)
        return {};
    // Whole wavelengths: the count is exact in integers, free of 0.1's rounding.
    const long count = (long(last) - first) * 10;
    std::vector<double> grid;
    grid.reserve(size_t(count));
    for (long i = 0; i < count; ++i)
        grid.push_back(first + double(i) * 0.1);
    return grid;
}

} // namespace zelvaro
