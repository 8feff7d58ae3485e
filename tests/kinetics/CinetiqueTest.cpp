// The kinetics in the application, on the simulated instrument, its runs in
// virtual time: the settings step, whole runs drawn on the graph, the model and
// its button, the lasso, the deletion, stops, and a link lost during a run.
#include "HorlogeVirtuelle.h"
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "base/Platform.h"
#include "graphs/NuageCroix.h"
#include "kinetics/ChampReglage.h"
#include "kinetics/Cinetique.h"
#include "kinetics/TextesCinetique.h"
#include "widgets/IconButtons.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/Boites.h"
#include "support/FinsDeProcessus.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <memory>

namespace zelvaro {
namespace {

using namespace std::chrono_literals;
using sim::SimulatedInstrument;
using test::HorlogeVirtuelle;

using test::FinsDeProcessus;

ToplevelMessage *boiteVisible(const QString &debut)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<ToplevelMessage *>(w); b && b->isVisible() && b->message.startsWith(debut))
            return b;
    return nullptr;
}

// Answers the next box whose text starts with `debut` with its first or second
// button; the flag turns true once it has.
std::shared_ptr<bool> repondre(const QString &debut, int bouton = 1)
{
    auto fait = std::make_shared<bool>(false);
    test::quandOuverte<ToplevelMessage>(
        [bouton, fait](ToplevelMessage *b) {
            *fait = true;
            bouton == 1 ? b->clic_bouton1() : b->clic_bouton2();
        },
        [debut](ToplevelMessage *b) { return b->message.startsWith(debut); });
    return fait;
}

// A rising run: 0.8 (1 - e^(-0.15 t)) at t = 0.5, 1, ... 20.5 min, in thousandths.
int milliemes(int k)
{
    return int(std::lround(1000 * 0.8 * (1 - std::exp(-0.15 * (0.5 + 0.5 * k)))));
}

struct Kinetics : ::testing::Test
{
    FinsDeProcessus fins;
    SimulatedInstrument instrument{'A'};
    HorlogeVirtuelle horloge;
    std::unique_ptr<App> app;

    void SetUp() override
    {
        AppOptions o;
        const QString chemin = QString::fromStdString(instrument.devicePath());
        o.ports = [chemin] { return std::vector<PortDescription>{{chemin, "Simulated", "USB VID:PID=2341:0043 SER=SIM"}}; };
        o.horloge = &horloge;
        app = std::make_unique<App>(o);
        ASSERT_TRUE(
            test::waitUntil([&] { return app->etape().etape_ouverte() && app->etape().button1_toplevel(); }, 5000));
        app->etape().fermer_customTopLevel();
        if (avecLongueurOnde()) {
            ASSERT_TRUE(test::choisirLongueurOnde(*app->modes, instrument));
        }
    }
    // Whether the set-up chooses 555 nm, as a pupil does before a run.
    virtual bool avecLongueurOnde() const { return true; }

    Cinetique &k() { return *app->cinetique; }
    QString statut() const { return app->info_temps->text(); }
    bool reglagesOuverts() const
    {
        const QPointer<QPushButton> bouton = app->etape().button1_toplevel();
        return app->etape().etape_ouverte() && bouton && bouton->text() == "Démarrer";
    }

    // "Cinétique" in the left menu, then "Démarrer" with these field texts.
    void lancer(const QString &delai = "30", const QString &deltaT = "30", const QString &duree = "20")
    {
        app->btn_cinetique->click();
        ASSERT_TRUE(reglagesOuverts());
        k().spinbox_delai->setTexte(delai);
        k().spinbox_delta_t->setTexte(deltaT);
        k().spinbox_duree_totale->setTexte(duree);
        app->etape().button1_toplevel()->click();
    }
    bool attendreFin() { return test::waitUntil([&] { return !k().cinetique_en_cours(); }, 30000); }

    // A whole run with the default settings on rising readings.
    void runComplet()
    {
        for (int i = 0; i < 41; ++i)
            instrument.queueReply(sim::Command::Absorbance, sim::reply(std::to_string(milliemes(i)) + "\r\n"));
        lancer();
        ASSERT_TRUE(attendreFin());
    }

    int commandesAbsorbance() const
    {
        const auto c = instrument.commands();
        return int(std::count(c.begin(), c.end(), "absorbance"));
    }

