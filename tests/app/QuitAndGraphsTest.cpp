/*
 * Checks two things. Closing the main window ends the process only when the question box gets its
 * first button. The three figures start from the appearance settings: titles, title colour, axis
 * labels and ranges. The answer to the box is queued before close(), through test::quandOuverte,
 * so the box that the close opens is answered from inside the loop that waits on it. The
 * end-process action is replaced by a recorder, so a "yes" appends its exit status instead of
 * ending the test program.
 */
#include "app/App.h"
#include "base/Platform.h"
#include "graphs/Annotation.h"
#include "kinetics/Cinetique.h"
#include "widgets/ToplevelMessage.h"

#include "support/Boites.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

using namespace zelvaro;

namespace {

// Answers the next question box with the given control, from the loop that waits for it.
void repondre(const QString &controle)
{
    // The control name is captured by value because the lambda runs later, once the box opens,
    // after this function has returned.
    test::quandOuverte<ToplevelMessage>([controle](ToplevelMessage *boite) {
        // Any name other than bouton1 or bouton2 clicks the close cross, as "fermer" does.
        if (controle == "bouton1")
            boite->clic_bouton1();
        else if (controle == "bouton2")
            boite->clic_bouton2();
        else
            boite->clique_croix_fermer();
    });
}

} // namespace

TEST(Quitting, OnlyYesEndsTheProcess)
{
    App app(AppOptions{false, true});
    std::vector<int> fins;
    // fins stays empty unless a close really goes through to the end of the process.
    setEndProcessAction([&](int s) { fins.push_back(s); });

    // Neither refusal may close the window or change its screen, so the law screen raised just
    // before must still be the one on top.
    for (const QString rep : {"bouton2", "fermer"}) {
        app.frame_loi->raise();
        repondre(rep);
        app.close();
        EXPECT_TRUE(fins.empty()) << rep.toStdString();
        EXPECT_TRUE(app.isVisible());
        EXPECT_EQ(app.ecran_visible(), app.frame_loi) << "nothing changed";
    }
    // The first button ends the process with status 0, recorded exactly once.
    repondre("bouton1");
    app.close();
    EXPECT_EQ(fins, std::vector<int>({0}));
    resetEndProcessAction();
}

TEST(Graphs, FiguresStartFromTheAppearanceSettings)
{
    App app(AppOptions{false, true});
    struct Cas
    {
        QCPTextElement *titre;
        QString texte;
    } cas[] = {{app.ref_titre_loi, "Loi de Beer-Lambert"},
               {app.ref_titre_abs, "Spectre d'absorbance"},
               {app.ref_titre_cinetique, "Cinétique"}};
    for (const auto &c : cas) {
        EXPECT_EQ(c.titre->text(), c.texte);
        EXPECT_EQ(c.titre->textColor(), QColor("#56b72e"));
        EXPECT_TRUE(c.titre->font().bold());
    }
    EXPECT_EQ(app.fig_loi.x()->label(), "Concentration (mol.L⁻¹)");
    EXPECT_EQ(app.fig_loi.y()->label(), "Absorbance");
    EXPECT_EQ(app.fig_loi.x()->range(), QCPRange(0, 1));
    EXPECT_EQ(app.fig_spectre.x()->label(), "Longueurs d'onde λ (nm)");
    EXPECT_EQ(app.fig_cinetique.x()->label(), "Temps (min)");
    EXPECT_EQ(app.fig_cinetique.x()->range(), QCPRange(0, 20));
    EXPECT_EQ(app.fig_cinetique.y()->range(), QCPRange(0, 0.1));
    EXPECT_DOUBLE_EQ(app.cinetique->x_max, 20);
    EXPECT_DOUBLE_EQ(app.cinetique->y_max, 0.1);
    EXPECT_FALSE(app.modes->annotation_abs().isVisible());
    EXPECT_EQ(app.canvas_graphique_loi->parentWidget(), app.frame_graphique_loi);

    // A smaller unit range takes a power of ten into the label.
    app.fig_loi.x()->setRange(0, 0.0025);
    // With the unit range 0 to 0.0025, the label takes the × 10⁻³ factor checked next.
    app.loi->notation_axe_loi();
    EXPECT_EQ(app.fig_loi.x()->label(), "Concentration (× 10⁻³ mol.L⁻¹)");
}
