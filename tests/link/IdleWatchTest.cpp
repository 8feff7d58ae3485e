// The open port between transactions: a pulled cable is noticed without waiting
// for the next exchange, and looking at the port takes none of its bytes.
#include "SimulatedInstrument.h"

#include "link/InstrumentLink.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace zelvaro;

namespace {

constexpr LinkTimings kFast{200, 1500, 1500};

// A port that counts the looks the owner takes at it between transactions.
class CountingPort : public LinkPort
{
public:
    CountingPort(std::unique_ptr<LinkPort> port, std::atomic<int> &checks)
        : m_port(std::move(port)), m_checks(checks)
    {
    }
    qint64 now() override { return m_port->now(); }
    Result<qint64> waiting() override { return m_port->waiting(); }
    Result<bool> waitForBytes(int ms) override { return m_port->waitForBytes(ms); }
    Result<char> take() override { return m_port->take(); }
    Result<Done> drain(qint64 deadline) override { return m_port->drain(deadline); }
    Result<Done> write(const QByteArray &bytes, qint64 deadline) override { return m_port->write(bytes, deadline); }
    Result<Done> check() override
    {
        ++m_checks;
        return m_port->check();
    }

private:
    std::unique_ptr<LinkPort> m_port;
    std::atomic<int> &m_checks;
};

PortDescription instrumentPort(const sim::SimulatedInstrument &s)
{
    return {QString::fromStdString(s.devicePath()), QStringLiteral("USB2.0-Serial"),
            QStringLiteral("USB VID:PID=1A86:7523")};
}

} // namespace

// Opens the instrument's port through a CountingPort.
PortOpener comptant(std::atomic<int> &checks)
{
    return [&checks](const QString &name, const std::atomic<bool> *stop) -> std::unique_ptr<LinkPort> {
        auto opened = openSerialPort(name, stop);
        if (!opened)
            return nullptr;
        return std::make_unique<CountingPort>(std::move(opened), checks);
    };
}

TEST(IdleWatch, ACablePulledBetweenExchangesIsNoticedWithoutOne)
{
    sim::SimulatedInstrument instrument;
    std::atomic<int> checks{0};
    InstrumentLink link{kFast, [&] { return std::vector{instrumentPort(instrument)}; }, comptant(checks)};
    ASSERT_TRUE(*link.attemptConnection().wait());
    ASSERT_TRUE(link.waitForAnnouncement().wait().ok());
    ASSERT_TRUE(link.zero().wait().ok());

    const Pending<Done> lost = link.lostWhileIdle();
    const int avant = checks.load();
    instrument.unplug();
    // Nothing is asked of the link: only its look at the idle port can tell,
    // and the first look after the unplug does (the second, when one was under
    // way as the cable went). Looks are idleCheckMs (500 ms) apart: about a second at most.
    ASSERT_TRUE(test::waitUntil([&] { return lost.ready(); }, 30000));
    EXPECT_LE(checks.load() - avant, 2);
    EXPECT_EQ(lost.wait().error().reason, LinkFailure::PortError);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.absorbance().wait().error().reason, LinkFailure::NotOpen);
    EXPECT_EQ(instrument.commands(), std::vector<std::string>{"blanc"});
}

TEST(IdleWatch, LookingAtTheIdlePortTakesNoByte)
{
    sim::SimulatedInstrument instrument;
    std::atomic<int> checks{0};
    InstrumentLink link{kFast, [&] { return std::vector{instrumentPort(instrument)}; }, comptant(checks)};
    EXPECT_EQ(checks.load(), 0);
    ASSERT_TRUE(*link.attemptConnection().wait());
    // The announcement waits while the owner looks at the port, again and again.
    ASSERT_TRUE(test::waitUntil([&] { return checks.load() >= 3; }, 5000));
    EXPECT_EQ(*link.waitForAnnouncement().wait(), Capteur::AS7341);
    EXPECT_FALSE(link.lostWhileIdle().ready());

    const Pending<Done> lost = link.lostWhileIdle();
    link.stop();
    EXPECT_EQ(lost.waitBlocking().error().reason, LinkFailure::Stopped);
}
