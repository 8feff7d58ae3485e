#include "SimulatedInstrument.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace zelvaro::sim {

namespace {

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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
    for (Command c : {Command::Blanc, Command::Spectre, Command::Absorbance}) {
        const std::string text = commandText(c);
        if (text.compare(0, s.size(), s) == 0 && s.size() <= text.size())
            return true;
    }
    return isWavelengthPrefix(s, false);
}

void writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
        } else {
            return; // nobody to read it
        }
    }
}

void drainPipe(int fd)
{
    char buf[64];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

} // namespace

Script reply(std::string bytes, int afterMs) { return {Step{afterMs, std::move(bytes), false}}; }
Script silence() { return {}; }
Script unplugAfter(int afterMs) { return {Step{afterMs, {}, true}}; }
Script splitLine(std::string first, int pauseMs, std::string rest)
{
    return {Step{0, std::move(first), false}, Step{pauseMs, std::move(rest), false}};
}

SimulatedInstrument::SimulatedInstrument(char sensor) : m_sensor(sensor)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        throw std::runtime_error("cannot name the pseudo-terminal");
    m_path = name;
    // Raw from the start: no echo, no line editing, no character translation,
    // also before the application sets its own line settings.
    termios t{};
    ::tcgetattr(m_master, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(m_master, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Every opening and closing of the port, as events. (The master's hang-up
    // state shows only once a first opener has closed, and misses short openings.)
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0 || ::inotify_add_watch(m_inotify, name, IN_OPEN | IN_CLOSE) < 0)
        throw std::runtime_error("cannot watch the pseudo-terminal");

    if (::pipe(m_wake) != 0)
        throw std::runtime_error("cannot create a pipe");
    for (int fd : m_wake)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    m_announcement = reply(std::string(1, sensor));
    if (sensor == 'B')
        m_spectrum = {"150", "300", "450", "600", "750", "900"};
    else
        m_spectrum = {"120", "340", "560", "780", "900", "650", "430", "210"};
    m_thread = std::thread([this] { run(); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    wake();
    m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
    ::close(m_inotify);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void SimulatedInstrument::wake()
{
    const char c = 'w';
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
}

// ---- Behaviour -------------------------------------------------------------

void SimulatedInstrument::setAnnouncement(Script script)
{
    std::lock_guard lock(m_mutex);
    m_announcement = std::move(script);
}

void SimulatedInstrument::setSpectrum(std::vector<std::string> fields)
{
    std::lock_guard lock(m_mutex);
    m_spectrum = std::move(fields);
}

void SimulatedInstrument::setAbsorbance(std::string field)
{
    std::lock_guard lock(m_mutex);
    m_absorbance = std::move(field);
}

void SimulatedInstrument::setReplyDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_replyDelayMs = ms;
}

void SimulatedInstrument::queueReply(Command command, Script script)
{
    std::lock_guard lock(m_mutex);
    m_queued[command].push_back(std::move(script));
}

void SimulatedInstrument::setReply(Command command, std::optional<Script> script)
{
    std::lock_guard lock(m_mutex);
    if (script)
        m_fixed[command] = std::move(*script);
    else
        m_fixed.erase(command);
}

void SimulatedInstrument::send(std::string bytes)
{
    {
        std::lock_guard lock(m_mutex);
        schedule(reply(std::move(bytes)), nowMs());
    }
    wake();
}

void SimulatedInstrument::unplug()
{
    {
        std::lock_guard lock(m_mutex);
        schedule(unplugAfter(0), nowMs());
    }
    wake();
}

// ---- Observing -------------------------------------------------------------

std::string SimulatedInstrument::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void SimulatedInstrument::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_commands.clear();
}

std::vector<std::string> SimulatedInstrument::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int SimulatedInstrument::openCount() const
{
    std::lock_guard lock(m_mutex);
    return m_openCount;
}

bool SimulatedInstrument::openByApplication() const
{
    std::lock_guard lock(m_mutex);
    return m_slaveOpen;
}

bool SimulatedInstrument::unplugged() const
{
    std::lock_guard lock(m_mutex);
    return m_unplugged;
}

bool SimulatedInstrument::waitForReceivedSize(std::size_t size, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= size; });
}

bool SimulatedInstrument::waitForOpenCount(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_openCount >= count; });
}

bool SimulatedInstrument::waitForClosed(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return !m_slaveOpen; });
}

// ---- Firmware model ----------------------------------------------------------

