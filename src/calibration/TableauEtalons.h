// The standards table: seven columns of a typed concentration and a measured
// absorbance, each cell empty or a number (0 is a number), and the calibration
// points made of the complete columns.
#pragma once

#include "base/Nombre.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelvaro {

class TableauEtalons
{
public:
    static constexpr int kColonnes = 7;
    using Cellule = std::optional<Nombre>;
    using Textes = std::array<QString, kColonnes>; // the texts of the seven entries

    // Column j (0 to 6) of the concentration row and of the absorbance row.
    const Cellule &concentration(int j) const { return concentrations_[std::size_t(j)]; }
    const Cellule &absorbance(int j) const { return absorbances_[std::size_t(j)]; }

    // The calibration points: the complete columns, left to right, as of the last
    // successful rebuild (they lag behind the cells while an entry holds a wrong text).
    const std::vector<double> &liste_concentrations_loi() const { return pointsC_; }
    const std::vector<double> &liste_absorbances_loi() const { return pointsA_; }
    // The same absorbances with their whole-number tag, for the exports.
    const std::vector<Nombre> &absorbances_points() const { return pointsNombres_; }

    // Takes in every entry's text, left to right. An empty text empties its
    // concentration cell. At the first wrong text it stops and returns false: the
    // columns before it are taken in, the others and the points stay as they were.
    // Otherwise the points are rebuilt and it returns true.
    bool valider(const Textes &textes);

    struct ResultatSaisie
    {
        bool incorrecte = false;         // entry j holds a wrong text: nothing changed
        bool absorbance_effacee = false; // column j's measured absorbance was discarded
        bool points_refaits = false;     // the points were rebuilt: the graph is redrawn
    };
    // Entry j was left (or Return was pressed in it) with textes[j] in it. Emptying
    // an entry that held a concentration empties its whole column; leaving an entry
    // that was already empty keeps the column's measured absorbance, so readings
    // taken before their concentration is typed survive tabbing through the entries.
    ResultatSaisie lire_saisie(int j, const Textes &textes);

    // Standard j measured: its absorbance replaces the previous one, then the
    // entries are taken in; true when the points were rebuilt.
    bool mesurer(int j, Nombre absorbance, const Textes &textes);

    // Back to seven empty columns and no point.
    void effacer();

    // Something was typed or measured: a point, a concentration or an absorbance.
    bool a_des_donnees() const;

    // The modelling has nothing to work on: no point, or no concentration typed,
    // or no absorbance measured.
    bool aucune_mesure_disponible() const;

    // No calibration point yet: the law's first step is still to be shown.
    bool montrer_premiere_etape() const { return pointsA_.empty(); }

private:
    std::array<Cellule, kColonnes> concentrations_{};
    std::array<Cellule, kColonnes> absorbances_{};
    std::vector<double> pointsC_;
    std::vector<double> pointsA_;
    std::vector<Nombre> pointsNombres_;
};

} // namespace zelvaro
