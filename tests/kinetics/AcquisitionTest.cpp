// The run's worker: its schedule in virtual time, and its stop and restart
// across threads on the system clock.
#include "HorlogeVirtuelle.h"
#include "kinetics/AcquisitionCinetique.h"
#include "kinetics/TextesCinetique.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvaro {
namespace {

using namespace std::chrono_literals;
using test::HorlogeVirtuelle;

// Records every report; a test thread can wait for one with a deadline.
class Journal final : public RapportsAcquisition
{
public:
    void statut(const QString &texte) override
    {
        // Every report takes the mutex and then wakes waiters, because the worker thread calls
        // these while a test thread may be blocked in attendre() checking the same fields.
        std::lock_guard lock(m_mutex);
        m_statuts.push_back(texte.toStdString());
        m_changement.notify_all();
    }
    void mesure(const MesureCinetique &m) override
    {
        std::lock_guard lock(m_mutex);
        m_mesures.push_back(m);
        m_changement.notify_all();
    }
    void fin(const QString &dernierTexte, int nombre) override
    {
        std::lock_guard lock(m_mutex);
        // Counting ends lets a test check that a run reports its end exactly once, and that a lost
        // link reports none.
        ++m_fins;
        m_dernierTexte = dernierTexte.toStdString();
        m_nombreFin = nombre;
        m_changement.notify_all();
    }
    void lienPerdu() override
    {
        std::lock_guard lock(m_mutex);
        ++m_liensPerdus;
        m_changement.notify_all();
    }

    // Waits until `condition` holds, at most 10 s; returns whether it holds.
    template <typename Condition>
    bool attendre(Condition condition)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked again after each notify and each spurious wake-up, so this
        // returns false only if the condition still fails once the 10 s have passed.
        return m_changement.wait_for(lock, 10s, [&] { return condition(*this); });
    }

    // Read once the worker has ended, or under attendre().
    std::vector<std::string> m_statuts;
    std::vector<MesureCinetique> m_mesures;
    int m_fins = 0;
    int m_liensPerdus = 0;
    // Stays -1 until fin() is called, so a missing end can be told apart from an end with zero
    // readings.
    int m_nombreFin = -1;
    std::string m_dernierTexte;

private:
    std::mutex m_mutex;
    std::condition_variable m_changement;
};

// The worker has stopped reporting once either report arrives; with a lost link, lienPerdu() comes
// in place of fin().
bool termine(const Journal &j)
{
    return j.m_fins + j.m_liensPerdus > 0;
}

// A run in virtual time: each exchange lasts `dureeEchange(k)` and records the
// virtual second at which it started.
struct RunVirtuel
{
    HorlogeVirtuelle horloge;
    Journal journal;
    std::vector<double> debuts;
    // By default an exchange takes no virtual time, so each reading starts exactly at its nominal
    // second.
    std::function<std::chrono::nanoseconds(int)> dureeEchange = [](int) { return 0ns; };
    std::function<void(int)> pendantLecture = [](int) {};
    int echecA = -1; // the reading whose exchange fails
    AcquisitionCinetique run{horloge,
                             [this]() -> std::optional<Nombre> {
                                 // k is the number of exchanges already begun, so the first
                                 // reading is 0 and its value 0.001 * k identifies it in the
                                 // report.
                                 const int k = int(debuts.size());
                                 // The start is recorded before the clock is advanced, so debuts
                                 // holds when each exchange began, not when it ended.
                                 debuts.push_back(std::chrono::duration<double>(horloge.ecoule()).count());
                                 pendantLecture(k);
                                 horloge.avancer(dureeEchange(k));
                                 // Returning nullopt makes the exchange fail; with echecA = 3,
                                 // readings 0 to 2 are reported and then the link is lost.
                                 if (k == echecA)
                                     return std::nullopt;
                                 return Nombre::reel(0.001 * k);
                             },
                             journal};

    void executer(const ReglagesCinetique &r)
    {
        // If demarrer refuses, ASSERT_TRUE returns from this function, so attendreFin() is not
        // called on a run that never started.
        ASSERT_TRUE(run.demarrer(r));
        run.attendreFin();
    }
};

