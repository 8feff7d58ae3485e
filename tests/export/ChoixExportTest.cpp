// The questions "which points?" and the system's services, on real widgets.
#include "export/ServicesExport.h"
#include "export/ToplevelMessageExporter.h"

#include "widgets/Display.h"
#include "support/Boites.h"
#include "support/UiWait.h"
#include "widgets/SystemInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace zelvaro;
using test::dansUnGestionnaire;
using test::waitUntil;

namespace {

// The one question text every box in these tests is built with; the tests compare label_texte and
// the notice's message against it.
const QString kQuestion = QStringLiteral("Que souhaitez-vous exporter au format CSV ?");

// The 60x60 question picture, passed straight to the boxes and, through servicesSysteme, returned
// for every Icone asked for.
QPixmap question() { return loadPicture(QStringLiteral("images/question.png"), {60, 60}); }

// Each test gets a shown 900x700 main window at (40, 30) to parent the boxes and the system
// services.
class Question : public ::testing::Test
{
protected:
    void SetUp() override
    {
        principale = std::make_unique<QWidget>();
        principale->setGeometry(40, 30, 900, 700);
        principale->show();
        // The ASSERT stops the test in SetUp if the window does not become visible within
        // waitUntil's limit, so no box is built on a hidden parent.
        ASSERT_TRUE(waitUntil([&] { return principale->isVisible(); }));
    }
    void TearDown() override
    {
        // The window goes first, then posted events are run, so the deferred deletion of closed
        // boxes happens here and not inside the next test.
        principale.reset();
        test::flushPosted();
    }
    // Clicks through the fixture's Souris at a point in the widget's own coordinates, (5, 5)
    // unless a caption point is given.
    void cliquer(QWidget *w, QPoint p = QPoint(5, 5)) { souris.cliquer(w, p); }

    std::unique_ptr<QWidget> principale;
    test::Souris souris;
};

} // namespace

TEST_F(Question, CalibrationBoxesAreExclusive)
{
    QPointer<ToplevelMessageLoiExporter> boite = new ToplevelMessageLoiExporter(
        principale.get(), 500, 300, kQuestion, QStringLiteral("Ok"), QStringLiteral("Annuler"), question(), 350);
    ASSERT_TRUE(waitUntil([&] { return boite && boite->isVisible(); }));
    EXPECT_EQ(boite->label_texte->text(), kQuestion);
    EXPECT_FALSE(boite->label_texte->wordWrap());
    // The question and each box keep their height and share the rest of the body
    // alike: the same space follows the question and the first box.
    const QWidget *texte = boite->label_texte, *case1 = boite->case1_exporter_loi,
                  *case2 = boite->case2_exporter_loi;
    // The gap from the question's bottom to the first box's top; it must exceed 10 pixels and
    // equal the gap between the two boxes to within 1.
    const int apresTexte = case1->y() - (texte->y() + texte->height());
    EXPECT_GT(apresTexte, 10);
    EXPECT_NEAR(case2->y() - (case1->y() + case1->height()), apresTexte, 1);

    // Each click ticks its box, also a box already ticked; the caption counts.
    struct Etape
    {
        // 0 means no click, only a check of the state; 1 or 2 is the box clicked.
        int boite;
        // The click point inside the box: (5, 5) lands on the tick, (80, 8) or (120, 8) on the
        // caption.
        QPoint ou;
        // The expected selection flags of the first and second box after the step.
        int drapeau1, drapeau2;
    };
    // Traced: box 1 starts ticked; clicking box 2 moves the tick; clicking it again keeps it (not
    // a toggle); a caption click on box 1 takes the tick back; the last step ticks box 2 from its
    // caption.
    const Etape etapes[] = {
        {0, {}, 1, 0}, {2, {5, 5}, 0, 1}, {2, {5, 5}, 0, 1}, {1, {80, 8}, 1, 0}, {1, {5, 5}, 1, 0}, {2, {120, 8}, 0, 1},
    };
    for (const Etape &e : etapes) {
        SCOPED_TRACE(e.boite);
        if (e.boite)
            cliquer(e.boite == 1 ? boite->case1_exporter_loi : boite->case2_exporter_loi, e.ou);
        EXPECT_EQ(boite->case1_selectionner_export_loi, e.drapeau1);
        EXPECT_EQ(boite->case2_selectionner_export_loi, e.drapeau2);
        EXPECT_EQ(boite->case1_exporter_loi->isChecked(), e.drapeau1 == 1);
        EXPECT_EQ(boite->case2_exporter_loi->isChecked(), e.drapeau2 == 1);
    }
    // The choice stays readable once the box is closed, until the event loop turns.
    cliquer(boite->bouton_1);
    ASSERT_TRUE(boite);
    EXPECT_TRUE(boite->estFermee());
    EXPECT_EQ(boite->choix, QStringLiteral("bouton1"));
    EXPECT_EQ(boite->choixPoints(), ChoixLoi::Selection);
}

