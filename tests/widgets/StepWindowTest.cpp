/*
 * Checks the step window that a main window owns: its centred placement, refilling in place,
 * immediate closing with deferred deletion, the size of its media canvas at each scale factor, its
 * action buttons, and the information panel that its information button or the wavelength entry
 * opens. Each test builds a Hote, a 1920 x 1040 window at the origin, and drives StepWindow
 * through it. The test fixture resets the scale factor to 1.0 around every test. Deleted widgets
 * are checked through QPointer and StepWindow::existe. Deferred deletions are flushed with
 * detruitBientot.
 */
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include "base/Platform.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <stdexcept>

using namespace zelvaro;
using zelvaro::test::waitUntil;

namespace {

// Solid-colour pixmap. The hover test tells the information button's pictures apart by sampling
// one of these pixels.
QPixmap uni(QColor couleur, QSize taille = {52, 52})
{
    QPixmap pm(taille);
    pm.fill(couleur);
    return pm;
}

// The main window as the step window sees it: a plain window that owns one.
class Hote : public QWidget
{
public:
    // The images are red for the button at rest, blue for hover, and a 20 x 20 black one. The
    // first callback counts calls from the wavelength entry. The second supplies the logo and
    // throws while logoEnPanne is set, so a build can fail partway. At 1920 x 1040 a 920 x 370
    // step window centres at (500, 335).
    Hote()
        : etape_(*this, ImagesEtape{uni(Qt::red), uni(Qt::blue), uni(Qt::black, {20, 20})},
                 [this] { ++appelsMenuLo; },
                 [this] {
                     if (logoEnPanne)
                         throw std::runtime_error("logo");
                     return StepWindow::logo_fichier();
                 })
    {
        placer(0, 0, 1920, 1040);
        show();
    }
    StepWindow &etape() { return etape_; }

    // Outer corner (frame included) and client size, as the placement reads them.
    void placer(int x, int y, int w, int h)
    {
        move(x, y);
        resize(w, h);
        // frameGeometry includes the window frame, so x and y set the outer corner. The wait gives
        // the window system up to 1000 ms to apply the move and resize.
        waitUntil([&] { return frameGeometry().topLeft() == QPoint(x, y) && size() == QSize(w, h); },
                  1000);
    }

    // Declared before etape_, so this and appelsMenuLo are initialised before the step window is
    // built with the lambdas that read them.
    bool logoEnPanne = false;
    int appelsMenuLo = 0;

private:
    StepWindow etape_;
};

// Runs the event loop until `p` is deleted; deferred deletions need an explicit turn
// outside a running loop.
template <typename T> bool detruitBientot(const QPointer<T> &p)
{
    return waitUntil([&] {
        // Flushes only DeferredDelete events, so deleteLater takes effect without running other
        // queued work.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.isNull();
    });
}

QString textePanneau(QWidget *panneau)
{
    // The panel's text sits in the QLabel "texte" inside its "label_info" child.
    return panneau->findChild<QWidget *>("label_info")->findChild<QLabel *>("texte")->text();
}

QPushButton *boutonFermerPanneau(QWidget *panneau)
{
    return panneau->findChild<QPushButton *>("btn_logo_info_toplevel");
}

class StepWindowTest : public testing::Test
{
protected:
    // The scale factor is process-wide, and tests that change it must not leak it into later ones.
    void SetUp() override { setScaleFactor(1.0); }
    void TearDown() override { setScaleFactor(1.0); }
};

} // namespace

