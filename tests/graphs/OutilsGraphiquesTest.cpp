// The graph tools on three figures: what the options windows' controls do to the
// graphs, which artist handler each control reaches, and handlers called with no
// graph to act on.
#include "graphs/OutilsGraphiques.h"
#include "graphs/options/ControlesOptions.h"

#include "PlotFixture.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::Graphe;

// Answers every colour request with reponse, so a test decides what colour a button receives
// without opening a dialog; an empty reponse makes choisir return no colour, which the tests treat
// as a cancelled choice.
class SelecteurFactice : public SelecteurCouleur
{
public:
    std::optional<QString> reponse;
    std::optional<QString> choisir(QWidget *, const QString &) override { return reponse; }
};

// Builds the three figures, a main window and an OutilsGraphiques wired to them, with every artist
// handler replaced by a closure that records its own name in appels.
struct Banc
{
    Graphe spectre{createSpectrumFigure(nullptr, spectrumTitle())};
    Graphe loi{createLawFigure(nullptr, lawTitle())};
    Graphe cinetique{createKineticsFigure(nullptr, kineticsTitle())};
    QWidget principale;
    std::vector<std::string> appels; // the artist handlers called, in order
    // Not owning: the selector itself moves into Liens below, and this pointer stays usable only
    // while outils keeps it.
    SelecteurFactice *selecteur = nullptr;
    // Members are destroyed in reverse order of declaration, so outils, declared last, is
    // destroyed while the figures and window it points to still exist.
    std::unique_ptr<OutilsGraphiques> outils; // goes before the figures

    // The closure keeps this and the raw name pointer, so the Banc must stay at the same address,
    // and nom must outlive it; the string literals used here do.
    std::function<void()> note(const char *nom)
    {
        return [this, nom] { appels.push_back(nom); };
    }

    Banc()
    {
        OutilsGraphiques::Liens l;
        l.fenetre_principale = &principale;
        l.fig_spectre = spectre.f;
        l.fig_loi = loi.f;
        l.fig_cinetique = cinetique.f;
        // Each name is recorded only when its closure is called, so
        // ArtistControlsReachTheirOwnersHandler can tell which entry of these lists a control
        // actually reached.
        l.artistes_spectre = {note("modifier_couleur_courbe_abs"), note("modifier_epaisseur_courbe_abs"),
                              note("modifier_taille_point_abs"), note("mise_a_jour_fond__abs")};
        l.artistes_loi = {note("modifier_couleur_courbe_loi"),      note("modifier_epaisseur_courbe_loi"),
                          note("modifier_couleur_points_loi"),      note("modifier_taille_point_loi"),
                          note("modifier_unite_concentration_loi"), note("case_a_cocher_coef_determination")};
        l.artistes_cinetique = {note("modifier_couleur_points_cinetique"), note("modifier_taille_point_cinetique"),
                                note("modifier_couleur_courbe_cinetique"),
                                note("modifier_epaisseur_courbe_cinetique")};
        // The raw pointer is taken before the move, because s is empty afterwards.
        auto s = std::make_unique<SelecteurFactice>();
        selecteur = s.get();
        l.selecteur = std::move(s);
        outils = std::make_unique<OutilsGraphiques>(std::move(l));
        // Builds the options windows; until this call toplevel_options_abs is null, as
        // HandlersWithNoGraphChangeNothing checks, and controlesFigure would read through null
        // pointers.
        outils->toplevels();
    }
};

// One graph's figure-level controls in its options window.
struct ControlesFigure
{
    const char *graphe;
    Figure figure;
    QLineEdit *saisie;
    QComboBox *taille;
    BoutonCouleur *couleur;
    CaseACocher *principale, *secondaire;
};

