// Full-screen views on a small window built like the main one: a left menu beside a
// central frame holding three screens stacked in one cell.
#include "graphs/FullScreen.h"

#include "support/Ordres.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace zelvaro {
namespace {

// One of the three stacked screens. The graph fills the left column over two rows. In the right
// column, the close-button frame sits at the top and the right panel sits below it. Only screen 1
// sets `tableau`. The test checks `tableau` only when it is set.
struct Ecran
{
    // The `= nullptr` initialiser belongs to `tableau` alone. The constructor assigns the other
    // frames for every screen.
    QFrame *ecran, *graphe, *cadreFermer, *droite, *tableau = nullptr;
    QPushButton *fermer;
};

class Fenetre
{
public:
    Fenetre()
    {
        // The left margin starts at 0 so the left menu sits flush against the window edge. The
        // test expects 0, 20, 20, 20 while the menu shows, and 20 on every side while a
        // full-screen view has removed it.
        grille = new QGridLayout(&fenetre);
        grille->setContentsMargins(0, 20, 20, 20); // the central frame's margins
        grille->setSpacing(0);
        // Column 1 stretches, so the central frame takes all the width beyond the menu's 110 px
        // minimum.
        grille->setColumnStretch(1, 1);
        grille->setRowStretch(0, 1);
        gauche = cadre(&fenetre, 110, 0);
        centrale = cadre(&fenetre, 0, 0);
        grille->addWidget(gauche, 0, 0);
        grille->addWidget(centrale, 0, 1);
        // All three screens go into cell (0, 0) of this grid, so they overlap in the same place,
        // stacked as the main window stacks them.
        auto *pile = new QGridLayout(centrale);
        pile->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            Ecran &e = ecrans[i];
            e.ecran = cadre(centrale, 0, 0);
            pile->addWidget(e.ecran, 0, 0);
            auto *g = new QGridLayout(e.ecran);
            g->setContentsMargins(0, 0, 0, 0);
            g->setSpacing(0);
            g->setColumnStretch(0, 1);
            // The graph spans rows 0 and 1, so the stretch on row 1 gives extra height to the
            // graph and the right panel. Row 2 holds only screen 1's table.
            g->setRowStretch(1, 1);
            e.graphe = cadre(e.ecran, 200, 200);
            g->addWidget(e.graphe, 0, 0, 2, 1);
            e.cadreFermer = cadre(e.ecran, 0, 0);
            g->addWidget(e.cadreFermer, 0, 1, Qt::AlignTop | Qt::AlignRight);
            auto *gf = new QGridLayout(e.cadreFermer);
            gf->setContentsMargins(0, 10, 10, 0);
            e.fermer = new QPushButton(e.cadreFermer);
            e.fermer->setFixedSize(20, 20);
            gf->addWidget(e.fermer, 0, 0, Qt::AlignTop | Qt::AlignRight);
            e.droite = cadre(e.ecran, 120, 300);
            g->addWidget(e.droite, 1, 1);
            if (i == 1) { // the calibration screen's table, across both columns
                e.tableau = cadre(e.ecran, 0, 90);
                g->addWidget(e.tableau, 2, 0, 1, 2);
            }
        }
        // Showing and stabilising here lay out the widgets before the test records its starting
        // state. Without this, the recorded geometry would be that of an unlaid window.
        fenetre.resize(1000, 700);
        fenetre.show();
        stabiliser();
    }

    // A width or height of 0 sets no minimum in that direction. The non-zero sizes give the
    // layouts real space to share out.
    static QFrame *cadre(QWidget *parent, int largeur, int hauteur)
    {
        auto *f = new QFrame(parent);
        f->setMinimumSize(largeur, hauteur);
        return f;
    }

