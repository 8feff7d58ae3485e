// Everything the calibration knows, apart from what it draws: the standards
// table, the unknown cuvettes, the lasso selection and the model state, with the
// transitions that touch more than one of them.
#pragma once

#include "calibration/AjustementLoi.h"
#include "calibration/CuvesInconnues.h"
#include "calibration/TableauEtalons.h"

#include <optional>
#include <vector>

namespace zelvaro {

struct EtatLoi
{
    TableauEtalons tableau;
    CuvesInconnues cuves;
    // The standards the last lasso enclosed (concentrations, absorbances); empty
    // when there is no selection.
    std::vector<double> x_points_lasso, y_points_lasso;
    // The model of the last successful fit and its numbers; both stay when the
    // model is removed or the law cleared.
    std::optional<Modele> modele_choisi;
    std::optional<LawFit> ajustement;
    bool afficher_modelisation_loi = false; // a line and its equation box are drawn
    bool message_modelisation_loi = true;   // the lasso hint is still to be given

    // An entry left (or Return in it), then a standard measured: the table's
    // transitions. Whenever the points are rebuilt, the selection goes, since it
    // no longer matches them.
    TableauEtalons::ResultatSaisie saisir_concentration(int j, const TableauEtalons::Textes &textes);
    bool mesurer_etalon(int j, Nombre absorbance, const TableauEtalons::Textes &textes);

    // After the calibration data changed, the graph's choice: the selection goes;
    // a model shown over two points or more is refitted on all points (its model is
    // returned), otherwise the model is removed (none is returned).
    std::optional<Modele> apres_changement_donnees();

    // A fit succeeded: it becomes the model shown and every measured unknown
    // cuvette's concentration is read again from its line.
    void appliquer(const LawFit &fit);

    // The model leaves the graph; the numbers of the last fit, the selection and
    // the unknown cuvettes stay.
    void supprimer_modelisation();
    // "Supprimer la modélisation" in the menu: the same, and the selection goes.
    void menu_supprimer_modelisation();

    // The modelling menu refuses: no point, no concentration or no absorbance.
    bool refus_modelisation() const { return tableau.aucune_mesure_disponible(); }
    // The lasso hint is due (first modelling from the menu with two points or
    // more); taking it makes it never due again.
    bool prendre_message_lasso();
    // The points a refit takes: the selection when there is one, else all points.
    std::vector<double> x_a_ajuster() const;
    std::vector<double> y_a_ajuster() const;

    // The "Supprimer" button has something to clear: anything typed or measured
    // in the table (the unknown cuvettes do not count).
    bool a_des_donnees() const { return tableau.a_des_donnees(); }
    // The law cleared: the table, the unknown cuvettes and the selection empty.
    // The model, its numbers and the hint stay; the graph's redraw that follows
    // (apres_changement_donnees) removes the model, no point being left.
    void supprimer_mesures();
};

} // namespace zelvaro