// Gathers, for each graph, its title entry, font size box, title colour button and two grid boxes
// from the windows built by toplevels. The order is spectre, loi, cinetique, matching the voulu
// array in the title test. The widgets belong to those windows.
std::vector<ControlesFigure> controlesFigure(Banc &b)
{
    const OptionsGraphiques &o = b.outils->options();
    return {
        {"spectre", b.spectre.f, o.toplevel_options_abs->saisie_titre_abs, o.toplevel_options_abs->combobox_taille_police,
         o.toplevel_options_abs->btn_couleur_titre_graphique_abs, o.toplevel_options_abs->case_quadrillage1_abs,
         o.toplevel_options_abs->case_quadrillage2_abs},
        {"loi", b.loi.f, o.toplevel_options_loi->saisie_titre_loi, o.toplevel_options_loi->combobox_taille_police_loi,
         o.toplevel_options_loi->btn_couleur_titre_graphique_loi, o.toplevel_options_loi->case_quadrillage1_loi,
         o.toplevel_options_loi->case_quadrillage2_loi},
        {"cinetique", b.cinetique.f, o.toplevel_options_cinetique->saisie_titre_cinetique,
         o.toplevel_options_cinetique->combobox_taille_police_cinetique,
         o.toplevel_options_cinetique->btn_couleur_titre_graphique_cinetique,
         o.toplevel_options_cinetique->case_quadrillage1_cinetique,
         o.toplevel_options_cinetique->case_quadrillage2_cinetique},
    };
}

TEST(OutilsGraphiques, TitleControlsRestyleTheirGraphAtOnce)
{
    Banc b;
    const std::vector<ControlesFigure> controles = controlesFigure(b);
    // Each graph gets values of its own: a handler reading another graph's
    // settings shows.
    const struct
    {
        QString texte, taille, couleur;
    } voulu[] = {{"Spectre", "20", "#102030"}, {"Loi", "48", "#405060"}, {"Cinétique", "56", "#708090"}};
    for (int i = 0; i < 3; ++i) {
        const ControlesFigure &c = controles[i];
        SCOPED_TRACE(c.graphe);
        QCPTextElement *titre = c.figure.titre;
        c.saisie->setText(QString()); // an empty entry leaves the graph without title text
        // setText alone does not emit editingFinished in Qt, so the test emits it to run the
        // handler as Return or a focus change would.
        emit c.saisie->editingFinished();
        EXPECT_EQ(titre->text(), QString());
        c.saisie->setText(voulu[i].texte);
        emit c.saisie->editingFinished();
        EXPECT_EQ(titre->text(), voulu[i].texte);

        // The signal carries the size text directly, so "20" reaches the handler whether or not
        // the box lists it, and the title should end up at 20.0 points.
        emit c.taille->textActivated(voulu[i].taille);
        EXPECT_EQ(titre->font().pointSizeF(), voulu[i].taille.toDouble());
        EXPECT_TRUE(titre->font().bold());

        // The next click receives this colour from the selector.
        b.selecteur->reponse = voulu[i].couleur;
        c.couleur->click();
        EXPECT_EQ(titre->textColor(), QColor(voulu[i].couleur));
        b.selecteur->reponse.reset(); // cancelled: nothing changes
        c.couleur->click();
        EXPECT_EQ(titre->textColor(), QColor(voulu[i].couleur));
    }
    // Checked again after all three graphs are edited: a handler writing to the wrong figure would
    // have overwritten an earlier one, for example loi's size 48 landing on the spectre title.
    for (int i = 0; i < 3; ++i) {
        QCPTextElement *titre = controles[i].figure.titre;
        EXPECT_EQ(titre->text(), voulu[i].texte);
        EXPECT_EQ(titre->font().pointSizeF(), voulu[i].taille.toDouble());
        EXPECT_EQ(titre->textColor(), QColor(voulu[i].couleur));
    }
    EXPECT_TRUE(b.appels.empty()) << "the titles are the graph tools' own";
}

