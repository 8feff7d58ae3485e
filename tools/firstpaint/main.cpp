// firstpaint: starts a program on an X display and reports when one of its
// top-level windows of at least W x H has been mapped and painted, with the
// resident memory of the window's process at that moment.
//
//   firstpaint [-W width] [-H height] [-t deadline-ms] [-g settle-ms] [-c rrggbb] [-k]
//              -- program [argument...]
//
//   -W, -H   the smallest window that counts (1 x 1 by default)
//   -t       how long to wait for its paint (30000 ms by default)
//   -g       once it is painted, wait this long, then read what the screen shows over it
//   -c       with -g, also count the pixels of this colour there
//   -k       leave the program running at the end
//
// For example, the application's start-up on a private Xvfb with openbox:
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bin/firstpaint -W 1800 -H 900 -- build/bin/zelvaro
//
// It prints one line per event on its standard output, first the time in
// milliseconds from just before the program was started to the moment the
// event was read from the server:
//   <ms> start <pid> <program>
//   <ms> window <id> <w>x<h>+<x>+<y>   a window of the program became viewable, or moved
//   <ms> paint <id> <pixels>           pixels drawn over that window in one batch of
//                                      damage read at once (a frame, or part of one)
//   <ms> painted <id> <w>x<h> rss <KiB>
//                                      the window is at least W x H and at least W x H
//                                      of its pixels were drawn since it took its place
//   <ms> screen <id> <w>x<h> colours <n> [#rrggbb <pixels>]
//                                      with -g: the distinct colours over that window
//   <ms> waited <id> <w>x<h>+<x>+<y> drawn <pixels> of <W x H>  |  <ms> waited none
//                                      before "timeout": each viewable window of the
//                                      program, where it is and what was drawn there
//   <ms> timeout | exited <status> | signal <number>
//
// Exit status: 0 when the window was painted within the deadline, 1 when it
// was not (the deadline passed, or the program ended first), 2 for a usage
// error or no display. The program is then ended (its process group:
// terminated, killed after 5 s) unless -k is given. Its standard output goes to
// the standard error.
//
// Paints are the damage the server reports on the root window, watched from
// before the program starts, so none is missed however late the watcher reads
// its events; each is counted for every window of the program it falls on (a
// box over the main window counts for both). A window is the program's when
// its _NET_WM_PID is the program or a process the program started. A window is
// said painted only where the server has it when that is said: one that moved
// meanwhile starts its count again there.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

volatile sig_atomic_t g_signal = 0;

void onSignal(int number) { g_signal = number; }

int ignoreXError(Display *, XErrorEvent *) { return 0; } // a window may vanish at any time

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long parentOf(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &ppid) != 2)
        return 0;
    return ppid;
}

bool startedBy(long pid, long ancestor)
{
    for (; pid > 1; pid = parentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

long residentKiB(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect &) const = default;
};

// A top-level window someone created after the program started. Its owner is
// learnt from _NET_WM_PID, which may be set just after the window is created.
struct Tracked
{
    enum class Owner { Unknown, Program, Other } owner = Owner::Unknown;
    long pid = 0;
    bool viewable = false;
    Rect place;                    // in root coordinates
    // Pixel by pixel, since it took that place: the last batch of damage that drew it.
    std::vector<uint32_t> drawn;
    long drawnCount = 0;
    long batchCount = 0; // pixels drawn in the current batch
};

struct Options
{
    int width = 1, height = 1;
    double deadline = 30000, settle = -1;
    bool keep = false;
    bool countColour = false;
    uint32_t colour = 0;
    char **command = nullptr;
};

void usage()
{
    std::fprintf(stderr, "usage: firstpaint [-W width] [-H height] [-t deadline-ms] [-g settle-ms]"
                         " [-c rrggbb] [-k] -- program [argument...]\n");
}

bool parseNumber(const char *text, double &out)
{
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(v >= 0) || v > 1e9)
        return false;
    out = v;
    return true;
}