    // An outline drawn with the mouse on the graph through these data points.
    void lasso(const std::vector<QPointF> &sommets)
    {
        QCustomPlot *plot = app->canvas_graphique_cinetique;
        plot->replot();
        const auto envoyer = [&](QEvent::Type type, QPointF data, Qt::MouseButton b, Qt::MouseButtons bs) {
            const QPointF p(app->fig_cinetique.x()->coordToPixel(data.x()), app->fig_cinetique.y()->coordToPixel(data.y()));
            QMouseEvent e(type, p, plot->mapToGlobal(p), b, bs, Qt::NoModifier);
            QApplication::sendEvent(plot, &e);
        };
        envoyer(QEvent::MouseButtonPress, sommets.front(), Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i < sommets.size(); ++i)
            envoyer(QEvent::MouseMove, sommets[i], Qt::NoButton, Qt::LeftButton);
        envoyer(QEvent::MouseButtonRelease, sommets.back(), Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(Kinetics, TheSettingsStepKeepsItsFieldsAndRefusesWhatNoRunCanTake)
{
    app->btn_cinetique->click();
    ASSERT_TRUE(reglagesOuverts());
    EXPECT_EQ(app->ecran_visible(), app->frame_cinetique);
    EXPECT_EQ(statut(), "00:00:00");
    EXPECT_EQ(app->etape().button2_toplevel()->text(), "Fermer");
    ChampReglage *delai = k().spinbox_delai, *deltaT = k().spinbox_delta_t, *duree = k().spinbox_duree_totale;
    EXPECT_EQ(delai->texte(), "30");
    EXPECT_EQ(deltaT->texte(), "30");
    EXPECT_EQ(duree->texte(), "20");

    // The arrows wrap; the delay and interval take no typing, the duration only digits.
    const auto taper = [](QWidget *w, int touche, const QString &texte) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(w, &appui);
    };
    delai->setTexte("60");
    delai->stepBy(1);
    EXPECT_EQ(delai->texte(), "0");
    deltaT->stepBy(-6);
    EXPECT_EQ(deltaT->texte(), "120");
    taper(delai, Qt::Key_5, "5");
    EXPECT_EQ(delai->texte(), "0");
    duree->selectAll();
    taper(duree, Qt::Key_Backspace, "");
    EXPECT_EQ(duree->texte(), "");
    const std::pair<int, const char *> touches[] = {
        {Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_Minus, "-"}, {Qt::Key_5, "5"}, {Qt::Key_0, "0"}};
    for (auto [touche, texte] : touches)
        taper(duree, touche, texte);
    EXPECT_EQ(duree->texte(), "150");

    // What was chosen comes back with the next step; the run's settings wait for "Démarrer".
    deltaT->setTexte("10");
    app->etape().button2_toplevel()->click();
    EXPECT_FALSE(app->etape().etape_ouverte());
    app->btn_cinetique->click();
    ASSERT_TRUE(reglagesOuverts());
    EXPECT_EQ(k().spinbox_delai->texte(), "0");
    EXPECT_EQ(k().spinbox_delta_t->texte(), "10");
    EXPECT_EQ(k().spinbox_duree_totale->texte(), "150");
    EXPECT_EQ(k().delai_cinetique, 30);
    EXPECT_FALSE(k().delta_t_cinetique.has_value());
    EXPECT_EQ(k().duree_cinetique, 20);

    // A duration of 0, or one no run can last, is refused with its message; an
    // empty one silently. The step stays open and no run starts.
    struct Cas
    {
        const char *duree;
        QString message;
    } cas[] = {{"0", texteDureeNulle()},
               {"00", texteDureeNulle()},
               {"", QString()},
               {"35791394", texteDureeTropLongue()},
               {"99999999999", texteDureeTropLongue()}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.duree);
        k().spinbox_duree_totale->setTexte(c.duree);
        const auto repondu = c.message.isEmpty() ? nullptr : repondre(c.message);
        app->etape().button1_toplevel()->click();
        if (repondu) {
            EXPECT_TRUE(*repondu);
        }
        EXPECT_TRUE(reglagesOuverts());
        EXPECT_EQ(k().etat_cinetique, EtatCinetique::Inactive);
        EXPECT_FALSE(app->modes->acquisition_arduino_en_cours());
    }
    EXPECT_EQ(commandesAbsorbance(), 0);
}

// The application before any wavelength is chosen.
struct KineticsSansLongueurOnde : Kinetics
{
    bool avecLongueurOnde() const override { return false; }
};

TEST_F(KineticsSansLongueurOnde, TheEntryRefusesWithoutAWavelengthOrWithAStepOpen)
{
    const auto repondu = repondre("Sélectionnez d’abord une longueur d’onde");
    app->btn_cinetique->click();
    EXPECT_TRUE(*repondu);
    EXPECT_NE(app->ecran_visible(), app->frame_cinetique);
    EXPECT_FALSE(app->etape().etape_ouverte());

    ASSERT_TRUE(test::choisirLongueurOnde(*app->modes, instrument));
    app->modes->faire_le_spectre_abs();
    ASSERT_TRUE(app->etape().etape_ouverte());
    app->btn_cinetique->click();
    EXPECT_NE(app->ecran_visible(), app->frame_cinetique);
    EXPECT_EQ(app->etape().button1_toplevel()->text(), "Mesurer");
}

TEST_F(Kinetics, AWholeRunIsDrawnThenItsModelShownAndRemoved)
{
    runComplet();
    Cinetique &c = k();
    ASSERT_EQ(c.liste_absorbance_cinetique.size(), 41u);
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(c.liste_temps_seconde[size_t(i)], 30 + 30 * i);
        EXPECT_EQ(c.liste_temps_min[size_t(i)], (30 + 30 * i) / 60.0);
        EXPECT_DOUBLE_EQ(c.liste_absorbance_cinetique[size_t(i)].valeur, milliemes(i) / 1000.0);
    }
    EXPECT_EQ(commandesAbsorbance(), 41);
    EXPECT_EQ(statut(), "00:20:00");
    EXPECT_EQ(c.etat_cinetique, EtatCinetique::Terminee);
    EXPECT_TRUE(c.stop_cinetique());
    EXPECT_FALSE(app->modes->acquisition_arduino_en_cours());
    EXPECT_FALSE(app->etape().etape_ouverte());
    // The deletion button in the stop button's place.
    EXPECT_FALSE(app->btn_effacer_cinetique->isHidden());
    EXPECT_TRUE(app->btn_stop_cinetique->isHidden());
    EXPECT_EQ(app->btn_effacer_cinetique->text(), "Supprimer la\ncinétique");
    // 41 crosses; the axes fitted to 1.1 times the largest time and absorbance.
    ASSERT_TRUE(c.points_cinetique);
    EXPECT_EQ(c.points_cinetique->taille(), 41u);
    EXPECT_EQ(c.points_cinetique->couleur(0), QColor("red"));
    EXPECT_DOUBLE_EQ(app->fig_cinetique.x()->range().upper, 1.1 * 20.5);
    EXPECT_DOUBLE_EQ(app->fig_cinetique.y()->range().upper, 1.1 * milliemes(40) / 1000.0);
    EXPECT_EQ(app->fig_cinetique.x()->range().lower, 0);

