// The exchanges as the link's owner runs them, on a scripted port with its own
// clock: what the instrument sent before a command is never taken for its reply.
#include "MemorySource.h"

#include "link/Exchange.h"
#include "link/InstrumentLink.h"

#include <gtest/gtest.h>

using namespace zelvaro;
using zelvaro::test::MemorySource;

namespace {

const LinkTimings kTimings; // the shipped values: 1 s pause, 10 s reply

struct Arrival
{
    qint64 at;
    std::string bytes;
};

} // namespace

TEST(Exchange, AReplyAlwaysAnswersTheCommandJustSent)
{
    struct Reading
    {
        qint64 at;         // when the reading is asked for
        std::string reply; // the instrument's answer, `afterMs` after the command
        int afterMs;
    };
    struct Case
    {
        const char *name;
        std::vector<Arrival> unsolicited;
        std::vector<Reading> readings;
        std::vector<double> expected;
        const char *zeroReply = nullptr; // a zero first, at 0, answered at once
    };
    std::string burst;
    for (int i = 0; i < 200; ++i)
        burst += "999\r\n";
    const Case cases[] = {
        {"a stale line before a reading", {{0, "999\r\n"}}, {{100, "523\r\n", 5}}, {0.523}},
        {"a burst of output while idle", {{0, burst}}, {{5000, "523\r\n", 5}}, {0.523}},
        {"a stale line without its line feed", {{0, "99"}}, {{100, "523\r\n", 5}}, {0.523}},
        {"the zero's CR LF then a stale line", {{50, "777\r\n"}}, {{100, "250\r\n", 300}}, {0.25}, "A\r\n"},
        {"one line between two readings of a run: none lags",
         {{15000, "777\r\n"}},
         {{0, "100\r\n", 5}, {30000, "200\r\n", 5}, {60000, "300\r\n", 5}, {90000, "400\r\n", 5}},
         {0.1, 0.2, 0.3, 0.4}},
        {"two lines after the command: the second", {}, {{0, "700\r\n800\r\n", 5}}, {0.8}},
        {"a blank line after the command: the wait goes on", {{2000, "412\r\n"}}, {{0, "\r\n", 5}}, {0.412}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource port;
        for (const Arrival &a : c.unsolicited)
            port.at(a.at, a.bytes);
        std::string commands;
        if (c.zeroReply) {
            port.onCommand("blanc", c.zeroReply);
            ASSERT_TRUE(zeroExchange(port, kTimings.replyDeadlineMs).ok());
            commands += "blanc";
        }
        std::vector<double> got;
        for (const Reading &r : c.readings) {
            port.onCommand("absorbance", r.reply, r.afterMs);
            port.idleUntil(r.at);
            const auto v = readingExchange(port, kTimings.byteTimeoutMs, port.now() + kTimings.replyDeadlineMs);
            ASSERT_TRUE(v.ok()) << linkFailureName(v.error().reason);
            got.push_back(v->valeur);
            commands += "absorbance";
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(port.written(), commands);
        EXPECT_EQ(port.unread(), ""); // no reply is left for a later reading
    }
}

TEST(Exchange, StaleBytesNeverEndTheZeroOrFillTheSpectrum)
{
    {
        // An "A" sent before "blanc" is not its reply: the zero ends at its own.
        MemorySource port;
        port.at(0, "A\r\nA").onCommand("blanc", "A", 500);
        port.idleUntil(100);
        ASSERT_TRUE(zeroExchange(port, port.now() + kTimings.replyDeadlineMs).ok());
        EXPECT_EQ(port.now(), 600);
        EXPECT_EQ(port.unread(), "");
    }
    {
        MemorySource port;
        port.at(0, "1 2 3 4 5 6 7 8\r\n").onCommand("spectre", "100 200 300 400 500 600 700 800\r\n", 20);
        const auto values = spectrumExchange(port, 8, kTimings.byteTimeoutMs, kTimings.replyDeadlineMs);
        ASSERT_TRUE(values.ok());
        EXPECT_EQ(values->front(), Nombre::reel(0.1));
        EXPECT_EQ(port.written(), "spectre");
    }
}

TEST(Exchange, BytesThatNeverStopBeforeTheCommandAreAFailure)
{
    // As fast as they are taken, for longer than the deadline: the command is never written.
    MemorySource port;
    port.byteTime(1);
    for (int t = 0; t < 12000; t += 100)
        port.at(t, std::string(100, 'x'));
    EXPECT_EQ(readingExchange(port, kTimings.byteTimeoutMs, kTimings.replyDeadlineMs).error().reason,
              LinkFailure::Deadline);
    EXPECT_EQ(port.written(), "");
}