bool parseOptions(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            if (i + 1 >= argc)
                return false;
            o.command = argv + i + 1;
            return true;
        }
        if (a == "-k") {
            o.keep = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char *value = argv[++i];
        double v = 0;
        if (a == "-c") {
            char *end = nullptr;
            const unsigned long c = std::strtoul(value, &end, 16);
            if (std::strlen(value) != 6 || *end != '\0' || c > 0xffffff)
                return false;
            o.countColour = true;
            o.colour = uint32_t(c);
        } else if (!parseNumber(value, v)) {
            return false;
        } else if (a == "-W") {
            o.width = std::max(1, int(v));
        } else if (a == "-H") {
            o.height = std::max(1, int(v));
        } else if (a == "-t") {
            o.deadline = v;
        } else if (a == "-g") {
            o.settle = v;
        } else {
            return false;
        }
    }
    return false;
}

class Watcher
{
public:
    Watcher(Display *dpy, const Options &o) : dpy_(dpy), o_(o), root_(DefaultRootWindow(dpy))
    {
        pidAtom_ = XInternAtom(dpy_, "_NET_WM_PID", False);
    }

    // Watches the root window before anything is started, so that no window and
    // no drawing of the program can be missed.
    bool prepare()
    {
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error) || !XDamageQueryVersion(dpy_, &major, &minor)) {
            std::fprintf(stderr, "firstpaint: the X server has no DAMAGE extension\n");
            return false;
        }
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        XDamageCreate(dpy_, root_, XDamageReportRawRectangles);
        XSync(dpy_, False);
        return true;
    }

    void started(long pid, double t0)
    {
        pid_ = pid;
        t0_ = t0;
    }

    // One event, read from the server at `now`.
    void handle(const XEvent &ev, double now)
    {
        now_ = now;
        if (ev.type == damageEvent_ + XDamageNotify) {
            XDamageNotifyEvent d;
            std::memcpy(&d, &ev, sizeof d);
            damaged(Rect{d.area.x, d.area.y, d.area.width, d.area.height});
            return;
        }
        switch (ev.type) {
        case CreateNotify:
            if (ev.xcreatewindow.parent == root_)
                created(ev.xcreatewindow.window);
            break;
        case DestroyNotify:
            windows_.erase(ev.xdestroywindow.window);
            break;
        case PropertyNotify:
            if (ev.xproperty.atom == pidAtom_)
                if (auto it = windows_.find(ev.xproperty.window); it != windows_.end())
                    learnOwner(it->first, it->second);
            break;
        case MapNotify:
        case UnmapNotify:
        case ConfigureNotify:
        case ReparentNotify:
        case GravityNotify:
            // A frame that a window manager maps or moves changes where its client is
            // and whether it can be seen, without telling the client.
            for (auto &[id, w] : windows_)
                if (w.owner == Tracked::Owner::Program)
                    place(id, w);
            break;
        default:
            break;
        }
    }

    // Reports the batch of damage handled since the last call.
    void endOfBatch()
    {
        for (auto &[id, w] : windows_) {
            if (w.owner == Tracked::Owner::Program && w.batchCount > 0)
                line("paint 0x%lx %ld", id, w.batchCount);
            w.batchCount = 0;
        }
        ++batch_;
        if (painted_ == 0) {
            for (auto &[id, w] : windows_) {
                if (w.owner != Tracked::Owner::Program || !big(w) ||
                    w.drawnCount < long(o_.width) * o_.height)
                    continue;
                // Counted where the events had it: the server must have it there now.
                const Rect avant = w.place;
                place(id, w);
                if (!(w.place == avant) || !big(w))
                    continue;
                painted_ = id;
                paintedAt_ = now_;
                line("painted 0x%lx %dx%d rss %ld", id, w.place.w, w.place.h, residentKiB(w.pid));
                break;
            }
        }
    }

    // What the deadline passed waiting for: the program's windows and their paint.
    void waited()
    {
        bool some = false;
        for (auto &[id, w] : windows_) {
            if (w.owner != Tracked::Owner::Program || !w.viewable)
                continue;
            some = true;
            line("waited 0x%lx %dx%d+%d+%d drawn %ld of %ld", id, w.place.w, w.place.h, w.place.x, w.place.y,
                 w.drawnCount, long(o_.width) * o_.height);
        }
        if (!some)
            line("waited none");
    }

    bool painted() const { return painted_ != 0; }
    double paintedAt() const { return paintedAt_; }

    // What the screen shows over the painted window: its distinct colours and the
    // pixels of the colour asked for.
    void grab(double now)
    {
        now_ = now;
        const auto it = windows_.find(painted_);
        if (it == windows_.end() || !it->second.viewable) {
            line("screen 0x%lx gone", painted_);
            return;
        }
        // Only what lies on the screen can be read.
        const Rect &at = it->second.place;
        const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
        const Rect r{x0, y0, std::min(at.x + at.w, DisplayWidth(dpy_, DefaultScreen(dpy_))) - x0,
                     std::min(at.y + at.h, DisplayHeight(dpy_, DefaultScreen(dpy_))) - y0};
        if (r.w <= 0 || r.h <= 0) {
            line("screen 0x%lx off the screen", painted_);
            return;
        }
        XImage *image = XGetImage(dpy_, root_, r.x, r.y, unsigned(r.w), unsigned(r.h), AllPlanes, ZPixmap);
        if (!image) {
            line("screen 0x%lx unreadable", painted_);
            return;
        }
        std::unordered_set<uint32_t> colours;
        long matching = 0;
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const uint32_t rgb = uint32_t(channel(p, image->red_mask) << 16 |
                                              channel(p, image->green_mask) << 8 |
                                              channel(p, image->blue_mask));
                colours.insert(rgb);
                matching += o_.countColour && rgb == o_.colour;
            }
        }
        XDestroyImage(image);
        if (o_.countColour)
            line("screen 0x%lx %dx%d colours %zu #%06x %ld", painted_, r.w, r.h, colours.size(),
                 unsigned(o_.colour), matching);
        else
            line("screen 0x%lx %dx%d colours %zu", painted_, r.w, r.h, colours.size());
    }

    template <typename... Args>
    void line(const char *format, Args... args)
    {
        std::printf("%.1f ", now_ - t0_);
        if constexpr (sizeof...(Args) == 0)
            std::fputs(format, stdout);
        else
            std::printf(format, args...);
        std::putchar('\n');
        std::fflush(stdout);
    }

    void setNow(double now) { now_ = now; }

