// The wire protocol without a port: port matching, the sensor table, field
// splitting, clamps, and the reply readers on a scripted stream.
#include "MemorySource.h"

#include "link/InstrumentLink.h"
#include "link/Protocol.h"
#include "link/ReplyReader.h"

#include <gtest/gtest.h>

#include <variant>

using namespace zelvaro;
using zelvaro::test::MemorySource;

namespace {

// One scripted chunk: its bytes land in the source's buffer once the source clock reaches `at` ms.
// MemorySource::at sorts chunks stably by time, so rows may list them in any order, and chunks
// with equal times keep their listed order.
struct Arrival
{
    qint64 at;
    std::string bytes;
};

// Byte time stays 0 here, so taking bytes never moves the clock; only waits do, and the clock
// starts at 0 for every row.
MemorySource scripted(const std::vector<Arrival> &arrivals)
{
    MemorySource src;
    for (const auto &a : arrivals)
        src.at(a.at, a.bytes);
    return src;
}

// The line reader gets byteTimeoutMs as its pause and replyDeadlineMs as its whole wait. The row
// times below (1500 against 900, 9000 against 10800) depend on those values.
const LinkTimings kTimings; // the shipped values: 1 s pause, 10 s reply, 20 s announcement

// Checks a reader's outcome against a table row: the value and what is left
// unread, or the failure; and that the reader slept between bytes.
template <typename T>
void expectOutcome(const Result<T> &r, const std::variant<T, LinkFailure> &expected,
                   const MemorySource &src, const std::string &unread, std::size_t arrivals)
{
    // A value row checks both the value and the leftover bytes; a failure row checks only the
    // reason. As the wait limit works out, three arrivals allow 12 calls to waitForBytes, and
    // silence allows 3.
    if (const auto *value = std::get_if<T>(&expected)) {
        // The failure's name is printed so a wrong outcome shows which reason came back.
        ASSERT_TRUE(r.ok()) << linkFailureName(r.error().reason);
        EXPECT_EQ(*r, *value);
        EXPECT_EQ(src.unread(), unread);
    } else {
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().reason, std::get<LinkFailure>(expected));
    }
    // Waiting sleeps until the next byte: a few waits per arrival, never a spin.
    EXPECT_LE(src.waits(), 3 * int(arrivals) + 3);
}

} // namespace

// ---- Ports -------------------------------------------------------------------

TEST(PortMatching, PlainCaseSensitiveSubstrings)
{
    // Only the description and the hardware id vary; each row's port gets the same fixed name.
    struct Case
    {
        const char *description;
        const char *hardwareId;
        bool matches;
    };
    const Case cases[] = {
        {"", "USB VID:PID=2341:0001 SER=1", true},     // Arduino vendor
        {"", "USB VID:PID=1234:0043", true},           // Uno product
        {"", "USB VID:PID=10C4:EA60 SER=0001", true},  // CP210x
        {"", "USB VID:PID=1A86:7523", true},           // CH340
        {"", "USB VID:PID=0403:6001 SER=A50285BI", true}, // FTDI
        {"", "USB VID:PID=9999:9999 SER=X00431", true}, // "0043" inside the serial number
        {"Arduino Uno", "n/a", true},
        {"USB-SERIAL CH340 (COM3)", "n/a", true},
        {"", "USB VID:PID=1a86:7523", false},          // lower case
        {"arduino", "n/a", false},
        {"ch340", "n/a", false},
        {"2341", "n/a", false},                        // an identifier text in the description
        {"", "Arduino", false},                        // a description text in the identifier
        {"Bluetooth link", "n/a", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.description) + " | " + c.hardwareId);
        PortDescription port{QStringLiteral("/dev/ttyX"), QString::fromUtf8(c.description),
                             QString::fromUtf8(c.hardwareId)};
        EXPECT_EQ(portMatches(port), c.matches);
    }
}