TEST(AcquisitionCinetique, ScheduleInVirtualTime)
{
    struct Cas
    {
        const char *nom;
        ReglagesCinetique reglages;
        std::function<std::chrono::nanoseconds(int)> echange; // duration of exchange k
        double arretA;       // virtual second of a stop request, or < 0
        int arretPendantLa;  // the reading during which stop is pressed, or < 0
        int mesures;
        const char *dernierTexte;
        // Nominal times are delai + k * delta_t. For example, with defaults {30, 30, 20} there are
        // 20 * 60 / 30 + 1 = 41 readings, at 30 through 1230 s. The last text, 00:20:00, is 1230 -
        // 30 s after the first reading.
        std::vector<double> debuts; // exchange starts (s); empty: at the nominal times
    };
    const auto constante = [](std::chrono::nanoseconds d) { return [d](int) { return d; }; };
    const Cas cas[] = {
        {"defaults", {30, 30, 20}, constante(1500ms), -1, -1, 41, "00:20:00", {}},
        {"no delay", {0, 30, 20}, constante(1500ms), -1, -1, 41, "00:20:00", {}},
        {"one minute", {30, 30, 1}, constante(0ns), -1, -1, 3, "00:01:00", {}},
        {"one minute every 120 s", {30, 120, 1}, constante(0ns), -1, -1, 1, "00:00:00", {}},
        {"7 min every 30 s", {10, 30, 7}, constante(2s), -1, -1, 15, "00:07:00", {}},
        {"120 min every 5 s", {60, 5, 120}, constante(300ms), -1, -1, 1441, "02:00:00", {}},
        {"stop in the countdown", {30, 30, 20}, constante(0ns), 12.5, -1, 0, "00:00:18", {}},
        {"stop during a reading", {30, 30, 20}, constante(2s), -1, 2, 3, "00:01:00", {}},
        {"stop between readings", {30, 30, 20}, constante(2s), 75.5, -1, 2, "00:00:45", {}},
        {"exchange slower than the interval", {0, 5, 1}, constante(6s), -1, -1, 13, "00:01:12",
         {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72}},
        {"one slow exchange is made up", {0, 5, 1},
         [](int k) { return k == 1 ? std::chrono::nanoseconds(12s) : std::chrono::nanoseconds(1s); }, -1, -1,
         13, "00:01:00", {0, 5, 17, 18, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        RunVirtuel v;
        v.dureeEchange = c.echange;
        // The stop time in seconds is converted to nanoseconds for planifier. For 12.5 s during
        // the 30 s delay, 17.5 s remain, which rounds up to "00:00:18", and no reading is taken.
        if (c.arretA >= 0)
            v.horloge.planifier(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::duration<double>(c.arretA)),
                                [&v] { v.run.demanderArret(); });
        // k is captured by value. Its default of -1 matches no reading index, so the callback then
        // never stops the run.
        v.pendantLecture = [&v, k = c.arretPendantLa](int i) {
            if (i == k)
                v.run.demanderArret();
        };
        v.executer(c.reglages);

        const Journal &j = v.journal;
        EXPECT_EQ(j.m_fins, 1);
        EXPECT_EQ(j.m_liensPerdus, 0);
        EXPECT_EQ(j.m_nombreFin, c.mesures);
        EXPECT_EQ(j.m_dernierTexte, c.dernierTexte);
        ASSERT_EQ(int(j.m_mesures.size()), c.mesures);
        for (int k = 0; k < c.mesures; ++k) {
            const MesureCinetique &m = j.m_mesures[size_t(k)];
            // The reported time is always the nominal one, even when the exchange began later, as
            // in the last two cases.
            const int nominal = c.reglages.delai + k * c.reglages.delta_t;
            EXPECT_EQ(m.indice, k);
            EXPECT_EQ(m.absorbance, Nombre::reel(0.001 * k));
            EXPECT_EQ(m.temps_seconde, nominal);
            EXPECT_EQ(m.temps_min, nominal / 60.0);
            // In "one slow exchange", exchange 1 runs from 5 to 17 s. Reading 2 (nominal 10)
            // starts at once at 17, reading 3 (nominal 15) starts at 18, and from reading 4 on the
            // readings are back on their nominal times.
            EXPECT_EQ(v.debuts[size_t(k)], c.debuts.empty() ? nominal : c.debuts[size_t(k)]) << "reading " << k;
        }
        // It sleeps to the next change of the clock or the next reading, never
        // to a time already past, and reports only changes.
        EXPECT_EQ(v.horloge.attentesSansAvance(), 0);
        const double secondes = std::chrono::duration<double>(v.horloge.ecoule()).count();
        // At most one sleep per elapsed virtual second, one per reading, and one more.
        EXPECT_LE(v.horloge.attentes(), secondes + c.mesures + 1);
        for (size_t i = 1; i < j.m_statuts.size(); ++i)
            EXPECT_NE(j.m_statuts[i], j.m_statuts[i - 1]) << i;
        EXPECT_FALSE(v.run.active());
    }
}

TEST(AcquisitionCinetique, StatusTexts)
{
    // M is the status shown while a reading is in progress.
    const std::string M = texteMesureEnCours().toStdString();
    struct Cas
    {
        ReglagesCinetique reglages;
        std::vector<std::string> debut; // the first status texts, in order
    };
    const Cas cas[] = {
        // Whole seconds left rounded up; the first reading at once once the delay
        // has passed; then the seconds since the first reading, cut off.
        {{3, 5, 1},
         {"00:00:03", "00:00:02", "00:00:01", "00:00:00", M, "00:00:00", "00:00:01", "00:00:02", "00:00:03",
          "00:00:04", "00:00:05", M, "00:00:05", "00:00:06"}},
        {{0, 5, 1}, {M, "00:00:00", "00:00:01"}},
        {{60, 5, 1}, {"00:01:00", "00:00:59"}},
    };
    for (const Cas &c : cas) {
        RunVirtuel v;
        // A 250 ms exchange ends within the whole second it began in, so the status after each
        // reading still shows that second.
        v.dureeEchange = [](int) { return 250ms; };
        v.executer(c.reglages);
        ASSERT_GE(v.journal.m_statuts.size(), c.debut.size());
        EXPECT_EQ(std::vector<std::string>(v.journal.m_statuts.begin(),
                                           v.journal.m_statuts.begin() + std::ptrdiff_t(c.debut.size())),
                  c.debut)
            << "delay " << c.reglages.delai;
    }
}

TEST(AcquisitionCinetique, LostLinkEndsTheRunWithoutItsEnd)
{
    RunVirtuel v;
    v.echecA = 3;
    v.executer({0, 5, 1});
    EXPECT_EQ(v.journal.m_mesures.size(), 3u);
    EXPECT_EQ(v.journal.m_liensPerdus, 1);
    EXPECT_EQ(v.journal.m_fins, 0);
    EXPECT_FALSE(v.run.active());
}

TEST(AcquisitionCinetique, RefusesSettingsNoRunCanHave)
{
    RunVirtuel v;
    // In order: a zero interval, a negative delay, a delay over 60, and a duration one beyond
    // kDureeMaximale.
    for (const ReglagesCinetique &r : {ReglagesCinetique{30, 0, 20}, ReglagesCinetique{-5, 30, 20},
                                       ReglagesCinetique{61, 30, 20}, ReglagesCinetique{30, 30, kDureeMaximale + 1}})
        EXPECT_FALSE(v.run.demarrer(r)) << r.delai << " " << r.delta_t << " " << r.duree;
    // A refused start reports nothing.
    EXPECT_TRUE(v.journal.m_statuts.empty());
}

// On the system clock, with the stop coming from another thread.

TEST(AcquisitionCinetique, StopFromAnotherThreadDuringTheCountdown)
{
    HorlogeSysteme horloge;
    Journal journal;
    int lectures = 0;
    {
        // The reading counter shows at the end that the 60 s countdown never reached a reading in
        // either run.
        AcquisitionCinetique run(horloge, [&] { ++lectures; return std::optional(Nombre::reel(0.1)); }, journal);
        ASSERT_TRUE(run.demarrer({60, 30, 20}));
        // The first status shows that the worker is running, so the second demarrer is tried while
        // the run is active.
        ASSERT_TRUE(journal.attendre([](const Journal &j) { return !j.m_statuts.empty(); }));
        EXPECT_FALSE(run.demarrer({0, 5, 1})) << "a second run while one is active";
        run.demanderArret();
        ASSERT_TRUE(journal.attendre(termine));
        // The run was stopped in the countdown, so its end reports zero readings.
        EXPECT_EQ(journal.m_nombreFin, 0);
        EXPECT_FALSE(run.active());

        // A new run after the end: the old thread is joined, the new one starts.
        ASSERT_TRUE(run.demarrer({60, 30, 20}));
        ASSERT_TRUE(journal.attendre([](const Journal &j) { return j.m_statuts.size() >= 2; }));
        // Leaving the scope asks it to stop and waits for it.
    }
    // Leaving the scope ended the second run, which gives a second fin(); its thread has ended, so
    // these fields are read without the lock.
    EXPECT_EQ(journal.m_fins, 2);
    EXPECT_EQ(lectures, 0);
    EXPECT_TRUE(journal.m_mesures.empty());
}

TEST(AcquisitionCinetique, StopFromAnotherThreadDuringAReadingKeepsIt)
{
    HorlogeSysteme horloge;
    Journal journal;
    std::mutex mutex;
    std::condition_variable cv;
    bool enLecture = false;
    bool relachee = false;
    AcquisitionCinetique run(horloge,
                             [&] {
                                 std::unique_lock lock(mutex);
                                 enLecture = true;
                                 cv.notify_all();
                                 // The worker stays blocked inside the exchange until the test
                                 // releases it.
                                 cv.wait(lock, [&] { return relachee; });
                                 return std::optional(Nombre::reel(0.25));
                             },
                             journal);
    ASSERT_TRUE(run.demarrer({0, 5, 20}));
    {
        std::unique_lock lock(mutex);
        // Waiting for enLecture makes the stop request fall during the reading, not before it.
        ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return enLecture; }));
    }
    // The stop is requested while the reading is still held; the test can only go on to release it
    // if this call does not wait for the worker.
    run.demanderArret();
    {
        std::lock_guard lock(mutex);
        relachee = true;
    }
    cv.notify_all();
    ASSERT_TRUE(journal.attendre(termine));
    // Joining the worker before reading the journal without its lock.
    run.attendreFin();
    ASSERT_EQ(journal.m_mesures.size(), 1u);
    EXPECT_EQ(journal.m_mesures[0].absorbance, Nombre::reel(0.25));
    EXPECT_EQ(journal.m_nombreFin, 1);
    // With a delay of 0, the kept reading is the first one, at 0 s, so no time has passed since
    // it.
    EXPECT_EQ(journal.m_dernierTexte, "00:00:00");
}

} // namespace
} // namespace zelvaro