private:
    static unsigned channel(unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long top = mask >> shift;
        return unsigned(((pixel & mask) >> shift) * 255 / top);
    }

    bool big(const Tracked &w) const
    {
        return w.viewable && w.place.w >= o_.width && w.place.h >= o_.height;
    }

    void created(Window id)
    {
        Tracked &w = windows_[id];
        XSelectInput(dpy_, id, StructureNotifyMask | PropertyChangeMask);
        // Whatever happened before the selection took effect is read afresh.
        learnOwner(id, w);
    }

    void learnOwner(Window id, Tracked &w)
    {
        if (w.owner != Tracked::Owner::Unknown)
            return;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy_, id, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) != Success)
            return;
        if (data && format == 32 && count == 1) {
            w.pid = long(*reinterpret_cast<unsigned long *>(data));
            w.owner = startedBy(w.pid, pid_) ? Tracked::Owner::Program : Tracked::Owner::Other;
        }
        if (data)
            XFree(data);
        if (w.owner == Tracked::Owner::Program)
            place(id, w);
    }

    void place(Window id, Tracked &w)
    {
        XWindowAttributes a{};
        Window child = 0;
        int x = 0, y = 0;
        const bool known = XGetWindowAttributes(dpy_, id, &a) &&
                           XTranslateCoordinates(dpy_, id, root_, 0, 0, &x, &y, &child);
        const bool viewable = known && a.map_state == IsViewable;
        const Rect r = viewable ? Rect{x, y, a.width, a.height} : Rect{};
        if (viewable == w.viewable && r == w.place)
            return;
        w.viewable = viewable;
        w.place = r;
        w.drawn.assign(size_t(r.w) * size_t(r.h), 0);
        w.drawnCount = 0;
        w.batchCount = 0;
        if (viewable)
            line("window 0x%lx %dx%d+%d+%d", id, r.w, r.h, r.x, r.y);
    }

    void damaged(const Rect &d)
    {
        for (auto &[id, w] : windows_) {
            if (w.owner != Tracked::Owner::Program || !w.viewable)
                continue;
            const int x0 = std::max(d.x, w.place.x) - w.place.x;
            const int y0 = std::max(d.y, w.place.y) - w.place.y;
            const int x1 = std::min(d.x + d.w, w.place.x + w.place.w) - w.place.x;
            const int y1 = std::min(d.y + d.h, w.place.y + w.place.h) - w.place.y;
            if (x0 >= x1 || y0 >= y1)
                continue;
            for (int y = y0; y < y1; ++y) {
                uint32_t *row = w.drawn.data() + size_t(y) * size_t(w.place.w);
                for (int x = x0; x < x1; ++x) {
                    w.drawnCount += row[x] == 0;
                    w.batchCount += row[x] != batch_;
                    row[x] = batch_;
                }
            }
        }
    }

    Display *dpy_;
    const Options &o_;
    Window root_;
    Atom pidAtom_ = None;
    int damageEvent_ = 0;
    long pid_ = 0;
    double t0_ = 0, now_ = 0, paintedAt_ = 0;
    std::map<Window, Tracked> windows_;
    uint32_t batch_ = 1;
    Window painted_ = 0;
};

