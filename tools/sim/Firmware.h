// A model of the instrument's firmware, apart from any wire: it announces its
// sensor when the port opens, answers "blanc", "spectre" and "absorbance" with
// configurable values, delays and faults, notes wavelength commands ("630 nm"),
// and records every byte it receives. Times are milliseconds on the caller's
// clock. Portable and not thread-safe: a transport drives it under its own lock.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro::sim {

enum class Command { Blanc, Spectre, Absorbance };

// One step of a reply: wait `afterMs` (counted from the previous step, or from
// the command), send `bytes`, then unplug when asked to.
struct Step
{
    int afterMs = 0;
    std::string bytes;
    bool unplug = false;
};
using Script = std::vector<Step>;

// Ready-made replies and faults.
Script reply(std::string bytes, int afterMs = 0);
Script silence();                    // never answers
Script unplugAfter(int afterMs = 0); // closes the instrument's side
Script splitLine(std::string first, int pauseMs, std::string rest);

class Firmware
{
public:
    // `sensor` is 'A' (eight channels) or 'B' (six channels).
    explicit Firmware(char sensor);

    // ---- Behaviour ----
    // What is sent each time the port is opened; default: the sensor byte at once.
    void setAnnouncement(Script script) { m_announcement = std::move(script); }
    // Values the default replies carry (each an absorbance times 1000).
    void setSpectrum(std::vector<std::string> fields) { m_spectrum = std::move(fields); }
    void setAbsorbance(std::string field) { m_absorbance = std::move(field); }
    // Pause before every default reply.
    void setReplyDelay(int ms) { m_replyDelayMs = ms; }
    // The next reply to `command` follows `script` (one use; several queue up).
    void queueReply(Command command, Script script);
    // Every later reply to `command` follows `script`; nullopt: back to the default.
    void setReply(Command command, std::optional<Script> script);

    // ---- What the transport tells it ----
    void opened(long long nowMs);   // the port was opened: the firmware starts and announces
    void closed();                  // the port was closed: nothing more is sent
    void receive(char byte, long long nowMs);
    void schedule(const Script &script, long long fromMs);

    // ---- What it sends ----
    struct Output
    {
        long long dueMs;
        std::string bytes;
        bool unplug; // the instrument's side closes once the bytes are sent
    };
    std::optional<long long> nextDueMs() const;
    // The next output due at `nowMs`, in order; nullopt when none is due.
    std::optional<Output> takeDue(long long nowMs);

    // ---- Observing ----
    const std::string &received() const { return m_received; } // every byte, in order
    // Commands recognised so far, in order: "blanc", "spectre", "absorbance", "630 nm".
    const std::vector<std::string> &commands() const { return m_commands; }
    void clearReceived();

private:
    void respond(Command command, long long nowMs);
    Script defaultReply(Command command) const;

    Script m_announcement;
    std::vector<std::string> m_spectrum;
    std::string m_absorbance = "523";
    int m_replyDelayMs = 0;
    std::map<Command, std::deque<Script>> m_queued;
    std::map<Command, Script> m_fixed;

    std::string m_received;
    std::string m_pending; // bytes of a command not yet complete
    std::vector<std::string> m_commands;
    std::deque<Output> m_outbox; // by due time
};

} // namespace zelvaro::sim
