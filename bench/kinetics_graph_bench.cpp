// The kinetics graph of a long run in the whole application: with 10 000
// readings drawn, one more reading reaches the interface thread as the run's
// worker posts it, and its cross shows on the screen. See WindowBench.h for how
// the time is taken and where it runs.
//   kinetics_graph_bench [runs] [warm-up]
#include "BenchSupport.h"
#include "KineticsScene.h"
#include "WindowBench.h"

#include "kinetics/AxesCinetique.h"

#include <algorithm>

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

    // Where the next reading will show, worked out before its time runs.
    bool preparer(int) override
    {
        m_ = lectureCinetique(k_);
        const Cinetique &c = *banc_.app().cinetique;
        double plusGrande = m_.absorbance.valeur;
        for (const Nombre &a : c.liste_absorbance_cinetique)
            plusGrande = std::max(plusGrande, a.valeur);
        double plusTard = m_.temps_min;
        for (double t : c.liste_temps_min)
            plusTard = std::max(plusTard, t);
        // A reading that moves an axis redraws the whole graph, its cross elsewhere
        // than the axes of now would put it.
        const LimitesAxesCinetique avant{c.x_max, c.y_max};
        if (limitesApresMesure(avant, plusGrande, plusTard) == avant) {
            attendu_ = {croix(m_), 0, QStringLiteral("the new reading's cross")};
        } else {
            QWidget *g = graphique();
            attendu_ = {QRect(g->mapToGlobal(QPoint(0, 0)), g->size()), 0.5,
                        QStringLiteral("the graph redrawn, the new reading moving an axis")};
        }
        return true;
    }

    Attendu agir(int) override
    {
        ++k_;
        Cinetique *c = banc_.app().cinetique.get();
        QMetaObject::invokeMethod(c, [c, m = m_] { c->mesure_cinetique(m); }, Qt::QueuedConnection);
        return attendu_;
    }

    // The cross where the axes put it now.
    QRect resultat(int) override { return croix(m_); }

private:
    QRect croix(const MesureCinetique &m)
    {
        const Figure &f = banc_.app().fig_cinetique;
        const QPoint ici(int(f.x()->coordToPixel(m.temps_min)), int(f.y()->coordToPixel(m.absorbance.valeur)));
        return {f.plot->mapToGlobal(ici) - QPoint(8, 8), QSize(17, 17)};
    }

    AppBanc banc_;
    long connecte_;
    int k_ = 10000;
    MesureCinetique m_{};
    Attendu attendu_;
};

} // namespace

int main(int argc, char **argv)
{
    return executerBancFenetre(argc, argv, "kinetics, 10000 readings: one more", 200, creerScenario<LectureDeplus>);
}