// Ends the program's process group: politely, then at once.
void endProgram(long pid)
{
    kill(pid_t(-pid), SIGTERM);
    const double until = nowMs() + 5000;
    while (waitpid(pid_t(pid), nullptr, WNOHANG) == 0) {
        if (nowMs() > until) {
            kill(pid_t(-pid), SIGKILL);
            waitpid(pid_t(pid), nullptr, 0);
            return;
        }
        usleep(10000);
    }
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!parseOptions(argc, argv, o)) {
        usage();
        return 2;
    }
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "firstpaint: cannot open the display \"%s\"\n", XDisplayName(nullptr));
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    const int xfd = ConnectionNumber(dpy);
    fcntl(xfd, F_SETFD, FD_CLOEXEC); // the program gets a connection of its own

    Watcher watcher(dpy, o);
    if (!watcher.prepare())
        return 2;

    struct sigaction action{};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("firstpaint: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0); // its own group, so that whatever it starts ends with it
        dup2(STDERR_FILENO, STDOUT_FILENO); // the standard output carries only the events
        execvp(o.command[0], o.command);
        std::fprintf(stderr, "firstpaint: cannot start %s: %s\n", o.command[0], std::strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid); // also here: the group must exist before anything is sent to it
    watcher.started(pid, t0);
    watcher.setNow(t0);
    watcher.line("start %ld %s", long(pid), o.command[0]);

    int result = 1;
    bool running = true;
    for (;;) {
        // Everything the server has sent, a batch per read, stamped with the
        // moment it was read.
        while (XEventsQueued(dpy, QueuedAfterFlush) > 0) {
            const double now = nowMs();
            do {
                XEvent ev;
                XNextEvent(dpy, &ev);
                watcher.handle(ev, now);
            } while (XEventsQueued(dpy, QueuedAlready) > 0);
            watcher.endOfBatch();
        }
        watcher.setNow(nowMs());

        if (watcher.painted()) {
            result = 0;
            if (o.settle < 0)
                break;
            if (nowMs() >= watcher.paintedAt() + o.settle) {
                XSync(dpy, False);
                watcher.grab(nowMs());
                break;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            running = false;
            watcher.line("exited %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            break;
        }
        if (g_signal != 0) {
            watcher.line("signal %d", int(g_signal));
            result = 1;
            break;
        }
        const double left = (watcher.painted() ? watcher.paintedAt() + o.settle : t0 + o.deadline) - nowMs();
        if (left <= 0) {
            if (!watcher.painted())
                watcher.waited();
            watcher.line("timeout");
            break;
        }
        // The program's end is noticed within 20 ms; events wake the wait at once.
        pollfd p{xfd, POLLIN, 0};
        poll(&p, 1, int(std::clamp(left, 1.0, 20.0)));
    }

    if (running && (!o.keep || g_signal != 0))
        endProgram(pid);
    XCloseDisplay(dpy);
    return result;
}