TEST_F(Question, KineticsOffersTheSelectionOnlyWhenThereIsOne)
{
    // Built once without and once with a selection; only the second shows the third box.
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection);
        QPointer<ToplevelMessageCinetiqueExporter> boite = new ToplevelMessageCinetiqueExporter(
            principale.get(), 500, 300, kQuestion, QStringLiteral("Ok"), QStringLiteral("Annuler"), question(), 350,
            selection);
        ASSERT_TRUE(waitUntil([&] { return boite && boite->isVisible(); }));
        CaseExport *tous = boite->case1_exporter_cinetique, *modele = boite->case2_exporter_cinetique,
                   *choisis = boite->case3_exporter_cinetique;
        EXPECT_TRUE(tous->isChecked());
        EXPECT_EQ(choisis->isVisible(), selection);
        // Measurements come above the model, and when shown the selection also sits above the
        // model.
        EXPECT_LT(tous->y(), modele->y());
        if (selection) {
            EXPECT_LT(choisis->y(), modele->y());
        }
        EXPECT_EQ(boite->choixPoints(), ChoixCinetique::Mesures);

        cliquer(modele);
        EXPECT_EQ(boite->choixPoints(), ChoixCinetique::Modele);
        if (selection) {
            cliquer(choisis);
            EXPECT_EQ(boite->choixPoints(), ChoixCinetique::Selection);
            EXPECT_FALSE(modele->isChecked());
        }
        // Exactly one of the three flags is set, whichever boxes were clicked.
        EXPECT_EQ(boite->case1_selectionner_export_cinetique + boite->case2_selectionner_export_cinetique +
                      boite->case3_selectionner_export_cinetique,
                  1);
        // The second button sets choix to "bouton2", after which the box deletes itself and the
        // QPointer goes null.
        cliquer(boite->bouton_2);
        ASSERT_TRUE(boite);
        EXPECT_EQ(boite->choix, QStringLiteral("bouton2"));
        EXPECT_TRUE(waitUntil([&] { return boite.isNull(); }));
    }
}

TEST_F(Question, TheSystemNotifierAsksAndWaits)
{
    // Every Icone maps to the question picture, so the notifier's boxes can be built without the
    // real icon set.
    ServicesExport services = servicesSysteme(principale.get(), [](Icone) { return question(); });
    Notificateur &n = *services.notificateur;
    // The last field is true, so the notifier waits for an answer, unlike the notice further down.
    const Avis q{500, 300, kQuestion, QStringLiteral("Ok"), QStringLiteral("Annuler"), Icone::Question, 350, true};

    // "Ok" untouched: all points.
    test::quandOuverte<ToplevelMessageLoiExporter>([this](auto *b) { cliquer(b->bouton_1); });
    dansUnGestionnaire([&] { EXPECT_EQ(n.demanderPointsLoi(q), ChoixLoi::Tous); });

    // The selection chosen, then the cross: a cancel.
    test::quandOuverte<ToplevelMessageLoiExporter>([this](auto *b) {
        cliquer(b->case2_exporter_loi);
        cliquer(b->bouton_fermer);
    });
    // Closing with the cross gives no choice even though the selection box was ticked first.
    dansUnGestionnaire([&] { EXPECT_EQ(n.demanderPointsLoi(q), std::nullopt); });

    test::quandOuverte<ToplevelMessageCinetiqueExporter>([this](auto *b) {
        EXPECT_TRUE(b->case3_exporter_cinetique->isVisible());
        cliquer(b->case2_exporter_cinetique);
        cliquer(b->bouton_1);
    });
    // Passing true makes the third box visible, which the registered action checks before choosing
    // the model.
    dansUnGestionnaire([&] { EXPECT_EQ(n.demanderPointsCinetique(q, true), ChoixCinetique::Modele); });

    // A notice not waited for returns at once and stays on screen.
    const Avis avis{400, 220, QStringLiteral("Aucune mesure à exporter."), QStringLiteral("Ok"), QString(),
                    Icone::Avertissement, 300, false};
    // With the waiting field false, montrer returns no choice at once and leaves the box open.
    dansUnGestionnaire([&] { EXPECT_EQ(n.montrer(avis), std::nullopt); });
    QPointer<ToplevelMessage> boite;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<ToplevelMessage *>(w); b && b->isVisible())
                boite = b;
        return bool(boite);
    }));
    EXPECT_EQ(boite->message, avis.texte);
    // The notice was given an empty second label, so it has no second button.
    EXPECT_FALSE(boite->bouton_2);
    cliquer(boite->bouton_1);
    EXPECT_TRUE(waitUntil([&] { return boite.isNull(); }));
}