TEST_F(StepWindowTest, OpensCentredRefillsInPlaceAndClosesAtOnce)
{
    Hote app;
    EXPECT_FALSE(app.etape().etape_ouverte());
    EXPECT_FALSE(app.etape().x_custom_toplevel().has_value());

    const QPixmap image = uni(Qt::green, {435, 324});
    app.etape().customTopLevel("  Réglage du zéro", "Insérez une cuve contenant\nle solvant.", image);
    ASSERT_TRUE(app.etape().etape_ouverte());
    QPointer<QWidget> fenetre = app.etape().custom_toplevel();
    EXPECT_TRUE(fenetre->isVisible());
    // Stored x is (1920 - 920) / 2 = 500 and stored y is (1040 - 370) / 2 = 335. The window itself
    // stands at stored x + 55 with the same y.
    EXPECT_EQ(fenetre->pos(), QPoint(555, 335));
    EXPECT_EQ(fenetre->size(), QSize(920, 370));
    EXPECT_EQ(app.etape().x_custom_toplevel(), 500);
    EXPECT_EQ(app.etape().y_custom_toplevel(), 335);
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Insérez une cuve contenant\nle solvant.");
    EXPECT_EQ(app.etape().image_canvas_medias()->pos(), QPointF(0, 0));
    EXPECT_EQ(app.etape().image_canvas_medias()->pixmap().size(), QSize(435, 324));
    // The image is 435 x 324, but the viewport stays 436 x 320 whatever the image size.
    EXPECT_EQ(app.etape().canvas_medias()->viewport()->size(), QSize(436, 320));
    // Padding is {left, top, right, bottom}. The button's pointer is kept to see that it outlives
    // a refill but not a close.
    QPointer<QPushButton> demarrer = app.etape().creer_button1_toplevel("Démarrer", {}, 0, 1, {70, 0, 0, 0});

    // Refilled where it stands, even though the main window has moved.
    app.placer(200, 100, 1600, 900);
    // A refill keeps the same window and position but replaces the coloured frame. The old frame
    // ends up hidden.
    QPointer<QFrame> ancienCadre = app.etape().frame_border_color();
    app.etape().customTopLevel("  Spectre", "Autre consigne", image);
    EXPECT_EQ(app.etape().custom_toplevel(), fenetre);
    EXPECT_EQ(fenetre->pos(), QPoint(555, 335));
    EXPECT_EQ(app.etape().x_custom_toplevel(), 500);
    EXPECT_EQ(app.etape().texte_consigne()->text(), "Autre consigne");
    ASSERT_TRUE(ancienCadre);
    EXPECT_NE(app.etape().frame_border_color(), ancienCadre);
    EXPECT_FALSE(ancienCadre->isVisible());
    EXPECT_TRUE(StepWindow::existe(demarrer)); // alive underneath

    app.etape().fermer_customTopLevel();
    // The open state drops at once, while the window itself is deleted on a later event-loop turn.
    EXPECT_FALSE(app.etape().etape_ouverte());          // at once, before the deletion
    EXPECT_FALSE(StepWindow::existe(demarrer));
    EXPECT_TRUE(detruitBientot(fenetre));
    EXPECT_TRUE(demarrer.isNull());
    EXPECT_EQ(app.etape().image_canvas_medias(), nullptr);
    // The stored position survives closing, and the panel placement in
    // WavelengthEntryAlwaysBuildsANewPanel relies on it.
    EXPECT_EQ(app.etape().x_custom_toplevel(), 500); // untouched by closing

    // The next one is a new window, centred on where the main window is now.
    app.etape().customTopLevel("  Zelvaro", "Bienvenue", image);
    ASSERT_TRUE(app.etape().etape_ouverte());
    // A new window is centred on the moved main window: x = 200 + 340 = 540 and y = 100 + 265 =
    // 365, shown at (595, 365).
    EXPECT_EQ(app.etape().x_custom_toplevel(), 200 + (1600 - 920) / 2);
    EXPECT_EQ(app.etape().y_custom_toplevel(), 100 + (900 - 370) / 2);
    EXPECT_EQ(app.etape().custom_toplevel()->pos(), QPoint(200 + 340 + 55, 100 + 265));
}

TEST_F(StepWindowTest, CanvasUnitsAreRealPixelsAtEveryScale)
{
    for (double scale : {1.0, 1.25, 1.5}) {
        SCOPED_TRACE(scale);
        setScaleFactor(scale);
        Hote app;
        app.etape().customTopLevel("  Titre", "Consigne", uni(Qt::green, {10, 10}));
        // The scene is in real pixels, for example 545 x 400 at 1.25 and 654 x 480 at 1.5, while
        // the viewport stays 436 x 320. So the view scales the scene down to fit.
        const QSize reel = QSize(int(436 * scale), int(320 * scale));
        EXPECT_EQ(app.etape().canvas_medias()->sceneRect(), QRectF(QPointF(0, 0), QSizeF(reel)));
        EXPECT_EQ(app.etape().canvas_medias()->viewport()->size(), QSize(436, 320));
        // the far corner of the real-pixel scene is the viewport's far corner
        EXPECT_EQ(app.etape().canvas_medias()->mapFromScene(QPointF(reel.width(), reel.height())),
                  QPoint(436, 320));
    }
}

