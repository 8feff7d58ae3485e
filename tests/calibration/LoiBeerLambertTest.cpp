// The calibration in the whole application, driven through the law screen's own
// widgets, with readings from the simulated instrument.
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "calibration/BoiteEquation.h"
#include "calibration/LoiBeerLambert.h"
#include "graphs/NuageCroix.h"
#include "widgets/IconButtons.h"
#include "widgets/RelativePlace.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/Boites.h"
#include "support/QtPrint.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace zelvaro {
namespace {

// The law's appearance settings, written as its options window would write them
// before calling the handler under test.
ApparenceLoi &reglagesLoi(App &app)
{
    return const_cast<ApparenceLoi &>(app.outils->apparence_loi());
}

using sim::SimulatedInstrument;

QString u8(const char *s) { return QString::fromUtf8(s); }

const QString kMessageSaisie = u8("Saisie incorrecte ! \nVeuillez saisir une valeur au format accepté.\n\n"
                                  "Exemple : 2,5 x 10⁻³ s'écrira 0.0025 ou 2.5e-3");
const QString kConfirmation = u8("Confirmez-vous la suppression des mesures de la loi de Beer-Lambert ?");
const QString kAucuneMesure = u8("Aucune mesure à supprimer.");
const QString kIndication = u8("La modélisation a été effectuée avec l’ensemble des points.\n\nPour exclure "
                               "certains points, cliquez sur le graphique et sélectionnez la zone englobant "
                               "uniquement ceux à conserver.");

// The message box on show with this text, if any.
ToplevelMessage *boite(const QString &message)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<ToplevelMessage *>(w); b && b->isVisible() && b->message == message)
            return b;
    return nullptr;
}

// Waits for the box with this text and closes it with its first button.
bool fermerBoite(const QString &message)
{
    if (!test::waitUntil([&] { return boite(message) != nullptr; }, 3000))
        return false;
    boite(message)->clic_bouton1();
    return test::waitUntil([&] { return boite(message) == nullptr; }, 3000);
}

// Answers the box with this text from within the loop that waits for it.
void repondre(const QString &message, std::function<void(ToplevelMessage *)> reponse)
{
    test::quandOuverte<ToplevelMessage>(std::move(reponse),
                                        [message](ToplevelMessage *b) { return b->message == message; });
}

void touche(QWidget *w, int cle)
{
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
}

// The whole application on the simulated instrument, its home step done, a
// wavelength chosen and the law screen raised with its first step closed.
struct Loi : ::testing::Test
{
    SimulatedInstrument instrument{'A'};
    std::unique_ptr<App> app;
    LoiBeerLambert *loi = nullptr;
    // The law screen's table band, which the calibration built.
    TableauLoi &tableau() const { return loi->tableau(); }

    void SetUp() override
    {
        AppOptions o;
        const QString chemin = QString::fromStdString(instrument.devicePath());
        o.ports = [chemin] {
            return std::vector<PortDescription>{{chemin, "Simulated", "USB VID:PID=2341:0043 SER=SIM"}};
        };
        app = std::make_unique<App>(o);
        loi = app->loi.get();
        ASSERT_TRUE(test::waitUntil([&] { return app->etape().etape_ouverte(); }, 5000));
        app->etape().fermer_customTopLevel();
        ASSERT_TRUE(test::choisirLongueurOnde(*app->modes, instrument));
        app->btn_beer_lambert->click();
        ASSERT_EQ(app->ecran_visible(), app->frame_loi);
        ASSERT_TRUE(app->etape().etape_ouverte());
        app->etape().button1_toplevel()->click(); // "Fermer"
        ASSERT_FALSE(app->etape().etape_ouverte());
        ASSERT_TRUE(activer());
    }

