// The standards table and the law's state: what typing, measuring, fitting,
// removing the model and clearing the law do to the data.
#include "calibration/EtatLoi.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

using Textes = TableauEtalons::Textes;

Nombre reel(double v) { return Nombre::reel(v); }

TEST(TableauEtalons, PointsAreTheCompleteColumnsInTableOrder)
{
    TableauEtalons t;
    EXPECT_TRUE(t.montrer_premiere_etape());
    EXPECT_FALSE(t.a_des_donnees());

    Textes textes{"0.003", "", "0", " 1e-3 ", "0.005", "", ""};
    t.mesurer(6, reel(0.7), textes);           // measured, no concentration: no point
    EXPECT_TRUE(t.montrer_premiere_etape());
    EXPECT_TRUE(t.a_des_donnees());
    EXPECT_TRUE(t.aucune_mesure_disponible());
    t.mesurer(3, reel(0.1), textes);
    t.mesurer(0, reel(0.3), textes);
    EXPECT_TRUE(t.mesurer(2, Nombre::entierZero(), textes)); // 0 is a concentration and a reading
    EXPECT_EQ(t.liste_concentrations_loi(), (std::vector<double>{0.003, 0.0, 0.001}));
    EXPECT_EQ(t.liste_absorbances_loi(), (std::vector<double>{0.3, 0.0, 0.1}));
    EXPECT_EQ(t.absorbances_points(), (std::vector<Nombre>{reel(0.3), Nombre::entierZero(), reel(0.1)}));
    EXPECT_FALSE(t.montrer_premiere_etape());
    EXPECT_FALSE(t.aucune_mesure_disponible());
    EXPECT_FALSE(t.concentration(1));
    EXPECT_EQ(t.concentration(4), reel(0.005)); // typed, not yet measured
    EXPECT_FALSE(t.absorbance(4));

    // A new reading replaces the old one.
    t.mesurer(0, reel(0.35), textes);
    EXPECT_EQ(t.liste_absorbances_loi().front(), 0.35);

    t.effacer();
    EXPECT_FALSE(t.a_des_donnees());
    EXPECT_TRUE(t.liste_concentrations_loi().empty());
    EXPECT_FALSE(t.absorbance(6));
}