TEST_F(StepWindowTest, NoTitleIsEverCut)
{
    const char *titres[] = {"  Zelvaro", "  Réglage du zéro", "Spectre d'absorbance",
                            "     Mesure de\n     l'absorbance", "  Loi de Beer-Lambert", " Cinétique"};
    for (double scale : {1.0, 1.25, 1.5}) {
        setScaleFactor(scale);
        Hote app;
        for (const char *titre : titres) {
            SCOPED_TRACE(std::string(titre) + " at " + std::to_string(scale));
            app.etape().customTopLevel(QString::fromUtf8(titre), "Consigne", uni(Qt::green, {10, 10}));
            // Geometry is only meaningful once the frame is shown, and activate() applies any
            // layout change still pending.
            ASSERT_TRUE(waitUntil([&] { return app.etape().frame_border_color()->isVisible(); }));
            app.etape().frame_border_color()->layout()->activate();
            const QLabel *texte = app.etape().frame_border_color()->findChild<QLabel *>("texte");
            ASSERT_TRUE(texte);
            // The label prepends two spaces to every title.
            EXPECT_EQ(texte->text(), "  " + QString::fromUtf8(titre));
            EXPECT_GE(texte->width(), texte->sizeHint().width());
            EXPECT_GE(texte->height(), texte->sizeHint().height());
            const QWidget *fenetre = app.etape().custom_toplevel();
            // The title's right edge, in window coordinates, must not pass the canvas's left edge.
            const int finTexte = texte->mapTo(fenetre, QPoint(texte->width(), 0)).x();
            EXPECT_LE(finTexte, app.etape().canvas_medias()->mapTo(fenetre, QPoint(0, 0)).x());
        }
    }
}

TEST_F(StepWindowTest, FermerButtonClosesItsOwnWindowSafely)
{
    Hote app;
    app.etape().customTopLevel("  Réglage du zéro", "Mesure", uni(Qt::green));
    bool apres = false;
    app.etape().creer_button1_toplevel(
        "Fermer", [&] { app.etape().fermer_customTopLevel(); apres = !app.etape().etape_ouverte(); }, 0, 1);
    QPointer<QWidget> fenetre = app.etape().custom_toplevel();
    // Closes from inside the button's own click handler. The window must already count as closed
    // when the handler continues, be hidden, and be deleted only later.
    app.etape().button1_toplevel()->click();
    EXPECT_TRUE(apres);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_TRUE(detruitBientot(fenetre));
}

TEST_F(StepWindowTest, FailedBuildLeavesNoWindowCountingAsOpen)
{
    Hote app;
    app.logoEnPanne = true;
    // The logo callback throws during the build. Afterwards no window may still count as open, and
    // no live top-level named custom_toplevel may remain.
    EXPECT_THROW(app.etape().customTopLevel("  Titre", "Consigne", uni(Qt::green)), std::runtime_error);
    EXPECT_FALSE(app.etape().etape_ouverte());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "custom_toplevel" && StepWindow::existe(w));

    app.logoEnPanne = false;
    // Once the logo works again, the same StepWindow builds normally.
    app.etape().customTopLevel("  Titre", "Consigne", uni(Qt::green));
    EXPECT_TRUE(app.etape().etape_ouverte());
}

TEST_F(StepWindowTest, ActionButtonsAreMadeAndPlacedInTheButtonFrame)
{
    Hote app;
    app.etape().customTopLevel("  Réglage du zéro", "Consigne", uni(Qt::green));
    int clics = 0;
    QPushButton *b = app.etape().bouton_toplevel("Mesurer", [&] { ++clics; }, 0, 1, {70, 10, 0, 10});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), app.etape().frame_boutons_toplevel());
    // 120 + 70 + 0 = 190 wide and 40 + 10 + 10 = 60 high.
    EXPECT_EQ(b->size(), QSize(190, 60)); // 120 x 40 and its padding
    EXPECT_EQ(b->font().family(), "Calibri");
    EXPECT_EQ(b->font().pixelSize(), 24);
    // Captions in the themed buttons' colour, as on the message boxes' buttons.
    ToplevelMessage boite(app.etape().fenetrePrincipale(), 450, 240, "Question ?", "Oui", "Non", QPixmap());
    // Style sheets set the palette at polish time, so both buttons are polished before their
    // caption colours are compared.
    b->ensurePolished();
    boite.bouton_1->ensurePolished();
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), boite.bouton_1->palette().color(QPalette::ButtonText));
    b->click();
    EXPECT_EQ(clics, 1);

    auto *grille = static_cast<QGridLayout *>(app.etape().frame_boutons_toplevel()->layout());
    app.etape().placer_bouton_toplevel(b, 0, 0, {20, 0, 20, 0});
    int row = -1, col = -1, rs = 0, cs = 0;
    grille->getItemPosition(grille->indexOf(b), &row, &col, &rs, &cs);
    EXPECT_EQ(QPoint(row, col), QPoint(0, 0));
    // Re-placing applies the new padding: 120 + 20 + 20 = 160 by 40 + 0 + 0 = 40.
    EXPECT_EQ(b->size(), QSize(160, 40));
}

