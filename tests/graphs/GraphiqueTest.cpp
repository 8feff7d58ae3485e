// The graphs' drawing surface: a graph no one sees waits to be drawn until it is
// seen, and a change to one part of it repaints that part alone.
#include "graphs/Graphique.h"

#include "graphs/Crosshair.h"
#include "graphs/NuageCroix.h"

#include "PlotFixture.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QWindow>

#include <functional>
#include <optional>
#include <vector>

namespace zelvaro {
namespace {

Graphique &graphique(const Figure &f)
{
    return *static_cast<Graphique *>(f.plot);
}

// What the widget shows now, laid from its pictures.
QImage vu(const Figure &f)
{
    return f.plot->grab().toImage();
}

// What a whole replot shows.
QImage replotte(const Figure &f)
{
    f.plot->replot();
    return vu(f);
}

// Waits for the next paint, then for every event already posted: what follows
// shows whether the step asked for more than that paint.
bool attendrePeinture(const Figure &f, int avant)
{
    const bool peint = test::waitUntil([&] { return graphique(f).peintures() > avant; });
    test::flushPosted();
    return peint;
}

TEST(Graphique, AGraphNoOneSeesIsDrawnOnceWhenSeenFromTheDataAsTheyAreThen)
{
    enum class Cache { SousUnAutreEcran, NonMontre };
    for (const Cache cache : {Cache::SousUnAutreEcran, Cache::NonMontre}) {
        SCOPED_TRACE(int(cache));
        // Two screens in one place, as the main window stacks them.
        QWidget fenetre;
        fenetre.resize(800, 600);
        auto *ecran = new QWidget(&fenetre);
        ecran->setGeometry(0, 0, 800, 600);
        const Figure f = createKineticsFigure(ecran, kineticsTitle());
        f.plot->setGeometry(20, 20, 760, 560);
        auto *autre = new QWidget(&fenetre);
        autre->setGeometry(0, 0, 800, 600);
        autre->setAutoFillBackground(true);
        if (cache == Cache::NonMontre) {
            ecran->hide();
            autre->hide();
        }
        fenetre.show();
        ASSERT_TRUE(test::waitUntil([&] { return fenetre.windowHandle() && fenetre.windowHandle()->isExposed(); }));
        test::flushPosted();
        EXPECT_FALSE(graphique(f).estVu());

        auto *nuage = new NuageCroix(f.x(), f.y());
        const int redessins = graphique(f).redessinsComplets();
        for (int i = 1; i <= 5; ++i) {
            nuage->ajouter({2.0 * i, 0.015 * i}, Qt::red);
            f.x()->setRange(0, 20 + i);
            redessinerPlusTard(f.plot);
            test::flushPosted();
        }
        EXPECT_EQ(graphique(f).redessinsComplets(), redessins) << "nothing drawn while no one sees it";

        const int peintures = graphique(f).peintures();
        if (cache == Cache::NonMontre)
            ecran->show();
        else
            ecran->raise();
        ASSERT_TRUE(attendrePeinture(f, peintures));
        EXPECT_TRUE(graphique(f).estVu());
        EXPECT_EQ(graphique(f).redessinsComplets(), redessins + 1);
        EXPECT_EQ(nuage->taille(), 5u);
        EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), 5u);
        const QImage montre = vu(f);
        EXPECT_EQ(montre, replotte(f)) << "the data as they are now";
    }
}

// A step that changes a known part of the graph (the crosshair following the
// pointer, a new cross) costs one paint and no whole redraw, and the graph then
// shows what a whole replot shows.
TEST(Graphique, AStepOnOnePartIsOnePaintAndShowsWhatAReplotShows)
{
    test::Graphe g(createKineticsFigure(nullptr, kineticsTitle()));
    ASSERT_TRUE(test::waitUntil([&] { return g.f.plot->windowHandle() && g.f.plot->windowHandle()->isExposed(); }));
    auto *nuage = new NuageCroix(g.f.x(), g.f.y());
    for (int i = 0; i < 200; ++i)
        nuage->ajouter({0.1 * i, 0.0004 * i}, Qt::red);
    Reticule *reticule = creerReticuleCinetique(g.f, g.f.plot);
    reticule->afficher();
    g.bouger(5, 0.05); // the tools' layer takes its own picture: a whole redraw
    ASSERT_TRUE(attendrePeinture(g.f, graphique(g.f).peintures()));

    const auto unePeinture = [&](const std::function<void()> &pas) {
        const int redessins = graphique(g.f).redessinsComplets();
        const int peintures = graphique(g.f).peintures();
        pas();
        ASSERT_TRUE(attendrePeinture(g.f, peintures));
        EXPECT_EQ(graphique(g.f).peintures(), peintures + 1);
        EXPECT_EQ(graphique(g.f).redessinsComplets(), redessins);
    };
    const auto nouvelleCroix = [&](QPointF p) {
        nuage->ajouter(p, Qt::blue);
        const std::optional<QRect> zone = nuage->zoneNouvellesCroix();
        ASSERT_TRUE(zone);
        redessinerZonePlusTard(g.f.plot, *zone);
    };
    struct Cas
    {
        const char *quoi;
        std::vector<std::function<void()>> pas;
    } cas[] = {
        // The read-outs change sides and texts; the lines cross the old ones.
        {"crosshair moves", {[&] { g.bouger(15, 0.08); }, [&] { g.bouger(1, 0.01); }, [&] { g.bouger(18, 0.002); }}},
        {"new crosses", {[&] { nouvelleCroix({12.5, 0.03}); }, [&] { nouvelleCroix({13, 0.095}); }}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        for (const auto &pas : c.pas)
            unePeinture(pas);
        const QImage montre = vu(g.f);
        EXPECT_EQ(montre, replotte(g.f));
    }
}

} // namespace
} // namespace zelvaro
