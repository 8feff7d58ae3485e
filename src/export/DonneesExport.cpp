/*
 * Turns the copied data sets into rows of (x, absorbance) for every export. It also answers the
 * questions the export flow asks first: is there anything to export, and should a choice of points
 * be offered. apparier does the pairing everywhere, so each point list stops at the shorter
 * column. pointsCinetique converts the minute columns to seconds on the way.
 */
#include "export/DonneesExport.h"

#include <algorithm>

namespace zelvaro {

PointsExport apparier(const std::vector<Nombre> &x, const std::vector<Nombre> &y)
{
    const std::size_t n = std::min(x.size(), y.size());
    PointsExport points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back({x[i], y[i]});
    return points;
}

std::vector<Nombre> colonneReels(const std::vector<double> &valeurs)
{
    std::vector<Nombre> colonne;
    colonne.reserve(valeurs.size());
    for (double v : valeurs)
        colonne.push_back(Nombre::reel(v));
    return colonne;
}

std::vector<Nombre> colonneEntiers(const std::vector<int> &valeurs)
{
    std::vector<Nombre> colonne;
    colonne.reserve(valeurs.size());
    // Built with the flag set, unlike Nombre::reel, so integer inputs keep their whole-number tag.
    for (int v : valeurs)
        colonne.push_back(Nombre{double(v), true});
    return colonne;
}

std::vector<Nombre> colonneSelection(const std::vector<double> &xSel, const std::vector<double> &ySel,
                                     const std::vector<double> &x, const std::vector<Nombre> &y)
{
    const std::size_t points = std::min(x.size(), y.size());
    std::vector<Nombre> colonne;
    colonne.reserve(ySel.size());
    std::size_t j = 0;
    // j only moves forward, so each selected pair must be found after the previous match. Example:
    // x {1, 2, 3}, y {0.1, 0.2, 0.3}, selection (1, 0.1), (3, 0.3). j stops at 0 and takes y[0],
    // then skips index 1, stops at 2 and takes y[2]. Once j passes the end, every remaining entry
    // becomes a real taken from ySel, as does any entry beyond xSel's length.
    for (std::size_t i = 0; i < ySel.size(); ++i) {
        // Exact double equality, comparing x against xSel and the absorbance's valeur against
        // ySel.
        while (i < xSel.size() && j < points && !(x[j] == xSel[i] && y[j].valeur == ySel[i]))
            ++j;
        if (i < xSel.size() && j < points)
            colonne.push_back(y[j++]);
        else
            colonne.push_back(Nombre::reel(ySel[i]));
    }
    return colonne;
}

namespace {

// Minutes to seconds, as the product of two doubles: the remainder of the
// division made when the reading was stored shows (125 s reads 125.00000000000001).
PointsExport enSecondes(const std::vector<Nombre> &minutes, const std::vector<Nombre> &y)
{
    PointsExport points = apparier(minutes, y);
    for (PointExport &p : points)
        p.x = Nombre::reel(p.x.valeur * 60.0);
    return points;
}

std::size_t paires(const std::vector<Nombre> &x, const std::vector<Nombre> &y)
{
    return std::min(x.size(), y.size());
}

} // namespace

PointsExport pointsSpectre(const DonneesSpectre &d) { return apparier(d.longueurs_onde, d.absorbances); }

PointsExport pointsLoi(const DonneesLoi &d, ChoixLoi choix)
{
    return choix == ChoixLoi::Tous ? apparier(d.concentrations, d.absorbances) : apparier(d.x_lasso, d.y_lasso);
}

PointsExport pointsCinetique(const DonneesCinetique &d, ChoixCinetique choix)
{
    switch (choix) {
    case ChoixCinetique::Modele:
        return enSecondes(d.temps_min_modele, d.abs_modele);
    case ChoixCinetique::Selection:
        return enSecondes(d.x_lasso_min, d.y_lasso);
    // Mesures leaves the switch and reaches the pairing below, whose times are already whole
    // seconds and get no conversion.
    case ChoixCinetique::Mesures:
        break;
    }
    return apparier(d.temps_seconde, d.absorbances);
}

bool sansMesureLoi(const DonneesLoi &d) { return paires(d.concentrations, d.absorbances) == 0; }

bool sansMesureCinetique(const DonneesCinetique &d) { return paires(d.temps_seconde, d.absorbances) == 0; }

bool demanderChoixLoi(const DonneesLoi &d)
{
    const std::size_t selection = paires(d.x_lasso, d.y_lasso);
    // Selecting 3 of 5 points asks; selecting all 5, or none, exports every point without a
    // question.
    return selection > 0 && selection < paires(d.concentrations, d.absorbances);
}

QuestionCinetique questionCinetique(const DonneesCinetique &d)
{
    QuestionCinetique q;
    q.demander = d.modele_affiche;
    // The selection is offered only when the question is asked at all.
    q.offrirSelection = q.demander && paires(d.x_lasso_min, d.y_lasso) > 0;
    return q;
}

} // namespace zelvaro