TEST_F(StepWindowTest, InformationButtonIsMadeOnceAndTogglesOnePanel)
{
    Hote app;
    app.etape().customTopLevel("  Réglage du zéro", "Consigne", uni(Qt::green));
    app.etape().btn_information("Premier texte");
    QPointer<QPushButton> info = app.etape().btn_logo_info();
    ASSERT_TRUE(info);
    // A second call neither makes another button nor changes the text: the panel still shows
    // "Premier texte" even after hiding and showing again.
    app.etape().btn_information("Second texte");
    EXPECT_EQ(app.etape().btn_logo_info(), info);
    EXPECT_EQ(app.etape().custom_toplevel()->findChildren<QPushButton *>("btn_logo_info").size(), 1);

    info->click();
    QPointer<QWidget> panneau = app.etape().fenetre_toplevel_information();
    ASSERT_TRUE(panneau);
    EXPECT_TRUE(app.etape().visible_toplevel_information());
    EXPECT_TRUE(panneau->isVisible());
    EXPECT_EQ(textePanneau(panneau), "Premier texte");
    // The label's padding of 10 keeps its text off its picture.
    const QWidget *label = panneau->findChild<QWidget *>("label_info");
    label->layout()->activate();
    // QRect::right() is x + width - 1, so the gap is texte.x - right - 1.
    EXPECT_EQ(label->findChild<QLabel *>("texte")->x() - label->findChild<QLabel *>("image")->geometry().right() - 1,
              10);
    // The panel has the step window's x (555) and 920 width, and sits 400 below its y: 335 + 400 =
    // 735.
    EXPECT_EQ(panneau->pos(), QPoint(555, 735));
    EXPECT_EQ(panneau->size(), QSize(920, 130));
    // The panel neither takes activation nor accepts focus when shown.
    EXPECT_TRUE(panneau->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panneau->windowFlags() & Qt::WindowDoesNotAcceptFocus);

    info->click(); // hidden, not destroyed
    EXPECT_FALSE(app.etape().visible_toplevel_information());
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_EQ(app.etape().fenetre_toplevel_information(), panneau);
    info->click(); // the same panel again
    EXPECT_EQ(app.etape().fenetre_toplevel_information(), panneau);
    EXPECT_TRUE(panneau->isVisible());

    // The panel's own close button hides the panel just as the information button does.
    boutonFermerPanneau(panneau)->click();
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_FALSE(app.etape().visible_toplevel_information());
    info->click();
    EXPECT_TRUE(panneau->isVisible());
    EXPECT_EQ(textePanneau(panneau), "Premier texte");
}

TEST_F(StepWindowTest, HoverSwapsTheInformationPicture)
{
    Hote app;
    app.etape().customTopLevel("  Titre", "Consigne", uni(Qt::green));
    app.etape().btn_information("Aide");
    auto couleur = [&] {
        // The icon is rendered at 52 x 52 and its centre pixel is sampled: red at rest, blue while
        // hovered.
        return app.etape().btn_logo_info()->icon().pixmap(QSize(52, 52)).toImage().pixelColor(26, 26);
    };
    EXPECT_EQ(couleur(), QColor(Qt::red));
    QEvent entree(QEvent::Enter);
    QApplication::sendEvent(app.etape().btn_logo_info(), &entree);
    EXPECT_EQ(couleur(), QColor(Qt::blue));
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(app.etape().btn_logo_info(), &sortie);
    EXPECT_EQ(couleur(), QColor(Qt::red));
}

