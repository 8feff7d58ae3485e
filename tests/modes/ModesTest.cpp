// The guards of the measuring modes.
#include "InProcessInstrument.h"
#include "app/App.h"
#include "base/Platform.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/Boites.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <functional>

using namespace zelvaro;

namespace {

int boitesVisibles()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<ToplevelMessage *>(w) && w->isVisible() && !static_cast<ToplevelMessage *>(w)->estFermee();
    return n;
}

// Closes every message box that shows, with its first button, counting them.
struct RepondeurOk
{
    int vues = 0;
    test::RepondeurBoites repondeur{[](QWidget *w) { return qobject_cast<ToplevelMessage *>(w) != nullptr; },
                                    [this](QWidget *w) {
                                        ++vues;
                                        static_cast<ToplevelMessage *>(w)->clic_bouton1();
                                    },
                                    false, nullptr};
};

// A box shows 100 ms after it is made: past that, one that a refused mode had
// made would have shown.
void passerAffichageBoite() { test::waitPast(2 * 100); }

using test::optionsPour;

// Waits for the home step window, which opens once the sensor is known.
bool attendreAccueil(App &app)
{
    return test::waitUntil([&] { return app.etape().etape_ouverte(); }, 5000);
}

} // namespace

TEST(Guards, ModesDoNothingDuringAStepOrAnExchangeOrWithoutAWavelength)
{
    sim::InProcessInstrument instrument('A');
    App app(optionsPour(instrument));
    ASSERT_TRUE(attendreAccueil(app));
    app.etape().fermer_customTopLevel();
    RepondeurOk repondeur;

    struct Mode
    {
        const char *nom;
        std::function<void()> lancer;
        bool ouvreEtape;      // opens a step window when allowed
        bool veutLongueurOnde; // refuses with a box while no wavelength is chosen
    } modes[] = {
        {"spectre", [&] { app.modes->faire_le_spectre_abs(); }, true, false},
        {"absorbance", [&] { app.modes->mesure_absorbance(); }, true, true},
        {"cercle", [&] { app.modes->afficher_cercle_chromatique(); }, false, false},
        {"longueur d'onde", [&] { app.modes->menu_context_longueur_onde(QPoint(10, 10)); }, false, false},
    };

    for (auto &m : modes) {
        SCOPED_TRACE(m.nom);
        // A step window is open: nothing, not even the wavelength warning.
        app.etape().customTopLevel("  Réglage du zéro", "x", QPixmap());
        QWidget *etape = app.etape().custom_toplevel();
        const QString consigne = app.etape().texte_consigne()->text();
        const int vues = repondeur.vues;
        m.lancer();
        passerAffichageBoite();
        EXPECT_EQ(app.etape().custom_toplevel(), etape);
        EXPECT_EQ(app.etape().texte_consigne()->text(), consigne);
        EXPECT_EQ(app.modes->fenetre_menu_longueur_onde(), nullptr);
        EXPECT_EQ(repondeur.vues, vues);
        app.etape().fermer_customTopLevel();

        // The instrument is busy: nothing either.
        auto occupe = app.lien->holdBusy();
        m.lancer();
        passerAffichageBoite();
        EXPECT_FALSE(app.etape().etape_ouverte());
        EXPECT_EQ(app.modes->fenetre_menu_longueur_onde(), nullptr);
        occupe.release();
    }

    // No wavelength chosen: the single reading warns, then does nothing else.
    const int vues = repondeur.vues;
    app.modes->mesure_absorbance();
    EXPECT_EQ(repondeur.vues, vues + 1);
    EXPECT_FALSE(app.etape().etape_ouverte());
    EXPECT_EQ(app.modes->verifier_selection_longueur_onde(), "bouton1");
    ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));
    EXPECT_FALSE(app.modes->verifier_selection_longueur_onde().has_value());
    app.modes->mesure_absorbance();
    EXPECT_TRUE(app.etape().etape_ouverte());
    app.etape().fermer_customTopLevel();
    EXPECT_EQ(boitesVisibles(), 0);
}

TEST(Guards, TheZeroReusesAnOpenStepWindowAndOffersCancelAfterAFirstZero)
{
    sim::InProcessInstrument instrument('A');
    App app(optionsPour(instrument));
    ASSERT_TRUE(attendreAccueil(app)); // "Démarrer" leads to the zero
    QWidget *etape = app.etape().custom_toplevel();
    app.modes->faire_le_blanc();
    EXPECT_EQ(app.etape().custom_toplevel(), etape) << "same window, refilled";
    EXPECT_EQ(app.etape().button1_toplevel()->text(), "Mesurer");
    EXPECT_TRUE(app.etape().button2_toplevel().isNull());
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Insérez une cuve contenant\nle solvant.");

    // A first zero; its step, still open, is refilled.
    app.etape().button1_toplevel()->click(); // "Mesurer"
    ASSERT_TRUE(app.modes->reglage_blanc());
    app.modes->faire_le_blanc();
    ASSERT_FALSE(app.etape().button2_toplevel().isNull());
    EXPECT_EQ(app.etape().button2_toplevel()->text(), "Annuler");
    app.etape().button2_toplevel()->click();
    EXPECT_FALSE(app.etape().etape_ouverte());
    EXPECT_TRUE(app.modes->reglage_blanc());
}

