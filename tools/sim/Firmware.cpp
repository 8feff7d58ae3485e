/*
 * Models the instrument's firmware. Bytes written by the link go into receive(), which matches
 * them against the three text commands and wavelength commands and schedules replies. Each reply
 * Script becomes timed Outputs in an outbox kept in due order, which the transport polls with
 * nextDueMs() and drains with takeDue(). A reply comes from the per-command one-shot queue first,
 * then a fixed script, then a default built from the spectrum and absorbance fields.
 */
#include "Firmware.h"

#include <algorithm>

namespace zelvaro::sim {

namespace {

const char *commandText(Command c)
{
    switch (c) {
    case Command::Blanc: return "blanc";
    case Command::Spectre: return "spectre";
    case Command::Absorbance: return "absorbance";
    }
    return "";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "630" "630 " "630 n" "630 nm": the wavelength command, complete or not yet.
bool isWavelengthPrefix(const std::string &s, bool complete)
{
    // Leading digits are required. What follows them is compared with " nm", in full when complete
    // and otherwise as a prefix, so "630" and "630 n" are incomplete while "630x" is rejected.
    std::size_t i = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i == 0)
        return false;
    const std::string rest = s.substr(i);
    static const std::string tail = " nm";
    if (complete)
        return rest == tail;
    return tail.compare(0, rest.size(), rest) == 0;
}

bool isCommandPrefix(const std::string &s)
{
    // True when s is a leading part of any command text, such as "spe". Otherwise it may still be
    // the start of a wavelength command.
    for (Command c : {Command::Blanc, Command::Spectre, Command::Absorbance}) {
        const std::string text = commandText(c);
        if (text.compare(0, s.size(), s) == 0 && s.size() <= text.size())
            return true;
    }
    return isWavelengthPrefix(s, false);
}

} // namespace

Script reply(std::string bytes, int afterMs) { return {Step{afterMs, std::move(bytes), false}}; }
Script silence() { return {}; }
Script unplugAfter(int afterMs) { return {Step{afterMs, {}, true}}; }
Script splitLine(std::string first, int pauseMs, std::string rest)
{
    return {Step{0, std::move(first), false}, Step{pauseMs, std::move(rest), false}};
}

Firmware::Firmware(char sensor) : m_announcement(reply(std::string(1, sensor)))
{
    // Sensor 'B' gets six default spectrum fields; any other byte gets eight.
    if (sensor == 'B')
        m_spectrum = {"150", "300", "450", "600", "750", "900"};
    else
        m_spectrum = {"120", "340", "560", "780", "900", "650", "430", "210"};
}

void Firmware::queueReply(Command command, Script script)
{
    m_queued[command].push_back(std::move(script));
}

void Firmware::setReply(Command command, std::optional<Script> script)
{
    if (script)
        m_fixed[command] = std::move(*script);
    else
        m_fixed.erase(command);
}

void Firmware::opened(long long nowMs)
{
    m_pending.clear();
    schedule(m_announcement, nowMs);
}

void Firmware::closed()
{
    m_outbox.clear();
    m_pending.clear();
}

void Firmware::schedule(const Script &script, long long fromMs)
{
    long long at = fromMs;
    for (const Step &step : script) {
        // Delays are cumulative: steps of 0 and 50 ms scheduled from 1000 fall due at 1000 and
        // 1050.
        at += step.afterMs;
        // upper_bound places the output after every one with the same due time, so outputs due
        // together leave in the order they were scheduled.
        const auto pos = std::upper_bound(m_outbox.begin(), m_outbox.end(), at,
                                          [](long long t, const Output &o) { return t < o.dueMs; });
        m_outbox.insert(pos, Output{at, step.bytes, step.unplug});
    }
}

std::optional<long long> Firmware::nextDueMs() const
{
    if (m_outbox.empty())
        return std::nullopt;
    return m_outbox.front().dueMs;
}

std::optional<Firmware::Output> Firmware::takeDue(long long nowMs)
{
    if (m_outbox.empty() || m_outbox.front().dueMs > nowMs)
        return std::nullopt;
    Output out = std::move(m_outbox.front());
    m_outbox.pop_front();
    return out;
}

void Firmware::clearReceived()
{
    m_received.clear();
    m_commands.clear();
}

Script Firmware::defaultReply(Command command) const
{
    switch (command) {
    case Command::Blanc:
        // The blank reply is a single byte with no line end.
        return reply("A", m_replyDelayMs);
    case Command::Spectre: {
        std::string line;
        for (const std::string &f : m_spectrum)
            line += (line.empty() ? "" : " ") + f;
        return reply(line + "\r\n", m_replyDelayMs);
    }
    case Command::Absorbance:
        return reply(m_absorbance + "\r\n", m_replyDelayMs);
    }
    return {};
}

void Firmware::respond(Command command, long long nowMs)
{
    // A queued script wins and is used up. A fixed script serves every later reply. The default
    // applies only when neither exists.
    auto queued = m_queued.find(command);
    if (queued != m_queued.end() && !queued->second.empty()) {
        schedule(queued->second.front(), nowMs);
        queued->second.pop_front();
    } else if (auto fixed = m_fixed.find(command); fixed != m_fixed.end()) {
        schedule(fixed->second, nowMs);
    } else {
        schedule(defaultReply(command), nowMs);
    }
}

void Firmware::receive(char byte, long long nowMs)
{
    m_received.push_back(byte);
    m_pending.push_back(byte);
    for (;;) {
        for (Command command : {Command::Blanc, Command::Spectre, Command::Absorbance}) {
            if (m_pending == commandText(command)) {
                m_commands.push_back(m_pending);
                m_pending.clear();
                respond(command, nowMs);
                return;
            }
        }
        // A complete wavelength command is recorded but gets no reply.
        if (isWavelengthPrefix(m_pending, true)) {
            m_commands.push_back(m_pending);
            m_pending.clear();
            return;
        }
        // A possible command start is kept to wait for more bytes. Otherwise the oldest byte is
        // dropped and the rest retried, so "spb" shrinks to "pb", then "b", which begins "blanc".
        if (m_pending.empty() || isCommandPrefix(m_pending))
            return;
        m_pending.erase(0, 1); // not a command: look for one further on
    }
}

} // namespace zelvaro::sim
