// The outcome of a transaction that the port's owner thread will run. The
// caller waits for it in the way its own thread allows, or has a function run
// on the interface thread once it is known.
#pragma once

#include "base/Platform.h"
#include "link/LinkResult.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zelvaro {

namespace detail {

template <typename T>
struct PendingState
{
    struct Callback
    {
        QPointer<QObject> context;
        std::function<void(const Result<T> &)> fn;
    };

    std::mutex mutex;
    std::condition_variable ready;
    std::optional<Result<T>> result;
    QEventLoop *uiLoop = nullptr; // the interface thread's local loop, while it waits
    std::vector<Callback> callbacks;

    // The first outcome counts; a later one is ignored.
    void complete(Result<T> r)
    {
        std::vector<Callback> toRun;
        {
            std::lock_guard lock(mutex);
            if (result)
                return;
            result.emplace(std::move(r));
            // Posted, never waited for: the owner never waits for the interface thread.
            if (uiLoop)
                QMetaObject::invokeMethod(uiLoop, &QEventLoop::quit, Qt::QueuedConnection);
            toRun.swap(callbacks);
        }
        ready.notify_all();
        for (Callback &c : toRun)
            postToUi(std::move(c.context), [fn = std::move(c.fn), r = *result] { fn(r); });
    }
};

} // namespace detail

template <typename T>
class Pending
{
public:
    explicit Pending(std::shared_ptr<detail::PendingState<T>> state) : m_state(std::move(state)) {}

    bool ready() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->result.has_value();
    }

    // On the interface thread: waitOnUiThread(). On any other thread: waitBlocking().
    Result<T> wait() const
    {
        if (onUiThread())
            return waitOnUiThread();
        return waitBlocking();
    }

    // Blocks the calling thread until the outcome is known.
    Result<T> waitBlocking() const
    {
        std::unique_lock lock(m_state->mutex);
        m_state->ready.wait(lock, [&] { return m_state->result.has_value(); });
        return *m_state->result;
    }

    // Runs a local event loop that keeps windows painting and timers running but
    // takes no user input, until the outcome is known. When the loop is ended from
    // outside first (the application is quitting), the outcome is Stopped: the
    // transaction may still be running, and its result must not be shown.
    // One interface-thread waiter per outcome at a time.
    Result<T> waitOnUiThread() const
    {
        std::unique_lock lock(m_state->mutex);
        if (!m_state->result) {
            QEventLoop loop;
            m_state->uiLoop = &loop;
            lock.unlock();
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
            m_state->uiLoop = nullptr;
        }
        if (!m_state->result)
            return linkError(LinkFailure::Stopped, QStringLiteral("the wait was ended from outside"));
        return *m_state->result;
    }

    // Runs `fn` on the interface thread once the outcome is known, unless `context`
    // (an object of the interface thread, alive now) is destroyed first.
    void onDone(QObject *context, std::function<void(const Result<T> &)> fn) const
    {
        QPointer<QObject> guard(context);
        std::unique_lock lock(m_state->mutex);
        if (!m_state->result) {
            m_state->callbacks.push_back({std::move(guard), std::move(fn)});
            return;
        }
        const Result<T> r = *m_state->result;
        lock.unlock();
        postToUi(std::move(guard), [fn = std::move(fn), r] { fn(r); });
    }

private:
    std::shared_ptr<detail::PendingState<T>> m_state;
};

// The producing side of an outcome: the link makes one per transaction and
// completes it once; tests use it to stand for the link.
template <typename T>
class Promise
{
public:
    Promise() : m_state(std::make_shared<detail::PendingState<T>>()) {}

    Pending<T> pending() const { return Pending<T>(m_state); }
    // The first call counts; later ones are ignored.
    void complete(Result<T> r) const { m_state->complete(std::move(r)); }

private:
    std::shared_ptr<detail::PendingState<T>> m_state;
};

} // namespace zelvaro
