// The crosses of a reading scatter: what the screen shows from the kept picture
// is what an export draws cross by cross, and a new point paints one cross.
#include "graphs/NuageCroix.h"

#include "PlotFixture.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

namespace zelvaro {
namespace {

using test::Graphe;

// The largest difference of one colour channel between two pictures of the axes.
int ecartMax(const QImage &a, const QImage &b, const QRect &zone)
{
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32), pb = b.convertToFormat(QImage::Format_ARGB32);
    int ecart = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb u = pa.pixel(x, y), v = pb.pixel(x, y);
            ecart = std::max({ecart, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                              std::abs(qBlue(u) - qBlue(v))});
        }
    return ecart;
}

// The screen as the widget paints it.
QImage ecran(const Graphe &g)
{
    g.f.plot->replot(QCustomPlot::rpImmediateRefresh);
    return g.f.plot->grab().toImage();
}

// The same graph drawn for an export, every cross painted.
QImage exporte(const Graphe &g)
{
    return g.f.plot->toPixmap(g.f.plot->width(), g.f.plot->height()).toImage();
}

// 3000 points of a noisy rise, red and grey runs mixed, some on the axes' edges.
std::vector<QPointF> mesures(int n)
{
    std::vector<QPointF> p;
    for (int k = 0; k < n; ++k)
        p.emplace_back(20.0 * k / n, 0.09 * (1 - std::exp(-k / 500.0)) + 0.004 * std::sin(1.3 * k));
    p.emplace_back(0, 0);
    p.emplace_back(20, 0.1);
    return p;
}

struct Nuage : ::testing::Test
{
    Graphe g{createKineticsFigure(nullptr, kineticsTitle())};
    NuageCroix *nuage = new NuageCroix(g.f.x(), g.f.y());
    QRect axes() const { return g.f.axes->rect(); }
};

TEST_F(Nuage, TheScreenShowsWhatAnExportDraws)
{
    std::vector<QPointF> p = mesures(3000);
    nuage->remplacer(p, Qt::red);
    std::vector<QColor> couleurs;
    for (std::size_t i = 0; i < p.size(); ++i)
        couleurs.push_back((i / 40) % 3 == 1 ? QColor("gray") : QColor("red"));
    nuage->colorer(couleurs);
    const QImage vu = ecran(g);
    EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), p.size());
    const QImage attendu = exporte(g);
    EXPECT_LE(ecartMax(vu, attendu, axes().adjusted(-2, -2, 2, 2)), 2);
    // Something was drawn: the picture is not the empty graph.
    nuage->setVisible(false);
    EXPECT_GT(ecartMax(vu, ecran(g), axes()), 100);
}

TEST_F(Nuage, ANewPointPaintsOneCrossAChangeRepaintsThemAll)
{
    std::vector<QPointF> p = mesures(2000);
    const QPointF dernier = p.back();
    p.pop_back();
    nuage->remplacer(p, Qt::red);
    EXPECT_FALSE(nuage->zoneNouvellesCroix()) << "never drawn";
    ecran(g);
    nuage->ajouter(dernier, Qt::red);
    const std::optional<QRect> zone = nuage->zoneNouvellesCroix();
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->adjusted(-1, -1, 1, 1).contains(g.pixel(dernier.x(), dernier.y()).toPoint()));
    EXPECT_LT(zone->width(), 40);
    const QImage vu = ecran(g);
    EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), 1u);
    EXPECT_EQ(nuage->zoneNouvellesCroix(), QRect()) << "nothing new since";
    EXPECT_LE(ecartMax(vu, exporte(g), axes()), 2);

    // A resized graph is drawn anew by its next paint, with no replot asked for.
    struct Cas
    {
        const char *quoi;
        std::function<void()> changement;
        bool parLaPeinture = false;
    } cas[] = {
        {"wider axis", [&] { g.f.x()->setRange(0, 25); }},
        {"larger crosses", [&] { nuage->setStyle(400, 3); }},
        {"another colour", [&] { nuage->colorer(QColor("#2090ff")); }},
        {"another size of graph", [&] {
             g.f.plot->resize(700, 500);
             ASSERT_TRUE(test::waitUntil([&] { return g.f.plot->width() == 700; }));
         }, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        c.changement();
        if (c.parLaPeinture) {
            g.f.plot->grab();
        } else {
            EXPECT_FALSE(nuage->zoneNouvellesCroix()) << "the next draw repaints them all";
            g.f.plot->replot();
        }
        EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), p.size() + 1);
        // The export first: the screen's drawing comes last.
        const QImage dessinExporte = exporte(g);
        const QImage dessinEcran = ecran(g);
        EXPECT_LE(ecartMax(dessinEcran, dessinExporte, axes()), 2);
        EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), 0u) << "nothing new: only the picture";
    }
}

TEST_F(Nuage, NothingDrawnWithoutAreaOrWidth)
{
    nuage->remplacer(mesures(10), Qt::red);
    for (auto [aire, epaisseur] : {std::pair{0.0, 3.0}, std::pair{160.0, 0.0}}) {
        nuage->setStyle(aire, epaisseur);
        ecran(g);
        EXPECT_EQ(nuage->croixPeintesAuDernierDessin(), 0u) << aire << " " << epaisseur;
    }
}

} // namespace
} // namespace zelvaro
