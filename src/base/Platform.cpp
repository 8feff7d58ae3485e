#include "base/Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace zelvaro {

namespace {
std::atomic<double> g_scale{0.0};

std::mutex g_exitMutex;
std::function<void(int)> g_exitAction;
} // namespace

double scaleFactor()
{
    const double s = g_scale.load();
    return s > 0.0 ? s : 1.0;
}

void initScaleFactor()
{
    if (g_scale.load() > 0.0)
        return;
    double s = 1.0;
    if (auto *screen = QGuiApplication::primaryScreen())
        s = screen->devicePixelRatio();
    if (!(s > 0.0) || !std::isfinite(s))
        s = 1.0;
    g_scale.store(s);
}

void setScaleFactor(double factor) { g_scale.store(factor); }

int toLogical(double realPixels) { return static_cast<int>(realPixels / scaleFactor()); }
double toReal(double logicalPixels) { return logicalPixels * scaleFactor(); }

QString picturePath(const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

static QPixmap placeholder(QSize size)
{
    if (!size.isValid() || size.isEmpty())
        size = QSize(32, 32);
    QPixmap pm(size);
    pm.fill(QColor("#ff00ff"));
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, 0, size.width(), size.height());
    p.drawLine(size.width(), 0, 0, size.height());
    return pm;
}

QPixmap loadPicture(const QString &name, QSize size)
{
    QPixmap pm(picturePath(name));
    if (pm.isNull())
        return placeholder(size);
    return pm;
}

QPixmap loadPictureScaled(const QString &name, QSize size)
{
    QPixmap pm(picturePath(name));
    if (pm.isNull())
        return placeholder(size);
    return pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool onUiThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void postToUi(std::function<void()> fn)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void postToUiDelayed(int ms, std::function<void()> fn)
{
    // A single-shot timer only fires in a thread with an event loop: start it
    // from the interface thread.
    postToUi([ms, fn = std::move(fn)]() mutable {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fn));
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
    std::_Exit(status);
}

void setEndProcessAction(std::function<void(int)> action)
{
    std::lock_guard lock(g_exitMutex);
    g_exitAction = std::move(action);
}

void resetEndProcessAction() { setEndProcessAction({}); }

bool darkLook()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
}

void applyLook()
{
    // Fusion draws the same on every platform and takes the system palette,
    // so a dark system setting gives the dark look.
    if (auto *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
}

} // namespace zelvaro
