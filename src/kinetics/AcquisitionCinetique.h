// The worker of a kinetics run: the countdown, then one reading at once and one
// at each nominal time delai + k * delta_t, on a thread of its own. It touches
// no widget and no port: it asks for each reading through `lecture` and tells
// the interface what happened through `rapports`, in order.
//
// In the application, `lecture` asks the link for an absorbance exchange and
// waits for it with Pending::waitBlocking(); `rapports` posts each call, in
// order, to the interface thread (with the kinetics object as context), where
// the lists, the graph and the status band change. The link's busy hold belongs
// to the interface thread: taken when the run starts, released when it has
// handled fin(), kept after lienPerdu().
#pragma once

#include "base/Nombre.h"
#include "kinetics/Horloge.h"
#include "kinetics/Reglages.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace zelvaro {

// One reading of a run with its nominal times.
struct MesureCinetique
{
    int indice;        // 0 for the first reading
    Nombre absorbance; // as the instrument gave it
    int temps_seconde; // delai + indice * delta_t
    double temps_min;  // temps_seconde / 60
};

// What a run tells the interface. Called on the worker thread, one call at a
// time, in the order of the run; the application hands each one to the
// interface thread in that order.
class RapportsAcquisition
{
public:
    virtual ~RapportsAcquisition() = default;
    // The status band's centre text changes: the countdown, "Mesure en cours...",
    // the time elapsed since the first reading. Only changes are reported.
    virtual void statut(const QString &texte) = 0;
    // One reading: append it to the run's three lists and redraw, in one step.
    virtual void mesure(const MesureCinetique &mesure) = 0;
    // The run is over, its duration covered or a stop asked: end the run, then
    // show `dernierTexte` in the status band. `nombreDeMesures` 0: stopped in the countdown.
    virtual void fin(const QString &dernierTexte, int nombreDeMesures) = 0;
    // A reading could not be taken: the link is lost. No report follows.
    virtual void lienPerdu() = 0;
};

// Takes one absorbance reading and waits for it; nullopt (or an exception) when
// the link failed.
using LectureAbsorbance = std::function<std::optional<Nombre>()>;

class AcquisitionCinetique
{
public:
    // The clock, the reading and the reports must outlive this object.
    AcquisitionCinetique(Horloge &horloge, LectureAbsorbance lecture, RapportsAcquisition &rapports);
    // Asks a run in progress to stop and waits for its thread.
    ~AcquisitionCinetique();
    AcquisitionCinetique(const AcquisitionCinetique &) = delete;
    AcquisitionCinetique &operator=(const AcquisitionCinetique &) = delete;

    // Starts a run on a new thread, after joining the thread of the previous
    // run. False, and nothing done, while a run is active or for settings that
    // lireReglages() never gives (an interval not above 0, a delay outside
    // 0 to 60, a duration outside 0 to kDureeMaximale).
    // Throws std::system_error when no thread can be started. Never call it
    // (nor attendreFin) from a report: that is the worker's own thread.
    bool demarrer(const ReglagesCinetique &reglages);
    // Asks the run to stop; any thread. In the countdown: no reading, then the
    // end. During a reading: that reading is reported, then the end.
    void demanderArret();
    // The stop signal the worker tests at every pass: raised from construction,
    // lowered by demarrer(), raised again by a stop request or by the worker
    // before its last report. So it is false exactly while a run is active and
    // no stop has been asked for.
    bool arretDemande() const { return m_arret.demande(); }
    // True from demarrer() until the worker is about to make its last report
    // (the end or the lost link). The interface keeps its own run state.
    bool active() const { return m_active.load(); }
    // Waits until the thread of the last run has ended.
    void attendreFin();

private:
    void executer(ReglagesCinetique reglages);

    Horloge &m_horloge;
    LectureAbsorbance m_lecture;
    RapportsAcquisition &m_rapports;
    SignalArret m_arret;
    std::atomic<bool> m_active{false};
    std::thread m_thread;
};

} // namespace zelvaro
