// A scripted byte stream with its own clock, for the reply readers: bytes arrive
// at given times, waiting advances the clock at once, so pauses and deadlines
// cost no real time. Written as a port, it answers the commands it is told to.
#pragma once

#include "link/LinkPort.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro::test {

class MemorySource : public LinkPort
{
public:
    // `bytes` arrive at `atMs` on this source's clock (which starts at 0).
    MemorySource &at(qint64 atMs, std::string bytes)
    {
        m_future.push_back({atMs, std::move(bytes)});
        std::stable_sort(m_future.begin(), m_future.end(),
                         [](const Chunk &a, const Chunk &b) { return a.at < b.at; });
        return *this;
    }
    // Each byte taken moves the clock on by `ms` (about 1 ms a byte at 9600 baud).
    MemorySource &byteTime(int ms)
    {
        m_byteTimeMs = ms;
        return *this;
    }
    // The next write of `command` is answered by `reply`, `afterMs` later (one
    // use; several queue up, answered in order).
    MemorySource &onCommand(std::string command, std::string reply, int afterMs = 0)
    {
        m_answers.push_back({std::move(command), std::move(reply), afterMs});
        return *this;
    }
    // Lets the clock run to `atMs`, as the time between two exchanges.
    void idleUntil(qint64 atMs) { m_now = std::max(m_now, atMs); }
    // From `atMs` on, the port reports an error.
    MemorySource &failAt(qint64 atMs)
    {
        m_failAt = atMs;
        return *this;
    }

    qint64 now() override { return m_now; }

    Result<qint64> waiting() override
    {
        arrive();
        if (failed())
            return linkError(LinkFailure::PortError, QStringLiteral("simulated port error"));
        return qint64(m_buffer.size());
    }

    Result<bool> waitForBytes(int ms) override
    {
        ++m_waits;
        arrive();
        if (failed())
            return linkError(LinkFailure::PortError, QStringLiteral("simulated port error"));
        if (!m_buffer.empty())
            return true;
        const qint64 until = m_now + ms;
        if (m_failAt && *m_failAt <= until
            && (m_future.empty() || *m_failAt < m_future.front().at)) {
            m_now = *m_failAt;
            return linkError(LinkFailure::PortError, QStringLiteral("simulated port error"));
        }
        if (!m_future.empty() && m_future.front().at <= until) {
            m_now = std::max(m_now, m_future.front().at);
            arrive();
            return true;
        }
        m_now = until;
        return false;
    }

    Result<char> take() override
    {
        const char c = m_buffer.front();
        m_buffer.pop_front();
        m_now += m_byteTimeMs;
        return c;
    }

    Result<Done> drain(qint64) override { return Done{}; }

    Result<Done> write(const QByteArray &bytes, qint64) override
    {
        arrive();
        if (failed())
            return linkError(LinkFailure::PortError, QStringLiteral("simulated port error"));
        const std::string command = bytes.toStdString();
        m_written += command;
        if (!m_answers.empty() && m_answers.front().command == command) {
            at(m_now + m_answers.front().afterMs, m_answers.front().reply);
            m_answers.pop_front();
        }
        return Done{};
    }

    // Received and not yet taken, then not yet arrived: what a later exchange would read.
    std::string unread() const
    {
        std::string rest(m_buffer.begin(), m_buffer.end());
        for (const Chunk &c : m_future)
            rest += c.bytes;
        return rest;
    }
    int waits() const { return m_waits; }
    const std::string &written() const { return m_written; }

private:
    struct Chunk
    {
        qint64 at;
        std::string bytes;
    };

    struct Answer
    {
        std::string command;
        std::string reply;
        int afterMs;
    };

    void arrive()
    {
        while (!m_future.empty() && m_future.front().at <= m_now) {
            m_buffer.insert(m_buffer.end(), m_future.front().bytes.begin(),
                            m_future.front().bytes.end());
            m_future.erase(m_future.begin());
        }
    }
    bool failed() const { return m_failAt && m_now >= *m_failAt; }

    std::deque<char> m_buffer;
    std::vector<Chunk> m_future;
    std::deque<Answer> m_answers;
    std::string m_written;
    std::optional<qint64> m_failAt;
    qint64 m_now = 0;
    int m_byteTimeMs = 0;
    int m_waits = 0;
};

} // namespace zelvaro::test