    // The model on every reading: the rising law, drawn to the end of the time axis.
    app->btn_modelisation_cinetique->click();
    EXPECT_EQ(c.var_modelisation_cinetique, 1);
    EXPECT_EQ(app->btn_modelisation_cinetique->text(), "Supprimer la\nmodélisation");
    ASSERT_TRUE(c.courbe_modelisation_cinetique);
    QCPGraph *courbe = c.courbe_modelisation_cinetique;
    EXPECT_TRUE(courbe->visible());
    ASSERT_EQ(courbe->dataCount(), 400);
    EXPECT_EQ(courbe->data()->at(0)->key, 0);
    EXPECT_DOUBLE_EQ(courbe->data()->at(399)->key, 1.1 * 20.5);
    EXPECT_NEAR(courbe->data()->at(399)->value, 0.8 * (1 - std::exp(-0.15 * 22.55)), 0.005);
    ASSERT_EQ(c.liste_abs_modelisation_exportation.size(), 41u);
    EXPECT_EQ(c.liste_temps_modelisation_exportation_cinetique_lasso, c.liste_temps_min);
    EXPECT_NEAR(c.liste_abs_modelisation_exportation[20], milliemes(20) / 1000.0, 0.002);
    EXPECT_TRUE(c.lasso_cinetique.arme());