TEST(TableauEtalons, AWrongTextStopsTheRebuildAtItsColumn)
{
    TableauEtalons t;
    Textes textes{"0.001", "0.002", "0.003", "", "", "", ""};
    const double lectures[] = {0.1, 0.2, 0.3};
    for (int j = 0; j < 3; ++j)
        t.mesurer(j, reel(lectures[j]), textes);
    ASSERT_EQ(t.liste_concentrations_loi().size(), 3u);

    textes = {"0.0015", "2,5", "0.0035", "", "", "", ""};
    EXPECT_FALSE(t.valider(textes));
    EXPECT_EQ(t.concentration(0), reel(0.0015));  // before the wrong text: taken in
    EXPECT_EQ(t.concentration(1), reel(0.002));   // from it on: kept
    EXPECT_EQ(t.concentration(2), reel(0.003));
    EXPECT_EQ(t.liste_concentrations_loi(), (std::vector<double>{0.001, 0.002, 0.003}));

    // The entry left with the wrong text changes nothing; another entry or a
    // reading updates its own cell but not the points.
    const auto r = t.lire_saisie(1, textes);
    EXPECT_TRUE(r.incorrecte);
    EXPECT_FALSE(r.points_refaits);
    EXPECT_EQ(t.concentration(1), reel(0.002));
    EXPECT_FALSE(t.mesurer(4, reel(0.5), textes));
    EXPECT_EQ(t.absorbance(4), reel(0.5));
    EXPECT_EQ(t.liste_absorbances_loi(), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_TRUE(t.a_des_donnees());

    // Correcting the text brings every change in.
    textes[1] = "0.0025";
    textes[4] = "0.005";
    EXPECT_TRUE(t.lire_saisie(1, textes).points_refaits);
    EXPECT_EQ(t.liste_concentrations_loi(), (std::vector<double>{0.0015, 0.0025, 0.0035, 0.005}));
}

// Pupils measure first and type later: tabbing out of an entry that was empty
// keeps the reading; emptying a typed concentration still empties the column.
TEST(TableauEtalons, LeavingAnEmptyEntryKeepsTheReading)
{
    TableauEtalons t;
    Textes textes{};
    t.mesurer(0, reel(0.4), textes);
    auto r = t.lire_saisie(0, textes);
    EXPECT_FALSE(r.absorbance_effacee);
    EXPECT_TRUE(r.points_refaits);
    EXPECT_EQ(t.absorbance(0), reel(0.4));

    textes[0] = "0.004";
    textes[1] = "0.002";
    r = t.lire_saisie(0, textes);
    EXPECT_TRUE(r.points_refaits);
    EXPECT_EQ(t.liste_absorbances_loi(), (std::vector<double>{0.4}));

    textes[0].clear();
    r = t.lire_saisie(0, textes);
    EXPECT_TRUE(r.absorbance_effacee);
    EXPECT_FALSE(t.absorbance(0));
    EXPECT_FALSE(t.concentration(0));
    EXPECT_TRUE(t.liste_absorbances_loi().empty());

    // Emptying a typed concentration whose column was never measured discards nothing.
    textes[1].clear();
    EXPECT_FALSE(t.lire_saisie(1, textes).absorbance_effacee);
    EXPECT_FALSE(t.concentration(1));
}

TEST(EtatLoi, FitsRemovalAndRedrawAfterAChange)
{
    EtatLoi e;
    Textes textes{"0.001", "0.002", "", "", "", "", ""};
    e.mesurer_etalon(0, reel(0.1), textes);
    EXPECT_FALSE(e.prendre_message_lasso()); // one point: the hint waits
    EXPECT_FALSE(e.apres_changement_donnees());
    e.mesurer_etalon(1, reel(0.2), textes);
    EXPECT_FALSE(e.refus_modelisation());

    e.cuves.mesurer(reel(0.15), 1, 0);
    e.appliquer(LawFit{Modele::Affine, 100, 0, 1.0});
    EXPECT_TRUE(e.afficher_modelisation_loi);
    EXPECT_EQ(e.modele_choisi, Modele::Affine);
    EXPECT_DOUBLE_EQ(*e.cuves.concentration(0), 0.0015); // read again from the new line
    EXPECT_TRUE(e.prendre_message_lasso());
    EXPECT_FALSE(e.prendre_message_lasso()); // once only

    // A lasso selection; the refits take it, a change of the data drops it.
    e.x_points_lasso = {0.002};
    e.y_points_lasso = {0.2};
    EXPECT_EQ(e.x_a_ajuster(), (std::vector<double>{0.002}));
    textes[2] = "oops";
    EXPECT_TRUE(e.saisir_concentration(2, textes).incorrecte);
    EXPECT_EQ(e.x_points_lasso.size(), 1u); // no rebuild: the selection still matches the points
    textes[2] = "0.003";
    e.saisir_concentration(2, textes);
    EXPECT_TRUE(e.x_points_lasso.empty());
    EXPECT_EQ(e.y_a_ajuster(), (std::vector<double>{0.1, 0.2}));
    e.x_points_lasso = {0.002};
    e.y_points_lasso = {0.2};
    EXPECT_EQ(e.apres_changement_donnees(), Modele::Affine); // a shown model is refitted on all points
    EXPECT_TRUE(e.x_points_lasso.empty());

    // "Supprimer la modélisation": no model, no selection; the numbers and the cuvettes stay.
    e.x_points_lasso = {0.002};
    e.menu_supprimer_modelisation();
    EXPECT_FALSE(e.afficher_modelisation_loi);
    EXPECT_TRUE(e.x_points_lasso.empty());
    EXPECT_EQ(e.modele_choisi, Modele::Affine);
    ASSERT_TRUE(e.ajustement);
    EXPECT_EQ(e.ajustement->k, 100);
    EXPECT_EQ(e.cuves.nombre_mesurees(), 1);
    EXPECT_FALSE(e.apres_changement_donnees()); // no model shown: nothing to refit
}

TEST(EtatLoi, ClearingTheLaw)
{
    EtatLoi e;
    EXPECT_FALSE(e.a_des_donnees());
    Textes textes{"0.001", "", "", "", "", "", ""};
    e.saisir_concentration(0, textes); // a typed concentration alone is data
    EXPECT_TRUE(e.a_des_donnees());
    EXPECT_TRUE(e.refus_modelisation());

    textes[1] = "0.002";
    e.mesurer_etalon(0, reel(0.1), textes);
    e.mesurer_etalon(1, reel(0.2), textes);
    e.appliquer(LawFit{Modele::Lineaire, 100, 0, 1.0});
    e.cuves.mesurer(reel(0.15), 100, 0);
    EXPECT_TRUE(e.prendre_message_lasso());
    e.x_points_lasso = {0.001, 0.002};
    e.y_points_lasso = {0.1, 0.2};

    e.supprimer_mesures();
    EXPECT_FALSE(e.a_des_donnees());
    EXPECT_TRUE(e.tableau.montrer_premiere_etape());
    EXPECT_EQ(e.cuves.nombre_mesurees(), 0);
    EXPECT_FALSE(e.cuves.derniere_lecture());
    EXPECT_TRUE(e.x_points_lasso.empty());
    EXPECT_TRUE(e.y_points_lasso.empty());
    EXPECT_EQ(e.modele_choisi, Modele::Lineaire); // kept, like the last numbers and the spent hint
    EXPECT_TRUE(e.ajustement);
    EXPECT_FALSE(e.message_modelisation_loi);
    EXPECT_FALSE(e.apres_changement_donnees()); // the redraw that follows removes the model
    EXPECT_FALSE(e.afficher_modelisation_loi);

    // The unknown cuvettes are not data of their own: the button has nothing to clear.
    EtatLoi f;
    f.cuves.mesurer(reel(0.2), 100, 0);
    EXPECT_FALSE(f.a_des_donnees());
}

} // namespace
} // namespace zelvaro
