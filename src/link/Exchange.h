// The three exchanges with the instrument on an open port, as the link's owner
// thread runs them: flush, drop what waits, write the command, read its reply.
#pragma once

#include "base/Nombre.h"
#include "link/LinkPort.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

// Takes and drops every byte waiting now. Bytes that keep coming until
// `deadline` are a failure, like a reply that never ends.
Result<Done> discardWaiting(ByteSource &source, qint64 deadline);

// Waits until earlier output has gone, drops what the instrument sent before,
// then writes `command`: whatever comes next can only answer it. A line left
// over from earlier would otherwise be taken for the reply, and every later
// reply would then answer the command before it.
Result<Done> sendCommand(LinkPort &port, std::string_view command, qint64 deadline);

// "blanc", then its "A". Every deadline is on the port's clock.
Result<Done> zeroExchange(LinkPort &port, qint64 deadline);
// "spectre", then one line: the first `channelCount` fields.
Result<std::vector<Nombre>> spectrumExchange(LinkPort &port, int channelCount, int byteTimeoutMs,
                                             qint64 deadline);
// "absorbance", then one line: its first field.
Result<Nombre> readingExchange(LinkPort &port, int byteTimeoutMs, qint64 deadline);

} // namespace zelvaro
