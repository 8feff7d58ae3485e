// The link on the simulated instrument inside the process: the same exchanges
// and failures as on a serial port, with no port at all.
#include "InProcessInstrument.h"

#include "link/InstrumentLink.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

using namespace zelvaro;
using sim::Command;
using sim::InProcessInstrument;

namespace {

// Short deadlines so that the silence case below fails within about a second and a half.
constexpr LinkTimings kFast{200, 1500, 1500};
// For exchanges that must end otherwise: deadlines that no stalled machine reaches.
constexpr LinkTimings kPatient{kFast.byteTimeoutMs, 30000, 30000};

// `instrument` is declared before `link`, so it is built first and its port and opener already
// exist when the link's constructor takes them. The link is destroyed before it.
struct Connected
{
    explicit Connected(LinkTimings timings = kPatient)
        : link{timings, [this] { return std::vector{instrument.port()}; }, instrument.opener()}
    {
    }
    InProcessInstrument instrument{'A'};
    InstrumentLink link;
};

// A void helper so that its ASSERTs only leave this function; each caller wraps it in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
void connect(Connected &c)
{
    const auto opened = c.link.attemptConnection().wait();
    ASSERT_TRUE(opened.ok() && *opened);
    const auto capteur = c.link.waitForAnnouncement().wait();
    ASSERT_TRUE(capteur.ok()) << linkFailureName(capteur.error().reason);
    ASSERT_EQ(*capteur, Capteur::AS7341);
}

} // namespace

TEST(InProcessInstrument, ExchangesGoOnTheWireAsTheyStand)
{
    Connected c;
    ASSERT_NO_FATAL_FAILURE(connect(c));
    c.instrument.setAbsorbance("-4");
    c.instrument.queueReply(Command::Spectre, sim::reply("60 61 1 2 3 4 5 6\r\n", 50));
    ASSERT_TRUE(c.link.zero().wait().ok());
    const auto spectrum = c.link.spectrum(8).wait();
    ASSERT_TRUE(spectrum.ok());
    // The "-4" reading and the first spectrum field, 60, both come back as integer zero, while 61
    // reads as 0.061.
    EXPECT_EQ((*spectrum)[0], Nombre::entierZero());
    EXPECT_EQ((*spectrum)[1], Nombre::reel(0.061));
    EXPECT_EQ(*c.link.absorbance().wait(), Nombre::entierZero());
    ASSERT_TRUE(c.link.writeWavelength(wavelengthText(630)).wait().ok());
    EXPECT_FALSE(c.link.busy());
    // The commands arrive back to back with nothing between them, all over the one opening.
    EXPECT_EQ(c.instrument.received(), "blancspectreabsorbance630 nm");
    EXPECT_EQ(c.instrument.openCount(), 1);
}

TEST(InProcessInstrument, FaultsAreLinkFailures)
{
    struct Case
    {
        const char *name;
        sim::Script script;
        LinkFailure expected;
    } cases[] = {
        {"not a number", sim::reply("abc\r\n"), LinkFailure::BadField},
        {"silence", sim::silence(), LinkFailure::Deadline},
        {"unplugged", sim::unplugAfter(20), LinkFailure::PortError},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Only the silence case gets short deadlines. The bad field and the unplug get deadlines
        // out of reach, so a time-out cannot come first and hide the expected failure.
        Connected c(k.expected == LinkFailure::Deadline ? kFast : kPatient);
        ASSERT_NO_FATAL_FAILURE(connect(c));
        c.instrument.queueReply(Command::Absorbance, k.script);
        EXPECT_EQ(c.link.absorbance().wait().error().reason, k.expected);
        EXPECT_TRUE(c.link.busy()); // a lost link keeps the busy flag raised
    }
}
