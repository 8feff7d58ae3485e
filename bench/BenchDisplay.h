// Where a benchmark's windows are shown, so that its figure includes the paint
// that reaches a display: the X display in DISPLAY when it is set; else a
// private X server (Xvfb, 1920 x 1080) with a window manager (openbox) when both
// are installed; else the offscreen platform on a 1920 x 1080 virtual screen,
// where nothing reaches a display. The benchmark runs its measured part in a
// child process started with environment().
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace zelvaro::bench {

class BenchDisplay
{
public:
    BenchDisplay()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        if (!m_env.value(QStringLiteral("DISPLAY")).isEmpty()) {
            m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            m_mode = QStringLiteral("the X display %1 (window manager not checked)")
                         .arg(m_env.value(QStringLiteral("DISPLAY")));
            return;
        }
        if (startPrivateServer())
            return;
        useOffscreen();
    }

    ~BenchDisplay()
    {
        for (QProcess *p : {m_wm.get(), m_server.get()}) {
            if (p && p->state() != QProcess::NotRunning) {
                p->terminate();
                p->waitForFinished(3000);
            }
        }
    }

    BenchDisplay(const BenchDisplay &) = delete;
    BenchDisplay &operator=(const BenchDisplay &) = delete;

    const QString &mode() const { return m_mode; }
    const QProcessEnvironment &environment() const { return m_env; }

private:
    bool startPrivateServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty())
            return false;
        // The server picks a free display number and writes it on its standard output.
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::SeparateChannels);
        m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server->waitForReadyRead(10000))
            number += m_server->readAllStandardOutput();
        if (!number.contains('\n')) {
            std::fprintf(stderr, "Xvfb did not start; falling back\n");
            m_server.reset();
            return false;
        }
        const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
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