    // The main window active again, as the desktop makes it once a box has gone,
    // so the entries' focus moves as it would there.
    bool activer()
    {
        QApplication::setActiveWindow(app.get());
        return test::waitUntil([&] { return app->isActiveWindow(); }, 2000);
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<ToplevelMessage *>(w))
                b->clique_croix_fermer();
        app.reset();
    }

    void saisir(int j, const QString &texte)
    {
        tableau().saisie_tableau()[j]->setText(texte);
        QFocusEvent sortie(QEvent::FocusOut);
        QApplication::sendEvent(tableau().saisie_tableau()[j], &sortie);
    }
    // Reads standard n (1 to 7) at this many thousandths.
    void mesurer(int n, const char *milliemes)
    {
        instrument.setAbsorbance(milliemes);
        loi->clique_bouton_tab_loi(n);
    }
    // The five standards of the worked example, 0.001 to 0.005 mol/L.
    void cinqEtalons()
    {
        const char *lectures[] = {"101", "201", "299", "405", "498"};
        for (int j = 0; j < 5; ++j) {
            saisir(j, QString("0.00%1").arg(j + 1));
            mesurer(j + 1, lectures[j]);
        }
    }
    // The modelling menu, from a press on its button, and one of its entries.
    QStringList menuModelisation(const QString &entree = {})
    {
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), app->btn_modelisation_loi->mapToGlobal(QPoint(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app->btn_modelisation_loi, &appui);
        QMenu *menu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                menu = m;
        if (!menu)
            return {};
        QStringList entrees;
        QAction *choisie = nullptr;
        for (QAction *a : menu->actions()) {
            entrees << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == entree)
                choisie = a;
        }
        menu->close();
        if (choisie)
            choisie->trigger();
        test::flushPosted(); // the entry runs once the menu is gone
        return entrees;
    }
    // A lasso drawn with the left button on the law graph: the rectangle
    // (x0, y0)-(x1, y1) in data coordinates, released back near its start.
    void lasso(double x0, double y0, double x1, double y1)
    {
        const Figure &f = app->fig_loi;
        f.plot->replot(); // the axes laid out for the pointer's pixels
        const auto souris = [&](QEvent::Type type, double x, double y) {
            const QPointF p(f.x()->coordToPixel(x), f.y()->coordToPixel(y));
            const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons tenus = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, p, f.plot->mapToGlobal(p), bouton, tenus, Qt::NoModifier);
            QApplication::sendEvent(f.plot, &e);
        };
        souris(QEvent::MouseButtonPress, x0, y0);
        souris(QEvent::MouseMove, x1, y0);
        souris(QEvent::MouseMove, x1, y1);
        souris(QEvent::MouseMove, x0, y1);
        souris(QEvent::MouseButtonRelease, x0, (y0 + y1) / 2);
    }
    QStringList boiteEquation() const { return loi->ab ? loi->ab->textes() : QStringList(); }
    QCPRange axeX() const { return app->fig_loi.x()->range(); }
    QCPRange axeY() const { return app->fig_loi.y()->range(); }
    QString titreX() const { return app->fig_loi.x()->label(); }
    QString cellule(QGraphicsSimpleTextItem *t) const { return t->text(); }
};

TEST_F(Loi, TypedConcentrations)
{
    // Measured before its concentration is typed: tabbing through the empty entry keeps it.
    mesurer(1, "101");
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[0]), "0.101");
    saisir(0, "");
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[0]), "0.101");
    EXPECT_TRUE(loi->etat.tableau.absorbance(0));
    EXPECT_TRUE(loi->liste_concentrations_loi().empty());
    saisir(0, "0.001");
    EXPECT_EQ(loi->liste_concentrations_loi(), std::vector<double>{0.001});
    ASSERT_TRUE(loi->points_loi);
    EXPECT_EQ(loi->points_loi->points(), std::vector<QPointF>{QPointF(0.001, 0.101)});

    // A wrong text: the box, the focus on the next entry, the points as they were.
    saisir(1, "0.002");
    mesurer(2, "201");
    tableau().saisie_tableau()[2]->setFocus();
    tableau().saisie_tableau()[2]->setText("2,5");
    NuageCroix *avant = loi->points_loi;
    touche(tableau().saisie_tableau()[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tableau().saisie_tableau()[3]);
    EXPECT_TRUE(fermerBoite(kMessageSaisie));
    ASSERT_TRUE(activer());
    EXPECT_EQ(loi->liste_concentrations_loi(), (std::vector<double>{0.001, 0.002}));
    EXPECT_EQ(loi->points_loi.data(), avant) << "no redraw";
    // Measured meanwhile: its cell shows, the points wait for the text to be mended.
    mesurer(3, "299");
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[2]), "0.299");
    EXPECT_EQ(loi->liste_concentrations_loi().size(), 2u);
    // Mended and validated with Return: the focus-out that follows is not read
    // again, a later one is.
    tableau().saisie_tableau()[2]->setFocus();
    tableau().saisie_tableau()[2]->setText("0.003");
    touche(tableau().saisie_tableau()[2], Qt::Key_Return);
    EXPECT_EQ(loi->liste_concentrations_loi(), (std::vector<double>{0.001, 0.002, 0.003}));
    EXPECT_FALSE(loi->validation_deja_faite[2]);
    saisir(2, "3.5e-3");
    EXPECT_EQ(loi->liste_concentrations_loi(), (std::vector<double>{0.001, 0.002, 0.0035}));

    // Return in the seventh entry goes back to the first.
    tableau().saisie_tableau()[6]->setFocus();
    touche(tableau().saisie_tableau()[6], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tableau().saisie_tableau()[0]);

    // Emptying an entry that held a concentration empties its column.
    saisir(1, "");
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[1]), "");
    EXPECT_FALSE(loi->etat.tableau.absorbance(1));
    EXPECT_EQ(loi->liste_concentrations_loi(), (std::vector<double>{0.001, 0.0035}));
    EXPECT_EQ(loi->points_loi->points().size(), 2u);
}

