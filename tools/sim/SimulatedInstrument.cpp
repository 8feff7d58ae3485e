#include "SimulatedInstrument.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <string_view>
#include <stdlib.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace zelvaro::sim {

namespace {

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

constexpr std::string_view kLinkPrefix = "zelvaro-sim-";

// Links of processes that ended without unwinding (a death test ends its
// process at once) are removed by the next instrument.
void removeLinksOfEndedProcesses(const std::filesystem::path &folder)
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kLinkPrefix))
            continue;
        const long pid = std::strtol(name.c_str() + kLinkPrefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

// "<temp>/zelvaro-sim-<process>-<n>", new for every instrument of the process.
std::string portLinkPath()
{
    static std::atomic<int> made{0};
    const char *tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = tmp && *tmp ? tmp : "/tmp";
    removeLinksOfEndedProcesses(folder);
    return (folder / (std::string(kLinkPrefix) + std::to_string(::getpid()) + '-'
                      + std::to_string(++made)))
        .string();
}

void drainPipe(int fd)
{
    char buf[64];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

} // namespace

SimulatedInstrument::SimulatedInstrument(char sensor) : Instrument(sensor)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        throw std::runtime_error("cannot name the pseudo-terminal");
    // Opened by a name of its own rather than "/dev/pts/N": the serial port
    // locks a file named after the port, and a pseudo-terminal number freed by
    // one test process is taken at once by another while the first may still
    // hold that lock for a moment.
    m_path = portLinkPath();
    ::unlink(m_path.c_str()); // one left by an ended process that had our number
    if (::symlink(name, m_path.c_str()) != 0)
        throw std::runtime_error("cannot name the pseudo-terminal");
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
    ::unlink(m_path.c_str());
}

void SimulatedInstrument::wake()
{
    const char c = 'w';
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
}

void SimulatedInstrument::closeMaster()
{
    ::close(m_master);
    m_master = -1;
    portUnplugged();
}

void SimulatedInstrument::sendDue(long long now)
{
    while (!m_unplugged) {
        const auto out = m_firmware.takeDue(now);
        if (!out)
            break;
        writeAll(m_master, out->bytes);
        if (out->unplug)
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
                m_firmware.receive(buf[i], now);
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
                    if (m_openers++ == 0)
                        portOpened(nowMs()); // the firmware starts and announces
                } else if ((e->mask & IN_CLOSE) && m_openers > 0) {
                    if (--m_openers == 0) {
                        readInput(); // what was written just before the port closed
                        portClosed();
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
        if (const auto due = m_firmware.nextDueMs())
            timeout = int(std::max(0LL, *due - nowMs()));
        // The master reports a hang-up while nobody has the port open: only
        // listen to it while someone has.
        pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_inotify, POLLIN, 0}, {m_master, POLLIN, 0}};
        const nfds_t count = m_open ? 3 : 2;
        lock.unlock();
        ::poll(fds, count, timeout);
        lock.lock();
        if (fds[0].revents & POLLIN)
            drainPipe(m_wake[0]);
        if (m_open && (fds[2].revents & POLLIN))
            readInput();
        if (fds[1].revents & POLLIN)
            portEvents();
    }
}

} // namespace zelvaro::sim
