// Where a benchmark's windows are shown, so that its figure includes the paint
// that reaches a display: a private X server (Xvfb, 1920 x 1080) with a window
// manager (openbox) when both are installed; else the X display in DISPLAY;
// else the offscreen platform on a 1920 x 1080 virtual screen, where nothing
// reaches a display. ZELVARO_BANC_DISPLAY=":N" asks for that display instead
// (the window manager is then not checked). The benchmark runs its measured part
// in a child process started with environment().
//
// A display shared with other programs lets their windows cover ours, and the
// paints under them never reach the screen; hence the private server even when
// DISPLAY is set. Its number is taken from a range that people and scripts do
// not pick by hand, and it gets the lock file that Xvfb, xvfb-run -a and the like
// look for (a server started with -displayfd writes none), so that nobody else
// starts on it or takes it for theirs.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace zelvaro::bench {

class BenchDisplay
{
public:
    BenchDisplay()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        const QString demande = m_env.value(QStringLiteral("ZELVARO_BANC_DISPLAY"));
        if (!demande.isEmpty()) {
            useDisplay(demande, QStringLiteral("asked for in ZELVARO_BANC_DISPLAY"));
            return;
        }
        if (startPrivateServer())
            return;
        const QString display = m_env.value(QStringLiteral("DISPLAY"));
        if (!display.isEmpty()) {
            useDisplay(display, QStringLiteral("shared: other windows may cover the benchmark's"));
            return;
        }
        useOffscreen();
    }

    ~BenchDisplay()
    {
        for (QProcess *p : {m_wm.get(), m_server.get()}) {
            if (p && p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(1000);
                }
            }
        }
        effacerVerrou();
    }

    BenchDisplay(const BenchDisplay &) = delete;
    BenchDisplay &operator=(const BenchDisplay &) = delete;

    const QString &mode() const { return m_mode; }
    const QProcessEnvironment &environment() const { return m_env; }

private:
    void useDisplay(const QString &display, const QString &pourquoi)
    {
        m_env.insert(QStringLiteral("DISPLAY"), display);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_mode = QStringLiteral("the X display %1, %2 (window manager not checked)").arg(display, pourquoi);
    }

    // Xvfb and openbox end with this process, however it ends.
    static void suivreLeParent(QProcess &p)
    {
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }

    // A server on display `n`, once it accepts connections; false when the number
    // is someone else's (the server cannot listen there) or the server fails.
    bool essayerServeur(const QString &xvfb, int n)
    {
        const std::string verrou = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string prise = "/tmp/.X11-unix/X" + std::to_string(n);
        if (::access(verrou.c_str(), F_OK) == 0 || ::access(prise.c_str(), F_OK) == 0)
            return false; // taken, or left by a server that may come back
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::SeparateChannels);
        m_server->setStandardErrorFile(QProcess::nullDevice());
        suivreLeParent(*m_server);
        // With -displayfd the server writes its number once it is ready.
        m_server->start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray numero;
        QElapsedTimer t;
        t.start();
        while (!numero.contains('\n') && m_server->state() != QProcess::NotRunning && t.elapsed() < 10000) {
            m_server->waitForReadyRead(100);
            numero += m_server->readAllStandardOutput();
        }
        if (numero.trimmed() != QByteArray::number(n)) {
            m_server->kill();
            m_server->waitForFinished(1000);
            m_server.reset();
            return false;
        }
        // The lock file, as a server started without -displayfd has it.
        const int fd = ::open(verrou.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd >= 0) {
            char texte[16];
            const int longueur = std::snprintf(texte, sizeof texte, "%10lld\n", qint64(m_server->processId()));
            if (::write(fd, texte, std::size_t(longueur)) == longueur) {
                verrou_() = verrou;
                // Also when the program leaves through exit(), the lost server's way.
                static const bool enregistre = std::atexit(effacerVerrou) == 0;
                (void)enregistre;
            }
            ::close(fd);
        }
        return true;
    }

    // The lock file this process wrote, if any.
    static std::string &verrou_()
    {
        static std::string chemin;
        return chemin;
    }

    static void effacerVerrou()
    {
        if (!verrou_().empty())
            ::unlink(verrou_().c_str());
        verrou_().clear();
    }

    bool startPrivateServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty())
            return false;
        // Numbers 600 to 999, from a place that differs between processes.
        constexpr int kPremier = 600, kNombres = 400;
        int n = -1;
        for (int essai = 0; essai < 40 && n < 0; ++essai) {
            const int candidat = kPremier + int((unsigned(::getpid()) * 37u + unsigned(essai)) % kNombres);
            if (essayerServeur(xvfb, candidat))
                n = candidat;
        }
        if (n < 0) {
            std::fprintf(stderr, "Xvfb found no free display between :%d and :%d; falling back\n", kPremier,
                         kPremier + kNombres - 1);
            return false;
        }
        const QString display = QStringLiteral(":%1").arg(n);
        m_env.insert(QStringLiteral("DISPLAY"), display);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // openbox runs its start-up command once it manages the screen: windows
        // shown before that would never be managed.
        m_dir = std::make_unique<QTemporaryDir>();
        const QString ready = m_dir->filePath(QStringLiteral("wm-ready"));
        m_wm = std::make_unique<QProcess>();
        m_wm->setProcessEnvironment(m_env);
        m_wm->setStandardOutputFile(QProcess::nullDevice());
        m_wm->setStandardErrorFile(QProcess::nullDevice());
        suivreLeParent(*m_wm);
        m_wm->start(openbox, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(ready) && t.elapsed() < 10000)
            QThread::msleep(10);
        if (!QFile::exists(ready)) {
            std::fprintf(stderr, "openbox did not start; the display has no window manager\n");
            m_mode = QStringLiteral("Xvfb %1, 1920x1080, without a window manager").arg(display);
            return true;
        }
        m_mode = QStringLiteral("Xvfb %1, 1920x1080, with openbox").arg(display);
        return true;
    }

    void useOffscreen()
    {
        // The offscreen platform reads its screens from a small JSON file.
        m_dir = std::make_unique<QTemporaryDir>();
        const QString path = m_dir->filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + path);
        m_mode = QStringLiteral("offscreen, 1920x1080 virtual screen: nothing reaches a display");
    }

    QProcessEnvironment m_env;
    QString m_mode;
    std::unique_ptr<QProcess> m_server, m_wm;
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace zelvaro::bench
