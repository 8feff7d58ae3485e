// What the crosshair read-outs say and where they stand: pure functions, so the
// texts and the placement rules are checked without a graph.
#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

namespace zelvaro {

// The absorbance read-out: three decimals, a decimal point whatever the locale
// ("0.457" for 0.4567).
QString texteAbsorbance(double absorbance);

// The spectrum's x read-out: one decimal and " nm" ("532.3 nm" for 532.26).
QString texteLongueurOnde(double nm);

// The kinetics' x read-out, a time in minutes as "M min SS s": the whole minutes,
// then the rest in seconds rounded to the nearest (a tie to the even one), 60
// seconds carried into the minutes (0.999 gives "1 min 00 s", 0.375 "0 min 22 s").
QString afficher_temps_minutes_secondes(double temps_minutes);

// The axes' current limits, in data units.
struct BornesAxes
{
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
};

// Which edge of the axes the x read-out runs along: the top on the spectrum, the
// bottom on the other two graphs.
enum class BordLectureX { Haut, Bas };

// A read-out's anchor in data units and which side of the text sits on it.
struct PlaceLecture
{
    QPointF ancre;
    Qt::Alignment alignement;

    bool operator==(const PlaceLecture &) const = default;
};

struct PlacementLectures
{
    PlaceLecture absorbance; // along the left edge, beside the horizontal line
    PlaceLecture x;          // beside the vertical line, along the top or bottom edge
};

// Where the two read-outs stand for the pointer at (x, y). Each keeps half a percent
// of its axis span away from the line or edge it stands by, on the side that faces
// the middle of the axes: the absorbance read-out stands on the horizontal line in
// the lower half and hangs from it otherwise; the x read-out stands right of the
// vertical line in the left half and left of it otherwise (a pointer exactly on a
// middle counts as the upper or the right half).
PlacementLectures placerLectures(double x, double y, const BornesAxes &bornes, BordLectureX bord);

} // namespace zelvaro