TEST_F(Loi, AMeasurementFillsItsCellAndHoldsTheButtonsASecond)
{
    instrument.setAbsorbance("-12"); // a negative reading is the whole number 0
    tableau().btn_tableau_loi()[3]->click();
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[3]), "0.000");
    ASSERT_TRUE(loi->etat.tableau.absorbance(3));
    EXPECT_TRUE(loi->etat.tableau.absorbance(3)->entier);
    EXPECT_EQ(app->info_temps->text(), "");
    for (Boutons_loi *b : tableau().btn_tableau_loi())
        EXPECT_FALSE(b->isEnabled());
    // Held by a one-second timer: they come back with its signal, not before.
    const QTimer *attente = loi->reactivation_btn_tableau;
    EXPECT_TRUE(attente->isActive());
    EXPECT_EQ(attente->interval(), 1000);
    bool echu = false;
    QObject::connect(attente, &QTimer::timeout, app.get(), [&] { echu = true; });
    instrument.setAbsorbance("250");
    tableau().btn_tableau_loi()[3]->click(); // refused while held
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[3]), "0.000");
    bool revenuAvant = false;
    ASSERT_TRUE(test::waitUntil([&] {
        revenuAvant = revenuAvant || (!echu && tableau().btn_tableau_loi()[0]->isEnabled());
        return echu;
    }));
    EXPECT_FALSE(revenuAvant);
    ASSERT_TRUE(tableau().btn_tableau_loi()[0]->isEnabled());
    tableau().btn_tableau_loi()[3]->click();
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[3]), "0.250");
    EXPECT_TRUE(loi->liste_absorbances_loi().empty()) << "no concentration yet";
    EXPECT_EQ(instrument.commands(), (std::vector<std::string>{"absorbance", "absorbance"}));

    // While a step window is open the buttons measure nothing.
    app->btn_beer_lambert->click();
    ASSERT_TRUE(app->etape().etape_ouverte()) << "no point yet: the first step again";
    loi->clique_bouton_tab_loi(1);
    EXPECT_EQ(instrument.commands().size(), 2u);
}