    // Removed: the curve off the graph, the lasso disarmed.
    app->btn_modelisation_cinetique->click();
    EXPECT_EQ(c.var_modelisation_cinetique, 0);
    EXPECT_EQ(app->btn_modelisation_cinetique->text(), "Afficher la\nmodélisation");
    EXPECT_FALSE(courbe->visible());
    EXPECT_FALSE(c.lasso_cinetique.arme());
}

TEST_F(Kinetics, TheLassoRefitsOnThePointsInsideAndGreysTheOthers)
{
    runComplet();
    Cinetique &c = k();
    app->btn_modelisation_cinetique->click();
    ASSERT_TRUE(c.lasso_cinetique.arme());

    // Around the readings from 10 to 15 minutes, drawn right to left.
    lasso({{15.2, 0.8}, {9.8, 0.8}, {9.8, 0.3}, {15.2, 0.3}});
    ASSERT_EQ(c.x_points_lasso_cinetique.size(), 11u);
    EXPECT_EQ(c.x_points_lasso_cinetique.front(), 10.0);
    EXPECT_EQ(c.x_points_lasso_cinetique.back(), 15.0);
    EXPECT_DOUBLE_EQ(c.y_points_lasso_cinetique.front(), milliemes(19) / 1000.0);
    for (std::size_t i = 0; i < 41; ++i) {
        const bool dedans = i >= 19 && i <= 29;
        EXPECT_EQ(c.points_cinetique->couleur(i), dedans ? QColor(255, 0, 0) : QColor(128, 128, 128)) << i;
    }
    EXPECT_EQ(c.var_modelisation_cinetique, 1);
    EXPECT_TRUE(c.courbe_modelisation_cinetique->visible());
    EXPECT_EQ(c.liste_abs_modelisation_exportation.size(), 41u);
    EXPECT_TRUE(c.lasso_cinetique.arme());

    // Around one reading: the fit fails; the selection stays, the lasso too.
    const auto repondu = repondre(texteModelisationImpossible());
    lasso({{4.8, 0.5}, {5.2, 0.5}, {5.2, 0.0}, {4.8, 0.0}});
    EXPECT_TRUE(*repondu);
    EXPECT_EQ(c.x_points_lasso_cinetique, std::vector<double>({5.0}));
    EXPECT_EQ(c.var_modelisation_cinetique, 0);
    EXPECT_EQ(app->btn_modelisation_cinetique->text(), "Afficher la\nmodélisation");
    EXPECT_FALSE(c.courbe_modelisation_cinetique->visible());
    EXPECT_TRUE(c.lasso_cinetique.arme());

    // The button fits every reading again, and removing the model restores the colours.
    app->btn_modelisation_cinetique->click();
    EXPECT_EQ(c.var_modelisation_cinetique, 1);
    app->btn_modelisation_cinetique->click();
    EXPECT_TRUE(c.x_points_lasso_cinetique.empty());
    for (std::size_t i = 0; i < 41; ++i)
        EXPECT_EQ(c.points_cinetique->couleur(i), QColor("red")) << i;
}

TEST_F(Kinetics, TheDeletionAsksThenClearsAndReopensTheSettings)
{
    runComplet();
    Cinetique &c = k();
    app->btn_modelisation_cinetique->click();
    lasso({{15.2, 0.8}, {9.8, 0.8}, {9.8, 0.3}, {15.2, 0.3}});
    ASSERT_FALSE(c.x_points_lasso_cinetique.empty());

    auto repondu = repondre(texteConfirmerSuppression(), 2); // "Non"
    app->btn_effacer_cinetique->click();
    EXPECT_TRUE(*repondu);
    EXPECT_EQ(c.liste_absorbance_cinetique.size(), 41u);
    EXPECT_FALSE(app->btn_effacer_cinetique->isHidden());

    repondu = repondre(texteConfirmerSuppression(), 1); // "Oui"
    app->btn_effacer_cinetique->click();
    EXPECT_TRUE(*repondu);
    EXPECT_TRUE(c.liste_absorbance_cinetique.empty());
    EXPECT_TRUE(c.liste_temps_min.empty());
    EXPECT_TRUE(c.liste_temps_seconde.empty());
    EXPECT_TRUE(c.x_points_lasso_cinetique.empty());
    EXPECT_EQ(c.var_modelisation_cinetique, 0);
    EXPECT_EQ(app->btn_modelisation_cinetique->text(), "Afficher la\nmodélisation");
    EXPECT_FALSE(c.points_cinetique);
    EXPECT_FALSE(c.courbe_modelisation_cinetique->visible());
    EXPECT_FALSE(c.lasso_cinetique.arme()) << "its outline would test deleted points";
    EXPECT_EQ(app->fig_cinetique.x()->range(), QCPRange(0, 20));
    EXPECT_EQ(app->fig_cinetique.y()->range(), QCPRange(0, 0.1));
    EXPECT_TRUE(app->btn_effacer_cinetique->isHidden());
    EXPECT_FALSE(app->btn_stop_cinetique->isHidden());
    EXPECT_EQ(c.etat_cinetique, EtatCinetique::Inactive);
    EXPECT_TRUE(reglagesOuverts());
    EXPECT_EQ(statut(), "00:00:00");
}