TEST(Textes, ValueTextsOfTheZeroAndTheReadingFollowTheScale)
{
    struct Cas
    {
        double scale;
        QPointF zero, lecture;
        int pixels; // int(34 x scale) points at 96 dots an inch
    } cas[] = {
        {1.0, {358, 168}, {358, 172}, 45},
        {1.25, {447, 210}, {447, 215}, 56},
        {1.5, {537, 252}, {537, 258}, 68},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.scale);
        setScaleFactor(c.scale);
        sim::InProcessInstrument instrument('A');
        App app(optionsPour(instrument));
        ASSERT_TRUE(attendreAccueil(app));
        app.etape().fermer_customTopLevel();
        ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));
        app.modes->faire_le_blanc();
        ASSERT_TRUE(app.modes->mesure_blanc_afficher());
        EXPECT_EQ(app.modes->mesure_blanc_afficher()->data(0).toPointF(), c.zero);
        EXPECT_EQ(app.modes->mesure_blanc_afficher()->font().pixelSize(), c.pixels);
        app.etape().fermer_customTopLevel();
        app.modes->mesure_absorbance();
        ASSERT_TRUE(app.modes->valeur_absorbance_afficher());
        EXPECT_EQ(app.modes->valeur_absorbance_afficher()->data(0).toPointF(), c.lecture);
        EXPECT_EQ(app.modes->valeur_absorbance_afficher()->font().pixelSize(), c.pixels);
        app.etape().fermer_customTopLevel();
    }
    setScaleFactor(1.0);
}

TEST(Textes, TheWidestReadingStaysInsideTheReadingWindowAtEveryScale)
{
    for (const double scale : {1.0, 1.25, 1.5}) {
        SCOPED_TRACE(scale);
        setScaleFactor(scale);
        sim::InProcessInstrument instrument('A');
        instrument.setAbsorbance("100000"); // the largest reply the link takes
        App app(optionsPour(instrument));
        ASSERT_TRUE(attendreAccueil(app));
        app.etape().fermer_customTopLevel();
        ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));
        app.modes->mesure_absorbance();
        ASSERT_TRUE(app.etape().button1_toplevel());
        app.etape().button1_toplevel()->click(); // "Mesurer"
        ASSERT_EQ(app.modes->valeur_absorbance_afficher()->text(), "100.000");
        const QRectF champ = app.modes->valeur_absorbance_afficher()->scene()->sceneRect();
        const QRectF texte = app.modes->valeur_absorbance_afficher()->sceneBoundingRect();
        EXPECT_TRUE(champ.contains(texte)) << texte.right() << " past " << champ.right();
    }
    setScaleFactor(1.0);
}

TEST(WavelengthChooser, OpensOnlyOnceTheSensorIsKnownAndListsItsChannels)
{
    App app(AppOptions{false, true});
    app.modes->menu_context_longueur_onde(QPoint(20, 20));
    EXPECT_EQ(app.modes->fenetre_menu_longueur_onde(), nullptr);

    app.modes->enregistrer_capteur(Capteur::AS7262); // as its announcement does
    app.modes->menu_context_longueur_onde(QPoint(20, 20));
    ASSERT_NE(app.modes->fenetre_menu_longueur_onde(), nullptr);
    QStringList textes;
    for (auto *b : app.modes->fenetre_menu_longueur_onde()->findChildren<QAbstractButton *>())
        textes << b->text();
    EXPECT_EQ(textes, QStringList({"450 nm", "500 nm", "550 nm", "570 nm", "600 nm", "650 nm", "Informations..."}));
    // A second press on the button only closes it.
    app.modes->menu_context_longueur_onde(QPoint(20, 20));
    EXPECT_EQ(app.modes->fenetre_menu_longueur_onde(), nullptr);
}

TEST(ColourWheel, OpensAModalWindowEachTimeUnlessAStepIsOpen)
{
    App app(AppOptions{false, true});
    auto fenetres = [] {
        QList<QWidget *> l;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "toplevel_cercle_chromatique" && w->isVisible())
                l << w;
        return l;
    };
    app.modes->afficher_cercle_chromatique();
    auto l = fenetres();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]->windowTitle(), "Zelvaro");
    EXPECT_EQ(l[0]->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(l[0]->size(), QSize(700, 680));
    l[0]->close();
    test::flushPosted();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetres().isEmpty());

    app.etape().customTopLevel("  Réglage du zéro", "x", QPixmap());
    app.modes->afficher_cercle_chromatique();
    EXPECT_TRUE(fenetres().isEmpty());
}