    static void stabiliser()
    {
        // Several rounds deliver events that are posted while the earlier ones are being handled.
        // Visibility and geometry are then settled before the test reads them.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }

    // The three views as the main window makes them, in the table's order.
    std::array<std::unique_ptr<VuePleinEcran>, 3> vues()
    {
        // This is the margin the views apply to `grille` while they have the shared parts removed.
        const std::vector<MargesPleinEcran> marges = {{grille, QMargins(20, 20, 20, 20)}};
        return {
            std::make_unique<VuePleinEcran>(std::vector<QWidget *>{gauche, ecrans[0].droite, ecrans[0].fermer}, marges),
            std::make_unique<VuePleinEcran>(
                std::vector<QWidget *>{gauche, ecrans[1].droite, ecrans[1].tableau, ecrans[1].fermer}, marges),
            std::make_unique<VuePleinEcran>(std::vector<QWidget *>{gauche, ecrans[2].fermer, ecrans[2].droite}, marges),
        };
    }

    QList<QWidget *> tous() const { return fenetre.findChildren<QWidget *>(); }

    // Visibility and geometry of every widget, and the margins.
    struct Etat
    {
        // Each position is mapped into the window's coordinates. A widget that moves inside a
        // parent that stays put still counts as a change.
        std::map<const QWidget *, std::pair<bool, QRect>> widgets;
        QMargins marges;
        bool operator==(const Etat &) const = default;
    };
    Etat etat() const
    {
        Etat e;
        for (QWidget *w : tous())
            e.widgets[w] = {w->isVisible(), QRect(w->mapTo(&fenetre, QPoint(0, 0)), w->size())};
        e.marges = grille->contentsMargins();
        return e;
    }

    QWidget fenetre;
    QGridLayout *grille;
    QFrame *gauche, *centrale;
    std::array<Ecran, 3> ecrans;
};

TEST(FullScreen, EveryOrderOfEnteringAndLeavingEndsInTheStartLayout)
{
    Fenetre f;
    auto vues = f.vues();
    const Fenetre::Etat depart = f.etat();
    const int largeurGraphe = f.ecrans[1].graphe->width();
    // These are every non-empty subset of the three views.
    const std::vector<std::vector<int>> choix = {{0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}};
    int sequences = 0;
    for (const std::vector<int> &choisies : choix) {
        // The count checked at the end fits every arrangement in which each chosen view appears
        // twice. That gives 1 for one view, 4!/(2!·2!) = 6 for two, and 6!/(2!)³ = 90 for three.
        for (const std::vector<int> &ordre : test::ordres(choisies)) {
            ++sequences;
            std::array<bool, 3> actif{};
            bool partagesRetires = false; // the left menu and the central margins
            for (int v : ordre) {
                actif[v] = !actif[v];
                // The shared parts follow the latest step alone. With order 0, 1, 0, leaving view
                // 0 brings the menu back even though view 1 is still active.
                partagesRetires = actif[v];
                if (actif[v])
                    vues[v]->afficher();
                else
                    vues[v]->reduire();
                Fenetre::stabiliser();
                for (int i = 0; i < 3; ++i) {
                    const Ecran &e = f.ecrans[i];
                    EXPECT_EQ(vues[i]->actif(), actif[i]);
                    // Checking all three screens on every step shows that a view hides only its
                    // own screen's panels.
                    EXPECT_EQ(e.droite->isVisible(), !actif[i]);
                    EXPECT_EQ(e.fermer->isVisible(), !actif[i]);
                    if (e.tableau) {
                        EXPECT_EQ(e.tableau->isVisible(), !actif[i]);
                    }
                    // The graph and its close-button frame never leave.
                    EXPECT_TRUE(e.graphe->isVisible());
                    EXPECT_TRUE(e.cadreFermer->isVisible());
                }
                EXPECT_EQ(f.gauche->isVisible(), !partagesRetires);
                EXPECT_EQ(f.grille->contentsMargins(),
                          partagesRetires ? QMargins(20, 20, 20, 20) : QMargins(0, 20, 20, 20));
                // Screen 1's graph must grow beyond its starting width because its right panel and
                // table are hidden.
                if (actif[1]) { // the graph takes the room the others left
                    EXPECT_GT(f.ecrans[1].graphe->width(), largeurGraphe);
                }
            }
            // After a whole sequence, every view has been entered and left. Each widget's
            // visibility, its window-relative rectangle and the margins must then match the start
            // exactly.
            EXPECT_TRUE(f.etat() == depart) << "order of " << choisies.size() << " views, sequence " << sequences;
        }
    }
    // 3 single views × 1 order, plus 3 pairs × 6 orders, plus 90 orders of the three views.
    EXPECT_EQ(sequences, 3 + 3 * 6 + 90);
}

} // namespace
} // namespace zelvaro
