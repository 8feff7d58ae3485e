#include "base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace zelvaro {

namespace {
std::atomic<double> g_scale{0.0};

std::mutex g_exitMutex;
std::function<void(int)> g_exitAction;

std::mutex g_documentsMutex;
QString g_documents;
} // namespace

double scaleFactor()
{
    const double s = g_scale.load();
    return s > 0.0 ? s : 1.0;
}

void setScaleFactor(double factor) { g_scale.store(factor); }

bool scaleFactorSet() { return g_scale.load() > 0.0; }

int toLogical(double realPixels) { return static_cast<int>(realPixels / scaleFactor()); }
double toReal(double logicalPixels) { return logicalPixels * scaleFactor(); }

QString picturePath(const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir beside(QCoreApplication::applicationDirPath());
    // The build tree and a Windows installation keep images/ beside the
    // executable; a Unix installation keeps it with the data, in share/zelvaro.
    if (!beside.exists(QStringLiteral("images"))) {
        const QDir data(beside.filePath(QStringLiteral("../share/zelvaro")));
        if (data.exists(QStringLiteral("images")))
            return QDir::cleanPath(data.filePath(relative));
    }
    return beside.filePath(relative);
}

QString documentsFolder()
{
    {
        std::lock_guard lock(g_documentsMutex);
        if (!g_documents.isEmpty())
            return g_documents;
    }
    const QString system = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return system.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : system;
}

void setDocumentsFolder(const QString &folder)
{
    std::lock_guard lock(g_documentsMutex);
    g_documents = folder;
}

bool onUiThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void postToUi(QPointer<QObject> context, std::function<void()> fn)
{
    auto *app = QCoreApplication::instance();
    if (!app || !context)
        return;
    // Posted to the application object and checked on arrival: the context may be
    // destroyed on the interface thread while the request crosses from another.
    QMetaObject::invokeMethod(
        app,
        [context = std::move(context), fn = std::move(fn)] {
            if (context)
                fn();
        },
        Qt::QueuedConnection);
}

void postToUiDelayed(QPointer<QObject> context, int ms, std::function<void()> fn)
{
    // A single-shot timer only fires in a thread with an event loop: start it
    // from the interface thread.
    QPointer<QObject> owner = context;
    postToUi(std::move(context), [owner, ms, fn = std::move(fn)]() mutable {
        QTimer::singleShot(ms, owner.data(), std::move(fn));
    });
}

void endProcess(int status)
{
    std::function<void(int)> action;
    {
        std::lock_guard lock(g_exitMutex);
        action = g_exitAction;
    }
    if (action) {
        action(status);
        return;
    }
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    // Leaving through ExitProcess would run every library's unload code, which
    // may wait for threads still running.
    TerminateProcess(GetCurrentProcess(), UINT(status));
#endif
    std::_Exit(status);
}

void setEndProcessAction(std::function<void(int)> action)
{
    std::lock_guard lock(g_exitMutex);
    g_exitAction = std::move(action);
}

void resetEndProcessAction() { setEndProcessAction({}); }

} // namespace zelvaro