TEST(ServicesSysteme, ClipboardReadsBackAndAMissingFileDoesNotOpen)
{
    QWidget fenetre;
    ServicesExport services = servicesSysteme(&fenetre, {});
    // Tab, newline, a non-ASCII letter and a comma decimal must all come back unchanged from the
    // clipboard.
    const QString texte = QStringLiteral("λ\tA\nnm\t\n415\t0,123");
    EXPECT_TRUE(services.presse_papiers->copier(texte));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), texte);

    QTemporaryDir dossier;
    // The path sits in an empty temporary folder, so the file does not exist and opening it
    // returns false.
    EXPECT_FALSE(services.ouverture->ouvrir(dossier.filePath(QStringLiteral("absent.xlsx"))));
}

TEST(ServicesSysteme, TheSaveDialogOpensWhereAndAsAsked)
{
    QWidget fenetre;
    ServicesExport services = servicesSysteme(&fenetre, {});
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Image output parameters, which set the dialog's title, the five filters, PNG selected and
    // the default suffix png.
    const ParametresEnregistrement image = parametresEnregistrement(Sortie::Image);

    // Cancelled: "". Accepted with a bare name: the default extension is added.
    for (const bool accepter : {false, true}) {
        SCOPED_TRACE(accepter);
        bool vu = false;
        test::quandOuverte<QFileDialog>([&](QFileDialog *d) {
            vu = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Enregistrer le graphique sous"));
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(d->directory().absolutePath(), QDir(dossier.path()).absolutePath());
            EXPECT_EQ(d->nameFilters(),
                      QStringList({QStringLiteral("Image au format PNG (*.png)"),
                                   QStringLiteral("Image au format JPG (*.jpg)"),
                                   QStringLiteral("Image au format SVG (*.svg)"),
                                   QStringLiteral("Document au format PDF (*.pdf)"),
                                   QStringLiteral("Tous les fichiers (*.*)")}));
            EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("Image au format PNG (*.png)"));
            EXPECT_EQ(d->defaultSuffix(), QStringLiteral("png"));
            if (accepter) {
                // Typed as a user types it: selectFile() leaves the name field
                // alone once the field has the focus, and the dialog would then
                // open the folder instead of closing.
                auto *nom = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nom);
                nom->setText(QStringLiteral("graphique"));
                static_cast<QDialog *>(d)->accept(); // QFileDialog::accept, which completes the name
            } else {
                d->reject();
            }
        });
        QString choisi;
        // choisirFichier blocks in the dialog until the registered action accepts or rejects it.
        dansUnGestionnaire([&] { choisi = services.dialogue->choisirFichier(image, dossier.path()); });
        EXPECT_TRUE(vu);
        // Rejecting gives an empty QString; accepting the bare name "graphique" gives
        // graphique.png in the folder shown.
        EXPECT_EQ(choisi, accepter ? dossier.filePath(QStringLiteral("graphique.png")) : QString());
    }

    // A remembered folder that is gone: the dialog opens in the nearest one that
    // exists and proposes no name (not the missing folder's).
    bool vu = false;
    // "Documents/Mesures" does not exist under the temporary folder, so the dialog must open on
    // the temporary folder itself with an empty name field.
    test::quandOuverte<QFileDialog>([&](QFileDialog *d) {
        vu = true;
        EXPECT_EQ(d->directory().absolutePath(), QDir(dossier.path()).absolutePath());
        const auto *nom = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(nom);
        EXPECT_EQ(nom->text(), QString());
        d->reject();
    });
    dansUnGestionnaire(
        [&] { services.dialogue->choisirFichier(image, dossier.filePath(QStringLiteral("Documents/Mesures"))); });
    EXPECT_TRUE(vu);
}