TEST_F(Loi, TheWorkedFit)
{
    // One point: the axes from it, the power of ten in the title.
    saisir(0, "0.0025");
    mesurer(1, "412");
    EXPECT_DOUBLE_EQ(axeX().upper, 0.003);
    EXPECT_DOUBLE_EQ(axeY().upper, 1.2 * 0.412);
    EXPECT_EQ(titreX(), u8("Concentration (× 10⁻³ mol.L⁻¹)"));
    EXPECT_EQ(menuModelisation(), QStringList({u8("par une droite linéaire"), "-", "par une droite affine"}));
    menuModelisation("par une droite affine");
    EXPECT_TRUE(fermerBoite(u8("La modélisation nécessite un minimum de deux points.")));
    EXPECT_FALSE(loi->etat.afficher_modelisation_loi);
    EXPECT_TRUE(loi->etat.message_modelisation_loi) << "the hint waits for two points";
    saisir(0, "");

    cinqEtalons();
    menuModelisation("par une droite affine");
    EXPECT_TRUE(fermerBoite(kIndication));
    EXPECT_EQ(boiteEquation(), QStringList({"A = k x C + b", u8("k = 99.8 L.mol⁻¹"), u8("b = 1.4 × 10⁻³")}));
    // Its corner 5 % from the left of the axes and 95 % from their bottom.
    app->canvas_graphique_loi->replot();
    const QRect axes = app->fig_loi.axes->rect();
    const QPointF coin = loi->ab->cadre().topLeft();
    EXPECT_NEAR(coin.x(), axes.left() + 0.05 * axes.width(), 1);
    EXPECT_NEAR(coin.y(), axes.top() + 0.05 * axes.height(), 1);
    ASSERT_TRUE(loi->droite_modelisation);
    EXPECT_EQ(loi->droite_modelisation->pen().color(), QColor("#2090ff"));
    EXPECT_DOUBLE_EQ(axeX().upper, 1.2 * 0.005);
    EXPECT_DOUBLE_EQ(axeY().upper, 1.2 * 0.498);
    EXPECT_EQ(titreX(), u8("Concentration (× 10⁻³ mol.L⁻¹)"));
    EXPECT_TRUE(loi->lasso_loi.arme());
    EXPECT_EQ(menuModelisation(), QStringList({u8("par une droite linéaire"), "-", "par une droite affine", "-",
                                               u8("Supprimer la modélisation")}));

    // The R² switch and the unit: the same model again, with the new line or unit.
    reglagesLoi(*app).var_coef_determination = 1;
    loi->case_a_cocher_coef_determination();
    EXPECT_EQ(boiteEquation().value(3), u8("R² = 0.9997"));
    reglagesLoi(*app).unite_concentration_loi = u8("g.L⁻¹");
    loi->modifier_unite_concentration_loi();
    EXPECT_EQ(boiteEquation().value(1), u8("k = 99.8 L.g⁻¹"));
    EXPECT_EQ(titreX(), u8("Concentration (× 10⁻³ g.L⁻¹)"));

    // A later modelling shows no hint; the linear box has no b line.
    menuModelisation(u8("par une droite linéaire"));
    EXPECT_EQ(boite(kIndication), nullptr);
    EXPECT_EQ(boiteEquation().size(), 3);
    EXPECT_EQ(boiteEquation().value(0), "A = k x C");

    // "Supprimer la modélisation": no line, no box, no lasso; the R² switch brings none back.
    menuModelisation(u8("Supprimer la modélisation"));
    EXPECT_FALSE(loi->droite_modelisation);
    EXPECT_FALSE(loi->ab);
    EXPECT_FALSE(loi->lasso_loi.arme());
    loi->case_a_cocher_coef_determination();
    loi->modifier_unite_concentration_loi();
    EXPECT_FALSE(loi->etat.afficher_modelisation_loi);
    EXPECT_FALSE(loi->droite_modelisation);
}

TEST_F(Loi, ModellingWithoutDataIsRefused)
{
    saisir(0, "0.001"); // a concentration alone is no point
    repondre(u8("Modélisation impossible : aucune mesure disponible."), [](ToplevelMessage *b) { b->clic_bouton1(); });
    menuModelisation("par une droite affine");
    EXPECT_TRUE(test::waitUntil([&] { return !loi->etat.modele_choisi && !loi->droite_modelisation; }, 100));
    EXPECT_TRUE(loi->etat.message_modelisation_loi);

    // A step window open: no menu.
    app->btn_beer_lambert->click();
    ASSERT_TRUE(app->etape().etape_ouverte());
    EXPECT_TRUE(menuModelisation().isEmpty());
}

// Concentrations that fix no line give a notice and no model, without looping
// through the redraw; a slope of 0 gives no concentration for an unknown.
TEST_F(Loi, DataThatGiveNoLine)
{
    saisir(0, "0.002");
    saisir(1, "0.002");
    mesurer(1, "100");
    mesurer(2, "200");
    menuModelisation("par une droite affine");
    EXPECT_TRUE(fermerBoite(u8("Modélisation impossible : toutes les concentrations sont identiques.")));
    EXPECT_TRUE(fermerBoite(kIndication)) << "given before the fit";
    EXPECT_FALSE(loi->etat.afficher_modelisation_loi);
    EXPECT_FALSE(loi->droite_modelisation);
    EXPECT_FALSE(loi->lasso_loi.arme());

    // Absorbances all 0: the linear slope is 0, R² is undefined, the axis stays usable.
    saisir(1, "0.004");
    mesurer(1, "0");
    mesurer(2, "0");
    reglagesLoi(*app).var_coef_determination = 1;
    menuModelisation(u8("par une droite linéaire"));
    EXPECT_EQ(boiteEquation(), QStringList({"A = k x C", u8("k = 0 × 10⁰ L.mol⁻¹"), u8("R² = —")}));
    EXPECT_DOUBLE_EQ(axeY().upper, 1.0);
    const QCPRange x = axeX(), y = axeY();
    instrument.setAbsorbance("250");
    tableau().btn_cuve_x()->click();
    EXPECT_EQ(cellule(tableau().affichage_abs_cuveX()), "0.250");
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("—"));
    EXPECT_FALSE(loi->point_cuve_x);
    EXPECT_FALSE(loi->texte_trait_horizontal_cuveX);
    EXPECT_EQ(axeX(), x);
    EXPECT_EQ(axeY(), y);
}

