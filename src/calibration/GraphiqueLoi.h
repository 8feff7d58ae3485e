// Where things go on the law graph, as numbers: the axis limits that the
// standards call for, the points of the calibration line, and the markers of
// the unknown cuvette shown (its point, dashed projections, labels, and the axes
// grown to show it).
#pragma once

#include "calibration/AjustementLoi.h"

#include <QLineF>
#include <QPointF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace zelvaro {

struct LimitesAxes
{
    double xmin = 0.0, xmax = 1.0; // concentration axis
    double ymin = 0.0, ymax = 1.0; // absorbance axis
};

// Both axes from 0 to 1.2 × the largest concentration and absorbance of the
// standards; with no standard both run to 1. An upper limit that is not above 0
// (every value 0 or negative) or not finite becomes 1, so the axis stays usable.
LimitesAxes limites_loi(std::span<const double> C, std::span<const double> A);

// The calibration line through x = 0, each of `abscisses` in order, then xFin,
// each at y = k x + b. The points lie on one straight line: the graph shows the
// segment from the smallest to the largest x.
std::vector<QPointF> points_droite(const LawFit &fit, std::span<const double> abscisses, double xFin);

// Where the line of a fit ends: 1.1 × the largest concentration of every standard
// (a fit of a lasso selection still reaches the standards left out).
double fin_droite(std::span<const double> toutesConcentrations);

struct EtiquetteMarqueur
{
    QString texte;
    QPointF position;       // in data coordinates
    Qt::Alignment ancrage;  // the side of the text that sits on the position
};

struct MarqueurCuve
{
    QPointF point;                          // (C, A)
    QLineF trait_concentration;             // dashed, (C, 0) to (C, A)
    QLineF trait_absorbance;                // dashed, (0, A) to (C, A)
    EtiquetteMarqueur etiquette_absorbance;    // A with three decimals, by the absorbance axis
    EtiquetteMarqueur etiquette_concentration; // C as concentrations show, by the concentration axis
    LimitesAxes axes;                       // the axes, grown when the point lies beyond them
    bool axes_agrandis = false;             // then the line is redrawn, ending at x_fin_droite
    double x_fin_droite = 0.0;              // 1.1 × C
};

// The markers of an unknown cuvette at (C, A) on axes `axes`. The labels sit half
// a percent of an axis away from the lines, on the side with more room; an axis
// grows to 1.2 × C or 1.2 × A when it ends below that. None when C or A is not a
// finite number (a slope of 0 gives no concentration): nothing is drawn and the
// axes stay.
std::optional<MarqueurCuve> placer_marqueur(double C, double A, const LimitesAxes &axes);

} // namespace zelvaro