// The vendor and product are padded to four upper-case hex digits, so 0x43 becomes "0043". " SER="
// is added only when a serial is given; an empty one adds nothing.
TEST(PortMatching, UsbIdentifierHasFourUpperCaseHexDigits)
{
    EXPECT_EQ(usbHardwareId(0x1a86, 0x7523, QStringLiteral("xyz")),
              QStringLiteral("USB VID:PID=1A86:7523 SER=xyz"));
    EXPECT_EQ(usbHardwareId(0x2341, 0x43, {}), QStringLiteral("USB VID:PID=2341:0043"));
}

// ---- Sensor and commands -----------------------------------------------------

TEST(Sensor, AnnouncementTable)
{
    // Announcement bytes are case-sensitive: only 'A' and 'B' name a sensor.
    EXPECT_EQ(capteurFromAnnouncement('A'), Capteur::AS7341);
    EXPECT_EQ(capteurFromAnnouncement('B'), Capteur::AS7262);
    EXPECT_EQ(capteurFromAnnouncement('C'), std::nullopt);
    EXPECT_EQ(capteurFromAnnouncement('a'), std::nullopt);
    EXPECT_EQ(capteurText(Capteur::AS7341), QStringLiteral("AS7341"));
    EXPECT_EQ(capteurText(Capteur::AS7262), QStringLiteral("AS7262"));
    // The list lengths, 8 and 6, are the channel counts that SpectrumValues passes to
    // spectrumValues.
    EXPECT_EQ(wavelengthsFor(Capteur::AS7341),
              (std::vector<int>{415, 445, 480, 515, 555, 590, 630, 680}));
    EXPECT_EQ(wavelengthsFor(Capteur::AS7262), (std::vector<int>{450, 500, 550, 570, 600, 650}));
}

TEST(Commands, BytesAsTheyStand)
{
    // Sizes are pinned, so any added or lost byte in a command, such as a line end, fails here.
    EXPECT_EQ(kCommandeBlanc.size(), 5u);
    EXPECT_EQ(kCommandeSpectre.size(), 7u);
    EXPECT_EQ(kCommandeAbsorbance.size(), 10u);
    for (Capteur c : {Capteur::AS7341, Capteur::AS7262}) {
        // Every wavelength has three digits, so its text is exactly six bytes; for example, 415
        // gives "415 nm".
        for (int nm : wavelengthsFor(c)) {
            const QByteArray text = wavelengthText(nm).toUtf8();
            EXPECT_EQ(text.size(), 6) << text.constData();
            EXPECT_TRUE(text.endsWith(" nm"));
        }
    }
    EXPECT_EQ(wavelengthText(630), QStringLiteral("630 nm"));
}

// ---- Fields ------------------------------------------------------------------

