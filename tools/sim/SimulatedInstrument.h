// A simulated instrument on a pseudo-terminal, for tests and development.
// The application opens devicePath() like any serial port. A small firmware
// model announces its sensor each time the port is opened, answers "blanc",
// "spectre" and "absorbance" with configurable values, delays and faults, notes
// wavelength commands ("630 nm"), and records every byte it receives.
// Linux only: openings of the port are seen through inotify on the device node.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
Script silence();                        // never answers
Script unplugAfter(int afterMs = 0);     // closes the instrument's side
Script splitLine(std::string first, int pauseMs, std::string rest);

class SimulatedInstrument
{
public:
    // `sensor` is 'A' (eight channels) or 'B' (six channels).
    explicit SimulatedInstrument(char sensor = 'A');
    ~SimulatedInstrument();
    SimulatedInstrument(const SimulatedInstrument &) = delete;
    SimulatedInstrument &operator=(const SimulatedInstrument &) = delete;

    // The name to open the port by ("/dev/pts/N").
    const std::string &devicePath() const { return m_path; }

    // ---- Behaviour (may be changed at any time) ----
    // What is sent each time the port is opened; default: the sensor byte at once.
    void setAnnouncement(Script script);
    // Values the default replies carry (each an absorbance times 1000).
    void setSpectrum(std::vector<std::string> fields);
    void setAbsorbance(std::string field);
    // Pause before every default reply.
    void setReplyDelay(int ms);
    // The next reply to `command` follows `script` (one use; several queue up).
    void queueReply(Command command, Script script);
    // Every later reply to `command` follows `script`; nullopt: back to the default.
    void setReply(Command command, std::optional<Script> script);

    // ---- Acting now ----
    void send(std::string bytes); // unsolicited bytes
    void unplug();                // closes the instrument's side

    // ---- Observing ----
    std::string received() const; // every byte received, in order
    void clearReceived();
    // Commands recognised so far, in order: "blanc", "spectre", "absorbance", "630 nm".
    std::vector<std::string> commands() const;
    int openCount() const;         // times the port has been opened
    bool openByApplication() const;
    bool unplugged() const;
    // Wait (at most `timeoutMs`) for the condition; return whether it holds.
    bool waitForReceivedSize(std::size_t size, int timeoutMs) const;
    bool waitForOpenCount(int count, int timeoutMs) const;
    bool waitForClosed(int timeoutMs) const;

private:
    struct Outgoing
    {
        long long dueMs;
        std::string bytes;
        bool unplug;
    };

    void run();
    void wake();
    void schedule(const Script &script, long long fromMs); // lock held
    void onByte(char c, long long nowMs);                   // lock held
    void respond(Command command, long long nowMs);         // lock held
    Script defaultReply(Command command) const;             // lock held
    void sendDue(long long nowMs);                          // lock held
    void closeMaster();                                     // lock held

    int m_master = -1;
    int m_inotify = -1;
    int m_wake[2] = {-1, -1};
    std::string m_path;
    char m_sensor;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Script m_announcement;
    std::vector<std::string> m_spectrum;
    std::string m_absorbance = "523";
    int m_replyDelayMs = 0;
    std::map<Command, std::deque<Script>> m_queued;
    std::map<Command, Script> m_fixed;

    std::string m_received;
    std::string m_pending; // bytes of a command not yet complete
    std::vector<std::string> m_commands;
    std::deque<Outgoing> m_outbox;
    int m_openCount = 0;
    int m_openers = 0;
    bool m_slaveOpen = false;
    bool m_unplugged = false;
    bool m_stop = false;

    std::thread m_thread;
};

} // namespace zelvaro::sim
