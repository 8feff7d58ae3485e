// Geometry of the standards table on the calibration screen: sizes that depend on
// the display scale factor, and where the scrolling panel puts the table.
#pragma once

namespace zelvaro {

struct GeometrieTableau
{
    // Concentration entries (toolkit units, before its own scaling).
    double largeurSaisie;
    int hauteurSaisie;
    int policeSaisie;
    double relyEntry; // top of the entries, as a fraction of the table's height
    // The unknown-cuvette button.
    int largeurBtnX;
    int hauteurBtnX;
    int policeBtnX;
    int bordureBtnX;
};

GeometrieTableau geometrieTableauLoi(double scale);

// The table canvas, in real pixels, whatever the scale factor.
constexpr int kLargeurTableau = 1197;
constexpr int kHauteurTableau = 148;

struct PlacementPanneau
{
    bool barreVisible; // the horizontal scroll bar shows
    int x;             // left edge of the table in the panel
    int margeBas;      // padding under the panel
};

// A panel at least as wide as the table centres it with no scroll bar and 25 pixels
// of padding below; a narrower one shows the table from its left edge and the bar.
PlacementPanneau placementPanneau(int largeurPanneau, int largeurTable = kLargeurTableau);

} // namespace zelvaro
