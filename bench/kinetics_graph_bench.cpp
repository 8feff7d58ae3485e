// The kinetics graph of a long run in the whole application: with 10 000
// readings drawn, one more reading reaches the interface thread as the run's
// worker posts it, and its cross shows on the screen. See WindowBench.h for how
// the time is taken and where it runs.
//   kinetics_graph_bench [runs] [warm-up]
#include "BenchSupport.h"
#include "KineticsScene.h"
#include "WindowBench.h"

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

class LectureDeplus : public ScenarioFenetre
{
public:
    LectureDeplus() : connecte_(residentKiB()) { remplirCinetique(banc_.app(), k_); }
    bool ok() const { return banc_.ok(); }

    QString note() override
    {
        return QStringLiteral("resident memory: connected and zero set %1 MiB, 10000 readings drawn %2 MiB")
            .arg(double(connecte_) / 1024, 0, 'f', 1)
            .arg(double(residentKiB()) / 1024, 0, 'f', 1);
    }

    QWidget *graphique() override { return banc_.app().canvas_graphique_cinetique; }

    Attendu agir(int) override
    {
        const MesureCinetique m = lectureCinetique(k_++);
        const Figure &f = banc_.app().fig_cinetique;
        const QPoint ici(int(f.x()->coordToPixel(m.temps_min)), int(f.y()->coordToPixel(m.absorbance.valeur)));
        Cinetique *c = banc_.app().cinetique.get();
        QMetaObject::invokeMethod(c, [c, m] { c->mesure_cinetique(m); }, Qt::QueuedConnection);
        return {QRect(f.plot->mapToGlobal(ici) - QPoint(8, 8), QSize(17, 17)), 0};
    }

private:
    AppBanc banc_;
    long connecte_;
    int k_ = 10000;
};

} // namespace

int main(int argc, char **argv)
{
    return executerBancFenetre(argc, argv, "kinetics, 10000 readings: one more", 200, creerScenario<LectureDeplus>);
}
