// The link through a real QSerialPort on the simulated instrument: the bytes on
// the wire, the announcement, faults, the port choice and the single owner.
#include "SimulatedInstrument.h"

#include "link/InstrumentLink.h"
#include "support/UiWait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

using namespace zelvaro;
using sim::Command;
using sim::SimulatedInstrument;

namespace {

// Short deadlines so that the failure cases take a fraction of a second.
constexpr LinkTimings kFast{200, 1500, 1500};
// For exchanges that must end otherwise: deadlines that no stalled machine reaches.
constexpr int kOutOfReachMs = 30000;
constexpr LinkTimings kPatient{kFast.byteTimeoutMs, kOutOfReachMs, kOutOfReachMs};

PortDescription instrumentPort(const SimulatedInstrument &s)
{
    return {QString::fromStdString(s.devicePath()), QStringLiteral("USB2.0-Serial"),
            QStringLiteral("USB VID:PID=1A86:7523")};
}

PortDescription otherPort(const SimulatedInstrument &s)
{
    return {QString::fromStdString(s.devicePath()), QStringLiteral("Bluetooth link"),
            QStringLiteral("n/a")};
}

// A port list that tests change while the link runs.
class PortList
{
public:
    void set(std::vector<PortDescription> ports)
    {
        std::lock_guard lock(m_mutex);
        m_ports = std::move(ports);
    }
    InstrumentLink::PortLister lister()
    {
        return [this] {
            std::lock_guard lock(m_mutex);
            return m_ports;
        };
    }

private:
    std::mutex m_mutex;
    std::vector<PortDescription> m_ports;
};

class LinkTest : public ::testing::Test
{
protected:
    // Opens the link on `instrument` and reads its announcement.
    void connectTo(SimulatedInstrument &instrument, Capteur expected = Capteur::AS7341)
    {
        ports.set({instrumentPort(instrument)});
        const auto opened = link.attemptConnection().wait();
        ASSERT_TRUE(opened.ok() && *opened);
        const auto capteur = link.waitForAnnouncement().wait();
        ASSERT_TRUE(capteur.ok()) << linkFailureName(capteur.error().reason);
        ASSERT_EQ(*capteur, expected);
    }

    PortList ports;
    InstrumentLink link{kPatient, ports.lister()};
};

} // namespace

TEST_F(LinkTest, CommandsGoOnTheWireAsTheyStand)
{
    SimulatedInstrument instrument('A');
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));
    EXPECT_EQ(link.openPortName(), QString::fromStdString(instrument.devicePath()));

    instrument.setSpectrum({"60", "61", "100", "200", "300", "400", "500", "600", "999"});
    instrument.setAbsorbance("-4");

    ASSERT_TRUE(link.flush().wait().ok());
    ASSERT_TRUE(link.zero().wait().ok());
    const auto spectrum = link.spectrum(8).wait();
    ASSERT_TRUE(spectrum.ok()) << linkFailureName(spectrum.error().reason);
    ASSERT_EQ(spectrum->size(), 8u);
    EXPECT_EQ((*spectrum)[0], Nombre::entierZero());
    EXPECT_EQ((*spectrum)[1], Nombre::reel(0.061));
    const auto reading = link.absorbance().wait();
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(*reading, Nombre::entierZero());
    ASSERT_TRUE(link.writeWavelength(wavelengthText(630)).wait().ok());
    EXPECT_FALSE(link.busy());

    const std::string expected = "blancspectreabsorbance630 nm";
    ASSERT_TRUE(instrument.waitForReceivedSize(expected.size(), 2000));
    EXPECT_EQ(instrument.received(), expected); // 5 + 7 + 10 + 6 bytes, nothing else
    EXPECT_EQ(instrument.commands(),
              (std::vector<std::string>{"blanc", "spectre", "absorbance", "630 nm"}));
}

TEST_F(LinkTest, AnnouncementBAfterNoise)
{
    SimulatedInstrument instrument('B');
    instrument.setAnnouncement({{0, "\r\n\nxyzC", false}, {50, "B", false}});
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument, Capteur::AS7262));
    EXPECT_EQ(wavelengthsFor(Capteur::AS7262).size(), 6u);
    EXPECT_EQ(instrument.openCount(), 1);
}

