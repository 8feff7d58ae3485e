// The crosshair: its texts, where its read-outs stand, and its states on a graph.
#include "graphs/Crosshair.h"
#include "graphs/CrosshairText.h"
#include "graphs/SpectrumPlot.h"

#include "PlotFixture.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace zelvaro {
namespace {

using test::Graphe;

// A French number locale: a formatter that followed it would write decimal commas.
class LocaleFrancaise
{
public:
    LocaleFrancaise() : ancienne_(std::setlocale(LC_ALL, nullptr))
    {
        std::setlocale(LC_ALL, "fr_FR.UTF-8");
    }
    ~LocaleFrancaise() { std::setlocale(LC_ALL, ancienne_.c_str()); }

private:
    std::string ancienne_;
};

TEST(CrosshairText, ReadOutTexts)
{
    LocaleFrancaise fr;
    struct Cas
    {
        QString obtenu;
        const char *attendu;
    };
    const Cas cas[] = {
        {texteAbsorbance(0.4567), "0.457"},
        {texteAbsorbance(0), "0.000"},
        {texteAbsorbance(1.2), "1.200"},
        {texteLongueurOnde(532.26), "532.3 nm"},
        {texteLongueurOnde(415), "415.0 nm"},
        {afficher_temps_minutes_secondes(2.25), "2 min 15 s"},
        {afficher_temps_minutes_secondes(0.5), "0 min 30 s"},
        {afficher_temps_minutes_secondes(12), "12 min 00 s"},
        {afficher_temps_minutes_secondes(0.999), "1 min 00 s"},  // 59.94 s carried
        {afficher_temps_minutes_secondes(0.375), "0 min 22 s"},  // 22.5 s: the tie goes to even
        {afficher_temps_minutes_secondes(59.5 / 60), "1 min 00 s"}, // 59.5 s: to even is 60
        {afficher_temps_minutes_secondes(0.125), "0 min 08 s"},  // 7.5 s: to even is 8
        {afficher_temps_minutes_secondes(0), "0 min 00 s"},
        {afficher_temps_minutes_secondes(125.1), "125 min 06 s"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.obtenu, QString::fromUtf8(c.attendu));
}

TEST(CrosshairText, ReadOutsFaceTheMiddleOfTheAxes)
{
    // x 400..700 (half a percent: 1.5), y 0.2..1.2 (0.005); middles 550 and 0.7.
    const BornesAxes b{400, 700, 0.2, 1.2};
    const Qt::Alignment G = Qt::AlignLeft, D = Qt::AlignRight, H = Qt::AlignTop, B = Qt::AlignBottom;
    struct Cas
    {
        const char *quoi;
        double x, y;
        BordLectureX bord;
        PlaceLecture absorbance, lectureX;
    };
    const Cas cas[] = {
        {"lower left, bottom edge", 450, 0.4, BordLectureX::Bas, {{401.5, 0.405}, G | B}, {{451.5, 0.205}, G | B}},
        {"upper right, bottom edge", 600, 1.0, BordLectureX::Bas, {{401.5, 0.995}, G | H}, {{598.5, 0.205}, D | B}},
        {"upper left, top edge", 450, 1.0, BordLectureX::Haut, {{401.5, 0.995}, G | H}, {{451.5, 1.195}, G | H}},
        {"lower right, top edge", 600, 0.4, BordLectureX::Haut, {{401.5, 0.405}, G | B}, {{598.5, 1.195}, D | H}},
        // Exactly on both middles: the absorbance hangs below its line, the x value
        // stands left of its line, right-aligned.
        {"middles, bottom edge", 550, 0.7, BordLectureX::Bas, {{401.5, 0.695}, G | H}, {{548.5, 0.205}, D | B}},
        {"middles, top edge", 550, 0.7, BordLectureX::Haut, {{401.5, 0.695}, G | H}, {{548.5, 1.195}, D | H}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        const PlacementLectures p = placerLectures(c.x, c.y, b, c.bord);
        for (const auto &[obtenu, attendu] : {std::pair{p.absorbance, c.absorbance}, std::pair{p.x, c.lectureX}}) {
            EXPECT_NEAR(obtenu.ancre.x(), attendu.ancre.x(), 1e-9);
            EXPECT_NEAR(obtenu.ancre.y(), attendu.ancre.y(), 1e-9);
            EXPECT_EQ(obtenu.alignement, attendu.alignement);
        }
    }
}

// The items a crosshair has on its graph.
int elements(const Figure &f)
{
    return f.plot->itemCount();
}

TEST(Crosshair, ShownThenFollowsThePointerInsideTheAxesOnly)
{
    Graphe g(createKineticsFigure(nullptr, kineticsTitle())); // x 0..20 min, y 0..0.1
    std::unique_ptr<Reticule> r(creerReticuleCinetique(g.f));
    const int avant = elements(g.f);

    r->afficher();
    EXPECT_TRUE(r->affiche());
    // Two empty read-outs and no line until the pointer moves inside the axes.
    ASSERT_TRUE(r->lectureAbsorbance() && r->lectureX());
    EXPECT_EQ(elements(g.f), avant + 2);
    EXPECT_EQ(r->lectureX()->text(), QString());
    EXPECT_FALSE(r->ligneVerticale());
    QCPItemText *lecture = r->lectureAbsorbance();
    EXPECT_EQ(lecture->color(), QColor("#d60093"));
    EXPECT_TRUE(lecture->font().bold());
    EXPECT_EQ(lecture->font().pointSizeF(), 16);
    EXPECT_EQ(lecture->font().family(), "Calibri");

    // Over the title, outside the axes: nothing is drawn.
    g.bougerPixel(QPointF(g.f.plot->width() / 2.0, 5));
    EXPECT_FALSE(r->ligneVerticale());
    EXPECT_EQ(r->lectureX()->text(), QString());

    g.bouger(2.25, 0.03);
    ASSERT_TRUE(r->ligneVerticale() && r->ligneHorizontale());
    EXPECT_NEAR(r->ligneVerticale()->point1->coords().x(), 2.25, 1e-9);
    EXPECT_NEAR(r->ligneVerticale()->point2->coords().x(), 2.25, 1e-9);
    EXPECT_NEAR(r->ligneHorizontale()->point1->coords().y(), 0.03, 1e-9);
    EXPECT_NEAR(r->ligneHorizontale()->point2->coords().y(), 0.03, 1e-9);
    const QPen pen = r->ligneVerticale()->pen();
    EXPECT_EQ(pen.color(), QColor(0x80, 0x80, 0x80));
    EXPECT_NE(pen.style(), Qt::SolidLine);
    EXPECT_EQ(r->lectureX()->text(), "2 min 15 s");
    EXPECT_EQ(r->lectureAbsorbance()->text(), "0.030");
    // Lower left: both read-outs on the near side of their lines, x along the bottom.
    const PlacementLectures attendu = placerLectures(2.25, 0.03, {0, 20, 0, 0.1}, BordLectureX::Bas);
    EXPECT_NEAR(r->lectureX()->position->coords().x(), attendu.x.ancre.x(), 1e-9);
    EXPECT_NEAR(r->lectureX()->position->coords().y(), attendu.x.ancre.y(), 1e-9);
    EXPECT_EQ(r->lectureX()->positionAlignment(), attendu.x.alignement);
    EXPECT_EQ(r->lectureAbsorbance()->positionAlignment(), attendu.absorbance.alignement);

    // Leaving the axes leaves everything where it was last drawn.
    g.bougerPixel(QPointF(2, 2));
    EXPECT_NEAR(r->ligneVerticale()->point1->coords().x(), 2.25, 1e-9);
    EXPECT_EQ(r->lectureX()->text(), "2 min 15 s");

    g.bouger(15, 0.08);
    EXPECT_EQ(r->lectureX()->text(), "15 min 00 s");
    EXPECT_EQ(r->lectureX()->positionAlignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(elements(g.f), avant + 4); // the lines move, they are not added again

    r->masquer();
    EXPECT_FALSE(r->affiche());
    EXPECT_EQ(elements(g.f), avant);
    g.bouger(5, 0.05); // no longer followed
    EXPECT_EQ(elements(g.f), avant);
}

TEST(Crosshair, HiddenBeforeAnyMovementLeavesNothing)
{
    Graphe g(createLawFigure(nullptr, lawTitle()));
    std::unique_ptr<Reticule> r(creerReticuleLoi(g.f, [](double) { return QStringLiteral("c"); }));
    const int avant = elements(g.f);
    r->masquer(); // never shown: nothing to do
    EXPECT_FALSE(r->affiche());
    for (int fois = 0; fois < 2; ++fois) {
        r->afficher();
        r->afficher(); // a second show changes nothing
        EXPECT_EQ(elements(g.f), avant + 2);
        r->masquer();
        EXPECT_FALSE(r->affiche());
        EXPECT_EQ(elements(g.f), avant);
    }
}

TEST(Crosshair, ConcentrationReadOutComesFromTheGivenRule)
{
    Graphe g(createLawFigure(nullptr, lawTitle())); // x 0..1, y 0..1
    double recu = -1;
    std::unique_ptr<Reticule> r(creerReticuleLoi(g.f, [&recu](double c) {
        recu = c;
        return QStringLiteral("règle");
    }));
    r->afficher();
    g.bouger(0.25, 0.75);
    EXPECT_NEAR(recu, 0.25, 1e-9);
    EXPECT_EQ(r->lectureX()->text(), "règle");
    EXPECT_EQ(r->lectureX()->positionAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_EQ(r->lectureAbsorbance()->text(), "0.750");
}

TEST(Crosshair, NewSpectrumClearsTheLinesUntilThePointerMovesAgain)
{
    Graphe g(createSpectrumFigure(nullptr, spectrumTitle()));
    g.f.x()->setRange(415, 680);
    std::unique_ptr<Reticule> r(creerReticuleSpectre(g.f));
    r->afficher();
    g.bouger(532.26, 0.4567);
    ASSERT_TRUE(r->ligneVerticale());
    EXPECT_EQ(r->lectureX()->text(), "532.3 nm");
    EXPECT_EQ(r->lectureAbsorbance()->text(), "0.457");
    // Along the top edge, right of the line (left half of 415..680).
    EXPECT_EQ(r->lectureX()->positionAlignment(), Qt::AlignLeft | Qt::AlignTop);

    // The spectrum's redraw takes every line off, then the crosshair is told.
    clearDrawings(g.f);
    r->effacerTrace();
    EXPECT_TRUE(r->affiche());
    EXPECT_FALSE(r->ligneVerticale());
    EXPECT_FALSE(r->ligneHorizontale());
    ASSERT_TRUE(r->lectureX() && r->lectureAbsorbance());
    EXPECT_EQ(r->lectureX()->text(), QString());
    EXPECT_EQ(r->lectureAbsorbance()->text(), QString());

    g.bouger(600, 0.2);
    ASSERT_TRUE(r->ligneVerticale() && r->ligneHorizontale());
    EXPECT_EQ(r->lectureX()->text(), "600.0 nm");
    EXPECT_EQ(r->lectureAbsorbance()->text(), "0.200");

    // Hidden while its lines are gone: nothing of it is left.
    r->effacerTrace();
    const int sansReticule = elements(g.f) - 2;
    r->masquer();
    EXPECT_EQ(elements(g.f), sansReticule);
}

TEST(Crosshair, EscapeHidesEveryShownCrosshairOfThreeGraphs)
{
    Graphe spectre(createSpectrumFigure(nullptr, spectrumTitle()));
    Graphe loi(createLawFigure(nullptr, lawTitle()));
    Graphe cinetique(createKineticsFigure(nullptr, kineticsTitle()));
    std::unique_ptr<Reticule> r[] = {
        std::unique_ptr<Reticule>(creerReticuleSpectre(spectre.f)),
        std::unique_ptr<Reticule>(creerReticuleLoi(loi.f, texteAbsorbance)),
        std::unique_ptr<Reticule>(creerReticuleCinetique(cinetique.f)),
    };
    // Every choice of shown crosshairs, none to three.
    for (int choix = 0; choix < 8; ++choix) {
        SCOPED_TRACE(choix);
        for (int i = 0; i < 3; ++i)
            if (choix & (1 << i))
                r[i]->afficher();
        // Each follows its own graph only.
        loi.bouger(0.5, 0.5);
        if (choix & 2) {
            EXPECT_TRUE(r[1]->ligneVerticale());
            EXPECT_FALSE(r[0]->ligneVerticale());
        }
        masquerReticulesAffiches({r[0].get(), r[1].get(), r[2].get()});
        for (const auto &one : r) {
            EXPECT_FALSE(one->affiche());
            EXPECT_FALSE(one->lectureX());
            EXPECT_FALSE(one->ligneVerticale());
        }
    }
}

} // namespace
} // namespace zelvaro
