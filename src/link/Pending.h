// The outcome of a transaction that the port's owner thread will run. The
// caller waits for it in the way its own thread allows.
#pragma once

#include "base/Platform.h"
#include "link/LinkResult.h"

#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvaro {

namespace detail {

template <typename T>
struct PendingState
{
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<Result<T>> result;
    QEventLoop *uiLoop = nullptr; // the interface thread's local loop, while it waits
    std::vector<std::function<void(const Result<T> &)>> uiCallbacks;

    void complete(Result<T> r)
    {
        std::vector<std::function<void(const Result<T> &)>> callbacks;
        {
            std::lock_guard lock(mutex);
            result.emplace(std::move(r));
            // Posted, never waited for: the owner never waits for the interface thread.
            if (uiLoop)
                QMetaObject::invokeMethod(uiLoop, &QEventLoop::quit, Qt::QueuedConnection);
            callbacks.swap(uiCallbacks);
        }
        ready.notify_all();
        for (auto &fn : callbacks)
            postToUi([fn = std::move(fn), r = *result] { fn(r); });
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

    // On the interface thread: runs a local event loop that keeps windows
    // painting and timers running but takes no user input, until the outcome
    // is known. On any other thread: blocks. One interface-thread waiter at a time.
    Result<T> wait() const
    {
        if (onUiThread())
            return waitOnUiThread();
        return waitBlocking();
    }

    Result<T> waitBlocking() const
    {
        std::unique_lock lock(m_state->mutex);
        m_state->ready.wait(lock, [&] { return m_state->result.has_value(); });
        return *m_state->result;
    }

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
        return *m_state->result;
    }

    // Runs `fn` on the interface thread once the outcome is known (for callers
    // that must not wait, such as the wavelength write).
    void onDoneOnUi(std::function<void(const Result<T> &)> fn) const
    {
        std::unique_lock lock(m_state->mutex);
        if (!m_state->result) {
            m_state->uiCallbacks.push_back(std::move(fn));
            return;
        }
        const Result<T> r = *m_state->result;
        lock.unlock();
        postToUi([fn = std::move(fn), r] { fn(r); });
    }

private:
    std::shared_ptr<detail::PendingState<T>> m_state;
};

} // namespace zelvaro
