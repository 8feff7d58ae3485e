// The whole application on the simulated instrument, driven as a pupil would.
#include "InProcessInstrument.h"
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "base/Platform.h"
#include "graphs/Annotation.h"
#include "kinetics/ChampReglage.h"
#include "kinetics/Cinetique.h"
#include "widgets/BoiteMessageBase.h"
#include "widgets/IconButtons.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/Boites.h"
#include "support/FinsDeProcessus.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace zelvaro;
using sim::SimulatedInstrument;

namespace {

AppOptions optionsPour(const SimulatedInstrument &instrument, int delaiReponseMs = 10000)
{
    AppOptions o;
    const QString chemin = QString::fromStdString(instrument.devicePath());
    o.ports = [chemin] {
        return std::vector<PortDescription>{{chemin, "Simulated", "USB VID:PID=2341:0043 SER=SIM"}};
    };
    o.delais.replyDeadlineMs = delaiReponseMs;
    // The simulator's port is no device node: list at every pause.
    o.avisPorts = [](QObject *parent) { return new PortWatch(PortNotices::None, parent); };
    return o;
}

bool estPerte(const ToplevelMessage *b)
{
    return b->message.startsWith("La connexion avec le Zelvaro a été interrompue.");
}

// The visible connection-lost box, if any.
ToplevelMessage *boitePerte()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<ToplevelMessage *>(w); b && b->isVisible() && estPerte(b))
            return b;
    return nullptr;
}

// Clicks "Ok" on the connection-lost box once it shows, from the loop that waits for it.
void cliquerOkDesQuePerte(std::function<void(ToplevelMessage *)> avant = {})
{
    test::quandOuverte<ToplevelMessage>(
        [avant](ToplevelMessage *b) {
            if (avant)
                avant(b);
            b->clic_bouton1();
        },
        estPerte);
}

bool etapeAccueilOuverte(App &app)
{
    const QPointer<QPushButton> bouton = app.etape().button1_toplevel();
    return app.etape().etape_ouverte() && bouton && bouton->text() == "Démarrer";
}

using test::FinsDeProcessus;

} // namespace

TEST(EndToEnd, ALessonFromTheHomeWindowToASingleReading)
{
    SimulatedInstrument instrument('A');
    instrument.setAbsorbance("523");
    App app(optionsPour(instrument));
    ASSERT_TRUE(app.modes->connexion());

    // Please-wait box, then the home step window once the sensor is known.
    ASSERT_TRUE(test::waitUntil([&] { return !app.modes->dial_init().isNull(); }, 3000));
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
    EXPECT_TRUE(app.modes->dial_init().isNull());
    EXPECT_EQ(app.modes->capteur(), "AS7341");
    EXPECT_EQ(app.modes->liste_longueur_onde()->size(), 8u);

    // "Démarrer" → zero step → "Mesurer" → "0.000".
    app.etape().button1_toplevel()->click();
    ASSERT_TRUE(app.etape().button1_toplevel());
    EXPECT_EQ(app.etape().button1_toplevel()->text(), "Mesurer");
    app.etape().button1_toplevel()->click();
    EXPECT_TRUE(app.modes->reglage_blanc());
    EXPECT_EQ(app.modes->mesure_blanc_afficher()->text(), "0.000");
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Le réglage du zéro est terminé.");
    EXPECT_EQ(app.info_temps->text(), "");
    app.etape().button1_toplevel()->click(); // "Fermer"
    EXPECT_FALSE(app.etape().etape_ouverte());

    // Spectrum.
    app.modes->faire_le_spectre_abs();
    ASSERT_TRUE(app.etape().etape_ouverte());
    app.etape().button1_toplevel()->click();
    EXPECT_FALSE(app.etape().etape_ouverte());
    ASSERT_EQ(app.modes->liste_absorbances_spectre().size(), 8u);
    EXPECT_DOUBLE_EQ(app.modes->liste_absorbances_spectre()[0].valeur, 0.12);
    EXPECT_EQ(app.ecran_visible(), app.frame_spectre_abs);
    ASSERT_TRUE(app.modes->spectre().line_abs);
    EXPECT_EQ(app.modes->spectre().x_courbe_abs.size(), 2650u);
    EXPECT_TRUE(app.modes->spectre().image_fond_abs);
    EXPECT_EQ(app.canvas_graphique_spectre->graphCount(), 2);

    // 555 nm goes to the instrument as six bytes.
    app.modes->selection_longueur_onde(555);
    EXPECT_EQ(app.modes->longueur_onde_selection(), "555 nm");
    EXPECT_EQ(app.text_deco_longueur_onde->text(), "Longueur d'onde sélectionnée : λ = 555 nm");
    // The modes refuse until the write has ended, which is after the bytes have arrived.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto c = instrument.commands();
        return !c.empty() && c.back() == "555 nm" && !app.modes->acquisition_arduino_en_cours();
    }));

    // Single reading.
    app.modes->mesure_absorbance();
    ASSERT_TRUE(app.etape().etape_ouverte());
    app.etape().button1_toplevel()->click();
    EXPECT_EQ(app.modes->valeur_absorbance_afficher()->text(), "0.523");
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Mesure terminée.");
    EXPECT_FALSE(app.modes->acquisition_arduino_en_cours());
    const auto c = instrument.commands();
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.end()),
              (std::vector<std::string>{"blanc", "spectre", "555 nm", "absorbance"}));
}

