/*
 * Connects the firmware model to the link through an in-process LinkPort with no thread of its
 * own. Firmware output moves into m_inbox only when a port call or wake() runs deliverDue() under
 * the shared mutex. Each port call locks the mutex and fails on a stop request or unplug before it
 * reads m_inbox or feeds written bytes to the firmware.
 */
#include "InProcessInstrument.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace zelvaro::sim {

namespace {
// Counts instances so each gets a distinct port name such as in-process-1.
std::atomic<int> g_instruments{0};

// Longest single wait, so that the link's stop is noticed soon.
constexpr long long kWaitSliceMs = 200;
} // namespace

// The link's side: every call comes from the link's owner thread.
class InProcessInstrument::Port : public LinkPort
{
public:
    Port(InProcessInstrument &instrument, const std::atomic<bool> *stop)
        : m_instrument(instrument), m_stop(stop)
    {
        std::lock_guard lock(m_instrument.m_mutex);
        m_instrument.m_inbox.clear();
        // Clearing the inbox keeps bytes from an earlier opening out of this one; portOpened then
        // schedules the announcement.
        m_instrument.portOpened(nowMs());
    }

    ~Port() override
    {
        std::lock_guard lock(m_instrument.m_mutex);
        // An unplug has already closed the instrument, so the close happens only if it is still
        // open.
        if (m_instrument.m_open)
            m_instrument.portClosed();
    }

    qint64 now() override { return nowMs(); }

    Result<qint64> waiting() override
    {
        std::lock_guard lock(m_instrument.m_mutex);
        if (auto failure = failed())
            return *failure;
        return qint64(m_instrument.m_inbox.size());
    }

    Result<bool> waitForBytes(int ms) override
    {
        const long long end = nowMs() + ms;
        std::unique_lock lock(m_instrument.m_mutex);
        for (;;) {
            if (auto failure = failed())
                return *failure;
            if (!m_instrument.m_inbox.empty())
                return true;
            const long long now = nowMs();
            if (now >= end)
                return false;
            // Nothing else delivers firmware output, so the sleep ends no later than the next due
            // output and failed() moves it into the inbox on the next pass. For example, with 1000
            // ms left and a reply due in 30 ms, it sleeps 30 ms.
            long long until = std::min(end, now + kWaitSliceMs);
            if (const auto due = m_instrument.m_firmware.nextDueMs())
                until = std::min(until, *due);
            m_instrument.m_changed.wait_for(lock, std::chrono::milliseconds(std::max(0LL, until - now)));
        }
    }

    Result<char> take() override
    {
        std::lock_guard lock(m_instrument.m_mutex);
        if (auto failure = failed())
            return *failure;
        if (m_instrument.m_inbox.empty())
            return linkError(LinkFailure::PortError, QStringLiteral("no byte to read"));
        const char c = m_instrument.m_inbox.front();
        m_instrument.m_inbox.erase(0, 1);
        return c;
    }

    Result<Done> drain(qint64) override
    {
        std::lock_guard lock(m_instrument.m_mutex);
        if (auto failure = failed())
            return *failure;
        return Done{};
    }

    Result<Done> write(const QByteArray &bytes, qint64) override
    {
        std::lock_guard lock(m_instrument.m_mutex);
        if (auto failure = failed())
            return *failure;
        const long long t = nowMs();
        // Every byte of one write shares one timestamp, so replies to commands in it are timed
        // from the same moment.
        for (char c : bytes)
            m_instrument.m_firmware.receive(c, t);
        m_instrument.m_changed.notify_all();
        return Done{};
    }

private:
    // What the firmware has sent by now is received; an unplugged or stopped port fails.
    std::optional<LinkError> failed()
    {
        if (m_stop && m_stop->load())
            return linkError(LinkFailure::Stopped);
        // A stop request is reported before an unplug. Checking the unplug after delivery makes an
        // unplug that has just fallen due fail this very call.
        m_instrument.deliverDue(nowMs());
        if (m_instrument.m_unplugged)
            return linkError(LinkFailure::PortError, QStringLiteral("unplugged"));
        return std::nullopt;
    }

    InProcessInstrument &m_instrument;
    const std::atomic<bool> *m_stop;
};

InProcessInstrument::InProcessInstrument(char sensor)
    : Instrument(sensor), m_name(QStringLiteral("in-process-%1").arg(++g_instruments))
{
}

InProcessInstrument::~InProcessInstrument() = default;

PortDescription InProcessInstrument::port() const
{
    return {m_name, QStringLiteral("USB2.0-Serial"), QStringLiteral("USB VID:PID=1A86:7523")};
}

PortOpener InProcessInstrument::opener()
{
    return [this](const QString &name, const std::atomic<bool> *stop) -> std::unique_ptr<LinkPort> {
        {
            std::lock_guard lock(m_mutex);
            // A different name, an opening already in place, or an unplugged instrument yields
            // nullptr. The lock is released before building the Port because its constructor locks
            // the same non-recursive mutex.
            if (name != m_name || m_open || m_unplugged)
                return nullptr;
        }
        return std::make_unique<Port>(*this, stop);
    };
}

void InProcessInstrument::wake()
{
    // Delivers output that a behaviour change made due at once, such as send(). It then wakes
    // waiters so a sleeping waitForBytes recomputes its deadline from the new next due time.
    std::lock_guard lock(m_mutex);
    deliverDue(nowMs());
    m_changed.notify_all();
}

void InProcessInstrument::deliverDue(long long now)
{
    // While closed, scheduled output stays in the firmware's outbox.
    if (!m_open)
        return;
    while (const auto out = m_firmware.takeDue(now)) {
        m_inbox += out->bytes;
        // Delivery stops at an unplug: its bytes join the inbox, then the close discards every
        // later output.
        if (out->unplug) {
            portUnplugged();
            return;
        }
    }
}

} // namespace zelvaro::sim