TEST_F(LinkTest, AnnouncementFaults)
{
    {
        SimulatedInstrument instrument;
        instrument.setAnnouncement(sim::reply("\r\n\x80"));
        ports.set({instrumentPort(instrument)});
        ASSERT_TRUE(*link.attemptConnection().wait());
        EXPECT_EQ(link.waitForAnnouncement().wait().error().reason, LinkFailure::BadByte);
    }
    InstrumentLink fresh{kFast, ports.lister()};
    SimulatedInstrument silent;
    silent.setAnnouncement(sim::silence());
    ports.set({instrumentPort(silent)});
    // The deadline counts from the port's opening: the clock starts before it.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(*fresh.attemptConnection().wait());
    EXPECT_EQ(fresh.waitForAnnouncement().wait().error().reason, LinkFailure::Deadline);
    EXPECT_GE(t.elapsed(), kFast.announcementDeadlineMs - 1); // both clocks count whole milliseconds
}

TEST_F(LinkTest, RepliesAsTheyComeOnTheWire)
{
    SimulatedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));

    // Noise lines before the reply: the last line waiting is the reply.
    instrument.queueReply(Command::Absorbance, sim::reply("xx\r\n\r\n415\r\n"));
    EXPECT_EQ(*link.absorbance().wait(), Nombre::reel(0.415));

    // "A\r\n" ends the zero at the A; the CR LF left behind never reaches the
    // next exchange, which takes its own reply.
    instrument.queueReply(Command::Blanc, sim::reply("\r\nA\r\n"));
    ASSERT_TRUE(link.zero().wait().ok());
    instrument.queueReply(Command::Absorbance, sim::reply("250\r\n", 300));
    EXPECT_EQ(*link.absorbance().wait(), Nombre::reel(0.25));

    // A line interrupted by a pause longer than the line time-out: the first
    // part is the reply. The rest, sent once the first part has been taken,
    // is left over from that exchange: the zero drops it or skips it to its
    // "A", and it never becomes a reading.
    instrument.queueReply(Command::Absorbance, sim::reply("52"));
    EXPECT_EQ(*link.absorbance().wait(), Nombre::reel(0.052));
    instrument.send("3\r\n");
    instrument.queueReply(Command::Blanc, sim::reply("A"));
    ASSERT_TRUE(link.zero().wait().ok());
    instrument.queueReply(Command::Absorbance, sim::reply("400\r\n", 300));
    EXPECT_EQ(*link.absorbance().wait(), Nombre::reel(0.4));

    // Two lines that arrive together: the last one is the reply.
    instrument.queueReply(Command::Absorbance, sim::reply("700\r\n800\r\n", 300));
    EXPECT_EQ(*link.absorbance().wait(), Nombre::reel(0.8));
}

TEST_F(LinkTest, ReplyFaultsAreLinkFailures)
{
    struct Case
    {
        const char *name;
        Command command;
        sim::Script script;
        LinkFailure expected;
    };
    const Case cases[] = {
        {"zero: byte 0x80", Command::Blanc, sim::reply("\x80"), LinkFailure::BadByte},
        {"reading: not a number", Command::Absorbance, sim::reply("abc\r\n"), LinkFailure::BadField},
        {"reading: byte 0xC3", Command::Absorbance, sim::reply("\xc3\r\n"), LinkFailure::BadField},
        {"spectrum: six fields for eight channels", Command::Spectre,
         sim::reply("1 2 3 4 5 6\r\n"), LinkFailure::TooFewFields},
        {"reading: silence", Command::Absorbance, sim::silence(), LinkFailure::Deadline},
        {"zero: silence", Command::Blanc, sim::silence(), LinkFailure::Deadline},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedInstrument instrument;
        InstrumentLink fresh{kFast, [&] { return std::vector{instrumentPort(instrument)}; }};
        ASSERT_TRUE(*fresh.attemptConnection().wait());
        ASSERT_TRUE(fresh.waitForAnnouncement().wait().ok());
        instrument.queueReply(c.command, c.script);
        QElapsedTimer t;
        t.start();
        LinkFailure got{};
        switch (c.command) {
        case Command::Blanc: got = fresh.zero().wait().error().reason; break;
        case Command::Spectre: got = fresh.spectrum(8).wait().error().reason; break;
        case Command::Absorbance: got = fresh.absorbance().wait().error().reason; break;
        }
        EXPECT_EQ(got, c.expected);
        if (c.expected == LinkFailure::Deadline) {
            EXPECT_GE(t.elapsed(), kFast.replyDeadlineMs - 100);
        }
        EXPECT_TRUE(fresh.busy()); // a lost link keeps the busy flag raised
    }
}

