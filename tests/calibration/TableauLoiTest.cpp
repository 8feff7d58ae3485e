#include "app/App.h"
#include "base/Platform.h"
#include "calibration/TableauLoi.h"
#include "widgets/IconButtons.h"
#include "widgets/RelativePlace.h"
#include "widgets/Tooltip.h"

#include <QApplication>

#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFrame>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <vector>

using namespace zelvaro;

TEST(TableauLoi, SizesAtTheThreeScaleFactors)
{
    struct Cas
    {
        double scale;
        double largeurSaisie;
        int hauteurSaisie, policeSaisie;
        double rely;
        int largeurX, hauteurX, policeX, bordureX;
    } cas[] = {
        {1.0, 89.0, 34, 20, 0.39, 92, 35, 20, 2},
        {1.25, 71.2, 27, 16, 0.4, 73, 28, 16, 2},
        {1.5, 89.0 / 1.5, 22, 13, 0.4, 61, 23, 13, 1},
        // Between the defined factors (or below 1): the nearest defined value.
        {1.1, 89.0 / 1.1, 30, 18, 0.39, 83, 31, 18, 2},
        {1.2, 89.0 / 1.2, 28, 16, 0.4, 76, 29, 16, 2},
        {0.9, 89.0 / 0.9, 37, 22, 0.39, 102, 38, 22, 2},
    };
    for (const auto &c : cas) {
        const GeometrieTableau g = geometrieTableauLoi(c.scale);
        SCOPED_TRACE(c.scale);
        EXPECT_DOUBLE_EQ(g.largeurSaisie, c.largeurSaisie);
        EXPECT_EQ(g.hauteurSaisie, c.hauteurSaisie);
        EXPECT_EQ(g.policeSaisie, c.policeSaisie);
        EXPECT_DOUBLE_EQ(g.relyEntry, c.rely);
        EXPECT_EQ(g.largeurBtnX, c.largeurX);
        EXPECT_EQ(g.hauteurBtnX, c.hauteurX);
        EXPECT_EQ(g.policeBtnX, c.policeX);
        EXPECT_EQ(g.bordureBtnX, c.bordureX);
        // The entries stay inside the concentration row (y 51 to 99 of 148).
        const double haut = g.relyEntry * kHauteurTableau;
        EXPECT_GT(haut, 51);
        EXPECT_LT(haut + g.hauteurSaisie * c.scale, 99 + 1);
    }
}

TEST(TableauLoi, PanelCentresAWideTableAndScrollsANarrowOne)
{
    struct Cas
    {
        int panneau;
        PlacementPanneau attendu;
    } cas[] = {
        {1197, {false, 0, 25}},
        {1500, {false, 151, 25}},
        {1600, {false, 201, 25}},
        {1196, {true, 0, 0}},
        {600, {true, 0, 0}},
    };
    for (const auto &c : cas) {
        const PlacementPanneau p = placementPanneau(c.panneau);
        EXPECT_EQ(p.barreVisible, c.attendu.barreVisible) << c.panneau;
        EXPECT_EQ(p.x, c.attendu.x) << c.panneau;
        EXPECT_EQ(p.margeBas, c.attendu.margeBas) << c.panneau;
    }
}

TEST(TableauLoi, TheLawScreenHoldsTheTableAndShowsTheBarOnlyWhenNarrow)
{
    setScaleFactor(1.0);
    App app(AppOptions{false, true});
    TableauLoi &t = app.loi->tableau();
    app.frame_loi->raise();
    test::flushPosted();
    EXPECT_EQ(t.canvas_tableau_loi()->size(), QSize(kLargeurTableau, kHauteurTableau));
    ASSERT_EQ(t.btn_tableau_loi().size(), 7u);
    ASSERT_EQ(t.saisie_tableau().size(), 7u);
    ASSERT_EQ(t.cellule_abs_tableau_loi().size(), 7u);
    EXPECT_EQ(t.btn_cuve_x()->text(), "X₁");
    EXPECT_FALSE(estPlace(t.btn_fleche_gauche()));
    EXPECT_FALSE(estPlace(t.btn_fleche_droite()));
    EXPECT_EQ(t.btn_tableau_loi()[6]->tooltip->text(), "Mesurer l'absorbance de la cuve 7");
    // Entry i starts at relx 0.1223 + 0.0835 i of the table.
    EXPECT_NEAR(t.saisie_tableau()[2]->x(), (0.1223 + 0.0835 * 2) * kLargeurTableau, 1.0);
    EXPECT_NEAR(t.saisie_tableau()[0]->y(), 0.39 * kHauteurTableau, 1.0);

    app.showNormal();
    app.resize(1900, 1000);
    test::flushPosted();
    t.update_scroll();
    EXPECT_GE(t.canvas_panneau_loi()->width(), kLargeurTableau);
    EXPECT_FALSE(t.h_scroll()->isVisibleTo(&app));
    EXPECT_EQ(t.scroll_frame()->x(), (t.canvas_panneau_loi()->width() - kLargeurTableau) / 2);

    app.resize(900, 800);
    test::flushPosted();
    t.update_scroll();
    EXPECT_LT(t.canvas_panneau_loi()->width(), kLargeurTableau);
    EXPECT_TRUE(t.h_scroll()->isVisibleTo(&app));
    EXPECT_EQ(t.scroll_frame()->x(), 0);
    t.h_scroll()->setValue(100);
    EXPECT_EQ(t.scroll_frame()->x(), -100);
}

