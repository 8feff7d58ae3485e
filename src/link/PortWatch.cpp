/*
 * Turns serial devices coming or going into the mayHaveChanged signal. With System notices it
 * hooks Windows' device-change messages through a native event filter, or elsewhere a file system
 * watch on /dev. A timer adding a signal every kFallbackMs runs only when that hook took. The
 * folder constructor watches just the given folder, with no timer. notifies() reports whether a
 * hook took.
 */
#include "link/PortWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <qt_windows.h>
#endif

namespace zelvaro {

#ifdef Q_OS_WIN
// Windows sends WM_DEVICECHANGE to every top-level window when a device comes
// or goes; the application's filter sees those of its own windows.
class PortWatch::SystemMessages : public QAbstractNativeEventFilter
{
public:
    explicit SystemMessages(PortWatch *watch) : m_watch(watch) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "windows_generic_MSG" && static_cast<MSG *>(message)->message == WM_DEVICECHANGE)
            emit m_watch->mayHaveChanged();
        // Returning false lets the message go on to its window as usual.
        return false;
    }

private:
    PortWatch *m_watch;
};
#else
class PortWatch::SystemMessages
{
};
#endif

PortWatch::PortWatch(PortNotices notices, QObject *parent) : QObject(parent)
{
    if (notices != PortNotices::System)
        return;
#ifdef Q_OS_WIN
    m_notifies = watchSystemMessages();
#else
    // A serial port appears as a device node in /dev.
    m_notifies = watchFolder(QStringLiteral("/dev"));
#endif
    // With no working notice the caller lists ports at its own pace, so no timer is started.
    if (m_notifies) {
        auto *fallback = new QTimer(this);
        connect(fallback, &QTimer::timeout, this, &PortWatch::mayHaveChanged);
        fallback->start(kFallbackMs);
    }
}

PortWatch::PortWatch(const QString &folder, QObject *parent) : QObject(parent)
{
    m_notifies = watchFolder(folder);
}

PortWatch::~PortWatch()
{
#ifdef Q_OS_WIN
    // The filter is removed before it is deleted so the application never calls a deleted filter;
    // this is skipped once the application object is gone.
    if (m_messages && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_messages);
#endif
    delete m_messages;
}

bool PortWatch::watchFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    m_watcher = new QFileSystemWatcher(this);
    // On failure the watcher stays as a child object but nothing is connected, and notifies()
    // reports false.
    if (!m_watcher->addPath(folder))
        return false;
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &PortWatch::mayHaveChanged);
    return true;
}

bool PortWatch::watchSystemMessages()
{
#ifdef Q_OS_WIN
    auto *app = QCoreApplication::instance();
    // Without an application object no filter can be installed, so no notice is given.
    if (!app)
        return false;
    m_messages = new SystemMessages(this);
    app->installNativeEventFilter(m_messages);
    return true;
#else
    return false;
#endif
}

} // namespace zelvaro
