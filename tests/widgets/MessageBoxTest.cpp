/*
 * Tests the modal message boxes: ToplevelMessage with zero, one or two buttons and a close cross,
 * the connection-problem box whose one button ends the process, and the please-wait box with no
 * controls. A fixture shows a 700 x 600 main window with a button that counts its clicks, so a
 * test can tell whether input got past an open box. A box shows itself at least 100 ms after it is
 * built. Tests therefore wait with montree, or use test::quandOuverte to say what to do once the
 * box opens before attendre or demander waits. Boxes closed by code are deleted later, from the
 * event loop, which is why tests spin it and watch QPointers go null.
 */
#include "widgets/ConnectionBoxes.h"
#include "widgets/ToplevelMessage.h"

#include "base/Platform.h"
#include "widgets/Display.h"
#include "support/Boites.h"
#include "support/UiWait.h"
#include "widgets/SystemInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace zelvaro;
using test::dansUnGestionnaire;
using test::waitUntil;

namespace {

// Returns to an event loop, as a handler does when it ends, until what was
// posted before has been handled: the boxes closed by code in the test body are
// deleted there.
void tournerBoucle()
{
    QEventLoop boucle;
    // Queued, the quit runs only after the events already posted, so exec handles those and then
    // returns.
    QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    boucle.exec();
}

const QString kQuestion = QStringLiteral("Souhaitez-vous quitter Zelvaro ?");

// A main window with a button that counts its clicks, at a known place.
class BoiteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        principale = std::make_unique<QWidget>();
        // The placement checks compute from this 700 x 600 size; the button at 10, 10 is the one
        // cliquerPrincipale hits.
        principale->setGeometry(40, 30, 700, 600);
        bouton = new QPushButton(QStringLiteral("Mesurer"), principale.get());
        bouton->setGeometry(10, 10, 120, 40);
        QObject::connect(bouton, &QPushButton::clicked, [this] { ++clicsPrincipale; });
        principale->show();
        // A timeout here is fatal, so the test body does not run.
        ASSERT_TRUE(waitUntil([&] { return principale->isVisible(); }));
    }

    void TearDown() override
    {
        // Deleting the main window also deletes any box still parented to it; flushPosted then
        // delivers what is left posted before the next test.
        principale.reset();
        test::flushPosted();
    }

    ToplevelMessage *question(const QString &b1 = QStringLiteral("Oui"),
                              const QString &b2 = QStringLiteral("Non"))
    {
        // A 450 x 240 box with a 60 x 60 picture; it is not shown on return and shows itself
        // later.
        return new ToplevelMessage(principale.get(), 450, 240, kQuestion, b1, b2,
                                   loadPictureScaled(QStringLiteral("images/question.png"), {60, 60}));
    }

    template <class Boite>
    static bool montree(const QPointer<Boite> &b)
    {
        return waitUntil([&] { return b && b->isVisible(); });
    }

    void cliquerPrincipale() { souris.cliquer(bouton, QPoint(60, 20)); }

    std::unique_ptr<QWidget> principale;
    QPushButton *bouton = nullptr;
    int clicsPrincipale = 0;
    test::Souris souris;
};

} // namespace

TEST_F(BoiteFixture, ButtonBarFollowsTheCaptions)
{
    struct Cas
    {
        const char *b1, *b2;
        int boutons;
    };
    // An empty first caption gives no button at all, even with a second one; an empty second
    // caption gives a single button.
    const Cas cas[] = {{"Oui", "Non", 2}, {"Ok", "", 1}, {"", "Non", 0}, {"", "", 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.b1) + "/" + c.b2);
        QPointer<ToplevelMessage> boite = question(QString::fromUtf8(c.b1), QString::fromUtf8(c.b2));
        ASSERT_TRUE(montree(boite));
        QWidget *barre = boite->frame_boutons;
        const auto poussoirs = barre->findChildren<QPushButton *>();
        EXPECT_EQ(poussoirs.size(), c.boutons);
        EXPECT_EQ(bool(boite->bouton_1), c.boutons >= 1);
        EXPECT_EQ(bool(boite->bouton_2), c.boutons == 2);
        if (c.boutons == 2) {
            const QRect r1 = boite->bouton_1->geometry(), r2 = boite->bouton_2->geometry();
            EXPECT_EQ(boite->bouton_1->text(), QStringLiteral("Oui"));
            // QRect::right() is inclusive, hence the -1: the buttons are 20 pixels apart and the
            // second ends 20 pixels from the bar's right edge.
            EXPECT_EQ(r2.left() - r1.right() - 1, 20);
            EXPECT_EQ(barre->width() - r2.right() - 1, 20);
            EXPECT_EQ(r1.top(), r2.top());
        } else if (c.boutons == 1) {
            EXPECT_NEAR(boite->bouton_1->geometry().center().x(), barre->width() / 2, 1);
        }
        // The bar keeps its place at the bottom even when empty.
        EXPECT_GT(barre->height(), 0);
        // The bar's bottom edge maps to the box's last pixel row, so the bar sits flush with the
        // bottom.
        EXPECT_EQ(barre->mapTo(boite, QPoint(0, barre->height())).y(), boite->height() - 1);
        // The cross is always there.
        ASSERT_NE(boite->bouton_fermer, nullptr);
        EXPECT_EQ(boite->bouton_fermer->text(), QStringLiteral("✕"));
        // detruire ends the box; it is deleted from the event loop before a later case looks for
        // boxes.
        boite->detruire();
    }
}

