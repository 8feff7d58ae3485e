// A clock for tests of schedules: it never sleeps. A wait jumps the virtual time
// to its deadline, running on the way the actions a test has planned (a stop
// asked at 12.5 s, say); an exchange that "lasts" 6 s advances it by 6 s.
#pragma once

#include "kinetics/Horloge.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

namespace zelvaro::test {

class HorlogeVirtuelle final : public Horloge
{
public:
    using Duree = std::chrono::nanoseconds;

    // The virtual time at which the clock starts.
    static Instant origine() { return Instant(std::chrono::hours(1000)); }

    Instant maintenant() override
    {
        std::lock_guard lock(m_mutex);
        return m_maintenant;
    }

    // Time since the origin.
    Duree ecoule()
    {
        std::lock_guard lock(m_mutex);
        return m_maintenant - origine();
    }

    void attendreJusqua(Instant echeance, SignalArret &arret) override
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_attentes;
            if (echeance <= m_maintenant)
                ++m_attentesSansAvance; // a loop that would spin on a real clock
        }
        allerJusqua(echeance, &arret);
    }

    // Advances the time, as an exchange that lasts `d` does.
    void avancer(Duree d) { allerJusqua(maintenant() + d, nullptr); }

    // Runs `action` on the thread that moves the time, when it reaches `depuisOrigine`.
    void planifier(Duree depuisOrigine, std::function<void()> action)
    {
        std::lock_guard lock(m_mutex);
        m_actions.emplace(origine() + depuisOrigine, std::move(action));
    }

    int attentes()
    {
        std::lock_guard lock(m_mutex);
        return m_attentes;
    }
    int attentesSansAvance()
    {
        std::lock_guard lock(m_mutex);
        return m_attentesSansAvance;
    }

private:
    void allerJusqua(Instant cible, SignalArret *arret)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (arret && arret->demande())
                return;
            const auto suivante = m_actions.begin();
            if (suivante == m_actions.end() || suivante->first > cible) {
                m_maintenant = std::max(m_maintenant, cible);
                return;
            }
            m_maintenant = std::max(m_maintenant, suivante->first);
            auto action = std::move(suivante->second);
            m_actions.erase(suivante);
            lock.unlock();
            action();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    Instant m_maintenant = origine();
    std::multimap<Instant, std::function<void()>> m_actions;
    int m_attentes = 0;
    int m_attentesSansAvance = 0;
};

} // namespace zelvaro::test
