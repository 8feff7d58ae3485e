// The kinetics crosshair over 10 000 readings in the whole application: a
// pointer movement over the axes, to the crosshair's lines at their new place on
// the screen. See WindowBench.h for how the time is taken and where it runs.
//   crosshair_bench [runs] [warm-up]
#include "KineticsScene.h"
#include "WindowBench.h"

#include "graphs/Crosshair.h"
#include "graphs/OutilsGraphiques.h"

#include <cmath>

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

class SuiviReticule : public ScenarioFenetre
{
public:
    SuiviReticule()
    {
        remplirCinetique(banc_.app(), 10000);
        banc_.app().outils->afficher_reticule_cinetique();
    }
    bool ok() const { return banc_.ok(); }

    QWidget *graphique() override { return banc_.app().canvas_graphique_cinetique; }

    Attendu agir(int i) override
    {
        QCustomPlot *plot = banc_.app().canvas_graphique_cinetique;
        const QRect axes = plot->axisRect()->rect();
        // Steps of a few tens of pixels, back and forth over the axes.
        const QPoint ici(axes.left() + axes.width() * (10 + (i * 7) % 80) / 100,
                         axes.top() + axes.height() * (10 + (i * 3) % 80) / 100);
        AppBanc::bouger(plot, ici);
        return {QRect(plot->mapToGlobal(QPoint(ici.x() - 2, axes.top())), QSize(5, axes.height())), 0,
                QStringLiteral("the crosshair's vertical line")};
    }

    // The vertical line where the crosshair has it now.
    QRect resultat(int) override
    {
        QCustomPlot *plot = banc_.app().canvas_graphique_cinetique;
        const QCPItemStraightLine *ligne = banc_.app().outils->reticule_cinetique_outil().ligneVerticale();
        if (!ligne)
            return {};
        const QRect axes = plot->axisRect()->rect();
        const int x = int(std::lround(ligne->point1->pixelPosition().x()));
        return {plot->mapToGlobal(QPoint(x, axes.top())), QSize(1, axes.height())};
    }

private:
    AppBanc banc_;
};

} // namespace

int main(int argc, char **argv)
{
    return executerBancFenetre(argc, argv, "kinetics crosshair, 10000 readings: move", 200, creerScenario<SuiviReticule>);
}