TEST_F(BoiteFixture, EachControlRecordsItsChoiceReadableAfterTheWait)
{
    // The three controls record 'bouton1', 'bouton2' and 'fermer' as the choice.
    for (const char *attendu : {"bouton1", "bouton2", "fermer"}) {
        SCOPED_TRACE(attendu);
        QPointer<ToplevelMessage> boite = question();
        EXPECT_FALSE(boite->choix.has_value());
        test::quandOuverte<ToplevelMessage>([&](ToplevelMessage *b) {
            const QString a = QString::fromLatin1(attendu);
            QPushButton *cible = a == "bouton1" ? b->bouton_1.data()
                                 : a == "bouton2" ? b->bouton_2.data()
                                                  : b->bouton_fermer;
            souris.cliquer(cible, QPoint(5, 5));
        });
        // Runs attendre the way a handler would, so the box's deletion is left to the event loop
        // after the handler returns.
        dansUnGestionnaire([&] {
            // Blocks until the callback registered above clicks a control, then returns that
            // control's choice.
            const std::optional<QString> reponse = boite->attendre();
            EXPECT_EQ(reponse, QString::fromLatin1(attendu));
            // The handler goes on, perhaps waiting for another box: the box
            // stays readable until the handler returns.
            tournerBoucle();
            ASSERT_TRUE(boite);
            EXPECT_EQ(boite->choix, QString::fromLatin1(attendu));
            EXPECT_FALSE(boite->isVisible());
        });
        // Back in the event loop, the box goes away.
        EXPECT_TRUE(waitUntil([&] { return boite.isNull(); }));
    }
}

TEST_F(BoiteFixture, ANoticeNobodyWaitsForFreesItselfOnceClosed)
{
    // An empty second caption makes this a one-button notice.
    QPointer<ToplevelMessage> boite = question(QStringLiteral("Ok"), QString());
    ASSERT_TRUE(montree(boite));
    souris.cliquer(boite->bouton_1, QPoint(5, 5));
    // With no caller in attendre, the click alone leads to the box's deletion.
    EXPECT_TRUE(waitUntil([&] { return boite.isNull(); }));
}

// Notes when its watched widget first shows.
class GuetteurAffichage : public QObject
{
public:
    // Keeps a reference to the timer, which must outlive the watcher.
    explicit GuetteurAffichage(const QElapsedTimer &depuis) : depuis_(depuis) {}
    qint64 montreA = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first Show counts; montreA stays -1 if the widget never shows.
        if (event->type() == QEvent::Show && montreA < 0)
            montreA = depuis_.elapsed();
        return false;
    }

private:
    const QElapsedTimer &depuis_;
};

TEST_F(BoiteFixture, ShowsOnlyAHundredMillisecondsAfterConstruction)
{
    QElapsedTimer depuis;
    depuis.start();
    // The timer starts before construction, so montreA measures from the box's creation.
    GuetteurAffichage guetteur(depuis);
    QPointer<ToplevelMessage> boite = question();
    boite->installEventFilter(&guetteur);
    EXPECT_FALSE(boite->isVisible());
    // A caller that waits sees it show during the wait.
    ASSERT_TRUE(montree(boite));
    // At least 100 ms pass between construction and the first Show.
    EXPECT_GE(guetteur.montreA, 100);
    // It is raised and takes the keyboard focus as it shows.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == boite.data(); }));
    boite->detruire();
}