TEST(EndToEnd, APulledCableOrASilentInstrumentEndsInTheConnectionLostBox)
{
    struct Cas
    {
        const char *nom;
        sim::Script reponse;
    } cas[] = {{"unplugged", sim::unplugAfter(50)}, {"silent", sim::silence()}};
    for (auto &c : cas) {
        SCOPED_TRACE(c.nom);
        FinsDeProcessus fins;
        SimulatedInstrument instrument('A');
        instrument.setReply(sim::Command::Spectre, c.reponse);
        App app(optionsPour(instrument, 600));
        ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
        app.modes->faire_le_blanc();
        app.etape().button1_toplevel()->click();
        app.etape().button1_toplevel()->click();
        app.modes->faire_le_spectre_abs();
        cliquerOkDesQuePerte();
        app.etape().button1_toplevel()->click();
        EXPECT_EQ(fins.lire(), std::vector<int>({0}));
        EXPECT_TRUE(app.modes->liste_absorbances_spectre().empty());
    }
}

TEST(EndToEnd, NoInstrumentThenOnePluggedIn)
{
    SimulatedInstrument instrument('B');
    std::atomic<bool> branche{false};
    AppOptions o = optionsPour(instrument);
    const auto liste = o.ports;
    o.ports = [&branche, liste] { return branche ? liste() : std::vector<PortDescription>{}; };
    App app(o);
    EXPECT_FALSE(app.modes->connexion());
    ASSERT_TRUE(test::waitUntil([&] {
        const QPointer<QWidget> boite = app.modes->pb_connexion();
        return boite && boite->isVisible();
    }));
    EXPECT_TRUE(app.modes->dial_init().isNull());
    branche = true;
    ASSERT_TRUE(test::waitUntil([&] { return app.modes->pb_connexion().isNull(); }, 3000));
    ASSERT_TRUE(test::waitUntil([&] { return !app.modes->dial_init().isNull(); }, 3000));
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
    EXPECT_EQ(app.modes->capteur(), "AS7262");
    EXPECT_EQ(*app.modes->liste_longueur_onde(), (std::vector<int>{450, 500, 550, 570, 600, 650}));
}

