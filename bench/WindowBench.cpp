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
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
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
    std::fflush(stdout);
}

// Runs the scenario on the commands the parent writes on the standard input:
// "prep i", "go i", "quit".
class Enfant : public QObject
{
public:
    explicit Enfant(ScenarioFenetre &s) : s_(s), lecteur_(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&lecteur_, &QSocketNotifier::activated, this, [this] { lireCommandes(); });
        s_.graphique()->installEventFilter(this);
        const QRect z(s_.graphique()->mapToGlobal(QPoint(0, 0)), s_.graphique()->size());
        const QString note = s_.note();
        if (!note.isEmpty())
            dire("note %s\n", qPrintable(note));
        dire("zone %d %d %d %d\npret\n", z.x(), z.y(), z.width(), z.height());
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        ++peintures_;
        // After this paint the window is flushed in the same event: once that
        // event is over, note the moment if the paint showed the step's result.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!attendu_ || !s_.peintureVoulue())
                    return;
                attendu_ = false;
                const double fin = nowMs();
                if (compte_) {
                    ZELVARO_CALLGRIND_BASCULER();
                    compte_ = false;
                }
                dire("fin %.3f\n", fin);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void lireCommandes()
    {
        char tampon[256];
        const ssize_t n = ::read(STDIN_FILENO, tampon, sizeof tampon);
        if (n <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        recu_.append(tampon, std::size_t(n));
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
        if (mot == "prep") {
            dire("peintures %d\n", peintures_);
            s_.preparer(i);
            dire("prepared\n");
        } else if (mot == "go") {
            peintures_ = 0;
            attendu_ = true;
            // Under callgrind (--collect-atstart=no), a measured step's instructions
            // are counted from here to the end of its paint.
            if (mesure) {
                ZELVARO_CALLGRIND_BASCULER();
                compte_ = true;
            }
            const double t0 = nowMs();
            const Attendu a = s_.agir(i);
            dire("t0 %.3f %d %d %d %d %.3f\n", t0, a.ou.x(), a.ou.y(), a.ou.width(), a.ou.height(), a.part);
        } else if (mot == "quit") {
            QCoreApplication::exit(0);
        }
    }

    ScenarioFenetre &s_;
    QSocketNotifier lecteur_;
    std::string recu_;
    int peintures_ = 0;
    bool attendu_ = false;
    bool compte_ = false;
};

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
        int versEnfant[2], depuisEnfant[2];
        if (pipe(versEnfant) != 0 || pipe(depuisEnfant) != 0)
            return;
        std::vector<std::string> variables;
        for (const QString &k : env.keys())
            variables.push_back((k + '=' + env.value(k)).toStdString());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(versEnfant[0], STDIN_FILENO);
            dup2(depuisEnfant[1], STDOUT_FILENO);
            for (int fd : {versEnfant[0], versEnfant[1], depuisEnfant[0], depuisEnfant[1]})
                close(fd);
            std::vector<char *> argv, envp;
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            for (const std::string &v : variables)
                envp.push_back(const_cast<char *>(v.c_str()));
            envp.push_back(nullptr);
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(versEnfant[0]);
        close(depuisEnfant[1]);
        ecrire_ = versEnfant[1];
        lire_ = depuisEnfant[0];
    }

    ~Processus()
    {
        if (ecrire_ >= 0)
            close(ecrire_);
        if (lire_ >= 0)
            close(lire_);
        if (pid_ > 0) {
            for (int i = 0; i < 300 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                usleep(10000);
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }

    bool ok() const { return pid_ > 0 && lire_ >= 0; }
    int lecture() const { return lire_; }

    void envoyer(const std::string &ligne)
    {
        const std::string s = ligne + '\n';
        if (::write(ecrire_, s.data(), s.size()) != ssize_t(s.size()))
            std::fprintf(stderr, "the child does not read its commands\n");
    }

    // Reads what is there; false once the child has closed its output.
    bool lire(std::deque<std::string> &lignes)
    {
        char tampon[4096];
        const ssize_t n = ::read(lire_, tampon, sizeof tampon);
        if (n <= 0)
            return false;
        recu_.append(tampon, std::size_t(n));
        for (std::size_t fin; (fin = recu_.find('\n')) != std::string::npos;) {
            lignes.push_back(recu_.substr(0, fin));
            recu_.erase(0, fin + 1);
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int ecrire_ = -1, lire_ = -1;
    std::string recu_;
};

// The parent's loop: the child's lines and the server's damage, as they come.
class Banc
{
public:
    Banc(Processus &p, EcranX *ecran) : p_(p), ecran_(ecran) {}

    // Waits (at most `ms`) for whatever comes next; false once the child is gone.
    bool pomper(double ms)
    {
        pollfd fds[2] = {{p_.lecture(), POLLIN, 0}, {ecran_ ? ecran_->descripteur() : -1, POLLIN, 0}};
        if (ecran_)
            ecran_->lire(); // events already read by an earlier call wait in Xlib's queue
        ::poll(fds, ecran_ ? 2 : 1, std::max(0, int(ms)));
        if (ecran_)
            ecran_->lire();
        if (fds[0].revents & (POLLIN | POLLHUP))
            return p_.lire(lignes_) || !(fds[0].revents & POLLHUP);
        return true;
    }

    // The next line of the child that starts with `mot` (earlier other lines are
    // kept aside for later), within `ms`.
    std::optional<std::string> ligne(const std::string &mot, double ms = 20000)
    {
        const double fin = nowMs() + ms;
        for (;;) {
            for (auto it = lignes_.begin(); it != lignes_.end(); ++it) {
                if (it->rfind(mot, 0) == 0) {
                    std::string l = *it;
                    lignes_.erase(it);
                    return l;
                }
            }
            if (nowMs() > fin || !pomper(fin - nowMs()))
                return std::nullopt;
        }
    }

    // Waits until nothing has been drawn over `z` for `calmeMs` (at most `ms`).
    void attendreCalme(const Zone &z, double calmeMs, double ms)
    {
        const double fin = nowMs() + ms;
        for (;;) {
            double dernier = 0;
            for (const LotDommages &l : ecran_->lots())
                if (l.touche(z))
                    dernier = std::max(dernier, l.ms);
            const double maintenant = nowMs();
            if (maintenant - dernier >= calmeMs || maintenant > fin)
                return;
            pomper(std::min(calmeMs - (maintenant - dernier), fin - maintenant) + 1);
        }
    }

    // The moment the screen has been drawn over `part` of `z` since t0.
    std::optional<double> attendreDessin(const Zone &z, double part, double t0, double ms)
    {
        const double fin = nowMs() + ms;
        std::vector<char> couvert(std::size_t(std::max(0L, z.aire())), 0);
        long nCouverts = 0;
        const long voulu = std::max(1L, long(part * double(z.aire())));
        std::size_t vus = 0;
        for (;;) {
            const auto &lots = ecran_->lots();
            for (; vus < lots.size(); ++vus) {
                if (lots[vus].ms < t0)
                    continue;
                for (const Zone &d : lots[vus].zones) {
                    const Zone r = d.inter(z);
                    for (int y = r.y; y < r.y + std::max(0, r.h); ++y)
                        for (int x = r.x; x < r.x + std::max(0, r.w); ++x) {
                            char &c = couvert[std::size_t(y - z.y) * std::size_t(z.w) + std::size_t(x - z.x)];
                            nCouverts += !c;
                            c = 1;
                        }
                }
                if (nCouverts >= voulu)
                    return lots[vus].ms;
            }
            if (nowMs() > fin || !pomper(fin - nowMs()))
                return std::nullopt;
        }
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
            n += l.ms - derniere >= 3;
            derniere = l.ms;
        }
        return n;
    }

private:
    Processus &p_;
    EcranX *ecran_;
    std::deque<std::string> lignes_;
};

double mediane(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int parent(int argc, char **argv, const char *titre, int runsParDefaut)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : runsParDefaut;
    const int echauffement = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5;

    QCoreApplication core(argc, argv);
    const BenchDisplay display;
    const QString plateforme = display.environment().value(QStringLiteral("QT_QPA_PLATFORM"));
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
    commande.push_back(QCoreApplication::applicationFilePath().toStdString());
    commande.push_back("--child");
    Processus p(display.environment(), commande);
    if (!p.ok())
        return 1;
    Banc banc(p, ecran.get());

    Zone zone;
    std::optional<std::string> note;
    {
        const auto z = banc.ligne("zone", 600000); // under valgrind, minutes
        note = banc.ligne("note", 0);
        if (!z || std::sscanf(z->c_str(), "zone %d %d %d %d", &zone.x, &zone.y, &zone.w, &zone.h) != 4 ||
            !banc.ligne("pret")) {
            std::fprintf(stderr, "the child did not get ready\n");
            return 1;
        }
    }
    std::vector<double> ecranMs, processusMs, lotsParPas, peinturesParPas;
    for (int i = -echauffement; i < runs; ++i) {
        const int pas = i + echauffement;
        p.envoyer("prep " + std::to_string(pas));
        const auto peintures = banc.ligne("peintures", 120000);
        if (!peintures || !banc.ligne("prepared", 120000)) {
            std::fprintf(stderr, "step %d: the child stopped\n", pas);
            return 1;
        }
        if (i > 0) // the paints of the previous measured step
            peinturesParPas.push_back(std::atof(peintures->c_str() + 10));
        if (ecran)
            banc.attendreCalme(zone, 80, 5000);
        p.envoyer("go " + std::to_string(pas) + (i < 0 ? " 0" : " 1"));
        const auto l0 = banc.ligne("t0", 120000);
        Zone ou;
        double t0 = 0, part = 0;
        if (!l0 || std::sscanf(l0->c_str(), "t0 %lf %d %d %d %d %lf", &t0, &ou.x, &ou.y, &ou.w, &ou.h, &part) != 6) {
            std::fprintf(stderr, "step %d: no t0\n", pas);
            return 1;
        }
        std::optional<double> vu;
        if (ecran) {
            vu = banc.attendreDessin(ou, part, t0, 60000);
            if (!vu) {
                std::fprintf(stderr, "step %d: nothing drawn where expected\n", pas);
                return 1;
            }
        }
        const auto fin = banc.ligne("fin", 60000);
        if (!fin) {
            std::fprintf(stderr, "step %d: the graph was not painted\n", pas);
            return 1;
        }
        if (ecran)
            banc.attendreCalme(zone, 80, 5000);
        if (i < 0)
            continue;
        processusMs.push_back(std::atof(fin->c_str() + 4) - t0);
        if (ecran) {
            ecranMs.push_back(*vu - t0);
            lotsParPas.push_back(banc.imagesSur(zone, t0));
        }
    }
    p.envoyer("prep " + std::to_string(runs + echauffement));
    if (const auto derniere = banc.ligne("peintures"))
        peinturesParPas.push_back(std::atof(derniere->c_str() + 10));
    p.envoyer("quit");

    const std::string t(titre);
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

int executerBancFenetre(int argc, char **argv, const char *titre, int runsParDefaut, ScenarioFenetre *(*fabrique)())
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--child") == 0)
            return enfant(argc, argv, fabrique);
    return parent(argc, argv, titre, runsParDefaut);
}

} // namespace zelvaro::bench