TEST(OutilsGraphiques, TheGridBoxesKeepTheirRuleOnEachGraph)
{
    Banc b;
    // Each click on the main (P) or secondary (S) box, then what the boxes and the
    // graph show: the secondary grid never shows without the main one.
    const struct
    {
        char boite;
        bool principale, secondaire;
    } clics[] = {
        {'P', false, false}, // unticking the main grid takes the secondary one with it
        {'S', true, true},   // ticking the secondary grid brings the main one
        {'S', true, false},  // unticking the secondary grid leaves the main one
        {'P', false, false},
        {'P', true, false},  // ticking the main grid leaves the secondary one off
        {'S', true, true},
    };
    // All three graphs start with both grids shown. The first row relies on this, because its P
    // click has to untick a box that is already ticked.
    for (const ControlesFigure &c : controlesFigure(b)) {
        SCOPED_TRACE(c.graphe);
        EXPECT_TRUE(mainGridVisible(c.figure));
        EXPECT_TRUE(minorGridVisible(c.figure));
        for (const auto &clic : clics) {
            // Labels each step with the box letter and the row index, taken from the pointer
            // difference: "P0", "S1" and so on.
            SCOPED_TRACE(std::string(1, clic.boite) + std::to_string(&clic - clics));
            (clic.boite == 'P' ? c.principale : c.secondaire)->click();
            EXPECT_EQ(c.principale->isChecked(), clic.principale);
            EXPECT_EQ(c.secondaire->isChecked(), clic.secondaire);
            EXPECT_EQ(mainGridVisible(c.figure), clic.principale);
            EXPECT_EQ(minorGridVisible(c.figure), clic.secondaire);
        }
    }
}

TEST(OutilsGraphiques, ArtistControlsReachTheirOwnersHandler)
{
    Banc b;
    const OptionsGraphiques &o = b.outils->options();
    // Set once, so every colour button receives a colour from the selector.
    b.selecteur->reponse = QStringLiteral("#00ff00");
    // Qt's setValue emits only when the value changes, so each value here has to differ from the
    // slider's starting value, or its handler would not be called and the case would fail.
    const std::pair<std::function<void()>, const char *> cas[] = {
        {[&] { o.toplevel_options_abs->btn_couleur_courbe_abs->click(); }, "modifier_couleur_courbe_abs"},
        {[&] { o.toplevel_options_abs->slider_abs->setValue(7); }, "modifier_epaisseur_courbe_abs"},
        {[&] { o.toplevel_options_abs->slider_points_abs->setValue(0); }, "modifier_taille_point_abs"},
        {[&] { o.toplevel_options_abs->case_fond_abs->click(); }, "mise_a_jour_fond__abs"},
        {[&] { o.toplevel_options_loi->btn_couleur_courbe_loi->click(); }, "modifier_couleur_courbe_loi"},
        {[&] { o.toplevel_options_loi->slider->setValue(9); }, "modifier_epaisseur_courbe_loi"},
        {[&] { o.toplevel_options_loi->btn_couleur_points_loi->click(); }, "modifier_couleur_points_loi"},
        {[&] { o.toplevel_options_loi->slider_points_loi->setValue(1); }, "modifier_taille_point_loi"},
        {[&] { emit o.toplevel_options_loi->combobox_unite_loi->textActivated(QStringLiteral("g.L⁻¹")); },
         "modifier_unite_concentration_loi"},
        {[&] { o.toplevel_options_loi->case_coef_determination->click(); }, "case_a_cocher_coef_determination"},
        {[&] { o.toplevel_options_cinetique->btn_couleur_points_cinetique->click(); },
         "modifier_couleur_points_cinetique"},
        {[&] { o.toplevel_options_cinetique->slider_points_cinetique->setValue(10); },
         "modifier_taille_point_cinetique"},
        {[&] { o.toplevel_options_cinetique->btn_couleur_courbe_cinetique->click(); },
         "modifier_couleur_courbe_cinetique"},
        {[&] { o.toplevel_options_cinetique->slider_modelisation_cinetique->setValue(2); },
         "modifier_epaisseur_courbe_cinetique"},
    };
    // Cleared before each gesture so the check needs exactly one call, the expected one; a control
    // that also called a second handler shows up as an extra entry.
    for (const auto &[geste, appel] : cas) {
        b.appels.clear();
        geste();
        EXPECT_EQ(b.appels, std::vector<std::string>{appel});
    }
}

