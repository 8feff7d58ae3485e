/*
 * Runs a window benchmark as two processes: the same program started again with --child runs the
 * App and the scenario, while the parent drives it over pipes and watches the X server's damage.
 * The child's Enfant prints the graph's and window's geometry, then answers line commands (geo,
 * prep, go, quit) with lines the parent parses; a queued callback after each paint of the graph
 * reports when the step's result was flushed. The parent's Banc multiplexes the child's output and
 * the damage socket with poll(), and parent() waits for the window to settle, then for each step
 * checks the graph is still and uncovered, sends the input, waits for the predicted rectangle to
 * be drawn and collects timings. Without X only in-process times are reported.
 */
#include "WindowBench.h"

#include "BenchDisplay.h"
#include "BenchSupport.h"
#include "EcranX.h"

#include "app/Startup.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Each use toggles callgrind's collection on or off; without the valgrind header it expands to
// nothing.
#define ZELVARO_CALLGRIND_BASCULER() CALLGRIND_TOGGLE_COLLECT
#else
#define ZELVARO_CALLGRIND_BASCULER()
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zelvaro::bench {

namespace {

// ============================================================== the child

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void dire(const char *format, ...)
{
    va_list valeurs;
    va_start(valeurs, format);
    std::vprintf(format, valeurs);
    va_end(valeurs);
    // Flushed every time: stdout is the pipe to the parent, and a pipe is block-buffered, which
    // would hold lines back until the buffer fills.
    std::fflush(stdout);
}

// Runs the scenario on the commands the parent writes on the standard input:
// "prep i", "go i", "quit".
class Enfant : public QObject
{
public:
    // Commands are read through a socket notifier, so they run in the Qt event loop between paints
    // rather than from another thread.
    explicit Enfant(ScenarioFenetre &s) : s_(s), lecteur_(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&lecteur_, &QSocketNotifier::activated, this, [this] { lireCommandes(); });
        // Watches the graph widget's events to count and observe its paints.
        s_.graphique()->installEventFilter(this);
        const QString note = s_.note();
        // The note is printed before zone so that, once the parent has the zone line, any note is
        // already queued and its zero-length wait finds it.
        if (!note.isEmpty())
            dire("note %s\n", qPrintable(note));
        const QRect z = zone(), f = fenetre();
        dire("zone %d %d %d %d\n", z.x(), z.y(), z.width(), z.height());
        dire("fenetre %llu %d %d %d %d\npret\n", static_cast<unsigned long long>(s_.graphique()->window()->winId()),
             f.x(), f.y(), f.width(), f.height());
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only paints are watched; returning false lets every event reach the widget.
        if (e->type() != QEvent::Paint)
            return false;
        // Counts every paint of the graph since the last go, reported at the next prep.
        ++peintures_;
        // After this paint the window is flushed in the same event: once that
        // event is over, note the moment if the paint showed the step's result.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Fires once per step: go arms attendu_, and it is cleared by the first paint
                // after which the scenario says peintureVoulue; paints before that leave it armed.
                if (!attendu_ || !s_.peintureVoulue())
                    return;
                attendu_ = false;
                // The end is stamped before the callgrind toggle and the printing, so neither is
                // inside the measured time.
                const double fin = nowMs();
                // Collection is switched off only when go switched it on, so warm-up steps, sent
                // with measure 0, leave callgrind as it was.
                if (compte_) {
                    ZELVARO_CALLGRIND_BASCULER();
                    compte_ = false;
                }
                dire("fin %.3f\n", fin);
                // Where the scenario says its result shows; the parent requires it inside the
                // predicted rectangle.
                const QRect vu = s_.resultat(pas_);
                dire("vu %d %d %d %d\n", vu.x(), vu.y(), vu.width(), vu.height());
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // The graph and its window's client area as Qt places them on the screen.
    QRect zone() const { return {s_.graphique()->mapToGlobal(QPoint(0, 0)), s_.graphique()->size()}; }
    // A top-level widget's geometry is its client area, without the window manager's frame, in
    // screen coordinates.
    QRect fenetre() const { return s_.graphique()->window()->geometry(); }

    void lireCommandes()
    {
        char tampon[256];
        const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
        // End of file or an error on stdin, as when the parent closes its pipe or ends, ends the
        // event loop.
        if (n <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        recu_.append(tampon, std::size_t(n));
        // An incomplete line stays in recu_ until its newline arrives; several complete lines from
        // one read run in order.
        for (std::size_t fin; (fin = recu_.find('\n')) != std::string::npos;) {
            const std::string ligne = recu_.substr(0, fin);
            recu_.erase(0, fin + 1);
            executer(ligne);
        }
    }

    void executer(const std::string &ligne)
    {
        std::istringstream in(ligne);
        std::string mot;
        int i = 0, mesure = 0;
        in >> mot >> i >> mesure;
        if (mot == "geo") {
            const QRect f = fenetre(), z = zone();
            dire("geo %d %d %d %d %d %d %d %d\n", f.x(), f.y(), f.width(), f.height(), z.x(), z.y(), z.width(),
                 z.height());
        } else if (mot == "prep") {
            // The paint count is reported before preparing, so it belongs to the step that ran
            // before this prep.
            dire("peintures %d\n", peintures_);
            dire("prepared %d\n", s_.preparer(i) ? 1 : 0);
        } else if (mot == "go") {
            // The count restarts with the input, so the next prep reports the paints this step
            // caused.
            peintures_ = 0;
            attendu_ = true;
            pas_ = i;
            // Under callgrind (--collect-atstart=no), a measured step's instructions
            // are counted from here to the end of its paint.
            if (mesure) {
                ZELVARO_CALLGRIND_BASCULER();
                compte_ = true;
            }
            // t0 is taken just before agir injects the input; the returned Attendu gives the
            // rectangle expected to change, the part of it that must be drawn, and a description.
            const double t0 = nowMs();
            const Attendu a = s_.agir(i);
            // With where the window was then: the prediction holds only there.
            const QRect f = fenetre();
            // The description comes last: the parent reads ten numbers and takes the rest of the
            // line as text.
            dire("t0 %.3f %d %d %d %d %.3f %d %d %d %d %s\n", t0, a.ou.x(), a.ou.y(), a.ou.width(), a.ou.height(),
                 a.part, f.x(), f.y(), f.width(), f.height(), qPrintable(a.quoi));
        } else if (mot == "quit") {
            QCoreApplication::exit(0);
        }
    }

    ScenarioFenetre &s_;
    QSocketNotifier lecteur_;
    std::string recu_;
    int peintures_ = 0;
    int pas_ = 0;
    bool attendu_ = false;
    bool compte_ = false;
};

// Runs in the child: builds the QApplication with the full argument list, --child included,
// prepares it, and makes the scenario from the factory; a null scenario ends the child with status
// 1.
int enfant(int argc, char **argv, ScenarioFenetre *(*fabrique)())
{
    // As main() starts the application.
    QApplication qapp(argc, argv);
    prepareApplication();
    ScenarioFenetre *s = fabrique();
    if (!s)
        return 1;
    int code = 0;
    {
        Enfant e(*s);
        code = qapp.exec();
    }
    delete s;
    return code;
}

// ============================================================= the parent

class Processus
{
public:
    Processus(const QProcessEnvironment &env, const std::vector<std::string> &args)
    {
        // The parent writes commands into versEnfant[1], which the child reads as stdin; the
        // child's stdout goes into depuisEnfant[1], which the parent reads at depuisEnfant[0].
        int versEnfant[2], depuisEnfant[2];
        // pid_ stays -1 here, so ok() is false.
        if (pipe(versEnfant) != 0 || pipe(depuisEnfant) != 0)
            return;
        // The environment strings are built before the fork, so the child only gathers pointers
        // into them before exec.
        std::vector<std::string> variables;
        for (const QString &k : env.keys())
            variables.push_back((k + '=' + env.value(k)).toStdString());
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // not left behind on a display that goes
            dup2(versEnfant[0], STDIN_FILENO);
            dup2(depuisEnfant[1], STDOUT_FILENO);
            // With the originals closed the child holds no write end of its own stdin, so it sees
            // end of file once the parent closes it.
            for (int fd : {versEnfant[0], versEnfant[1], depuisEnfant[0], depuisEnfant[1]})
                close(fd);
            std::vector<char *> argv, envp;
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            for (const std::string &v : variables)
                envp.push_back(const_cast<char *>(v.c_str()));
            envp.push_back(nullptr);
            // Searches PATH for argv[0], a prefix such as valgrind or this program, with the given
            // environment; _exit(127) runs only if that fails and skips atexit handlers, which in
            // a forked copy would run the parent's cleanup.
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        // The parent closes the child's ends, so its reads see end of file once the child exits.
        close(versEnfant[0]);
        close(depuisEnfant[1]);
        ecrire_ = versEnfant[1];
        lire_ = depuisEnfant[0];
    }

    ~Processus()
    {
        // Closing the command pipe first lets the child see end of file and quit by itself; it
        // gets up to 3 s (300 waits of 10 ms) before SIGKILL.
        if (ecrire_ >= 0)
            close(ecrire_);
        if (lire_ >= 0)
            close(lire_);
        if (pid_ > 0 && !fini_) {
            for (int i = 0; i < 300 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                usleep(10000);
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }

    bool ok() const { return pid_ > 0 && lire_ >= 0; }
    long pid() const { return long(pid_); }
    int lecture() const { return lire_; }

    void envoyer(const std::string &ligne)
    {
        const std::string s = ligne + '\n';
        // A short or failed write is only reported; the caller then times out waiting for the
        // answer.
        if (::write(ecrire_, s.data(), s.size()) != ssize_t(s.size()))
            std::fprintf(stderr, "the child does not read its commands\n");
    }

    // Reads what is there; false once the child has closed its output.
    bool lire(std::deque<std::string> &lignes)
    {
        char tampon[4096];
        // One read per call, which blocks when nothing is ready; pomper calls it only once poll()
        // has flagged the pipe.
        const ssize_t n = ::read(lire_, tampon, sizeof tampon);
        // 0 is end of file; an error counts as the end too.
        if (n <= 0)
            return false;
        recu_.append(tampon, std::size_t(n));
        for (std::size_t fin; (fin = recu_.find('\n')) != std::string::npos;) {
            lignes.push_back(recu_.substr(0, fin));
            recu_.erase(0, fin + 1);
        }
        return true;
    }

    // "running", or how the child ended (given half a second to end, when it
    // has just closed its output).
    std::string etat()
    {
        if (!fini_) {
            int statut = 0;
            bool fin = false;
            // Tries waitpid up to 50 times 10 ms apart; the first success reaps the child and the
            // outcome is kept in fin_, as a reaped pid cannot be waited for again.
            for (int i = 0; i < 50 && pid_ > 0 && !(fin = waitpid(pid_, &statut, WNOHANG) == pid_); ++i)
                usleep(10000);
            if (!fin)
                return "running";
            fini_ = true;
            char t[64];
            if (WIFSIGNALED(statut))
                std::snprintf(t, sizeof t, "killed by signal %d", WTERMSIG(statut));
            else
                std::snprintf(t, sizeof t, "exited with status %d", WEXITSTATUS(statut));
            fin_ = t;
        }
        return fin_;
    }

private:
    pid_t pid_ = -1;
    int ecrire_ = -1, lire_ = -1;
    std::string recu_;
    bool fini_ = false;
    std::string fin_;
};

// The parent's loop: the child's lines and the server's damage, as they come.
class Banc
{
public:
    Banc(Processus &p, EcranX *ecran, std::string titre) : p_(p), ecran_(ecran), titre_(std::move(titre)) {}

    // Says why the benchmark stops, then what the child became; returns 1, the
    // program's exit status.
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    int echec(const char *format, ...)
    {
        // stdout is flushed first so the failure shows after the lines already printed.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: ", titre_.c_str());
        va_list valeurs;
        va_start(valeurs, format);
        std::vfprintf(stderr, format, valeurs);
        va_end(valeurs);
        // etat() may wait up to half a second for a child that has just closed its output.
        std::fprintf(stderr, "\n  the child (process %ld): %s\n", p_.pid(), p_.etat().c_str());
        return 1;
    }

    // Waits (at most `ms`) for whatever comes next; false once the child is gone.
    bool pomper(double ms)
    {
        // Without a screen the second descriptor is -1 and only the pipe is polled.
        pollfd fds[2] = {{p_.lecture(), POLLIN, 0}, {ecran_ ? ecran_->descripteur() : -1, POLLIN, 0}};
        // Events already read by an earlier call wait in Xlib's queue, and reading
        // them reads the socket too: damage that comes that way has come, and
        // poll() would not wake for it (a step waited its whole deadline so).
        const std::size_t avant = ecran_ ? ecran_->lots().size() : 0;
        if (ecran_)
            ecran_->lire();
        const bool arrive = ecran_ && ecran_->lots().size() > avant;
        ::poll(fds, ecran_ ? 2 : 1, arrive ? 0 : std::max(0, int(ms)));
        if (ecran_)
            ecran_->lire();
        // Data is read even with a hangup; only a failed read on a hangup says the child is gone.
        if (fds[0].revents & (POLLIN | POLLHUP))
            return p_.lire(lignes_) || !(fds[0].revents & POLLHUP);
        return true;
    }

    // Lets `ms` pass, reading what comes.
    void laisserPasser(double ms)
    {
        const double fin = nowMs() + ms;
        // Stops early once the child is gone.
        for (double reste; (reste = fin - nowMs()) > 0;)
            if (!pomper(reste))
                return;
    }

    // The next line of the child that starts with `mot` (earlier other lines are
    // kept aside for later), within `ms`.
    std::optional<std::string> ligne(const std::string &mot, double ms)
    {
        const double fin = nowMs() + ms;
        for (;;) {
            for (auto it = lignes_.begin(); it != lignes_.end(); ++it) {
                // A line matches when it is exactly `mot` or starts with `mot` and a space, so
                // "zone" would not take a line such as "zones 1".
                if (it->rfind(mot + ' ', 0) == 0 || *it == mot) {
                    std::string l = *it;
                    lignes_.erase(it);
                    return l;
                }
            }
            // With ms 0, as for the note, only lines already received are searched, give or take
            // one poll that does not wait.
            if (nowMs() > fin || !pomper(fin - nowMs()))
                return std::nullopt;
        }
    }

    // Whether a line that starts with `mot` came, leaving it there.
    bool aRecu(const std::string &mot) const
    {
        // A plain prefix test, unlike ligne(), and nothing is removed, so a later ligne() still
        // finds the line.
        return std::any_of(lignes_.begin(), lignes_.end(), [&](const std::string &l) { return l.rfind(mot, 0) == 0; });
    }

    // Waits until nothing has been drawn over `z` for `calmeMs`; false when that
    // does not happen within `ms`.
    bool attendreCalme(const Zone &z, double calmeMs, double ms)
    {
        const double fin = nowMs() + ms;
        for (;;) {
            // dernier stays 0 when no batch touched `z`, so a graph never drawn over is calm at
            // once.
            double dernier = 0;
            for (const LotDommages &l : ecran_->lots())
                if (l.touche(z))
                    dernier = std::max(dernier, l.ms);
            const double maintenant = nowMs();
            if (maintenant - dernier >= calmeMs)
                return true;
            if (maintenant > fin)
                return false;
            // Waits until the calm period would end or the deadline comes, plus 1 ms to wake past
            // the boundary; new damage wakes it earlier. E.g. damage 30 ms ago with 80 ms of calm
            // waits about 51 ms.
            pomper(std::min(calmeMs - (maintenant - dernier), fin - maintenant) + 1);
        }
    }

    // The moment the screen has been drawn over `part` of `z` since t0; `couverts`
    // tells how many of its pixels were.
    std::optional<double> attendreDessin(const Zone &z, double part, double t0, double ms, long &couverts)
    {
        const double fin = nowMs() + ms;
        // One flag per pixel of `z`, so overlapping or repeated rectangles count each pixel once.
        std::vector<char> couvert(std::size_t(std::max(0L, z.aire())), 0);
        couverts = 0;
        // At least one pixel is needed: part 0.5 over a 200x100 rectangle needs 10 000 pixels,
        // part 0 needs 1.
        const long voulu = std::max(1L, long(part * double(z.aire())));
        std::size_t vus = 0;
        for (;;) {
            const auto &lots = ecran_->lots();
            // vus remembers the batches already counted, so each pass adds only new ones; batches
            // read before t0 are skipped.
            for (; vus < lots.size(); ++vus) {
                if (lots[vus].ms < t0)
                    continue;
                for (const Zone &d : lots[vus].zones) {
                    const Zone r = d.inter(z);
                    for (int y = r.y; y < r.y + std::max(0, r.h); ++y)
                        for (int x = r.x; x < r.x + std::max(0, r.w); ++x) {
                            // Row-major index from the corner of `z`; r lies inside `z`, so the
                            // index stays within the flags.
                            char &c = couvert[std::size_t(y - z.y) * std::size_t(z.w) + std::size_t(x - z.x)];
                            couverts += !c;
                            c = 1;
                        }
                }
                // The result is the stamp of the batch that crossed the threshold, not the time it
                // was counted.
                if (couverts >= voulu)
                    return lots[vus].ms;
            }
            if (nowMs() > fin || !pomper(fin - nowMs()))
                return std::nullopt;
        }
    }

    // The damage the server reported since `depuis`: how much, where, and the
    // batches over `z` (the first few), for a message.
    std::string dommagesDepuis(double depuis, const Zone &z) const
    {
        int lots = 0, dessus = 0;
        // Grows into the bounding box of every damage rectangle since `depuis`.
        Zone tout;
        std::string detail;
        for (const LotDommages &l : ecran_->lots()) {
            if (l.ms < depuis)
                continue;
            ++lots;
            for (const Zone &d : l.zones) {
                if (tout.vide()) {
                    tout = d;
                } else {
                    const int x0 = std::min(tout.x, d.x), y0 = std::min(tout.y, d.y);
                    tout = {x0, y0, std::max(tout.x + tout.w, d.x + d.w) - x0, std::max(tout.y + tout.h, d.y + d.h) - y0};
                }
            }
            if (!l.touche(z))
                continue;
            // Only the first six batches over `z` are detailed, with at most four rectangles each.
            if (++dessus <= 6) {
                char t[96];
                std::snprintf(t, sizeof t, "\n    at +%.1f ms:", l.ms - depuis);
                detail += t;
                for (std::size_t i = 0; i < l.zones.size() && i < 4; ++i)
                    detail += ' ' + l.zones[i].texte();
                if (l.zones.size() > 4)
                    detail += " ...";
            }
        }
        char t[160];
        if (lots == 0)
            return "no damage at all on the screen";
        std::snprintf(t, sizeof t, "%d batch%s of damage on the screen, within %s; %d of them over %s", lots,
                      lots == 1 ? "" : "es", tout.texte().c_str(), dessus, z.texte().c_str());
        return t + detail;
    }

    // The frames drawn over `z` since `depuis`: damage read within 3 ms of the
    // previous is the same paint's flush, which the server reports rectangle by
    // rectangle.
    int imagesSur(const Zone &z, double depuis) const
    {
        int n = 0;
        double derniere = -1e9;
        for (const LotDommages &l : ecran_->lots()) {
            if (l.ms < depuis || !l.touche(z))
                continue;
            // E.g. batches at 0, 1, 2 and 10 ms count as two frames: 1 and 2 each follow the
            // previous within 3 ms, 10 does not.
            n += l.ms - derniere >= 3;
            derniere = l.ms;
        }
        return n;
    }

private:
    Processus &p_;
    EcranX *ecran_;
    std::string titre_;
    std::deque<std::string> lignes_;
};

// The upper middle for an even count, 0 for no samples.
double mediane(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string lister(const std::vector<std::string> &lignes)
{
    std::string s;
    for (const std::string &l : lignes)
        s += "\n    " + l;
    return s.empty() ? " none" : s;
}

int parent(int argc, char **argv, const char *titre, int runsParDefaut)
{
    // argv[1] is the number of measured steps (at least 1, runsParDefaut when absent), argv[2] the
    // warm-up steps (at least 0, 5 when absent); text that is not a number gives 1 and 0.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : runsParDefaut;
    const int echauffement = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5;

    QCoreApplication core(argc, argv);
    // May start Xvfb and openbox, which stop when display is destroyed on return.
    const BenchDisplay display;
    const QString plateforme = display.environment().value(QStringLiteral("QT_QPA_PLATFORM"));
    // Damage is watched only on xcb; the offscreen platform gives in-process times only.
    const bool surX = plateforme == QStringLiteral("xcb");
    std::printf("mode: %s\n", qPrintable(display.mode()));
    std::fflush(stdout);

    std::unique_ptr<EcranX> ecran;
    if (surX) {
        ecran = std::make_unique<EcranX>(display.environment().value(QStringLiteral("DISPLAY")).toStdString());
        if (!ecran->ok()) {
            std::fprintf(stderr, "cannot watch the display's damage\n");
            return 1;
        }
    }
    // A prefix for the child's command line (valgrind, say), split at spaces.
    std::vector<std::string> commande;
    std::istringstream prefixe(qgetenv("ZELVARO_BANC_PREFIXE").toStdString());
    for (std::string mot; prefixe >> mot;)
        commande.push_back(mot);
    // Deadlines: the application starts and settles in a few seconds and a step
    // takes milliseconds; under a prefix such as valgrind, tens of times longer.
    const int lenteur = commande.empty() ? 1 : 50;
    const double pretMs = 30000.0 * lenteur, pasMs = 5000.0 * lenteur;
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("ZELVARO_BANC_LENTEUR"), QString::number(lenteur)); // the child's own waits
    // The child is this same program with --child, after the prefix words, so executerBancFenetre
    // sends it to enfant().
    commande.push_back(QCoreApplication::applicationFilePath().toStdString());
    commande.push_back("--child");
    Processus p(env, commande);
    if (!p.ok())
        return 1;
    Banc banc(p, ecran.get(), titre);

    EcranX::direEnCours("the child started the application");
    Zone zone, fenetre;
    unsigned long long idFenetre = 0;
    std::optional<std::string> note;
    {
        const auto z = banc.ligne("zone", pretMs);
        note = banc.ligne("note", 0);
        // The window line is awaited only once zone came, as its failure message covers both.
        const auto f = z ? banc.ligne("fenetre", pasMs) : std::nullopt;
        if (!z || std::sscanf(z->c_str(), "zone %d %d %d %d", &zone.x, &zone.y, &zone.w, &zone.h) != 4 || !f ||
            std::sscanf(f->c_str(), "fenetre %llu %d %d %d %d", &idFenetre, &fenetre.x, &fenetre.y, &fenetre.w,
                        &fenetre.h) != 5 ||
            !banc.ligne("pret", pasMs))
            return banc.echec("the child did not get ready within %.0f s (the application started, its zero "
                              "set, its window maximised and settled)",
                              pretMs / 1000);
    }
    if (ecran) {
        // The window manager may still move or resize the window that Qt has placed:
        // the steps start once the server has it where Qt says, for a while.
        EcranX::direEnCours("the parent waited for the window to settle");
        constexpr double kStableMs = 300;
        std::optional<Zone> xPlace;
        Zone qtPlace, stable;
        double depuis = 0;
        const double fin = nowMs() + pasMs;
        // Settled means the X server's place equalled Qt's geometry, unchanged, at every check for
        // 300 ms; any mismatch or change restarts the wait. Checks come about every 50 ms plus the
        // round trips.
        for (bool pose = false; !pose;) {
            p.envoyer("geo");
            const auto g = banc.ligne("geo", pasMs);
            Zone z;
            if (!g || std::sscanf(g->c_str(), "geo %d %d %d %d %d %d %d %d", &qtPlace.x, &qtPlace.y, &qtPlace.w,
                                  &qtPlace.h, &z.x, &z.y, &z.w, &z.h) != 8)
                return banc.echec("the child did not say where its window is");
            // Both describe the client window, Qt's geometry without the frame and place() in root
            // coordinates.
            xPlace = ecran->place(idFenetre);
            if (!xPlace || !(*xPlace == qtPlace)) {
                depuis = 0;
            } else if (depuis == 0 || !(stable == qtPlace)) {
                stable = qtPlace;
                depuis = nowMs();
            } else if (nowMs() - depuis >= kStableMs) {
                pose = true;
                fenetre = qtPlace;
                zone = z;
                break;
            }
            if (nowMs() > fin)
                return banc.echec("the window 0x%llx never stayed still where Qt places it for %.0f ms within "
                                  "%.0f s: Qt has it at %s, the X server %s%s",
                                  idFenetre, kStableMs, pasMs / 1000, qtPlace.texte().c_str(),
                                  xPlace ? ("at " + xPlace->texte()).c_str() : "does not show it",
                                  lister(ecran->fenetresDessus(idFenetre, qtPlace, p.pid(), true)).c_str());
            banc.laisserPasser(50);
        }
        // Another program's window over the graph would hide its paints.
        const auto autres = ecran->fenetresDessus(idFenetre, zone, p.pid(), false);
        if (!autres.empty())
            return banc.echec("other programs' windows lie over the graph %s:%s", zone.texte().c_str(),
                              lister(autres).c_str());
        std::printf("window: 0x%llx at %s, the graph at %s, settled\n", idFenetre, fenetre.texte().c_str(),
                    zone.texte().c_str());
        std::fflush(stdout);
    }
    constexpr double kCalmeMs = 80;
    // Before and after each step: the graph still, the window where it was,
    // nothing of another program over the graph.
    const auto verifier = [&](int pas, const char *quand) -> bool {
        // Besides a still graph, the window must be where it settled and no other program's window
        // may lie over the graph.
        if (!banc.attendreCalme(zone, kCalmeMs, pasMs)) {
            banc.echec("step %d, %s: the graph %s was never still for %.0f ms within %.0f s; in its last half "
                       "second, %s",
                       pas, quand, zone.texte().c_str(), kCalmeMs, pasMs / 1000,
                       banc.dommagesDepuis(nowMs() - 500, zone).c_str());
            return false;
        }
        const auto place = ecran->place(idFenetre);
        if (!place || !(*place == fenetre)) {
            banc.echec("step %d, %s: the window moved: it was at %s, the X server %s", pas, quand,
                       fenetre.texte().c_str(), place ? ("has it at " + place->texte()).c_str() : "does not show it");
            return false;
        }
        const auto autres = ecran->fenetresDessus(idFenetre, zone, p.pid(), false);
        if (!autres.empty()) {
            banc.echec("step %d, %s: other programs' windows lie over the graph %s:%s", pas, quand,
                       zone.texte().c_str(), lister(autres).c_str());
            return false;
        }
        return true;
    };

    std::vector<double> ecranMs, processusMs, lotsParPas, peinturesParPas;
    // Steps are numbered from 0 across warm-up and measured runs; a negative i marks warm-up, sent
    // with measure 0 and left out of the samples. E.g. 5 warm-up and 20 runs give steps 0 to 24,
    // measured 5 to 24.
    for (int i = -echauffement; i < runs; ++i) {
        const int pas = i + echauffement;
        const std::string nom = "step " + std::to_string(pas);
        EcranX::direEnCours("the parent ran " + nom);
        p.envoyer("prep " + std::to_string(pas));
        // The first reply to prep is the paint count of the previous step.
        const auto peintures = banc.ligne("peintures", pasMs);
        const auto prepare = peintures ? banc.ligne("prepared", pasMs) : std::nullopt;
        if (!prepare)
            return banc.echec("step %d: the child did not prepare it within %.0f s", pas, pasMs / 1000);
        if (*prepare != "prepared 1")
            return banc.echec("step %d: the child could not prepare it (said above)", pas);
        // The count read at step pas belongs to step pas - 1, measured only when i - 1 >= 0; the
        // last measured step's count comes from the extra prep after the loop.
        if (i > 0) // the paints of the previous measured step
            peinturesParPas.push_back(std::atof(peintures->c_str() + 10));
        if (ecran && !verifier(pas, "before its input"))
            return 1;
        p.envoyer("go " + std::to_string(pas) + (i < 0 ? " 0" : " 1"));
        const auto l0 = banc.ligne("t0", pasMs);
        Zone ou, fenetreT0;
        double t0 = 0, part = 0;
        int lu = 0;
        // %n stores how far the ten numbers went and is not counted in sscanf's result; the rest
        // of the line is the description.
        if (!l0 || std::sscanf(l0->c_str(), "t0 %lf %d %d %d %d %lf %d %d %d %d %n", &t0, &ou.x, &ou.y, &ou.w, &ou.h,
                               &part, &fenetreT0.x, &fenetreT0.y, &fenetreT0.w, &fenetreT0.h, &lu) != 10)
            return banc.echec("step %d: the child did not inject its input within %.0f s", pas, pasMs / 1000);
        const std::string quoi = lu > 0 ? l0->substr(std::size_t(lu)) : std::string();
        const std::string attendu = ou.texte() + (quoi.empty() ? "" : " (" + quoi + ")");
        if (ecran) {
            // The prediction was made where Qt had the window at t0, checked above.
            if (!(fenetreT0 == fenetre))
                return banc.echec("step %d: at its input Qt had the window at %s, not at %s where the X server "
                                  "showed it",
                                  pas, fenetreT0.texte().c_str(), fenetre.texte().c_str());
            // A predicted rectangle outside the graph could never show damage there.
            if (ou.inter(zone).vide())
                return banc.echec("step %d: the rectangle predicted, %s, lies outside the graph %s", pas,
                                  attendu.c_str(), zone.texte().c_str());
        }
        std::optional<double> vu;
        if (ecran) {
            long couverts = 0;
            // Counts pixels of the predicted rectangle drawn in batches read at or after the
            // child's t0; both processes stamp with nowMs(), the steady clock, so the two
            // timelines compare.
            vu = banc.attendreDessin(ou, part, t0, pasMs, couverts);
            if (!vu) {
                const auto place = ecran->place(idFenetre);
                return banc.echec(
                    "step %d: waited %.0f s for the screen to be drawn over %s the rectangle %s; %ld of its %ld "
                    "pixels were.\n  the child %s\n  since the input: %s\n  the window: at %s before the input, "
                    "%s now\n  windows over the rectangle:%s",
                    pas, pasMs / 1000, part > 0 ? (std::to_string(int(part * 100)) + " % of").c_str() : "a pixel of",
                    attendu.c_str(), couverts, ou.aire(),
                    banc.aRecu("fin") ? "painted the graph and flushed it" : "had not painted the graph",
                    banc.dommagesDepuis(t0, ou).c_str(), fenetre.texte().c_str(),
                    place ? ("at " + place->texte()).c_str() : "not shown",
                    lister(ecran->fenetresDessus(idFenetre, ou, p.pid(), true)).c_str());
            }
        }
        // Offscreen this line is the only end of the step.
        const auto fin = banc.ligne("fin", pasMs);
        if (!fin)
            return banc.echec("step %d: the graph was not painted within %.0f s of the input", pas, pasMs / 1000);
        Zone montre;
        const auto lv = banc.ligne("vu", pasMs);
        if (!lv || std::sscanf(lv->c_str(), "vu %d %d %d %d", &montre.x, &montre.y, &montre.w, &montre.h) != 4)
            return banc.echec("step %d: the child did not say where the result shows", pas);
        // An empty result area skips the containment check.
        if (!montre.vide() && !ou.contient(montre))
            return banc.echec("step %d: the result shows at %s, outside the rectangle predicted, %s", pas,
                              montre.texte().c_str(), attendu.c_str());
        if (ecran && !verifier(pas, "after its paint"))
            return 1;
        if (i < 0)
            continue;
        // +4 skips "fin "; the child's finish minus its own t0 gives the in-process time.
        processusMs.push_back(std::atof(fin->c_str() + 4) - t0);
        if (ecran) {
            ecranMs.push_back(*vu - t0);
            // Frames over the whole graph, merged as imagesSur() does.
            lotsParPas.push_back(banc.imagesSur(zone, t0));
        }
    }
    EcranX::direEnCours("the parent ended the child");
    // An extra prep with the step after the last, only for the final step's paint count; its
    // prepared reply is not read before quit.
    p.envoyer("prep " + std::to_string(runs + echauffement));
    if (const auto derniere = banc.ligne("peintures", pasMs))
        peinturesParPas.push_back(std::atof(derniere->c_str() + 10));
    p.envoyer("quit");

    const std::string t(titre);
    // +5 skips "note ".
    if (note)
        std::printf("%s: %s\n", titre, note->c_str() + 5);
    if (ecran) {
        report((t + ": input -> drawn on the X server").c_str(), ecranMs);
        report((t + ": input -> paint flushed, in-process").c_str(), processusMs);
        std::printf("%-52s median %.1f  mean %.2f  (flushes over the graph seen by the X server)\n",
                    (t + ": paints per step").c_str(), mediane(lotsParPas),
                    lotsParPas.empty() ? 0.0 : [&] {
                        double s = 0;
                        for (double v : lotsParPas)
                            s += v;
                        return s / double(lotsParPas.size());
                    }());
    } else {
        report(("offscreen: " + t + ": input -> paint done, in-process").c_str(), processusMs);
    }
    double somme = 0;
    for (double v : peinturesParPas)
        somme += v;
    std::printf("%-52s median %.1f  mean %.2f  (paint events of the graph widget)\n",
                ((ecran ? "" : "offscreen: ") + t + ": widget paints per step").c_str(), mediane(peinturesParPas),
                peinturesParPas.empty() ? 0.0 : somme / double(peinturesParPas.size()));
    return 0;
}

} // namespace

// A --child anywhere among the arguments marks the child; otherwise this is the parent, which
// reads runs and warm-up from argv[1] and argv[2].
int executerBancFenetre(int argc, char **argv, const char *titre, int runsParDefaut, ScenarioFenetre *(*fabrique)())
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--child") == 0)
            return enfant(argc, argv, fabrique);
    return parent(argc, argv, titre, runsParDefaut);
}

} // namespace zelvaro::bench
