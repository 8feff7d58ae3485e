/*
 * Runs one command-and-reply exchange on an open port. The command is sent after pending output
 * drains and stale input is dropped, then the reply is read either as a marker byte or as one line
 * of fields turned into values. A single deadline on the port's clock covers every step, so time
 * spent draining or dropping leaves less for the reply. The first failing step's error is returned
 * and nothing after it runs.
 */
#include "link/Exchange.h"

#include "link/Protocol.h"
#include "link/ReplyReader.h"

namespace zelvaro {

Result<Done> discardWaiting(ByteSource &source, qint64 deadline)
{
    // Repeats because bytes may keep arriving while earlier ones are taken; it ends only when a
    // look finds none waiting.
    for (;;) {
        const auto n = source.waiting();
        if (!n)
            return n.error();
        if (*n == 0)
            return Done{};
        // Checked only after bytes were found, so a port that is already quiet returns Done even
        // past the deadline.
        if (source.now() >= deadline)
            return linkError(LinkFailure::Deadline, QStringLiteral("bytes that never stop"));
        for (qint64 i = 0; i < *n; ++i) {
            // Each counted byte is taken singly; the first failed take ends the drop with its
            // error.
            if (const auto c = source.take(); !c)
                return c.error();
        }
    }
}

Result<Done> sendCommand(LinkPort &port, std::string_view command, qint64 deadline)
{
    if (auto drained = port.drain(deadline); !drained)
        return drained;
    if (auto dropped = discardWaiting(port, deadline); !dropped)
        return dropped;
    return port.write(QByteArray(command.data(), qsizetype(command.size())), deadline);
}

Result<Done> zeroExchange(LinkPort &port, qint64 deadline)
{
    if (auto sent = sendCommand(port, kCommandeBlanc, deadline); !sent)
        return sent;
    if (auto reply = readMarker(port, "A", deadline); !reply)
        return reply.error();
    return Done{};
}

namespace {

Result<std::vector<std::string>> lineExchange(LinkPort &port, std::string_view command,
                                              int byteTimeoutMs, qint64 deadline)
{
    if (auto sent = sendCommand(port, command, deadline); !sent)
        return sent.error();
    return readLineReply(port, byteTimeoutMs, deadline);
}

} // namespace

Result<std::vector<Nombre>> spectrumExchange(LinkPort &port, int channelCount, int byteTimeoutMs,
                                             qint64 deadline)
{
    // A failure from sending or from reading the line is passed on unchanged, and the fields are
    // never parsed.
    const auto fields = lineExchange(port, kCommandeSpectre, byteTimeoutMs, deadline);
    if (!fields)
        return fields.error();
    return spectrumValues(*fields, channelCount);
}

Result<Nombre> readingExchange(LinkPort &port, int byteTimeoutMs, qint64 deadline)
{
    const auto fields = lineExchange(port, kCommandeAbsorbance, byteTimeoutMs, deadline);
    if (!fields)
        return fields.error();
    return readingValue(*fields);
}

} // namespace zelvaro