TEST_F(LinkTest, UnplugDuringEachExchangeIsAFailure)
{
    // Only the unplug may end a wait: no time-out comes first.
    constexpr LinkTimings kUnplugOnly{kOutOfReachMs, kOutOfReachMs, kOutOfReachMs};
    using Run = std::function<LinkFailure(InstrumentLink &)>;
    const std::pair<const char *, Run> exchanges[] = {
        {"zero", [](InstrumentLink &l) { return l.zero().wait().error().reason; }},
        {"spectrum", [](InstrumentLink &l) { return l.spectrum(8).wait().error().reason; }},
        {"reading", [](InstrumentLink &l) { return l.absorbance().wait().error().reason; }},
    };
    for (const auto &[name, run] : exchanges) {
        SCOPED_TRACE(name);
        SimulatedInstrument instrument;
        InstrumentLink fresh{kUnplugOnly, [&] { return std::vector{instrumentPort(instrument)}; }};
        ASSERT_TRUE(*fresh.attemptConnection().wait());
        ASSERT_TRUE(fresh.waitForAnnouncement().wait().ok());
        instrument.setReply(Command::Blanc, sim::unplugAfter(100));
        instrument.setReply(Command::Spectre, sim::Script{{0, "12 3", false}, {100, "", true}});
        instrument.setReply(Command::Absorbance, sim::unplugAfter(100));
        // A port error, not the deadline: the unplug is noticed as it happens.
        EXPECT_EQ(run(fresh), LinkFailure::PortError);
        EXPECT_FALSE(fresh.isOpen());
    }

    // During the announcement wait.
    SimulatedInstrument instrument;
    instrument.setAnnouncement(sim::Script{{0, "\r\n", false}, {100, "", true}});
    InstrumentLink fresh{kUnplugOnly, [&] { return std::vector{instrumentPort(instrument)}; }};
    ASSERT_TRUE(*fresh.attemptConnection().wait());
    EXPECT_EQ(fresh.waitForAnnouncement().wait().error().reason, LinkFailure::PortError);
}

TEST_F(LinkTest, UnplugBetweenExchangesFailsTheNextOne)
{
    SimulatedInstrument instrument;
    // The idle port is not looked at before the next exchange (IdleWatchTest
    // has that look): the exchange, of any kind, finds out by itself.
    LinkTimings sansRegard = kFast;
    sansRegard.idleCheckMs = 3600 * 1000;
    InstrumentLink fresh{sansRegard, [&] { return std::vector{instrumentPort(instrument)}; }};
    ASSERT_TRUE(*fresh.attemptConnection().wait());
    ASSERT_TRUE(fresh.waitForAnnouncement().wait().ok());
    instrument.unplug();
    ASSERT_TRUE(test::waitUntil([&] { return instrument.unplugged(); }, 2000));
    EXPECT_EQ(fresh.writeWavelength(QStringLiteral("555 nm")).wait().error().reason,
              LinkFailure::PortError);
    EXPECT_FALSE(fresh.isOpen()); // a failed port is closed
    EXPECT_EQ(fresh.absorbance().wait().error().reason, LinkFailure::NotOpen);
    EXPECT_FALSE(fresh.lostWhileIdle().ready());
}