// The unknown-cuvette cell continues the table's three rows: its row lines and
// its texts sit at the heights of the table's, in the panel's pixels.
TEST_F(Loi, TheUnknownCuvetteCellSharesTheTableRows)
{
    const auto dansPanneau = [&](QGraphicsView *v, QPointF p) {
        return v->mapTo(tableau().scroll_frame(), v->mapFromScene(p)).y();
    };
    const auto lignesEnTravers = [&](QGraphicsView *v) {
        std::set<int> y;
        for (QGraphicsItem *i : v->scene()->items())
            if (auto *l = qgraphicsitem_cast<QGraphicsLineItem *>(i); l && l->line().dy() == 0)
                y.insert(dansPanneau(v, l->line().p1()));
        return y;
    };
    EXPECT_EQ(lignesEnTravers(tableau().canvas_tableauX()), lignesEnTravers(tableau().canvas_tableau_loi()));

    const auto centre = [&](QGraphicsView *v, QGraphicsSimpleTextItem *t) {
        return dansPanneau(v, t->data(0).toPointF());
    };
    const auto titreDeLigne = [&](const QString &texte) -> QGraphicsSimpleTextItem * {
        for (QGraphicsItem *i : tableau().scene_tableau_loi()->items())
            if (auto *t = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(i); t && t->text() == texte)
                return t;
        return nullptr;
    };
    ASSERT_TRUE(titreDeLigne("Concentration") && titreDeLigne("Absorbance"));
    EXPECT_EQ(centre(tableau().canvas_tableauX(), tableau().affichage_concentration_cuveX()),
              centre(tableau().canvas_tableau_loi(), titreDeLigne("Concentration")));
    EXPECT_EQ(centre(tableau().canvas_tableauX(), tableau().affichage_abs_cuveX()),
              centre(tableau().canvas_tableau_loi(), titreDeLigne("Absorbance")));
}

TEST_F(Loi, AValueNeverRunsPastItsCell)
{
    // The widest reading, and a line that puts an unknown cuvette at a negative
    // concentration with a three-digit exponent.
    saisir(0, "1e-100");
    mesurer(1, "300");
    saisir(1, "2e-100");
    mesurer(2, "400");
    mesurer(3, "100000");
    menuModelisation("par une droite affine");
    ASSERT_TRUE(fermerBoite(kIndication));
    instrument.setAbsorbance("0");
    tableau().btn_cuve_x()->click();
    ASSERT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("-2.00 ×\u202F10⁻¹⁰⁰"));
    ASSERT_EQ(cellule(tableau().cellule_abs_tableau_loi()[2]), "100.000");

    // Each cell's inside, between its lines, in its canvas's pixels.
    const struct
    {
        QGraphicsSimpleTextItem *texte;
        QRectF cellule;
    } cas[] = {
        {tableau().affichage_concentration_cuveX(), QRectF(QPointF(2, 50), QPointF(110, 96))},
        {tableau().affichage_abs_cuveX(), QRectF(QPointF(2, 98), QPointF(110, 144))},
        {tableau().cellule_abs_tableau_loi()[0], QRectF(QPointF(141, 100), QPointF(239, 146))},
        {tableau().cellule_abs_tableau_loi()[2], QRectF(QPointF(341, 100), QPointF(439, 146))},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte->text().toStdString());
        const QRectF dessin = c.texte->sceneBoundingRect();
        EXPECT_TRUE(c.cellule.contains(dessin)) << dessin.left() << " to " << dessin.right();
        // Still centred where the table puts it.
        EXPECT_NEAR(dessin.center().x(), c.texte->data(0).toPointF().x(), 0.5);
    }
    // Only the text that needs it is drawn smaller; a short one is back to full size.
    EXPECT_LT(tableau().affichage_concentration_cuveX()->scale(), 1.0);
    EXPECT_EQ(tableau().affichage_abs_cuveX()->scale(), 1.0);
    tableau().btn_fleche_droite()->click(); // X2, not read yet
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), "");
    EXPECT_EQ(tableau().affichage_concentration_cuveX()->scale(), 1.0);
}