TEST_F(Kinetics, AStopInTheCountdownTakesNoReadingAndReopensTheSettings)
{
    // At 12.5 s of virtual time the stop button is clicked on the interface thread.
    horloge.planifier(12500ms, [&] {
        QMetaObject::invokeMethod(app.get(), [&] { app->btn_stop_cinetique->click(); }, Qt::BlockingQueuedConnection);
    });
    lancer();
    ASSERT_TRUE(attendreFin());
    EXPECT_TRUE(k().liste_absorbance_cinetique.empty());
    EXPECT_EQ(commandesAbsorbance(), 0);
    EXPECT_TRUE(reglagesOuverts());
    EXPECT_EQ(statut(), "00:00:18"); // the countdown's last text, over the step's "00:00:00"
    EXPECT_FALSE(app->btn_stop_cinetique->isHidden());
    EXPECT_EQ(k().etat_cinetique, EtatCinetique::Inactive);
    EXPECT_FALSE(app->modes->acquisition_arduino_en_cours());

    // A new run starts from there.
    app->etape().button1_toplevel()->click();
    ASSERT_TRUE(attendreFin());
    EXPECT_EQ(k().liste_absorbance_cinetique.size(), 41u);
}

TEST_F(Kinetics, AStopDuringAReadingKeepsItAndNothingActsUntilTheEnd)
{
    instrument.queueReply(sim::Command::Absorbance, sim::silence());
    lancer("0", "5", "1");
    ASSERT_TRUE(test::waitUntil([&] { return commandesAbsorbance() == 1 && statut() == texteMesureEnCours(); }));
    EXPECT_FALSE(k().stop_cinetique());
    app->btn_stop_cinetique->click();
    EXPECT_TRUE(k().stop_cinetique());
    // Until the reading is in and the end handled: no model, no other wavelength.
    app->btn_modelisation_cinetique->click();
    EXPECT_EQ(k().var_modelisation_cinetique, 0);
    EXPECT_EQ(boiteVisible(texteAucuneMesure()), nullptr);
    app->modes->selection_longueur_onde(630);
    EXPECT_EQ(app->modes->longueur_onde_selection(), "555 nm");
    app->modes->menu_context_longueur_onde(QPoint(10, 10));
    EXPECT_TRUE(app->modes->fenetre_menu_longueur_onde().isNull());

    instrument.send("250\r\n");
    ASSERT_TRUE(attendreFin());
    ASSERT_EQ(k().liste_absorbance_cinetique.size(), 1u);
    EXPECT_EQ(k().liste_absorbance_cinetique[0], Nombre::reel(0.25));
    EXPECT_EQ(k().liste_temps_seconde, std::vector<int>({0}));
    EXPECT_EQ(k().points_cinetique->taille(), 1u);
    EXPECT_EQ(statut(), "00:00:00");
    EXPECT_EQ(k().etat_cinetique, EtatCinetique::Terminee);
    EXPECT_FALSE(app->modes->acquisition_arduino_en_cours());
    // A run whose only reading lies at minute 0 keeps a time axis with a width.
    EXPECT_GT(app->fig_cinetique.x()->range().upper, 0);
}