// The canvas is in real pixels at every scale, and so are its texts: the row
// labels stay inside the label column (x 5 to 140).
TEST(TableauLoi, RowLabelsFitTheLabelColumnAtEveryScale)
{
    QFont aUn;
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        setScaleFactor(scale);
        App app(AppOptions{false, true});
        TableauLoi &t = app.loi->tableau();
        QStringList vus;
        for (QGraphicsItem *item : t.scene_tableau_loi()->items()) {
            const auto *texte = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            if (!texte || !QStringList{"Cuve", "Concentration", "Absorbance"}.contains(texte->text()))
                continue;
            vus << texte->text();
            const QRectF r = texte->sceneBoundingRect();
            EXPECT_GE(r.left(), 5) << texte->text().toStdString();
            EXPECT_LE(r.right(), 140) << texte->text().toStdString();
        }
        EXPECT_EQ(vus.size(), 3);
        if (scale == 1.0)
            aUn = t.font_tableau();
        EXPECT_EQ(t.font_tableau(), aUn) << "the unknown cuvette's texts too";
    }
    setScaleFactor(1.0);
}

// The unknown-cuvette cell sits over the table's right part: its ring and its two
// row lines fall on the table's outline and row lines, in real pixels.
TEST(TableauLoi, TheUnknownCuvetteCellLinesUpWithTheTable)
{
    setScaleFactor(1.0);
    App app(AppOptions{false, true});
    TableauLoi &t = app.loi->tableau();
    const QPointF coin(toReal(t.canvas_tableauX()->x()), toReal(t.canvas_tableauX()->y()));
    ASSERT_EQ(coin, QPointF(975, 2));
    // Horizontal lines of the table, as the covered span of each 2-pixel stroke.
    const auto traits = [](QGraphicsScene *scene, QPointF decalage) {
        std::vector<std::pair<double, double>> ys;
        for (QGraphicsItem *item : scene->items()) {
            const auto *l = dynamic_cast<QGraphicsLineItem *>(item);
            if (l && l->line().dy() == 0) {
                const double y = l->line().y1() + decalage.y();
                ys.push_back({y - 1, y + 1});
            }
        }
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    EXPECT_EQ(traits(t.scene_tableauX(), coin), traits(t.scene_tableau_loi(), {}));
    // The ring: 2 pixels inside the cell's outer edge, top and bottom on the table's frame (3 and 147).
    for (QGraphicsItem *item : t.scene_tableauX()->items())
        if (const auto *r = dynamic_cast<QGraphicsRectItem *>(item)) {
            const QRectF exterieur = r->rect().adjusted(-1, -1, 1, 1).translated(coin);
            EXPECT_EQ(exterieur, QRectF(975, 2, 112, 146));
        }
}

TEST(TableauLoi, ReturnInAnEntryMovesTheFocusToTheNextOneAndWraps)
{
    App app(AppOptions{false, true});
    TableauLoi &t = app.loi->tableau();
    QApplication::setActiveWindow(&app);
    ASSERT_TRUE(test::waitUntil([&] { return app.isActiveWindow(); }, 2000));
    app.loi->lecture_saisie_concentration_loi(6, true);
    EXPECT_EQ(QApplication::focusWidget(), t.saisie_tableau()[0]);
    app.loi->lecture_saisie_concentration_loi(2, true);
    EXPECT_EQ(QApplication::focusWidget(), t.saisie_tableau()[3]);
}

// An arrow is dark under the pointer and light once the pointer has left it; the
// other arrow stays as it was.
TEST(TableauLoi, AnArrowIsDarkOnlyUnderThePointer)
{
    App app(AppOptions{false, true});
    TableauLoi &t = app.loi->tableau();
    const auto montre = [](QPushButton *b, const Picture &p) {
        return b->icon().pixmap(p.taille).toImage() == p.icon().pixmap(p.taille).toImage();
    };
    const auto envoyer = [](QPushButton *b, QEvent::Type type) {
        QEvent e(type);
        QApplication::sendEvent(b, &e);
    };
    ASSERT_TRUE(montre(t.btn_fleche_droite(), app.icone_fleche_droite_foncee));
    ASSERT_FALSE(montre(t.btn_fleche_droite(), app.icone_fleche_droite_claire));
    envoyer(t.btn_fleche_droite(), QEvent::Leave);
    EXPECT_TRUE(montre(t.btn_fleche_droite(), app.icone_fleche_droite_claire));
    EXPECT_TRUE(montre(t.btn_fleche_gauche(), app.icone_fleche_gauche_foncee));
    envoyer(t.btn_fleche_gauche(), QEvent::Leave);
    EXPECT_TRUE(montre(t.btn_fleche_gauche(), app.icone_fleche_gauche_claire));
    envoyer(t.btn_fleche_droite(), QEvent::Enter);
    EXPECT_TRUE(montre(t.btn_fleche_droite(), app.icone_fleche_droite_foncee));
    EXPECT_TRUE(montre(t.btn_fleche_gauche(), app.icone_fleche_gauche_claire));
    envoyer(t.btn_fleche_gauche(), QEvent::Enter);
    EXPECT_TRUE(montre(t.btn_fleche_gauche(), app.icone_fleche_gauche_foncee));
}

// The table's watcher hands an entry's focus-out to the calibration: an App that
// goes while an entry has the focus (its widgets then lose the focus) must not
// have it reach a calibration that is gone.
TEST(TableauLoi, AnAppGoesWithAnEntryFocused)
{
    auto app = std::make_unique<App>(AppOptions{false, true});
    app->frame_loi->raise();
    app->activateWindow();
    QLineEdit *saisie = app->loi->tableau().saisie_tableau()[2];
    saisie->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == saisie; }));
    // Exists for the sanitizer build, which reports a read of freed memory; a
    // plain build may not show one.
    app.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
