// The spectrum as a pupil measures it: a click on "Mesurer" in the spectrum's step
// window of the whole application (on the simulated instrument inside the
// process, which answers at once), to the new curve on the screen. Two spectra
// in turn, so every click changes the drawing; the background picture is shown,
// as at start. See WindowBench.h for how the time is taken and where it runs.
//   spectrum_bench [runs] [warm-up]
#include "BenchApp.h"
#include "BenchSupport.h"
#include "WindowBench.h"

#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

class ClicSpectre : public ScenarioFenetre
{
public:
    bool ok() const { return banc_.ok(); }

    // The exchange alone, as the click's handler waits for it: the wire's share.
    QString note() override
    {
        InstrumentLink &lien = *banc_.app().lien;
        std::vector<double> ms = timeRuns(30, 5, [&](int) { (void)lien.spectrum(8).wait(); });
        std::sort(ms.begin(), ms.end());
        return QStringLiteral("the exchange alone (\"spectre\", the simulated instrument answering at once): "
                              "median %1 ms, p90 %2 ms")
            .arg(ms[ms.size() / 2], 0, 'f', 3)
            .arg(ms[ms.size() * 9 / 10], 0, 'f', 3);
    }

    QWidget *graphique() override { return banc_.app().canvas_graphique_spectre; }

    bool preparer(int i) override
    {
        static const std::vector<std::string> spectres[2] = {{"50", "80", "150", "420", "950", "610", "180", "70"},
                                                             {"1234", "987", "456", "123", "45", "67", "234", "789"}};
        banc_.instrument().setSpectrum(spectres[i % 2]);
        banc_.app().modes->faire_le_spectre_abs();
        if (!AppBanc::attendre([] { return AppBanc::bouton(QStringLiteral("Mesurer")) != nullptr; }, 3000)) {
            std::fprintf(stderr, "the spectrum's step window did not open within 3 s\n");
            return false;
        }
        AppBanc::laisserTourner(100);
        return true;
    }

    Attendu agir(int) override
    {
        vu_ = false;
        QCustomPlot *plot = banc_.app().canvas_graphique_spectre;
        // A paint shows the new curve if it follows its replot or holds it (the
        // graph lay under another screen: it is drawn at its paint).
        QObject::disconnect(connexion_);
        connexion_ = QObject::connect(plot, &QCustomPlot::beforeReplot, plot, [this] { vu_ = true; });
        QPushButton *mesurer = AppBanc::bouton(QStringLiteral("Mesurer"));
        if (mesurer)
            AppBanc::cliquer(mesurer, mesurer->rect().center());
        // A replot repaints the whole graph, beyond where the step window was (its
        // axes are not laid out before the graph is first shown).
        return {QRect(plot->mapToGlobal(QPoint(0, 0)), plot->size()), 0.5,
                QStringLiteral("the graph with the new curve")};
    }

    bool peintureVoulue() override { return vu_; }

    // The graph where it is now: the layout did not move it.
    QRect resultat(int) override
    {
        QCustomPlot *plot = banc_.app().canvas_graphique_spectre;
        return {plot->mapToGlobal(QPoint(0, 0)), plot->size()};
    }

private:
    AppBanc banc_;
    bool vu_ = false;
    QMetaObject::Connection connexion_;
};

} // namespace

int main(int argc, char **argv)
{
    return executerBancFenetre(argc, argv, "spectrum: click -> curve", 40, creerScenario<ClicSpectre>);
}
