// What the exports read of the application, all in this file: one function per
// data set, the appearance settings the workbooks take, and what a lost link
// writes. When a subsystem's state moves to a class of its own, only these
// functions follow it.
#include "app/App.h"

#include "export/Exportation.h"
#include "export/SauvegardeMesures.h"
#include "kinetics/Cinetique.h"

namespace zelvaro {

namespace {

// ------------------------------------------------------------------ spectrum

DonneesSpectre donneesSpectre(const App &app)
{
    DonneesSpectre d;
    // liste_longueur_onde() is tested before it is dereferenced; when it tests false, the
    // wavelength column stays default-constructed while the absorbances are still copied.
    if (app.modes->liste_longueur_onde())
        d.longueurs_onde = colonneEntiers(*app.modes->liste_longueur_onde());
    d.absorbances = app.modes->liste_absorbances_spectre();
    return d;
}

// --------------------------------------------------------------- calibration

DonneesLoi donneesLoi(const App &app)
{
    const EtatLoi &etat = app.loi->etat;
    const TableauEtalons &tableau = etat.tableau;
    DonneesLoi d;
    d.concentrations = colonneReels(tableau.liste_concentrations_loi());
    d.absorbances = tableau.absorbances_points();
    d.x_lasso = colonneReels(etat.x_points_lasso);
    // The lasso's y column is built from the lasso's x and y together with the full concentration
    // and absorbance columns of the standards table, not from the lasso's y values alone.
    d.y_lasso = colonneSelection(etat.x_points_lasso, etat.y_points_lasso, tableau.liste_concentrations_loi(),
                                 tableau.absorbances_points());
    return d;
}

// ------------------------------------------------------------------ kinetics

DonneesCinetique donneesCinetique(const App &app)
{
    DonneesCinetique d;
    // Without a kinetics object the export still receives a default DonneesCinetique, so its
    // callers need no null test of their own.
    if (!app.cinetique)
        return d;
    const Cinetique &c = *app.cinetique;
    d.temps_seconde = colonneEntiers(c.liste_temps_seconde);
    d.absorbances = c.liste_absorbance_cinetique;
    // The modelling flag is an integer; only the value 1 counts as the model being shown.
    d.modele_affiche = c.var_modelisation_cinetique == 1;
    d.temps_min_modele = colonneReels(c.liste_temps_modelisation_exportation_cinetique_lasso);
    d.abs_modele = colonneReels(c.liste_abs_modelisation_exportation);
    d.x_lasso_min = colonneReels(c.x_points_lasso_cinetique);
    // The selection is matched against liste_temps_min, not against the seconds column exported
    // above, so the lasso's x values and this time list must share one unit.
    d.y_lasso = colonneSelection(c.x_points_lasso_cinetique, c.y_points_lasso_cinetique, c.liste_temps_min,
                                 c.liste_absorbance_cinetique);
    return d;
}

// --------------------------------------------------- what the workbooks add

EntreeClasseurSpectre classeurSpectre(const App &app)
{
    const ApparenceSpectre &a = app.outils->apparence_abs();
    EntreeClasseurSpectre e;
    e.titre = a.titre_graphique_abs;
    e.couleurTitre = a.couleur_titre_graphique_spectre;
    e.couleurCourbe = a.couleur_courbe_abs;
    // These appearance settings are stored as integers; only 1 turns the major grid or the white
    // background on.
    e.grillePrincipale = a.var_quadrillage1_abs == 1;
    e.fondBlanc = a.var_fond_abs == 1;
    return e;
}

EntreeClasseurLoi classeurLoi(const App &app)
{
    const ApparenceLoi &a = app.outils->apparence_loi();
    const EtatLoi &etat = app.loi->etat;
    EntreeClasseurLoi e;
    e.unite = a.unite_concentration_loi;
    e.longueurOnde = app.modes->longueur_onde_selection();
    e.titre = a.titre_graphique_loi;
    e.couleurTitre = a.couleur_titre_graphique_loi;
    e.couleurPoints = a.couleur_points_loi;
    e.couleurCourbe = a.couleur_courbe_loi;
    // Every unknown cuvette, kNombre in all, is pushed in index order, whether or not it holds a
    // value, so entry i of both lists stays cuvette i.
    for (int i = 0; i < CuvesInconnues::kNombre; ++i) {
        e.concentrationsCuves.push_back(etat.cuves.concentration(i));
        e.absorbancesCuves.push_back(etat.cuves.absorbance(i));
    }
    // The model goes into the workbook only when its display is on and both a fit and a chosen
    // model exist; otherwise e.modele keeps its default. Any chosen model other than Affine is
    // written as Lineaire.
    if (etat.afficher_modelisation_loi && etat.ajustement && etat.modele_choisi) {
        const GenreModeleLoi genre =
            *etat.modele_choisi == Modele::Affine ? GenreModeleLoi::Affine : GenreModeleLoi::Lineaire;
        e.modele = ModeleLoiClasseur{genre, etat.ajustement->k, etat.ajustement->b};
    }
    return e;
}

EntreeClasseurCinetique classeurCinetique(const App &app)
{
    EntreeClasseurCinetique e;
    e.longueurOnde = app.modes->longueur_onde_selection();
    return e;
}

// ------------------------------------------------------- what a lost link keeps

// Every measured standard, also one whose concentration is not typed yet.
std::vector<LigneCsv> etalonsMesures(const TableauEtalons &tableau)
{
    std::vector<LigneCsv> lignes;
    // Each of the kColonnes columns is walked; a column gives a row only when its absorbance is
    // set, and its concentration is copied as it stands, possibly still empty.
    for (int j = 0; j < TableauEtalons::kColonnes; ++j)
        if (const auto &a = tableau.absorbance(j))
            lignes.push_back({tableau.concentration(j), *a});
    return lignes;
}

std::vector<LigneCsv> cuvesMesurees(const CuvesInconnues &cuves)
{
    std::vector<LigneCsv> lignes;
    for (int i = 0; i < CuvesInconnues::kNombre; ++i)
        if (const auto &a = cuves.absorbance(i)) {
            const std::optional<double> c = cuves.concentration(i);
            // An unknown's concentration is optional: when present it is wrapped with
            // Nombre::reel, when absent the row keeps its absorbance with an empty concentration.
            lignes.push_back({c ? std::optional(Nombre::reel(*c)) : std::nullopt, *a});
        }
    return lignes;
}

} // namespace

MesuresASauver App::mesures_a_sauver() const
{
    MesuresASauver m;
    // The spectrum and kinetics parts are always filled; the standards and unknowns only while the
    // calibration exists, otherwise those members stay default.
    m.spectre = pointsSpectre(donneesSpectre(*this));
    if (loi) {
        m.etalons = etalonsMesures(loi->etat.tableau);
        m.inconnues = cuvesMesurees(loi->etat.cuves);
    }
    m.cinetique = pointsCsvCinetique(donneesCinetique(*this), ChoixCinetique::Mesures);
    return m;
}

void App::creerExportation()
{
    SourcesExportation s;
    s.fenetre = this;
    // Each source is a lambda capturing this, so the export reads the application's state when it
    // asks, not when it is created; the App must outlive the Exportation it holds.
    s.etape_ouverte = [this] { return etape().etape_ouverte(); };
    s.spectre = [this] { return donneesSpectre(*this); };
    s.loi = [this] { return donneesLoi(*this); };
    s.cinetique = [this] { return donneesCinetique(*this); };
    s.classeur_spectre = [this] { return classeurSpectre(*this); };
    s.classeur_loi = [this] { return classeurLoi(*this); };
    s.classeur_cinetique = [this] { return classeurCinetique(*this); };
    s.fig_spectre = fig_spectre.plot;
    s.fig_loi = fig_loi.plot;
    s.fig_cinetique = fig_cinetique.plot;

    // The warning picture loads late, with the step pictures: asked for each box.
    ImagesAvis images = [this](Icone icone) {
        // The warning picture is fetched from modes on each call because it loads late;
        // Information, and any value the switch does not list, falls through to the info logo.
        switch (icone) {
        case Icone::Avertissement:
            return modes->imageAvertissement();
        case Icone::Question:
            return image_question.pixmap;
        case Icone::Information:
            break;
        }
        return image_logo_info;
    };
    exportation = std::make_unique<Exportation>(std::move(s), options_.servicesExport(this, std::move(images)));
}

} // namespace zelvaro
