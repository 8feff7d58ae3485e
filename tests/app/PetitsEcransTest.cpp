// The application on a small screen at a large display scale, started as the
// shipped program starts (creerApplication): every window it shows during a
// lesson lies on the screen, and the main window is never squeezed below the
// size its layout needs. CTest runs this program on several headless screens
// (tests/support/ecran_*.json), each with the scale the interface should take
// there in ZELVARO_ECHELLE_ATTENDUE.
#include "InProcessInstrument.h"
#include "app/App.h"
#include "app/Startup.h"
#include "base/Platform.h"
#include "calibration/LoiBeerLambert.h"
#include "calibration/TableauLoi.h"
#include "kinetics/Cinetique.h"
#include "widgets/IconButtons.h"

#include "support/AppSurInstrument.h"
#include "support/QtPrint.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QPushButton>
#include <QScreen>

using namespace zelvaro;

namespace {

// The screen's available area. At a fractional scale the toolkit rounds the
// logical size of a window that fills the screen up: one toolkit pixel of slack.
QRect zoneEcran() { return QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 1, 1); }

// The shown top-level windows that reach out of the screen's available area.
QStringList horsEcran()
{
    QStringList dehors;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !zoneEcran().contains(w->frameGeometry()))
            dehors << QStringLiteral("%1 %2,%3 %4x%5")
                          .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                         : w->objectName())
                          .arg(w->frameGeometry().x())
                          .arg(w->frameGeometry().y())
                          .arg(w->frameGeometry().width())
                          .arg(w->frameGeometry().height());
    return dehors;
}

// The widgets under `racine` that the program shows (a screen under another
// counts) and that reach out of their window: what the user could not see or
// click. What lies in a panel that scrolls (`defile`) is reached by scrolling.
QStringList coupes(QWidget *racine, const QWidget *defile = nullptr)
{
    QStringList l;
    const QRect fenetre = racine->window()->rect();
    for (QWidget *w : racine->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(racine->window()) || w->isWindow() || w->size().isEmpty())
            continue;
        if (defile && defile != w && defile->isAncestorOf(w))
            continue;
        const QRect r(w->mapTo(racine->window(), QPoint(0, 0)), w->size());
        if (!fenetre.contains(r))
            l << QStringLiteral("%1 (%2) %3,%4 %5x%6 in %7x%8")
                     .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(fenetre.width())
                     .arg(fenetre.height());
    }
    return l;
}

bool attendreEtape(App &app) { return test::waitUntil([&] { return app.etape().etape_ouverte(); }, 5000); }

} // namespace

TEST(PetitEcran, TheInterfaceTakesTheScaleThatFits)
{
    const double attendue = qEnvironmentVariable("ZELVARO_ECHELLE_ATTENDUE").toDouble();
    ASSERT_GT(attendue, 0) << "ZELVARO_ECHELLE_ATTENDUE is not set";
    EXPECT_DOUBLE_EQ(scaleFactor(), attendue);
    EXPECT_NEAR(QGuiApplication::primaryScreen()->devicePixelRatio(), attendue, 1e-9);
}

TEST(PetitEcran, EveryWindowOfALessonLiesOnTheScreenAndNothingIsCut)
{
    sim::InProcessInstrument instrument('A');
    App app(test::optionsPour(instrument));
    ASSERT_TRUE(attendreEtape(app)); // the home step window
    ASSERT_TRUE(test::waitUntil([&] { return app.isVisible() && app.centralWidget()->isVisible(); }));

    // The main window: on the screen, as large as its layout needs, nothing cut.
    EXPECT_EQ(horsEcran(), QStringList());
    EXPECT_GE(app.centralWidget()->width(), app.centralWidget()->minimumSizeHint().width());
    EXPECT_GE(app.centralWidget()->height(), app.centralWidget()->minimumSizeHint().height());
    EXPECT_EQ(coupes(app.centralWidget(), app.loi->tableau().canvas_panneau_loi()), QStringList());
    EXPECT_TRUE(app.btn_cinetique->isVisible());

    // The home step window and its information panel.
    ASSERT_TRUE(app.etape().btn_logo_info());
    app.etape().btn_logo_info()->click();
    EXPECT_TRUE(app.etape().visible_toplevel_information());
    EXPECT_EQ(horsEcran(), QStringList());
    app.etape().btn_logo_info()->click();

    // Zero, then a spectrum.
    app.etape().button1_toplevel()->click(); // "Démarrer"
    app.etape().button1_toplevel()->click(); // "Mesurer"
    ASSERT_TRUE(app.modes->reglage_blanc());
    EXPECT_EQ(horsEcran(), QStringList());
    app.etape().button1_toplevel()->click(); // "Fermer"
    app.modes->faire_le_spectre_abs();
    ASSERT_TRUE(app.etape().etape_ouverte());
    EXPECT_EQ(horsEcran(), QStringList());
    app.etape().button1_toplevel()->click();
    ASSERT_FALSE(app.etape().etape_ouverte());

    // The colour wheel, whole on the screen.
    app.modes->afficher_cercle_chromatique();
    QWidget *roue = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "toplevel_cercle_chromatique" && w->isVisible())
            roue = w;
    ASSERT_NE(roue, nullptr);
    EXPECT_EQ(horsEcran(), QStringList());
    roue->close();

    // The wavelength pop-up, opened where the button is pressed at its foot.
    const QPoint pied = app.btn_longueur_onde->mapToGlobal(QPoint(app.btn_longueur_onde->width() / 2,
                                                                  app.btn_longueur_onde->height() - 1));
    app.modes->menu_context_longueur_onde(pied);
    ASSERT_NE(app.modes->fenetre_menu_longueur_onde(), nullptr);
    EXPECT_EQ(horsEcran(), QStringList());
    app.modes->fermer_menu_lo();
    ASSERT_TRUE(test::choisirLongueurOnde(*app.modes, instrument));

    // The law: its step window, then its screen with the standards table and the
    // unknown cuvettes' arrows.
    app.loi->loi_beert_lambert();
    ASSERT_TRUE(app.etape().etape_ouverte());
    EXPECT_EQ(horsEcran(), QStringList());
    app.etape().fermer_customTopLevel();
    app.frame_loi->raise();
    EXPECT_EQ(coupes(app.frame_loi, app.loi->tableau().canvas_panneau_loi()), QStringList());

    // The kinetics: its settings step window and its screen.
    app.cinetique->cinetique();
    ASSERT_TRUE(app.etape().etape_ouverte());
    EXPECT_EQ(horsEcran(), QStringList());
    app.etape().fermer_customTopLevel();
    app.frame_cinetique->raise();
    EXPECT_EQ(coupes(app.frame_cinetique), QStringList());
}

// The start as the shipped program makes it, then GoogleTest.
int main(int argc, char **argv)
{
    const std::unique_ptr<QApplication> application = creerApplication(argc, argv);
    prepareApplication();
    QDir documents(QDir::temp().filePath(
        QStringLiteral("zelvaro-test-documents-%1").arg(QCoreApplication::applicationPid())));
    setDocumentsFolder(documents.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    documents.removeRecursively();
    return resultat;
}