TEST_F(LinkTest, LastMatchingPortThatOpensIsUsed)
{
    SimulatedInstrument first, second, notOurs;
    ports.set({instrumentPort(first), otherPort(notOurs), instrumentPort(second),
               {QStringLiteral("/dev/zelvaro-no-such-port"), QStringLiteral("Arduino Uno"),
                QStringLiteral("n/a")}});
    ASSERT_TRUE(*link.attemptConnection().wait());
    EXPECT_EQ(link.openPortName(), QString::fromStdString(second.devicePath()));
    EXPECT_TRUE(first.waitForOpenCount(1, 2000)); // opened ...
    EXPECT_TRUE(first.waitForClosed(2000));       // ... then closed when replaced
    EXPECT_EQ(first.openCount(), 1);
    EXPECT_TRUE(second.waitForOpenCount(1, 2000));
    EXPECT_TRUE(second.openByApplication()); // a later port that fails does not undo it
    EXPECT_EQ(notOurs.openCount(), 0);       // never tried
    EXPECT_EQ(*link.waitForAnnouncement().wait(), Capteur::AS7341);
    ASSERT_TRUE(link.zero().wait().ok());
    EXPECT_EQ(second.commands(), std::vector<std::string>{"blanc"});
    EXPECT_TRUE(first.commands().empty());
}

TEST_F(LinkTest, NoPortThenAPortAppears)
{
    ports.set({});
    EXPECT_FALSE(*link.attemptConnection().wait());
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.zero().wait().error().reason, LinkFailure::NotOpen);

    InstrumentLink waiting{kFast, ports.lister()};
    SimulatedInstrument instrument;
    ports.set({otherPort(instrument)});
    EXPECT_FALSE(*waiting.attemptConnection().wait());
    ports.set({instrumentPort(instrument)}); // plugged in
    EXPECT_TRUE(*waiting.attemptConnection().wait());
    EXPECT_TRUE(waiting.isOpen());
    EXPECT_EQ(*waiting.waitForAnnouncement().wait(), Capteur::AS7341);
}

// The serial port locks a file named after the port. A pseudo-terminal number
// freed by one test process goes at once to another while the first may still
// hold the lock of "/dev/pts/N": the simulated port's own name keeps them apart.
TEST_F(LinkTest, ALockLeftOnThePseudoTerminalsNumberDoesNotStopTheOpening)
{
    SimulatedInstrument instrument;
    const QFileInfo port(QString::fromStdString(instrument.devicePath()));
    QString target = port.isSymLink() ? port.symLinkTarget() : port.filePath();
    ASSERT_TRUE(target.startsWith(QStringLiteral("/dev/")));
    const QString lockFolder = QStringLiteral("/var/lock");
    if (!QFileInfo(lockFolder).isWritable())
        GTEST_SKIP() << "no lock folder to write in";
    QLockFile held(lockFolder + QStringLiteral("/LCK..") + target.mid(5).replace(u'/', u'_'));
    ASSERT_TRUE(held.tryLock(0));
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));
}

TEST_F(LinkTest, BusyWhileAnyExchangeIsInFlight)
{
    SimulatedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));
    EXPECT_FALSE(link.busy());

    // The flag rises as soon as an exchange is asked for.
    instrument.setReplyDelay(300);
    auto reading = link.absorbance();
    EXPECT_TRUE(link.busy());
    // A wavelength write asked for meanwhile waits its turn; the flag stays up
    // until both have ended.
    auto write = link.writeWavelength(QStringLiteral("480 nm"));
    EXPECT_TRUE(reading.wait().ok());
    EXPECT_TRUE(write.wait().ok());
    EXPECT_FALSE(link.busy());

    // A write that ends while another holder keeps the flag (a kinetics run
    // between readings) does not lower it.
    auto hold = link.holdBusy();
    EXPECT_TRUE(link.writeWavelength(QStringLiteral("555 nm")).wait().ok());
    EXPECT_TRUE(link.busy());
    hold.release();
    EXPECT_FALSE(link.busy());
}