TEST(Fields, SplitAtRunsOfAsciiWhiteSpace)
{
    // CR and LF count as white space, so a line ending leaves no empty last field, and a line of
    // white space alone gives no fields.
    EXPECT_EQ(splitFields("523 17\t9\r\n"), (std::vector<std::string>{"523", "17", "9"}));
    EXPECT_EQ(splitFields("  1\v\f2  "), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(splitFields("\r\n").empty());
    EXPECT_TRUE(splitFields("").empty());
    // 0xA0 (a non-breaking space in Latin-1) is not ASCII white space.
    EXPECT_EQ(splitFields("1\xa0" "2"), (std::vector<std::string>{"1\xa0" "2"}));
}

TEST(Fields, TheTwoClampsDiffer)
{
    // The spectrum clamp turns anything up to and including 0.06 into the whole zero, and 60/1000
    // is the same double as 0.06. The reading clamp below keeps 0 and small positives as real
    // numbers and makes only negatives whole.
    EXPECT_EQ(clampSpectrumValue(0.06), Nombre::entierZero());
    EXPECT_EQ(clampSpectrumValue(60 / 1000.0), Nombre::entierZero());
    EXPECT_EQ(clampSpectrumValue(0.061), Nombre::reel(0.061));
    EXPECT_EQ(clampSpectrumValue(0.0), Nombre::entierZero());
    EXPECT_EQ(clampSpectrumValue(-1.0), Nombre::entierZero());

    EXPECT_EQ(clampReading(-0.004), Nombre::entierZero());
    EXPECT_EQ(clampReading(0.0), Nombre::reel(0.0));
    // The flag is checked directly, so reel(0.0) is not taken for the whole zero.
    EXPECT_FALSE(clampReading(0.0).entier);
    EXPECT_EQ(clampReading(0.001), Nombre::reel(0.001));
    EXPECT_EQ(clampReading(0.06), Nombre::reel(0.06));
}

TEST(Fields, SpectrumValues)
{
    using Fields = std::vector<std::string>;
    // The six fixed raw fields 100…600 come out divided by 1000: "600" becomes 0.6 and "523"
    // becomes 0.523.
    const auto eight = [](std::string first, std::string second) {
        return Fields{first, second, "100", "200", "300", "400", "500", "600"};
    };
    {
        // "60" gives 0.06, which the spectrum clamp zeroes; "61" gives 0.061, which is kept.
        const auto r = spectrumValues(eight("60", "61"), 8);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->size(), 8u);
        EXPECT_EQ((*r)[0], Nombre::entierZero());
        EXPECT_EQ((*r)[1], Nombre::reel(0.061));
        EXPECT_EQ((*r)[7], Nombre::reel(0.6));
    }
    {
        // Fields beyond the channels are ignored, numbers or not.
        Fields f = eight("523", "0");
        f.push_back("junk");
        const auto r = spectrumValues(f, 6);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->size(), 6u);
        EXPECT_EQ((*r)[0], Nombre::reel(0.523));
        EXPECT_EQ((*r)[1], Nombre::entierZero());
    }
    // Six fields for eight channels is TooFewFields. A raw value above 1e5 is BadField, as are
    // "1e308" and "-2e5", while exactly "1e5" gives 100.0.
    EXPECT_EQ(spectrumValues({"1", "2", "3", "4", "5", "6"}, 8).error().reason,
              LinkFailure::TooFewFields);
    EXPECT_EQ(spectrumValues(eight("100", "x"), 8).error().reason, LinkFailure::BadField);
    EXPECT_EQ(spectrumValues(eight("100", "1e308"), 8).error().reason, LinkFailure::BadField);
    EXPECT_EQ(spectrumValues(eight("-2e5", "100"), 8).error().reason, LinkFailure::BadField);
    EXPECT_EQ(spectrumValues(eight("1e5", "100"), 8)->front(), Nombre::reel(100.0));
}

// ---- Line replies ("absorbance", "spectre") -----------------------------------