TEST_F(Loi, UnknownCuvettesMarkersLassoAndClearing)
{
    // Before any model the button refuses.
    tableau().btn_cuve_x()->click();
    EXPECT_TRUE(fermerBoite(u8("Pour déterminer la concentration inconnue d'une solution,\nil faut d’abord établir "
                               "l’équation de la courbe d'étalonnage à l'aide du bouton \"Modélisation\".")));
    EXPECT_TRUE(instrument.commands().empty());

    cinqEtalons();
    menuModelisation("par une droite affine");
    ASSERT_TRUE(fermerBoite(kIndication));

    // X1 at 250 thousandths: its cell, its point, lines and labels.
    instrument.setAbsorbance("250");
    tableau().btn_cuve_x()->click();
    EXPECT_EQ(cellule(tableau().affichage_abs_cuveX()), "0.250");
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("2.49 ×\u202F10⁻³"));
    ASSERT_TRUE(loi->point_cuve_x);
    const double c1 = loi->point_cuve_x->data()->begin()->key;
    EXPECT_NEAR(c1, 0.00249, 1e-5);
    ASSERT_TRUE(loi->trait_concentration_x && loi->trait_absorbance_x);
    EXPECT_EQ(loi->trait_concentration_x->pen().style(), Qt::DashLine);
    EXPECT_EQ(loi->trait_concentration_x->end->coords(), QPointF(c1, 0.25));
    EXPECT_EQ(loi->texte_trait_vertical_cuveX->text(), "0.250");
    EXPECT_EQ(loi->texte_trait_horizontal_cuveX->text(), u8("2.49 ×\u202F10⁻³"));
    EXPECT_EQ(loi->texte_trait_horizontal_cuveX->positionAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_FALSE(estPlace(tableau().btn_fleche_gauche()));
    EXPECT_TRUE(estPlace(tableau().btn_fleche_droite()));

    // X2 at 400, beyond nothing: the axes stay.
    tableau().btn_fleche_droite()->click();
    EXPECT_EQ(tableau().btn_cuve_x()->text(), u8("X₂"));
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), "");
    EXPECT_FALSE(estPlace(tableau().btn_fleche_droite()));
    instrument.setAbsorbance("400");
    tableau().btn_cuve_x()->click();
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("3.99 ×\u202F10⁻³"));
    // X3 far beyond the standards: the axes grow, the line follows to 1.1 × C.
    tableau().btn_fleche_droite()->click();
    instrument.setAbsorbance("900");
    tableau().btn_cuve_x()->click();
    const double c3 = loi->point_cuve_x->data()->begin()->key;
    EXPECT_DOUBLE_EQ(axeX().upper, 1.2 * c3);
    EXPECT_DOUBLE_EQ(axeY().upper, 1.2 * 0.9);
    EXPECT_DOUBLE_EQ((loi->droite_modelisation->data()->end() - 1)->key, 1.1 * c3);

    // Back to X2 and a click on its values deletes it: X3 moves down.
    tableau().btn_fleche_gauche()->click();
    EXPECT_EQ(cellule(tableau().affichage_abs_cuveX()), "0.4") << "a stored reading in its short form";
    QGraphicsView *cell = tableau().canvas_tableauX();
    const QPoint sur = cell->mapFromScene(tableau().affichage_abs_cuveX()->sceneBoundingRect().center());
    QMouseEvent clic(QEvent::MouseButtonPress, sur, cell->viewport()->mapToGlobal(sur), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell->viewport(), &clic);
    EXPECT_EQ(tableau().btn_cuve_x()->text(), u8("X₁"));
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("2.49 ×\u202F10⁻³"));
    EXPECT_EQ(loi->etat.cuves.nombre_mesurees(), 2);
    ASSERT_TRUE(loi->etat.cuves.absorbance(1));
    EXPECT_DOUBLE_EQ(loi->etat.cuves.absorbance(1)->valeur, 0.9);

    // A lasso around the first three standards greys the other two and refits on them.
    lasso(0.0005, 0.05, 0.0035, 0.35);
    EXPECT_EQ(loi->ind, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(loi->etat.x_points_lasso, (std::vector<double>{0.001, 0.002, 0.003}));
    const QColor rouge("red"), gris("gray");
    EXPECT_EQ(loi->points_loi->couleurs(), (std::vector<QColor>{rouge, rouge, rouge, gris, gris}));
    EXPECT_EQ(boiteEquation(), QStringList({"A = k x C + b", u8("k = 99.0 L.mol⁻¹"), u8("b = 2.33 × 10⁻³")}));
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), u8("2.50 ×\u202F10⁻³")) << "read from the new line";
    EXPECT_TRUE(loi->lasso_loi.arme());
    test::flushPosted(); // the old lasso goes once its handler is over
    // The R² switch keeps the selection's line and its grey points.
    reglagesLoi(*app).var_coef_determination = 1;
    loi->case_a_cocher_coef_determination();
    EXPECT_EQ(boiteEquation().value(1), u8("k = 99.0 L.mol⁻¹"));
    EXPECT_EQ(boiteEquation().size(), 4);
    EXPECT_EQ(loi->points_loi->couleurs()[4], gris);

    // "Supprimer", "Oui": everything goes and the first step opens again.
    repondre(kConfirmation, [](ToplevelMessage *b) { b->clic_bouton1(); });
    app->btn_effacer_loi->click();
    EXPECT_EQ(tableau().btn_cuve_x()->text(), u8("X₁"));
    EXPECT_FALSE(estPlace(tableau().btn_fleche_gauche()));
    EXPECT_FALSE(estPlace(tableau().btn_fleche_droite()));
    EXPECT_EQ(axeX(), QCPRange(0, 1));
    EXPECT_EQ(axeY(), QCPRange(0, 1));
    EXPECT_EQ(titreX(), u8("Concentration (mol.L⁻¹)"));
    EXPECT_EQ(cellule(tableau().affichage_concentration_cuveX()), "");
    EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[0]), "");
    EXPECT_EQ(tableau().saisie_tableau()[4]->text(), "");
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    EXPECT_FALSE(loi->lasso_loi.arme());
    EXPECT_FALSE(loi->point_cuve_x);
    EXPECT_FALSE(loi->ab);
    EXPECT_EQ(loi->etat.cuves.nombre_mesurees(), 0);
    EXPECT_TRUE(app->etape().etape_ouverte());
}

