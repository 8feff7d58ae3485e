/*
 * Holds the part shared by every simulated instrument: setters and observers that reach the
 * firmware under one mutex, plus the open, close and unplug bookkeeping that transports call with
 * that mutex held. Each setter goes through change(), which edits the firmware under the lock and
 * calls the transport's wake() after releasing it. The waitFor methods sleep on m_changed, which
 * this bookkeeping and the transports notify.
 */
#include "Instrument.h"

#include <chrono>

namespace zelvaro::sim {

long long Instrument::nowMs()
{
    using namespace std::chrono;
    // steady_clock keeps due times unaffected by wall-clock changes.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Changes the firmware under the lock, then lets the transport act on it.
template <typename Fn>
void Instrument::change(Fn fn)
{
    {
        std::lock_guard lock(m_mutex);
        fn(m_firmware);
    }
    // wake() runs after the lock is released, since transports take the same mutex inside it.
    wake();
}

void Instrument::setAnnouncement(Script script)
{
    // Capturing by reference holds because change runs the lambda before returning.
    change([&](Firmware &f) { f.setAnnouncement(std::move(script)); });
}

void Instrument::setSpectrum(std::vector<std::string> fields)
{
    change([&](Firmware &f) { f.setSpectrum(std::move(fields)); });
}

void Instrument::setAbsorbance(std::string field)
{
    change([&](Firmware &f) { f.setAbsorbance(std::move(field)); });
}

void Instrument::setReplyDelay(int ms)
{
    change([&](Firmware &f) { f.setReplyDelay(ms); });
}

void Instrument::queueReply(Command command, Script script)
{
    change([&](Firmware &f) { f.queueReply(command, std::move(script)); });
}

void Instrument::setReply(Command command, std::optional<Script> script)
{
    change([&](Firmware &f) { f.setReply(command, std::move(script)); });
}

void Instrument::send(std::string bytes)
{
    // The bytes fall due at the current time, so wake() can deliver them at once.
    change([&](Firmware &f) { f.schedule(reply(std::move(bytes)), nowMs()); });
}

void Instrument::unplug()
{
    change([&](Firmware &f) { f.schedule(unplugAfter(0), nowMs()); });
}

std::string Instrument::received() const
{
    std::lock_guard lock(m_mutex);
    return m_firmware.received();
}

void Instrument::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_firmware.clearReceived();
}

std::vector<std::string> Instrument::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_firmware.commands();
}

int Instrument::openCount() const
{
    std::lock_guard lock(m_mutex);
    return m_openCount;
}

bool Instrument::openByApplication() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool Instrument::unplugged() const
{
    std::lock_guard lock(m_mutex);
    return m_unplugged;
}

bool Instrument::waitForReceivedSize(std::size_t size, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The predicate is rechecked on every notification of m_changed and on spurious wakeups. False
    // means the timeout passed first.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_firmware.received().size() >= size; });
}

bool Instrument::waitForOpenCount(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_openCount >= count; });
}

bool Instrument::waitForClosed(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !m_open; });
}

void Instrument::portOpened(long long now)
{
    m_open = true;
    ++m_openCount;
    m_firmware.opened(now);
    m_changed.notify_all();
}

void Instrument::portClosed()
{
    m_open = false;
    m_firmware.closed();
    m_changed.notify_all();
}

void Instrument::portUnplugged()
{
    // The flag is set before closing so waiters woken by the close already see the unplug.
    m_unplugged = true;
    portClosed();
}

} // namespace zelvaro::sim
