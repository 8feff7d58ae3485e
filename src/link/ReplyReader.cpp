/*
 * Reads the instrument's replies through the ByteSource interface, with absolute deadlines on the
 * source's own clock. readMarker scans for a single accepted byte, readLine gathers bytes until a
 * line feed or a pause, and readLineReply reads every waiting line and keeps the fields of the
 * last one. nextWaitingByte takes a byte only if one already waits, and waitUntil blocks until a
 * byte comes or the deadline passes, so the loops sleep instead of spinning. Each failure from the
 * source is returned as it came.
 */
#include "link/ReplyReader.h"

#include "link/Protocol.h"

#include <algorithm>
#include <optional>

namespace zelvaro {

namespace {

// Builds the time-out failures of all three readers, such as "no reply line in time".
LinkError deadlineMissed(const char *what)
{
    return linkError(LinkFailure::Deadline, QStringLiteral("no %1 in time").arg(QLatin1String(what)));
}

// Blocks until a byte waits or `deadline`; false once the deadline is reached.
Result<bool> waitUntil(ByteSource &source, qint64 deadline)
{
    // The wait is capped at 2^30 ms so the cast to int cannot overflow. A deadline further off
    // just makes the callers loop and wait again.
    const qint64 left = deadline - source.now();
    if (left <= 0)
        return false;
    return source.waitForBytes(int(std::min<qint64>(left, 1 << 30)));
}

// The next waiting byte, or nullopt when none waits (without waiting).
Result<std::optional<char>> nextWaitingByte(ByteSource &source)
{
    const auto n = source.waiting();
    if (!n)
        return n.error();
    // No waiting byte is not an error: the empty optional tells the caller to wait.
    if (*n == 0)
        return std::optional<char>();
    const auto c = source.take();
    if (!c)
        return c.error();
    return std::optional<char>(*c);
}

} // namespace

Result<char> readMarker(ByteSource &source, std::string_view accepted, qint64 deadline)
{
    for (;;) {
        const auto next = nextWaitingByte(source);
        if (!next)
            return next.error();
        if (const std::optional<char> c = *next) {
            const auto byte = static_cast<unsigned char>(*c);
            // High bytes are checked before the accepted set, so 0xC3 fails as "byte 0xc3" even
            // when it arrives before any marker.
            if (byte >= 0x80)
                return linkError(LinkFailure::BadByte,
                                 QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0')));
            if (accepted.find(*c) != std::string_view::npos)
                return *c;
            if (source.now() >= deadline) // bytes that keep coming are no reply either
                return deadlineMissed("reply byte");
            continue;
        }
        const auto got = waitUntil(source, deadline);
        if (!got)
            return got.error();
        // A wait that returns false before the deadline, because of the cap, just loops again.
        if (!*got && source.now() >= deadline)
            return deadlineMissed("reply byte");
    }
}

Result<std::string> readLine(ByteSource &source, int byteTimeoutMs, qint64 deadline)
{
    std::string line;
    // The pause is timed from the call itself. If no byte ever comes, an empty line is returned
    // once byteTimeoutMs has passed, provided that is before the deadline.
    qint64 lastByte = source.now();
    for (;;) {
        const auto next = nextWaitingByte(source);
        if (!next)
            return next.error();
        if (const std::optional<char> c = *next) {
            lastByte = source.now();
            line.push_back(*c);
            // The line feed stays in the returned line; splitFields treats it as white space.
            if (*c == '\n')
                return line;
            // 4095 bytes followed by a line feed are returned; a 4096th byte that is not a line
            // feed fails.
            if (line.size() >= kMaxReplyLineBytes)
                return linkError(LinkFailure::BadByte,
                                 QStringLiteral("reply line over %1 bytes").arg(kMaxReplyLineBytes));
            if (lastByte >= deadline)
                return deadlineMissed("complete line");
            continue;
        }
        const qint64 pauseEnd = lastByte + byteTimeoutMs;
        const qint64 now = source.now();
        // With the last byte at t=1000 and byteTimeoutMs=50, the pause ends at 1050. If the
        // deadline is 2000, the partial line is returned at 1050; if the deadline is 1030, the
        // deadline check below fails the read instead.
        if (now >= pauseEnd && pauseEnd <= deadline)
            return line; // a pause ends the line
        if (now >= deadline)
            return deadlineMissed("complete line");
        // The wait lasts until the nearer of the pause end and the deadline. Its true or false
        // result is not used, because the loop re-checks both times.
        const auto got = source.waitForBytes(int(std::min(pauseEnd, deadline) - now));
        if (!got)
            return got.error();
    }
}

Result<std::vector<std::string>> readLineReply(ByteSource &source, int byteTimeoutMs,
                                               qint64 deadline)
{
    std::vector<std::string> fields;
    for (;;) {
        for (;;) {
            const auto n = source.waiting();
            if (!n)
                return n.error();
            if (*n == 0)
                break;
            // Checked before each line, so a device that never stops sending cannot hold the
            // reader past the deadline.
            if (source.now() >= deadline) // lines that keep coming: no last one
                return deadlineMissed("reply line");
            const auto line = readLine(source, byteTimeoutMs, deadline);
            if (!line)
                return line.error();
            // Each line replaces the fields instead of adding to them. A trailing "\r\n" alone
            // empties them, and the outer loop then waits for more.
            fields = splitFields(*line);
        }
        if (!fields.empty())
            return fields;
        // Nothing usable yet: sleep until the next byte rather than poll.
        const auto got = waitUntil(source, deadline);
        if (!got)
            return got.error();
        if (!*got && source.now() >= deadline)
            return deadlineMissed("reply line");
    }
}

} // namespace zelvaro