TEST_F(Loi, LassoSelections)
{
    cinqEtalons();
    menuModelisation("par une droite affine");
    ASSERT_TRUE(fermerBoite(kIndication));
    const QStringList surTous = boiteEquation();
    const QColor rouge("red"), gris("gray");
    const std::vector<QColor> tousRouges(5, rouge);

    // Around no point: nothing changes, the same lasso stays.
    const Lasso *arme = loi->lasso_loi.lasso();
    lasso(0.0042, 0.05, 0.0048, 0.15);
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    EXPECT_EQ(loi->points_loi->couleurs(), tousRouges);
    EXPECT_EQ(loi->lasso_loi.lasso(), arme);
    EXPECT_EQ(boiteEquation(), surTous);

    // Around one point: the notice, then every point again and the fit on all.
    lasso(0.0005, 0.05, 0.0015, 0.15);
    EXPECT_TRUE(fermerBoite(u8("La modélisation nécessite un minimum de deux points.")));
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    EXPECT_EQ(loi->points_loi->couleurs(), tousRouges);
    EXPECT_EQ(boiteEquation(), surTous);
    EXPECT_TRUE(loi->lasso_loi.arme());

    // Around four, then a sixth standard: the selection goes, the fit takes all six.
    lasso(0.0005, 0.05, 0.0045, 0.45);
    EXPECT_EQ(loi->points_loi->couleurs(), (std::vector<QColor>{rouge, rouge, rouge, rouge, gris}));
    EXPECT_EQ(loi->etat.x_points_lasso.size(), 4u);
    saisir(5, "0.006");
    mesurer(6, "601");
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    EXPECT_EQ(loi->points_loi->couleurs(), std::vector<QColor>(6, rouge));
    EXPECT_EQ(loi->tableau_points.size(), 6u);
    EXPECT_DOUBLE_EQ(axeX().upper, 1.2 * 0.006);

    // "Supprimer la modélisation" after a selection: every point red, no lasso answers.
    lasso(0.0005, 0.05, 0.0035, 0.35);
    menuModelisation(u8("Supprimer la modélisation"));
    EXPECT_EQ(loi->points_loi->couleurs(), std::vector<QColor>(6, rouge));
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    lasso(0.0005, 0.05, 0.0035, 0.35);
    EXPECT_EQ(loi->points_loi->couleurs(), std::vector<QColor>(6, rouge));
    EXPECT_TRUE(loi->etat.x_points_lasso.empty());
    EXPECT_FALSE(loi->droite_modelisation);
}

