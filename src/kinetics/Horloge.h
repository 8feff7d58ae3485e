// The clock a kinetics run reads and waits on. The application uses the
// monotonic system clock; tests give a virtual one that jumps to each deadline.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zelvaro {

// A stop request that also wakes a wait in progress. Ask from any thread.
class SignalArret
{
public:
    void demander();
    bool demande() const { return m_demande.load(); }
    // Forgets a previous request (between two runs, with no waiter).
    void rearmer() { m_demande.store(false); }
    // Blocks until `echeance` on the steady clock or until a stop is asked.
    void attendreJusqua(std::chrono::steady_clock::time_point echeance);

private:
    std::atomic<bool> m_demande{false};
    std::mutex m_mutex;
    std::condition_variable m_reveil;
};

class Horloge
{
public:
    using Instant = std::chrono::steady_clock::time_point;

    virtual ~Horloge() = default;
    virtual Instant maintenant() = 0;
    // Returns at `echeance`, or earlier once `arret` is asked; never spins.
    virtual void attendreJusqua(Instant echeance, SignalArret &arret) = 0;
};

// The monotonic system clock.
class HorlogeSysteme final : public Horloge
{
public:
    Instant maintenant() override { return std::chrono::steady_clock::now(); }
    void attendreJusqua(Instant echeance, SignalArret &arret) override { arret.attendreJusqua(echeance); }
};

} // namespace zelvaro