TEST_F(BoiteFixture, EscapeAndReturnDoNotCloseTheBox)
{
    QPointer<ToplevelMessage> boite = question();
    ASSERT_TRUE(montree(boite));
    // None of these keys may close the box, press a button or record a choice.
    for (int touche : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        test::appuyerTouche(boite, touche);
    test::flushPosted(); // what the keys may have posted, a deferred close included
    ASSERT_TRUE(boite);
    EXPECT_TRUE(boite->isVisible());
    EXPECT_FALSE(boite->estFermee());
    EXPECT_FALSE(boite->choix.has_value());
    boite->detruire();
}

TEST_F(BoiteFixture, TheOpenBoxTakesAllInputOfTheApplication)
{
    QPointer<ToplevelMessage> boite = question();
    EXPECT_EQ(boite->windowModality(), Qt::ApplicationModal);
    ASSERT_TRUE(montree(boite));
    EXPECT_EQ(QApplication::activeModalWidget(), boite.data());
    cliquerPrincipale();
    // The click on the main window is swallowed while the box is modal.
    EXPECT_EQ(clicsPrincipale, 0);

    // Once the box closes through its second button and posted events are handled, the main window
    // takes clicks again.
    boite->clic_bouton2();
    test::flushPosted();
    cliquerPrincipale();
    EXPECT_EQ(clicsPrincipale, 1);
}

TEST_F(BoiteFixture, WrapLengthIs300UnlessGiven)
{
    QPointer<ToplevelMessage> parDefaut = question();
    QPointer<ToplevelMessage> large = new ToplevelMessage(
        principale.get(), 560, 270, QStringLiteral("La connexion avec le Zelvaro a été interrompue."),
        QStringLiteral("Ok"), QString(), QPixmap(), 500);
    EXPECT_EQ(parDefaut->wraplength, 300);
    EXPECT_EQ(parDefaut->label_texte->maximumWidth(), 300);
    EXPECT_TRUE(parDefaut->label_texte->wordWrap());
    EXPECT_EQ(parDefaut->label_texte->text(), kQuestion);
    EXPECT_EQ(large->wraplength, 500);
    EXPECT_EQ(large->label_texte->maximumWidth(), 500);
    parDefaut->detruire();
    large->detruire();
}

TEST_F(BoiteFixture, SizeIsFixedAndPlacedRightOfTheParentsCentre)
{
    QPointer<ToplevelMessage> boite = question();
    EXPECT_EQ(boite->size(), QSize(450, 240));
    const QPoint coin = principale->mapToGlobal(QPoint(0, 0));
    // Centred over the parent, then 45 pixels right: (700 - 450) / 2 + 45 = 170 and (600 - 240) /
    // 2 = 180 from the parent's global corner, already set before the box shows.
    EXPECT_EQ(boite->pos(), coin + QPoint((700 - 450) / 2 + 45, (600 - 240) / 2));
    boite->detruire();
}

TEST_F(BoiteFixture, DraggedByTheFreePartOfItsTitleBarOnly)
{
    QPointer<ToplevelMessage> boite = question();
    ASSERT_TRUE(montree(boite));
    const QPoint depart = boite->pos();
    // The title text and the cross do not start a drag.
    for (QWidget *w : {static_cast<QWidget *>(boite->titre), static_cast<QWidget *>(boite->bouton_fermer)}) {
        souris.presser(w, w->rect().center());
        souris.glisser(QPoint(30, 40));
        souris.relacher();
        test::flushPosted();
        EXPECT_EQ(boite->pos(), depart) << w->objectName().toStdString();
    }
    ASSERT_TRUE(boite);
    EXPECT_FALSE(boite->estFermee()) << "a press on the cross released elsewhere is no click";

    // A free point of the bar, between the title and the cross.
    QWidget *barre = boite->barre_titre;
    // The bar's centre is taken as free of children; the next assertion checks it.
    const QPoint libre(barre->width() / 2, barre->height() / 2);
    ASSERT_EQ(barre->childAt(libre), nullptr);
    const QPoint pointeur = barre->mapToGlobal(libre);
    souris.presser(barre, libre);
    // The press records where in the bar it landed, the offset kept for the drag.
    EXPECT_EQ(QPoint(boite->offset_x, boite->offset_y), libre);
    // The box's corner goes to the pointer minus the offset inside the bar.
    for (const QPoint delta : {QPoint(30, 40), QPoint(-100, 5)}) {
        // Moves add up: (30, 40) then (-100, 5) leave the pointer at (-70, 45) from the press
        // point.
        souris.glisser(delta);
        test::flushPosted();
    }
    // The corner follows the pointer minus the offset, so it moves by the same (-70, 45).
    EXPECT_EQ(boite->pos(), pointeur + QPoint(-70, 45) - libre);
    EXPECT_EQ(boite->size(), QSize(450, 240));
    souris.relacher();
    boite->detruire();
}

TEST_F(BoiteFixture, ABoxGoneWithItsParentEndsTheWaitWithNoChoice)
{
    QPointer<ToplevelMessage> boite = question();
    // The parent goes while the box waits: this answer leaves the box closed.
    test::quandOuverte<ToplevelMessage>([this](ToplevelMessage *) { principale.reset(); });
    const std::optional<QString> reponse = boite->attendre();
    EXPECT_TRUE(boite.isNull());
    EXPECT_FALSE(reponse.has_value());
}

TEST_F(BoiteFixture, AskingWaitsForTheAnswer)
{
    // demander builds the box, waits for it and returns the choice recorded by the click.
    test::quandOuverte<ToplevelMessage>([](ToplevelMessage *b) { b->clic_bouton1(); });
    EXPECT_EQ(ToplevelMessage::demander(principale.get(), 450, 240, kQuestion, "Oui", "Non", QPixmap()),
              QStringLiteral("bouton1"));
}

// ---- Connection boxes --------------------------------------------------------

TEST_F(BoiteFixture, CannotConnectBoxButtonEndsTheProcessEvenWithABlankCaption)
{
    // A blank caption still yields the one button, and it ends the process as well.
    for (const QString &legende : {QStringLiteral("Quitter l'application"), QString()}) {
        int statut = -1;
        // The end-of-process action is replaced by one that records the status, so the click does
        // not end the test run.
        setEndProcessAction([&](int s) { statut = s; });
        QPointer<ToplevelMessageProblemeConnexion> boite = new ToplevelMessageProblemeConnexion(
            principale.get(), 580, 270, QStringLiteral("Impossible de se connecter au Zelvaro."),
            legende, QPixmap(), 500);
        ASSERT_TRUE(montree(boite));
        ASSERT_TRUE(boite->bouton_1);
        EXPECT_EQ(boite->bouton_1->text(), legende);
        // No cross: the one button is the only one.
        EXPECT_EQ(boite->findChildren<QPushButton *>(), QList<QPushButton *>{boite->bouton_1.data()});
        EXPECT_EQ(QApplication::activeModalWidget(), boite.data());
        souris.cliquer(boite->bouton_1, QPoint(5, 5));
        resetEndProcessAction();
        EXPECT_EQ(statut, 0);
        boite->detruire();
        // Lets the destroyed box be deleted before the next caption builds another.
        tournerBoucle();
    }
}

TEST_F(BoiteFixture, ConnectionBoxesSitTwoPixelsFurtherRight)
{
    QPointer<ToplevelMessage> message = question();
    QPointer<ToplevelMessageProblemeConnexion> connexion = new ToplevelMessageProblemeConnexion(
        principale.get(), 450, 240, kQuestion, QStringLiteral("Ok"), QPixmap());
    QPointer<ToplevelMessageAttendreInitialisation> attente = new ToplevelMessageAttendreInitialisation(
        principale.get(), 450, 240, kQuestion, QString(), QPixmap());
    // Both connection boxes sit 2 pixels right of a plain message box of the same size.
    EXPECT_EQ(connexion->pos(), message->pos() + QPoint(2, 0));
    EXPECT_EQ(attente->pos(), connexion->pos());
    message->detruire();
    connexion->detruire();
    attente->detruire();
}

TEST_F(BoiteFixture, PleaseWaitBoxHasNoControlBlocksInputAndClosesFromCode)
{
    QPointer<ToplevelMessageAttendreInitialisation> boite = new ToplevelMessageAttendreInitialisation(
        principale.get(), 460, 250,
        QStringLiteral("Initialisation du Zelvaro en cours, \n\nveuillez patienter..."), QString(),
        QPixmap());
    EXPECT_TRUE(boite->bouton_1.isNull());
    ASSERT_TRUE(montree(boite));
    EXPECT_TRUE(boite->findChildren<QPushButton *>().isEmpty());
    EXPECT_GT(boite->frame_boutons->height(), 0);
    cliquerPrincipale();
    EXPECT_EQ(clicsPrincipale, 0);

    // It can still be dragged by its title bar.
    QWidget *barre = boite->barre_titre;
    const QPoint libre(barre->width() - 20, barre->height() / 2);
    const QPoint pointeur = barre->mapToGlobal(libre);
    souris.presser(barre, libre);
    souris.glisser(QPoint(-15, 25));
    souris.relacher();
    // A single move of (-15, 25): the corner ends at the pointer plus the move minus the press
    // offset.
    EXPECT_EQ(boite->pos(), pointeur + QPoint(-15, 25) - libre);

    // Only code closes this box; the loop turn deletes it, and the main window takes clicks again.
    boite->detruire();
    tournerBoucle();
    EXPECT_TRUE(boite.isNull());
    cliquerPrincipale();
    EXPECT_EQ(clicsPrincipale, 1);
}

// ---- Size that follows the content --------------------------------------------

TEST_F(BoiteFixture, AContentThatDoesNotFitGrowsTheBoxTallerFirstThenWider)
{
    QString tresLong;
    for (int i = 0; i < 20; ++i)
        tresLong += QStringLiteral("Ligne %1 d’un texte bien trop long pour une boîte.\n").arg(i);
    // plusHaute and plusLarge say whether the shown box must exceed the requested height and
    // width: six lines only make it taller, wide captions or a long unbroken path only widen it,
    // and the long text does both.
    const struct
    {
        const char *nom;
        int largeur, hauteur;
        QString texte, bouton1, bouton2;
        bool plusHaute, plusLarge;
    } cas[] = {
        {"fits", 450, 240, kQuestion, QStringLiteral("Oui"), QStringLiteral("Non"), false, false},
        {"six lines", 450, 220,
         QStringLiteral("Saisie incorrecte ! \nVeuillez saisir une valeur au format accepté.\n\n"
                        "Exemple : 2,5 x 10⁻³ s'écrira 0.0025 ou 2.5e-3"),
         QStringLiteral("Ok"), QString(), true, false},
        {"captions wider than the box", 200, 240, kQuestion, QStringLiteral("Ouvrir le fichier Excel"),
         QStringLiteral("Fermer"), false, true},
        {"a word wider than the wrap length", 450, 240,
         QStringLiteral("Vos mesures sont enregistrées dans\nC:\\Utilisateurs\\professeur.sciences.physiques\\Documents"),
         QStringLiteral("Ok"), QString(), false, true},
        {"taller than the screen", 450, 240, tresLong, QStringLiteral("Ok"), QString(), true, true},
    };
    const QRect ecran = principale->screen()->availableGeometry();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QPointer<ToplevelMessage> boite =
            new ToplevelMessage(principale.get(), c.largeur, c.hauteur, c.texte, c.bouton1, c.bouton2, QPixmap());
        ASSERT_TRUE(montree(boite));
        EXPECT_EQ(boite->height() > c.hauteur, c.plusHaute) << boite->height();
        EXPECT_EQ(boite->width() > c.largeur, c.plusLarge) << boite->width();
        // Whatever it grows to, the box stays within the screen's available area.
        EXPECT_TRUE(ecran.contains(boite->geometry()));
        // Every line shows, and the text lies inside the body.
        QLabel *texte = boite->label_texte;
        // The label is at least as tall as its wrapped text needs, so no line is cut.
        EXPECT_GE(texte->height(), texte->heightForWidth(texte->width()));
        for (const QString &mot : texte->text().split(QRegularExpression(QStringLiteral("\\s+"))))
            EXPECT_LE(texte->fontMetrics().horizontalAdvance(mot), texte->width()) << mot.toStdString();
        EXPECT_TRUE(boite->frame_contenu->rect().contains(texte->geometry()));
        for (QPushButton *b : boite->frame_boutons->findChildren<QPushButton *>())
            EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
        if (c.plusHaute && !c.plusLarge) {
            // Placed over the parent by its new size, as the formula places any box.
            const QPoint coin = principale->mapToGlobal(QPoint(0, 0));
            // Same formula as a plain box, with the grown height: (600 - height) / 2.
            EXPECT_EQ(boite->pos(), coin + QPoint((700 - c.largeur) / 2 + 45, (600 - boite->height()) / 2));
        }
        boite->detruire();
    }
}