TEST(OutilsGraphiques, HandlersWithNoGraphChangeNothing)
{
    // No figure, no widget to take out of the layout, no artist handler.
    OutilsGraphiques::Liens l;
    // A selector is still supplied, but no figure, window or artist list is.
    l.selecteur = std::make_unique<SelecteurFactice>();
    OutilsGraphiques outils(std::move(l));
    // Each handler is called once with nothing to act on; the test passes as long as none of them
    // crashes and the state checked below stays off.
    const std::vector<void (OutilsGraphiques::*)()> gestionnaires = {
        &OutilsGraphiques::afficher_reticule_abs,        &OutilsGraphiques::afficher_reticule_loi,
        &OutilsGraphiques::afficher_reticule_cinetique,  &OutilsGraphiques::touche_escape_loi,
        &OutilsGraphiques::masquer_reticule_abs,         &OutilsGraphiques::masquer_reticule_loi,
        &OutilsGraphiques::masquer_reticule_cinetique,   &OutilsGraphiques::afficher_plein_ecran_spectre,
        &OutilsGraphiques::afficher_plein_ecran_loi,     &OutilsGraphiques::afficher_plein_ecran_cinetique,
        &OutilsGraphiques::reduire_plein_ecran_spectre,  &OutilsGraphiques::reduire_plein_ecran_loi,
        &OutilsGraphiques::reduire_plein_ecran_cinetique, &OutilsGraphiques::ouvrir_toplevel_options_abs,
        &OutilsGraphiques::fermer_toplevel_options_loi,  &OutilsGraphiques::modifier_titre_abs,
        &OutilsGraphiques::modifier_taille_titre_abs,    &OutilsGraphiques::modifier_couleur_titre_abs,
        &OutilsGraphiques::affichage_quadrillage_abs,    &OutilsGraphiques::case_a_cocher_fond_abs,
        &OutilsGraphiques::modifier_titre_loi,           &OutilsGraphiques::modifier_taille_titre_loi,
        &OutilsGraphiques::modifier_couleur_titre_loi,   &OutilsGraphiques::affichage_quadrillage_loi,
        &OutilsGraphiques::modifier_titre_cinetique,     &OutilsGraphiques::modifier_taille_titre_cinetique,
        &OutilsGraphiques::modifier_couleur_titre_cinetique, &OutilsGraphiques::affichage_quadrillage_cinetique,
    };
    for (auto g : gestionnaires)
        (outils.*g)();
    EXPECT_FALSE(outils.reticule_abs() || outils.reticule_loi() || outils.reticule_cinetique());
    // Still null even though ouvrir_toplevel_options_abs was among the handlers just called.
    EXPECT_FALSE(outils.options().toplevel_options_abs) << "not built yet";

    // The menus still open, with the state they can offer.
    outils.menu_contextuel_graphique_spectre(QPoint(10, 10));
    QMenu *menu = nullptr;
    // The menu handler returns nothing, so the menu is found among the visible top-level widgets;
    // the last visible QMenu in the list is the one kept.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            menu = m;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().first()->text(), "Afficher un réticule");
    // Triggered with no figure behind it; the crosshair has to stay off.
    menu->actions().first()->trigger(); // nothing to show it on
    menu->close();
    EXPECT_FALSE(outils.reticule_abs());

    // Built later, the windows' controls find nothing to restyle either.
    outils.toplevels();
    ASSERT_TRUE(outils.options().toplevel_options_abs);
    outils.options().toplevel_options_abs->slider_abs->setValue(5);
    outils.options().toplevel_options_abs->case_fond_abs->click();
    outils.options().toplevel_options_loi->case_coef_determination->click();
    // The slider's value is still recorded in apparence_abs, although no figure or artist handler
    // exists for it to restyle.
    EXPECT_EQ(outils.apparence_abs().epaisseur_trait_graphique_abs, 5);
}

} // namespace
} // namespace zelvaro