TEST_F(StepWindowTest, PanelIsDestroyedWhenTheStepWindowOpensRefillsOrCloses)
{
    Hote app;
    // Opening: a panel asked for before any step window goes.
    app.etape().toplevel_information_lo();
    QPointer<QWidget> panneau = app.etape().fenetre_toplevel_information();
    ASSERT_TRUE(panneau);
    app.etape().customTopLevel("  Zelvaro", "Bienvenue", uni(Qt::green));
    EXPECT_FALSE(StepWindow::existe(panneau));
    EXPECT_FALSE(app.etape().visible_toplevel_information());

    // Refilling: the panel goes; the old information button lives on under the
    // new content, so no new one is made until the mode destroys it.
    app.etape().btn_information("Accueil");
    QPointer<QPushButton> ancienInfo = app.etape().btn_logo_info();
    ancienInfo->click();
    panneau = app.etape().fenetre_toplevel_information();
    // Refilling destroys the panel but keeps the information button, so btn_information reuses it.
    app.etape().customTopLevel("  Réglage du zéro", "Consigne", uni(Qt::green));
    EXPECT_FALSE(StepWindow::existe(panneau));
    EXPECT_EQ(app.etape().fenetre_toplevel_information(), nullptr);
    app.etape().btn_information("Zéro");
    EXPECT_EQ(app.etape().btn_logo_info(), ancienInfo);
    // Only after the button is destroyed does btn_information build a new one, inside
    // frame_boutons_toplevel.
    StepWindow::detruire_widget(app.etape().btn_logo_info());
    app.etape().btn_information("Zéro");
    ASSERT_NE(app.etape().btn_logo_info(), ancienInfo);
    EXPECT_EQ(app.etape().btn_logo_info()->parentWidget(), app.etape().frame_boutons_toplevel());

    // Closing: the panel goes, and a new one is built on the next click.
    app.etape().btn_logo_info()->click();
    panneau = app.etape().fenetre_toplevel_information();
    EXPECT_EQ(textePanneau(panneau), "Zéro");
    // Closing marks the panel as gone at once, and the panel is deleted later.
    app.etape().fermer_customTopLevel();
    EXPECT_FALSE(StepWindow::existe(panneau));
    EXPECT_FALSE(app.etape().visible_toplevel_information());
    EXPECT_TRUE(detruitBientot(panneau));

    app.etape().customTopLevel("  Réglage du zéro", "Consigne", uni(Qt::green));
    // The button died with the closed window, so a new one is built and the panel shows the new
    // text.
    app.etape().btn_information("Encore"); // the previous button died with its window
    app.etape().btn_logo_info()->click();
    ASSERT_TRUE(app.etape().fenetre_toplevel_information());
    EXPECT_EQ(textePanneau(app.etape().fenetre_toplevel_information()), "Encore");
}

TEST_F(StepWindowTest, WavelengthEntryAlwaysBuildsANewPanel)
{
    Hote app;
    // Before any step window: under where one would be centred now.
    app.etape().toplevel_information_lo();
    // Each call runs the wavelength callback given to StepWindow once.
    EXPECT_EQ(app.appelsMenuLo, 1);
    QPointer<QWidget> premier = app.etape().fenetre_toplevel_information();
    ASSERT_TRUE(premier);
    // With no step window yet, the panel goes where one would be centred now: (500 + 55, 335 +
    // 400).
    EXPECT_EQ(premier->pos(), QPoint(555, 735));
    EXPECT_FALSE(app.etape().x_custom_toplevel().has_value());
    EXPECT_EQ(textePanneau(premier),
              "Il faut choisir la longueur d’onde du maximum d’absorption sur le spectre "
              "d’absorbance.");

    // While shown: replaced, never hidden.
    app.etape().toplevel_information_lo();
    // A second call while the panel is shown builds a new panel and destroys the old one instead
    // of toggling it.
    EXPECT_TRUE(app.etape().visible_toplevel_information());
    EXPECT_NE(app.etape().fenetre_toplevel_information(), premier);
    EXPECT_FALSE(StepWindow::existe(premier));
    EXPECT_TRUE(app.etape().fenetre_toplevel_information()->isVisible());

    // After a step window: from the stored centred position, even once it is closed.
    app.placer(0, 0, 1920, 1017);
    app.etape().customTopLevel("  Titre", "Consigne", uni(Qt::green));
    app.etape().fermer_customTopLevel();
    // With height 1017 the stored y is (1017 - 370) / 2 = 323. Moving the main window afterwards
    // leaves that stored position in force, so the panel lands at (555, 723).
    app.placer(300, 300, 1000, 600);
    app.etape().toplevel_information_lo();
    EXPECT_EQ(app.etape().fenetre_toplevel_information()->pos(), QPoint(500 + 55, 323 + 400));
}
