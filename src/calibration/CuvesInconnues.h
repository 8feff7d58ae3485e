// The unknown cuvettes X1 to X10: their readings, the concentrations read from
// the calibration line, the one shown in the cell with its two texts, the
// button's caption and which arrows show.
#pragma once

#include "base/Nombre.h"

#include <QString>

#include <array>
#include <optional>

namespace zelvaro {

// C = (A − b) / k; none when that is not a finite number (a slope of 0).
std::optional<double> concentration_inconnue(double A, double k, double b);

class CuvesInconnues
{
public:
    static constexpr int kNombre = 10;

    // Slot i (0 to 9) belongs to X(i+1): its reading, or none while not measured.
    const std::optional<Nombre> &absorbance(int i) const { return absorbances_[std::size_t(i)]; }
    // Its concentration; none while not measured, or when the line gives no finite
    // one (the exports then write an empty cell).
    std::optional<double> concentration(int i) const { return concentrations_[std::size_t(i)]; }
    // How many slots are measured; they are always X1 to Xm.
    int nombre_mesurees() const;

    int numero() const { return numero_; } // the cuvette shown, 1 to 10
    // The last reading taken, none before the first and after the law is cleared;
    // while there is one, each fit redraws the markers of the cuvette shown.
    const std::optional<Nombre> &derniere_lecture() const { return derniereLecture_; }

    // What the cell and its button show.
    QString texte_bouton() const;                                     // "X₁" to "X₁₀"
    const QString &texte_concentration() const { return texteC_; }    // "" for an empty slot, "—" without concentration
    const QString &texte_absorbance() const { return texteA_; }
    bool fleche_gauche() const { return flecheGauche_; }
    bool fleche_droite() const { return flecheDroite_; }

    // The point of the cuvette shown, for its markers on the graph: none while the
    // slot is empty or has no finite concentration.
    struct Point
    {
        double c;
        double a;
    };
    std::optional<Point> point_affiche() const;

    // A reading taken at the cuvette shown with the line (k, b): stored with its
    // concentration, shown as a fresh reading ("0.100"); the right arrow shows
    // unless this is X10.
    void mesurer(Nombre absorbance, double k, double b);
    // The arrows: one cuvette on or back (nothing past X10 or before X1).
    void suivante();
    void precedente();
    // Deletes the cuvette shown; the later ones move down one number and the cell
    // shows the one before (or the new X1).
    void supprimer();
    // A new line: every measured slot's concentration again; while a reading
    // exists, the cell is shown again as a stored slot ("0.1", not "0.100").
    void recalculer(double k, double b);
    // The law cleared: ten empty slots, X1 shown, no arrow, no last reading.
    void effacer();

private:
    bool mesuree(int n) const { return absorbances_[std::size_t(n - 1)].has_value(); } // Xn, 1 to 10
    void afficherStocke(); // the cell shows slot numero_ as stored

    std::array<std::optional<Nombre>, kNombre> absorbances_{};
    std::array<std::optional<double>, kNombre> concentrations_{};
    int numero_ = 1;
    std::optional<Nombre> derniereLecture_;
    QString texteC_, texteA_;
    bool flecheGauche_ = false;
    bool flecheDroite_ = false;
};

} // namespace zelvaro