TEST(EndToEndDeathTest, AnUnplugEndsTheProcessWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SimulatedInstrument instrument('A');
            App app(optionsPour(instrument));
            test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000);
            instrument.unplug();
            cliquerOkDesQuePerte();
            app.modes->faire_le_blanc();
            app.etape().button1_toplevel()->click();
            std::_Exit(3); // not reached: the box's "Ok" ends the process
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EndToEnd, AFailureWhileWaitingForTheSensorShowsTheBoxWithItsWarningPicture)
{
    FinsDeProcessus fins;
    SimulatedInstrument instrument('A');
    instrument.setAnnouncement(sim::reply("\r\n\x80"));
    {
        bool avecImage = false;
        // The box waits in its own loop: answered from that loop.
        cliquerOkDesQuePerte([&](ToplevelMessage *b) { avecImage = !b->image.isNull(); });
        App app(optionsPour(instrument));
        ASSERT_TRUE(test::waitUntil([&] { return !fins.lire().empty(); }, 5000));
        EXPECT_TRUE(avecImage);
        EXPECT_FALSE(app.modes->capteur().has_value());
        EXPECT_EQ(fins.lire(), std::vector<int>({0}));
    }
}

TEST(EndToEnd, ASecondClickDuringAnExchangeDoesNothing)
{
    SimulatedInstrument instrument('A');
    instrument.setReply(sim::Command::Blanc, sim::silence());
    App app(optionsPour(instrument));
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
    app.etape().button1_toplevel()->click(); // "Démarrer"
    // While the zero's exchange waits for its reply (its command has reached the
    // instrument), click "Mesurer" again; the instrument answers only then.
    int relances = 0;
    test::quandVrai([&] { return instrument.commands() == std::vector<std::string>{"blanc"}; },
                    [&] {
                        EXPECT_TRUE(app.modes->acquisition_arduino_en_cours());
                        app.modes->mesurer_le_blanc();
                        app.modes->faire_le_spectre_abs();
                        ++relances;
                        instrument.send("A");
                    },
                    &app);
    app.etape().button1_toplevel()->click(); // "Mesurer"
    EXPECT_EQ(relances, 1);
    EXPECT_TRUE(app.modes->reglage_blanc());
    EXPECT_EQ(instrument.commands(), std::vector<std::string>({"blanc"}));
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Le réglage du zéro est terminé.");
}

TEST(EndToEnd, ACablePulledBetweenTwoKineticsReadingsIsNoticedBeforeTheNextOne)
{
    FinsDeProcessus fins;
    SimulatedInstrument instrument('A');
    App app(optionsPour(instrument));
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
    app.etape().fermer_customTopLevel();
    ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));
    // A first reading at once, the next one two minutes later.
    app.btn_cinetique->click();
    ASSERT_TRUE(app.etape().etape_ouverte() && app.cinetique->spinbox_delai);
    app.cinetique->spinbox_delai->setTexte("0");
    app.cinetique->spinbox_delta_t->setTexte("120");
    app.cinetique->spinbox_duree_totale->setTexte("20");
    app.etape().button1_toplevel()->click(); // "Démarrer"
    ASSERT_TRUE(test::waitUntil([&] { return app.cinetique->liste_absorbance_cinetique.size() == 1; }, 5000));

    cliquerOkDesQuePerte();
    instrument.unplug();
    // The link's look at the idle port tells (within about a second: see the
    // link's own test), long before the next reading, two minutes away.
    ASSERT_TRUE(test::waitUntil([&] { return !fins.lire().empty(); }, 30000));
    EXPECT_EQ(fins.lire(), std::vector<int>({0}));
    // Noticed between the readings, not by a second one.
    const auto c = instrument.commands();
    EXPECT_EQ(std::count(c.begin(), c.end(), "absorbance"), 1);
    EXPECT_TRUE(app.cinetique->cinetique_en_cours());
}

// ---- Lifetimes: what an App leaves behind when it goes (only tests end one) ----

namespace {

bool etapeOuverteQuelquePart()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "custom_toplevel")
            return true;
    return false;
}

using test::optionsPour;

// After QCoreApplication::exit() every event loop returns at once until the
// application's own loop has run again: let it run once.
void relancerBoucles()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace

TEST(Lifetime, TheStartUpsDelayedActionsGoWithTheApp)
{
    FinsDeProcessus fins;
    // Gone while the cannot-connect box and the next attempt are due.
    auto sansInstrument = std::make_unique<App>([] {
        AppOptions o;
        o.ports = [] { return std::vector<PortDescription>{}; };
        return o;
    }());
    sansInstrument.reset();

    // Gone once the sensor is known, before the home step window is due.
    SimulatedInstrument instrument('A');
    auto app = std::make_unique<App>(optionsPour(instrument));
    ASSERT_TRUE(test::waitUntil([&] { return app->modes->capteur().has_value(); }, 5000));
    app.reset();
    ASSERT_TRUE(instrument.waitForClosed(5000));
    test::waitPast(800); // past every delay of the start-up
    EXPECT_FALSE(etapeOuverteQuelquePart());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<BoiteMessageBase *>(w) && w->isVisible());
    EXPECT_TRUE(fins.lire().empty());
}

// The application quits while a reading waits for a silent instrument: the step
// window shows no value and no connection-lost box comes.
TEST(Lifetime, AReadingEndedByQuittingShowsNoValue)
{
    FinsDeProcessus fins;
    sim::InProcessInstrument instrument('A');
    instrument.setReply(sim::Command::Absorbance, sim::silence());
    App app(optionsPour(instrument));
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
    app.etape().fermer_customTopLevel();
    ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));
    app.modes->mesure_absorbance();
    ASSERT_TRUE(app.etape().etape_ouverte());
    // Quit once the reading's command has reached the instrument.
    test::quandVrai(
        [&] {
            const auto c = instrument.commands();
            return !c.empty() && c.back() == "absorbance";
        },
        [] { QCoreApplication::exit(0); }, &app);
    app.etape().button1_toplevel()->click(); // "Mesurer"
    relancerBoucles();
    EXPECT_EQ(app.modes->valeur_absorbance_afficher()->text(), "-----");
    EXPECT_EQ(boitePerte(), nullptr);
    EXPECT_TRUE(fins.lire().empty());
    EXPECT_TRUE(app.lien->exchanging()); // the reading itself still waits
}

// With no instrument, the ports are listed when they may have changed, not at
// every pause: waiting costs next to nothing.
TEST(WaitingForTheInstrument, ListsThePortsOnlyWhenTheyMayHaveChanged)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    SimulatedInstrument instrument('A');
    std::atomic<int> listes{0};
    std::atomic<bool> branche{false};
    AppOptions o = optionsPour(instrument);
    const auto liste = o.ports;
    o.ports = [&, liste] {
        ++listes;
        return branche ? liste() : std::vector<PortDescription>{};
    };
    const QString chemin = dossier.path();
    o.avisPorts = [chemin](QObject *parent) { return new PortWatch(chemin, parent); };
    App app(o);
    // The first attempt, then the waiting loop's first.
    ASSERT_TRUE(test::waitUntil([&] { return listes >= 2 && !app.modes->pb_connexion().isNull(); }));
    // The link runs what it is asked in order: once a later request is done, the
    // attempt's end has been handled and its pause started. Past that pause, an
    // attempt made then has been asked for, and so has run before a second request.
    const auto apresLesTentatives = [&] { app.lien->flush().wait(); };
    apresLesTentatives();
    test::waitPast(3 * kConnectionRetryPauseMs);
    apresLesTentatives();
    EXPECT_EQ(listes, 2) << "listed while nothing changed";

    // The instrument's node appears: found at once.
    branche = true;
    QFile noeud(dossier.filePath("ttyUSB0"));
    ASSERT_TRUE(noeud.open(QIODevice::WriteOnly));
    ASSERT_TRUE(test::waitUntil([&] { return app.modes->pb_connexion().isNull(); }, 10000));
    EXPECT_GE(listes, 3);
    ASSERT_TRUE(test::waitUntil([&] { return etapeAccueilOuverte(app); }, 5000));
}
