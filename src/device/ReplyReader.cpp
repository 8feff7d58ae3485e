/*
 * Reads a device's replies from a ByteSource, measuring each deadline on the source's own now()
 * clock. readMarker skips bytes until it finds one from the accepted set. readLine gathers bytes
 * until a newline or a pause of byteTimeoutMs. readLineReply reads every line that is waiting and
 * keeps the fields of the last one. An error from the source comes back unchanged as the Result's
 * error.
 */
#include "device/ReplyReader.h"

#include "device/Protocol.h"

#include <algorithm>

namespace zelvaro {

namespace {

LinkError deadlineMissed(const char *what)
{
    return linkError(LinkFailure::Deadline, QStringLiteral("no %1 in time").arg(QLatin1String(what)));
}

// Blocks until a byte waits or `deadline`; false once the deadline is reached.
Result<bool> waitUntil(ByteSource &source, qint64 deadline)
{
    // The time left is clamped to 2^30 milliseconds so that the cast to int cannot overflow.
    const qint64 left = deadline - source.now();
    if (left <= 0)
        return false;
    return source.waitForBytes(int(std::min<qint64>(left, 1 << 30)));
}

} // namespace

Result<char> readMarker(ByteSource &source, std::string_view accepted, qint64 deadline)
{
    for (;;) {
        const auto n = source.waiting();
        if (!n)
            return n.error();
        if (*n > 0) {
            const auto c = source.take();
            if (!c)
                return c.error();
            // A byte of 0x80 or more fails the read at once, even when a wanted marker might have
            // come after it.
            if (static_cast<unsigned char>(*c) >= 0x80)
                return linkError(LinkFailure::BadByte,
                                 QStringLiteral("byte 0x%1")
                                     .arg(static_cast<unsigned char>(*c), 2, 16, QLatin1Char('0')));
            if (accepted.find(*c) != std::string_view::npos)
                return *c;
            // Any other byte below 0x80 that is not in `accepted` is dropped, and reading goes on.
            continue;
        }
        const auto got = waitUntil(source, deadline);
        if (!got)
            return got.error();
        // A wait that ends with no byte before the deadline just loops to check again.
        if (!*got && source.now() >= deadline)
            return deadlineMissed("reply byte");
    }
}

Result<std::string> readLine(ByteSource &source, int byteTimeoutMs, qint64 deadline)
{
    std::string line;
    qint64 lastByte = source.now();
    for (;;) {
        const auto n = source.waiting();
        if (!n)
            return n.error();
        if (*n > 0) {
            const auto c = source.take();
            if (!c)
                return c.error();
            lastByte = source.now();
            line.push_back(*c);
            if (*c == '\n')
                return line;
            continue;
        }
        // The pause counts from the last byte taken, or from the call itself if no byte came. With
        // 50 ms, a last byte at 1000 and a deadline of 1200, the line returns at 1050. If nothing
        // ever arrives, the result is an empty line, but only when the pause ends before the
        // deadline.
        const qint64 pauseEnd = lastByte + byteTimeoutMs;
        const qint64 now = source.now();
        if (now >= pauseEnd && pauseEnd <= deadline)
            return line; // a pause ends the line
        if (now >= deadline)
            return deadlineMissed("complete line");
        // The wait lasts only until the pause ends or the deadline passes, whichever comes first.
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
        // Each waiting line replaces the previous fields, so the last line read wins. If that last
        // line splits into no fields, the loop keeps waiting.
        for (;;) {
            const auto n = source.waiting();
            if (!n)
                return n.error();
            if (*n == 0)
                break;
            const auto line = readLine(source, byteTimeoutMs, deadline);
            if (!line)
                return line.error();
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