TEST_F(LinkTest, ExchangesFromSeveralThreadsNeverInterleave)
{
    SimulatedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));
    instrument.setReplyDelay(2);
    constexpr int kReadings = 25;
    int readingsOk = 0;
    std::thread kinetics([&] {
        for (int i = 0; i < kReadings; ++i)
            readingsOk += link.absorbance().wait().ok() ? 1 : 0;
    });
    int writesOk = 0;
    for (int i = 0; i < kReadings; ++i)
        writesOk += link.writeWavelength(wavelengthText(415 + i)).wait().ok() ? 1 : 0;
    kinetics.join();
    EXPECT_EQ(readingsOk, kReadings);
    EXPECT_EQ(writesOk, kReadings);
    EXPECT_FALSE(link.busy());

    // Every byte received belongs to a whole command. A write ends once its bytes
    // are handed to the port: wait until the instrument has them all.
    ASSERT_TRUE(instrument.waitForReceivedSize(kReadings * (kCommandeAbsorbance.size() + 6), 5000));
    std::string joined;
    for (const std::string &c : instrument.commands())
        joined += c;
    EXPECT_EQ(instrument.commands().size(), std::size_t(2 * kReadings));
    EXPECT_EQ(joined, instrument.received());
}

TEST_F(LinkTest, InterfaceThreadWaitKeepsTheLoopTurning)
{
    SimulatedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectTo(instrument));
    // The reply comes from a timer of this thread: the wait ends only if its loop turns.
    instrument.setReply(Command::Absorbance, sim::silence());
    bool timerRan = false;
    QTimer::singleShot(30, [&] {
        timerRan = true;
        instrument.send("523\r\n");
    });
    bool callbackRan = false;
    QObject context;
    auto reading = link.absorbance();
    reading.onDone(&context, [&](const Result<Nombre> &r) { callbackRan = r.ok(); });
    ASSERT_TRUE(onUiThread());
    EXPECT_EQ(*reading.wait(), Nombre::reel(0.523)); // a local loop, not a blocked thread
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(test::waitUntil([&] { return callbackRan; }, 1000));
}

TEST(LinkShutdown, DestroyingTheLinkEndsAPendingWaitPromptly)
{
    SimulatedInstrument instrument;
    instrument.setReply(Command::Absorbance, sim::silence());
    QElapsedTimer t;
    std::optional<Pending<Nombre>> reading;
    {
        InstrumentLink link{LinkTimings{}, [&] { return std::vector{instrumentPort(instrument)}; }};
        ASSERT_TRUE(*link.attemptConnection().wait());
        ASSERT_TRUE(link.waitForAnnouncement().wait().ok());
        reading = link.absorbance();
        auto queued = link.zero();
        // The reading's exchange is under way: its command has reached the instrument.
        ASSERT_TRUE(instrument.waitForReceivedSize(kCommandeAbsorbance.size(), 5000));
        t.start();
    }
    EXPECT_LT(t.elapsed(), LinkTimings{}.replyDeadlineMs);
    // Stopped, not the deadline: the wait ended because the link went away.
    EXPECT_EQ(reading->waitBlocking().error().reason, LinkFailure::Stopped);
}

namespace {

std::mutex lignesMutex;
QStringList lignesLien; // what the link's category printed

void retenirLigne(QtMsgType, const QMessageLogContext &contexte, const QString &message)
{
    if (contexte.category && QByteArrayView(contexte.category) == "zelvaro.link") {
        std::lock_guard lock(lignesMutex);
        lignesLien << message;
    }
}

} // namespace

TEST(LinkLog, AFailureReachesTheDevelopersLineOnlyWhenAskedFor)
{
    EXPECT_FALSE(linkLog().isWarningEnabled()); // silent unless a developer asks

    QLoggingCategory::setFilterRules(QStringLiteral("zelvaro.link.warning=true"));
    const QtMessageHandler avant = qInstallMessageHandler(retenirLigne);
    {
        InstrumentLink link{kFast, [] { return std::vector<PortDescription>{}; }};
        EXPECT_EQ(link.absorbance().wait().error().reason, LinkFailure::NotOpen);
        link.stop();
        // A link stopping is no fault: nothing printed.
        EXPECT_EQ(link.absorbance().wait().error().reason, LinkFailure::Stopped);
    }
    qInstallMessageHandler(avant);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(linkLog().isWarningEnabled());

    std::lock_guard lock(lignesMutex);
    EXPECT_EQ(lignesLien, QStringList{QStringLiteral("not open: no port open")});
}