TEST_F(Loi, ClearingAsksFirst)
{
    // Nothing typed or measured: the notice only.
    repondre(kAucuneMesure, [](ToplevelMessage *b) { b->clic_bouton1(); });
    app->btn_effacer_loi->click();
    EXPECT_FALSE(app->etape().etape_ouverte());

    saisir(0, "0.001");
    mesurer(1, "101");
    const struct
    {
        const char *quoi;
        std::function<void(ToplevelMessage *)> reponse;
    } refus[] = {{"Non", [](ToplevelMessage *b) { b->clic_bouton2(); }},
                 {"the close cross", [](ToplevelMessage *b) { b->clique_croix_fermer(); }}};
    for (const auto &r : refus) {
        SCOPED_TRACE(r.quoi);
        repondre(kConfirmation, r.reponse);
        app->btn_effacer_loi->click();
        EXPECT_EQ(loi->liste_concentrations_loi(), std::vector<double>{0.001});
        EXPECT_EQ(cellule(tableau().cellule_abs_tableau_loi()[0]), "0.101");
        EXPECT_EQ(tableau().saisie_tableau()[0]->text(), "0.001");
    }
}

// The options window's handlers restyle what is drawn, and nothing before it is.
TEST_F(Loi, AppearanceHandlersRestyleTheirArtists)
{
    {
        App neuve(AppOptions{false, false});
        LoiBeerLambert &l = *neuve.loi;
        for (auto handler : {&LoiBeerLambert::modifier_couleur_points_loi, &LoiBeerLambert::modifier_taille_point_loi,
                             &LoiBeerLambert::modifier_couleur_courbe_loi,
                             &LoiBeerLambert::modifier_epaisseur_courbe_loi,
                             &LoiBeerLambert::modifier_unite_concentration_loi,
                             &LoiBeerLambert::case_a_cocher_coef_determination})
            (l.*handler)();
        EXPECT_FALSE(l.points_loi);
        EXPECT_FALSE(l.droite_modelisation);
        EXPECT_FALSE(l.ab);
        EXPECT_EQ(neuve.canvas_graphique_loi->plottableCount(), 0);
    }
    ApparenceLoi &a = reglagesLoi(*app);
    a.couleur_points_loi = "#00ff00";
    a.couleur_courbe_loi = "#123456";
    a.taille_point_courbe_loi = 0;
    saisir(0, "0.001");
    saisir(1, "0.002");
    mesurer(1, "100");
    mesurer(2, "200");
    ASSERT_TRUE(loi->points_loi);
    EXPECT_EQ(loi->points_loi->couleurs().front(), QColor("#00ff00")) << "drawn from the settings";
    EXPECT_FALSE(loi->points_loi->visible());
    a.taille_point_courbe_loi = 10;
    loi->modifier_taille_point_loi();
    EXPECT_TRUE(loi->points_loi->visible());
    EXPECT_DOUBLE_EQ(loi->points_loi->aire(), 400); // a cross spans √400 points
    EXPECT_DOUBLE_EQ(loi->points_loi->epaisseur(), LoiBeerLambert::epaisseur_croix_graphique_loi);

    menuModelisation(u8("par une droite linéaire"));
    ASSERT_TRUE(fermerBoite(kIndication));
    EXPECT_EQ(loi->droite_modelisation->pen().color(), QColor("#123456"));
    a.couleur_courbe_loi = "#654321";
    a.epaisseur_trait_graphique_loi = 8;
    a.couleur_points_loi = "blue";
    loi->modifier_couleur_courbe_loi();
    loi->modifier_epaisseur_courbe_loi();
    loi->modifier_couleur_points_loi();
    EXPECT_EQ(loi->droite_modelisation->pen().color(), QColor("#654321"));
    EXPECT_NEAR(loi->droite_modelisation->pen().widthF(), pointsToPixels(app->canvas_graphique_loi, 8), 1e-9);
    EXPECT_EQ(loi->points_loi->couleurs(), (std::vector<QColor>{QColor("blue"), QColor("blue")}));
}

} // namespace
} // namespace zelvaro