TEST_F(Kinetics, APulledCableEndsTheRunInTheConnectionLostBox)
{
    for (int i = 0; i < 3; ++i)
        instrument.queueReply(sim::Command::Absorbance, sim::reply("100\r\n"));
    instrument.queueReply(sim::Command::Absorbance, sim::unplugAfter(0));
    const auto repondu = repondre("La connexion avec le Zelvaro a été interrompue.");
    lancer();
    ASSERT_TRUE(test::waitUntil([&] { return !fins.lire().empty(); }, 10000));
    EXPECT_TRUE(*repondu);
    EXPECT_EQ(fins.lire(), std::vector<int>({0}));
    EXPECT_EQ(k().liste_absorbance_cinetique.size(), 3u);
    EXPECT_TRUE(app->modes->acquisition_arduino_en_cours()) << "a lost link stays busy";
}

TEST_F(Kinetics, QuittingWhileAReadingWaitsEndsTheProcessAndTheAppGoesWithoutWaiting)
{
    instrument.setReply(sim::Command::Absorbance, sim::silence());
    lancer("0", "5", "1");
    ASSERT_TRUE(test::waitUntil([&] { return app->lien->exchanging(); }));
    const auto repondu = repondre("Souhaitez-vous quitter Zelvaro ?");
    app->fermer_application();
    EXPECT_TRUE(*repondu);
    EXPECT_EQ(fins.lire(), std::vector<int>({0}));
    // The reading waits for a silent instrument; the App still goes at once.
    app.reset();
    EXPECT_EQ(fins.lire(), std::vector<int>({0})) << "no connection-lost box on the way out";
}

TEST_F(Kinetics, AppearanceHandlersRestyleWhatExistsOnly)
{
    // Written as the options window writes them before calling the handler.
    auto &a = const_cast<ApparenceCinetique &>(app->outils->apparence_cinetique());
    a.couleur_points_cinetique = "#00ff00";
    a.taille_point_courbe_cinetique = 6;
    a.couleur_courbe_cinetique = "black";
    a.epaisseur_trait_graphique_cinetique = 5;
    // Before any reading or model: nothing to restyle, nothing made.
    k().modifier_couleur_points_cinetique();
    k().modifier_taille_point_cinetique();
    k().modifier_couleur_courbe_cinetique();
    k().modifier_epaisseur_courbe_cinetique();
    EXPECT_FALSE(k().points_cinetique);
    EXPECT_FALSE(k().courbe_modelisation_cinetique);

    // The first crosses and curve take the new values.
    runComplet();
    app->btn_modelisation_cinetique->click();
    Cinetique &c = k();
    EXPECT_EQ(c.points_cinetique->couleur(0), QColor("#00ff00"));
    EXPECT_EQ(c.points_cinetique->aire(), 240);
    EXPECT_EQ(c.points_cinetique->epaisseur(), 5);
    EXPECT_EQ(c.courbe_modelisation_cinetique->pen().color(), QColor("black"));

    a.couleur_points_cinetique = "blue";
    c.modifier_couleur_points_cinetique();
    EXPECT_EQ(c.points_cinetique->couleur(40), QColor("blue"));
    a.taille_point_courbe_cinetique = 0;
    c.modifier_taille_point_cinetique();
    EXPECT_FALSE(c.points_cinetique->visible());
    EXPECT_EQ(c.points_cinetique->aire(), 240);
    a.taille_point_courbe_cinetique = 2;
    c.modifier_taille_point_cinetique();
    EXPECT_TRUE(c.points_cinetique->visible());
    EXPECT_EQ(c.points_cinetique->aire(), 80);
    // The curve's width changes, the crosses' stroke waits for the next run.
    a.epaisseur_trait_graphique_cinetique = 1;
    c.modifier_epaisseur_courbe_cinetique();
    EXPECT_DOUBLE_EQ(c.courbe_modelisation_cinetique->pen().widthF(), pointsToPixels(app->canvas_graphique_cinetique, 1));
    EXPECT_EQ(c.points_cinetique->epaisseur(), 5);
    a.couleur_courbe_cinetique = "#2090ff";
    c.modifier_couleur_courbe_cinetique();
    EXPECT_EQ(c.courbe_modelisation_cinetique->pen().color(), QColor("#2090ff"));
}

} // namespace
} // namespace zelvaro