void SimulatedInstrument::schedule(const Script &script, long long fromMs)
{
    long long at = fromMs;
    for (const Step &step : script) {
        at += step.afterMs;
        Outgoing out{at, step.bytes, step.unplug};
        const auto pos = std::upper_bound(m_outbox.begin(), m_outbox.end(), at,
                                          [](long long t, const Outgoing &o) { return t < o.dueMs; });
        m_outbox.insert(pos, std::move(out));
    }
}

Script SimulatedInstrument::defaultReply(Command command) const
{
    switch (command) {
    case Command::Blanc:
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

void SimulatedInstrument::respond(Command command, long long now)
{
    auto queued = m_queued.find(command);
    if (queued != m_queued.end() && !queued->second.empty()) {
        schedule(queued->second.front(), now);
        queued->second.pop_front();
    } else if (auto fixed = m_fixed.find(command); fixed != m_fixed.end()) {
        schedule(fixed->second, now);
    } else {
        schedule(defaultReply(command), now);
    }
}

void SimulatedInstrument::onByte(char c, long long now)
{
    m_received.push_back(c);
    m_pending.push_back(c);
    for (;;) {
        for (Command command : {Command::Blanc, Command::Spectre, Command::Absorbance}) {
            if (m_pending == commandText(command)) {
                m_commands.push_back(m_pending);
                m_pending.clear();
                respond(command, now);
                return;
            }
        }
        if (isWavelengthPrefix(m_pending, true)) {
            m_commands.push_back(m_pending);
            m_pending.clear();
            return;
        }
        if (m_pending.empty() || isCommandPrefix(m_pending))
            return;
        m_pending.erase(0, 1); // not a command: look for one further on
    }
}

void SimulatedInstrument::closeMaster()
{
    ::close(m_master);
    m_master = -1;
    m_unplugged = true;
    m_slaveOpen = false;
    m_outbox.clear();
    m_changed.notify_all();
}

void SimulatedInstrument::sendDue(long long now)
{
    while (!m_outbox.empty() && m_outbox.front().dueMs <= now && !m_unplugged) {
        Outgoing out = std::move(m_outbox.front());
        m_outbox.pop_front();
        writeAll(m_master, out.bytes);
        if (out.unplug)
            closeMaster();
    }
}

void SimulatedInstrument::run()
{
    std::unique_lock lock(m_mutex);
    const auto readInput = [&] {
        char buf[256];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            const long long now = nowMs();
            for (ssize_t i = 0; i < n; ++i)
                onByte(buf[i], now);
        }
        m_changed.notify_all();
    };
    const auto portEvents = [&] {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_inotify, buf, sizeof buf);
            if (n <= 0)
                break;
            for (char *p = buf; p < buf + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                p += sizeof(inotify_event) + e->len;
                if (e->mask & IN_OPEN) {
                    if (m_openers++ == 0) {
                        // The port has been opened: the firmware starts and announces.
                        m_slaveOpen = true;
                        ++m_openCount;
                        m_pending.clear();
                        schedule(m_announcement, nowMs());
                    }
                } else if ((e->mask & IN_CLOSE) && m_openers > 0) {
                    if (--m_openers == 0) {
                        readInput(); // what was written just before the port closed
                        m_slaveOpen = false;
                        m_outbox.clear();
                        m_pending.clear();
                    }
                }
            }
        }
        m_changed.notify_all();
    };

    while (!m_stop) {
        sendDue(nowMs());
        if (m_unplugged) {
            lock.unlock();
            pollfd p{m_wake[0], POLLIN, 0};
            ::poll(&p, 1, -1);
            drainPipe(m_wake[0]);
            lock.lock();
            continue;
        }
        int timeout = -1;
        if (!m_outbox.empty())
            timeout = int(std::max(0LL, m_outbox.front().dueMs - nowMs()));
        // The master reports a hang-up while nobody has the port open: only
        // listen to it while someone has.
        pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_inotify, POLLIN, 0}, {m_master, POLLIN, 0}};
        const nfds_t count = m_slaveOpen ? 3 : 2;
        lock.unlock();
        ::poll(fds, count, timeout);
        lock.lock();
        if (fds[0].revents & POLLIN)
            drainPipe(m_wake[0]);
        if (m_slaveOpen && (fds[2].revents & POLLIN))
            readInput();
        if (fds[1].revents & POLLIN)
            portEvents();
    }
}

} // namespace zelvaro::sim
