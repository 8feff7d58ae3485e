#include "kinetics/Horloge.h"

namespace zelvaro {

void SignalArret::demander()
{
    {
        // Under the lock, so a waiter between its test and its sleep cannot miss it.
        std::lock_guard lock(m_mutex);
        m_demande.store(true);
    }
    m_reveil.notify_all();
}

void SignalArret::attendreJusqua(std::chrono::steady_clock::time_point echeance)
{
    std::unique_lock lock(m_mutex);
    m_reveil.wait_until(lock, echeance, [this] { return m_demande.load(); });
}

} // namespace zelvaro
