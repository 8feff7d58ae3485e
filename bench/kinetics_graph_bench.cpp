// The kinetics graph during a long run, at 1920 x 1080, offscreen:
//  - one more reading on a graph of 10 000: the kinetics' own step (the three
//    lists and the graph's redraw) followed by the replot and the widget's paint;
//  - the same graph drawn whole, as after a change of the axes or of the style;
//  - for comparison, a plain QCustomPlot graph of the same crosses.
// One reading a second, a slow rise with noise, as a three-hour run has it.
//   kinetics_graph_bench [runs]
#include "BenchSupport.h"
#include "graphs/Apparence.h"
#include "graphs/Figures.h"
#include "graphs/NuageCroix.h"
#include "kinetics/Cinetique.h"
#include "widgets/Display.h"
#include "widgets/IconButtons.h"
#include "widgets/StepWindow.h"

#include <QApplication>
#include <QGridLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

MesureCinetique lecture(int k)
{
    const double t = k / 60.0;
    const double a = 0.8 * (1 - std::exp(-0.02 * t)) + 0.004 * std::sin(1.7 * k);
    return {k, Nombre::reel(std::nearbyint(1000 * a) / 1000), k, t};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyLook();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    constexpr int kLectures = 10000;

    // The kinetics as the main window has it: its graph, its buttons, a link
    // with no instrument (the readings are handed in as the worker reports them).
    InstrumentLink lien({}, [] { return std::vector<PortDescription>{}; });
    QWidget fenetre;
    StepWindow etape(fenetre, {});
    QWidget colonne;
    new QGridLayout(&colonne);
    const Picture aucune;
    auto *stop = new Mes_Boutons(&colonne, "Arrêter", "", aucune, aucune, 1, 0, nullptr);
    auto *effacer = new Mes_Boutons(&colonne, "Supprimer", "", aucune, aucune, 1, 0, nullptr);
    auto *modele = new Mes_Boutons(&colonne, "Modèle", "", aucune, aucune, 2, 0, nullptr);
    setPlotFontFamily(QStringLiteral("Calibri"));
    Figure figure = createKineticsFigure(nullptr, kineticsTitle());
    figure.plot->resize(1920, 1080);
    figure.plot->show();
    QWidget ecran;
    const ApparenceCinetique apparence;
    const QPixmap image;
    Cinetique cinetique(ContexteCinetique{lien, etape, figure, &ecran, stop, effacer, modele, apparence,
                                          [] { return QPixmap(); }, image,
                                          [] { return QPixmap(); }, [](const QString &) {},
                                          [] { return std::optional<QString>(); }, [] {}});
    cinetique.duree_cinetique = 180;
    cinetique.effacer_graphique_cinetique();

    int k = 0;
    for (; k < kLectures; ++k)
        cinetique.mesure_cinetique(lecture(k));
    figure.plot->replot(QCustomPlot::rpImmediateRefresh);
    std::printf("kinetics graph 1920x1080, %d readings and more, %d runs\n", kLectures, runs);

    report("one more reading: lists, redraw, replot, paint", timeRuns(runs, 0, [&](int) {
        cinetique.mesure_cinetique(lecture(k++));
        figure.plot->replot(QCustomPlot::rpImmediateRefresh);
    }));
    // A wider time axis every time: every cross is drawn again.
    report("whole graph drawn anew (axis changed)", timeRuns(runs / 10 + 1, 0, [&](int i) {
        figure.x()->setRange(0, cinetique.x_max + 0.01 * (i + 1));
        figure.plot->replot(QCustomPlot::rpImmediateRefresh);
    }));
    report("replot with nothing new",
           timeRuns(runs, 0, [&](int) { figure.plot->replot(QCustomPlot::rpImmediateRefresh); }));

    // The same crosses as a plain QCustomPlot graph.
    cinetique.points_cinetique->setVisible(false);
    QCPGraph *simple = figure.plot->addGraph(figure.x(), figure.y());
    simple->setLineStyle(QCPGraph::lsNone);
    simple->setAdaptiveSampling(false); // every cross drawn, as on the kinetics graph
    QPen stylo(Qt::red, pointsToPixels(figure.plot, 3));
    stylo.setCapStyle(Qt::FlatCap);
    simple->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssPlus, stylo, Qt::NoBrush, pointsToPixels(figure.plot, std::sqrt(160.0))));
    for (int i = 0; i < k; ++i) {
        const MesureCinetique m = lecture(i);
        simple->addData(m.temps_min, m.absorbance.valeur);
    }
    report("plain QCustomPlot graph: one more reading, replot, paint", timeRuns(runs / 10 + 1, 0, [&](int) {
        const MesureCinetique m = lecture(k++);
        simple->addData(m.temps_min, m.absorbance.valeur);
        figure.plot->replot(QCustomPlot::rpImmediateRefresh);
    }));
    return 0;
}
