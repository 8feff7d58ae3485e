// A simulated instrument for tests and development: the firmware model behind a
// transport, behaviour that tests change at any time, and what it has seen.
// Two transports: a pseudo-terminal that the application opens like any serial
// port (SimulatedInstrument, Unix), and a port inside the process handed straight
// to the link (InProcessInstrument, anywhere).
#pragma once

#include "Firmware.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro::sim {

class Instrument
{
public:
    virtual ~Instrument() = default;
    Instrument(const Instrument &) = delete;
    Instrument &operator=(const Instrument &) = delete;

    // ---- Behaviour (may be changed at any time; see Firmware) ----
    void setAnnouncement(Script script);
    void setSpectrum(std::vector<std::string> fields);
    void setAbsorbance(std::string field);
    void setReplyDelay(int ms);
    void queueReply(Command command, Script script);
    void setReply(Command command, std::optional<Script> script);

    // ---- Acting now ----
    void send(std::string bytes); // unsolicited bytes
    void unplug();                // closes the instrument's side

    // ---- Observing ----
    std::string received() const; // every byte received, in order
    void clearReceived();
    // Commands recognised so far, in order: "blanc", "spectre", "absorbance", "630 nm".
    std::vector<std::string> commands() const;
    int openCount() const; // times the port has been opened
    bool openByApplication() const;
    bool unplugged() const;
    // Wait (at most `timeoutMs`) for the condition; return whether it holds.
    bool waitForReceivedSize(std::size_t size, int timeoutMs) const;
    bool waitForOpenCount(int count, int timeoutMs) const;
    bool waitForClosed(int timeoutMs) const;

protected:
    explicit Instrument(char sensor) : m_firmware(sensor) {}

    static long long nowMs();

    // For the transports, with m_mutex held.
    void portOpened(long long now);
    void portClosed();
    void portUnplugged();

    // The transport has something to do now (called without the lock).
    virtual void wake() = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Firmware m_firmware;
    bool m_open = false;
    bool m_unplugged = false;
    int m_openCount = 0;

private:
    template <typename Fn>
    void change(Fn fn);
};

} // namespace zelvaro::sim