TEST(LineReply, ReadingTable)
{
    using Expected = std::variant<Nombre, LinkFailure>;
    // failAt -1 means the port never fails. The empty default for unread means a value row must
    // consume every byte.
    struct Case
    {
        const char *name;
        std::vector<Arrival> arrivals;
        Expected expected;
        std::string unread = {};
        int failAt = -1;
    };
    // In the pause rows, "52" at 0 and "3\r\n" at 1500 leave a full second with no byte, so "52"
    // alone is the line (0.052) and "3\r\n" stays unread. At 900 the gap is shorter, so the line
    // reads 523. A '5' every 900 ms never leaves a second's gap, so that line only ends at the
    // deadline. A port failing at 500 comes before the chunk at 2000, and MemorySource moves its
    // clock to 500 to report it.
    const Case cases[] = {
        {"plain reply", {{0, "523\r\n"}}, Nombre::reel(0.523)},
        {"negative gives the whole 0", {{0, "-4\r\n"}}, Nombre::entierZero()},
        {"a measured 0 stays real", {{0, "0\r\n"}}, Nombre::reel(0.0)},
        {"further fields ignored", {{0, "523 17 9\r\n"}}, Nombre::reel(0.523)},
        {"non-numeric further field ignored", {{0, "523 x\r\n"}}, Nombre::reel(0.523)},
        {"no line feed: a second's pause ends the line", {{0, "523"}}, Nombre::reel(0.523)},
        {"two lines waiting: the second", {{0, "523\r\n600\r\n"}}, Nombre::reel(0.6)},
        {"blank line then the reply", {{0, "\r\n"}, {3000, "412\r\n"}}, Nombre::reel(0.412)},
        {"blank last line: the wait goes on",
         {{0, "523\r\n\r\n"}, {300, "700\r\n"}},
         Nombre::reel(0.7)},
        {"pause over a second splits the line",
         {{0, "52"}, {1500, "3\r\n"}},
         Nombre::reel(0.052),
         "3\r\n"},
        {"pause under a second does not", {{0, "52"}, {900, "3\r\n"}}, Nombre::reel(0.523)},
        {"late reply within the deadline", {{9000, "100\r\n"}}, Nombre::reel(0.1)},
        {"non-numeric first field", {{0, "abc\r\n"}}, LinkFailure::BadField},
        {"byte 0x80 in the field", {{0, "\x80\r\n"}}, LinkFailure::BadField},
        {"overflow", {{0, "1e999\r\n"}}, LinkFailure::BadField},
        {"the largest reading an instrument may send", {{0, "1e5\r\n"}}, Nombre::reel(100.0)},
        {"an absurd reading is a bad reply", {{0, "100000.5\r\n"}}, LinkFailure::BadField},
        {"so is an absurd negative one", {{0, "-1e308\r\n"}}, LinkFailure::BadField},
        {"a line of 4 KiB, line feed included", {{0, std::string(4094, ' ') + "7\n"}},
         Nombre::reel(0.007)},
        {"a longer line is refused at once", {{0, std::string(4096, '5')}, {100, "\n"}},
         LinkFailure::BadByte},
        {"silence", {}, LinkFailure::Deadline},
        {"only blank lines",
         {{0, "\r\n"}, {2000, "\r\n"}, {4000, "\n"}, {8000, "\r\n"}},
         LinkFailure::Deadline},
        {"a line that never ends",
         {{0, "5"}, {900, "5"}, {1800, "5"}, {2700, "5"}, {3600, "5"}, {4500, "5"},
          {5400, "5"}, {6300, "5"}, {7200, "5"}, {8100, "5"}, {9000, "5"}, {9900, "5"},
          {10800, "5"}},
         LinkFailure::Deadline},
        {"port error", {{2000, "523\r\n"}}, LinkFailure::PortError, {}, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource src = scripted(c.arrivals);
        if (c.failAt >= 0)
            src.failAt(c.failAt);
        // readingValue runs only on fields that were read; a reader failure passes into r
        // unchanged.
        const auto fields = readLineReply(src, kTimings.byteTimeoutMs, kTimings.replyDeadlineMs);
        Result<Nombre> r = fields ? readingValue(*fields) : Result<Nombre>(fields.error());
        expectOutcome(r, c.expected, src, c.unread, c.arrivals.size());
        // With byte time 0, only waits move the clock, so a deadline failure must leave it exactly
        // at the deadline and not past it.
        if (!r.ok() && r.error().reason == LinkFailure::Deadline) {
            EXPECT_EQ(src.now(), kTimings.replyDeadlineMs);
        }
    }
}

// ---- One-byte replies ("blanc", the announcement) -----------------------------

TEST(MarkerReply, ZeroAndAnnouncementTable)
{
    struct Case
    {
        const char *name;
        // The bytes that end the wait; every other ASCII byte is skipped.
        const char *accepted;
        std::vector<Arrival> arrivals;
        std::variant<char, LinkFailure> expected;
        std::string unread = {};
    };
    // A byte of 0x80 or above is BadByte even when an accepted byte follows it. Reading stops at
    // the accepted byte, so a trailing "\r\n" stays unread. The 'C' in the announcement noise is
    // skipped, because only "AB" is accepted.
    const Case cases[] = {
        {"zero done", "A", {{0, "A"}}, 'A'},
        {"other bytes before the A skipped", "A", {{0, "xyz\r\nB"}, {400, "A"}}, 'A'},
        {"empty reads repeated", "A", {{5000, "A"}}, 'A'},
        {"A then CR LF: the rest stays", "A", {{0, "A\r\n"}}, 'A', "\r\n"},
        {"byte 0x80", "A", {{0, "\x80" "A"}}, LinkFailure::BadByte},
        {"byte 0xFF", "A", {{0, "x\xff"}}, LinkFailure::BadByte},
        {"silence", "A", {}, LinkFailure::Deadline},
        {"announcement A", "AB", {{0, "A"}}, 'A'},
        {"announcement B after noise", "AB", {{0, "\r\n\nxyzC"}, {100, "B"}}, 'B'},
        {"announcement: byte 0x80", "AB", {{0, "\r\n\x80"}}, LinkFailure::BadByte},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource src = scripted(c.arrivals);
        // The marker reader gets only the whole-reply deadline and no pause between bytes.
        const auto r = readMarker(src, c.accepted, kTimings.replyDeadlineMs);
        expectOutcome(r, c.expected, src, c.unread, c.arrivals.size());
    }
}

TEST(Deadline, BytesThatKeepComingAreNoReply)
{
    // A stream with no pause: the reader never runs out of bytes, yet the
    // deadline still ends the wait.
    const auto flood = [](std::string bytes) {
        MemorySource src;
        // byteTime(1) charges 1 ms for each byte taken, so the buffer never runs dry, yet 20000
        // bytes would take 20 s, well past the 10 s deadline.
        src.byteTime(1).at(0, std::move(bytes));
        return src;
    };
    {
        MemorySource src = flood(std::string(20000, 'x'));
        EXPECT_EQ(readMarker(src, "A", 10000).error().reason, LinkFailure::Deadline);
        // The bound lets the reader take at most one byte past the deadline.
        EXPECT_LE(src.now(), 10001);
    }
    {
        std::string lines;
        for (int i = 0; i < 4000; ++i)
            lines += "523\r\n";
        MemorySource src = flood(lines);
        EXPECT_EQ(readLineReply(src, 1000, 10000).error().reason, LinkFailure::Deadline);
        // Here the allowance is five bytes, the length of one "523\r\n" line.
        EXPECT_LE(src.now(), 10005);
    }
    {
        // A line that never ends is refused once it is longer than any reply.
        MemorySource src = flood(std::string(20000, '5'));
        EXPECT_EQ(readLineReply(src, 1000, 10000).error().reason, LinkFailure::BadByte);
        // At 1 ms a byte, the clock equals the bytes taken, so the reader stopped right after
        // kMaxReplyLineBytes of them rather than reading on toward 20000.
        EXPECT_EQ(src.now(), qint64(kMaxReplyLineBytes));
    }
}

TEST(MarkerReply, LeftoverLineEndIsABlankLineForTheNextExchange)
{
    // "blanc" answered with "A\r\n": the zero ends at the A, and a line reader
    // that meets the CR LF takes it for a blank line and keeps waiting. (An
    // exchange drops it before its command when it is there already.)
    MemorySource src;
    // "A\r\n" comes at 0 and "250\r\n" at 2000, so the line reader first meets the blank "\r\n"
    // and then waits more than its 1000 ms pause for the real line.
    src.at(0, "A\r\n").at(2000, "250\r\n");
    ASSERT_TRUE(readMarker(src, "A", 10000).ok());
    EXPECT_EQ(src.unread(), "\r\n250\r\n");
    // A deadline of 12000 on a clock that may already stand past 0 still leaves room for the line
    // that comes at 2000.
    const auto fields = readLineReply(src, 1000, 12000);
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(*readingValue(*fields), Nombre::reel(0.25));
}
