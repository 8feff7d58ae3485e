// Reading the instrument's replies from a stream of bytes. The same code runs on
// the serial port and, in tests, on a scripted in-memory stream with its own clock.
#pragma once

#include "link/LinkResult.h"

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

// Received bytes, in order; nothing is ever discarded.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Milliseconds on the source's steady clock; deadlines are given on it.
    virtual qint64 now() = 0;
    // How many received bytes wait to be taken; never waits for new ones.
    virtual Result<qint64> waiting() = 0;
    // Waits at most `ms` until at least one byte waits; false when the time ran out.
    virtual Result<bool> waitForBytes(int ms) = 0;
    // Takes the next waiting byte (only called while one waits).
    virtual Result<char> take() = 0;
};

// Skips bytes until one of `accepted` comes, and returns it. Any byte from 0x80 to
// 0xFF is a failure (it is not UTF-8 text on its own); so is reaching `deadline`.
// Used for the sensor announcement ("AB") and the zero's reply ("A").
Result<char> readMarker(ByteSource &source, std::string_view accepted, qint64 deadline);

// The longest reply line taken, line feed included; far above the longest
// spectrum line, and it keeps a line that never ends from growing the process.
inline constexpr std::size_t kMaxReplyLineBytes = 4096;

// One line: bytes up to and including a line feed, or fewer when `byteTimeoutMs`
// passes without a byte. Reaching `deadline` first is a failure, and so is a
// line longer than kMaxReplyLineBytes (like a bad byte).
Result<std::string> readLine(ByteSource &source, int byteTimeoutMs, qint64 deadline);

// The fields of a line reply: while bytes wait, each line read replaces the
// fields, so the last line waiting wins; a blank last line leaves no fields and
// the wait goes on until a non-blank line or the deadline.
Result<std::vector<std::string>> readLineReply(ByteSource &source, int byteTimeoutMs,
                                               qint64 deadline);

} // namespace zelvaro
