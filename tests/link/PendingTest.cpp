// Outcomes and the busy flag on their own: how each kind of waiter gets an
// outcome, what a wait ended from outside gives, and holds of the busy flag.
#include "link/InstrumentLink.h"
#include "link/Pending.h"
#include "link/PortWatch.h"
#include "support/UiWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zelvaro;

namespace {

// After QCoreApplication::exit() every event loop of the thread returns at once
// until the application's own loop has run again: let it run once.
void restartEventLoops()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

bool readyWithin(const Pending<Done> &p, int ms)
{
    return test::waitUntil([&] { return p.ready(); }, ms);
}

} // namespace

TEST(Pending, EachWaiterGetsTheOutcome)
{
    enum class Waiter { UiLoop, BlockedThread, Callback };
    enum class Completion { Before, FromAnotherThread };
    struct Case
    {
        const char *name;
        Waiter waiter;
        Completion completion;
    } cases[] = {
        {"interface loop, outcome known before", Waiter::UiLoop, Completion::Before},
        {"interface loop, outcome from the owner", Waiter::UiLoop, Completion::FromAnotherThread},
        {"blocked worker, outcome known before", Waiter::BlockedThread, Completion::Before},
        {"blocked worker, outcome from another thread", Waiter::BlockedThread, Completion::FromAnotherThread},
        {"callback, outcome known before", Waiter::Callback, Completion::Before},
        {"callback, outcome from another thread", Waiter::Callback, Completion::FromAnotherThread},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Promise<Nombre> promise;
        const Pending<Nombre> pending = promise.pending();
        EXPECT_FALSE(pending.ready());
        std::thread producer;
        if (c.completion == Completion::Before)
            promise.complete(Nombre::reel(0.25));
        else
            producer = std::thread([promise] { promise.complete(Nombre::reel(0.25)); });

        std::optional<Result<Nombre>> got;
        bool onInterfaceThread = false;
        QObject context;
        switch (c.waiter) {
        case Waiter::UiLoop:
            got = pending.wait();
            break;
        case Waiter::BlockedThread:
            std::thread([&] { got = pending.wait(); }).join();
            break;
        case Waiter::Callback:
            pending.onDone(&context, [&](const Result<Nombre> &r) {
                got = r;
                onInterfaceThread = onUiThread();
            });
            EXPECT_TRUE(test::waitUntil([&] { return got.has_value(); }));
            EXPECT_TRUE(onInterfaceThread);
            break;
        }
        if (producer.joinable())
            producer.join();
        ASSERT_TRUE(got && got->ok());
        EXPECT_EQ(**got, Nombre::reel(0.25));
        EXPECT_TRUE(pending.ready());
        promise.complete(linkError(LinkFailure::Deadline)); // a second outcome is ignored
        EXPECT_TRUE(pending.wait().ok());
    }
}

TEST(Pending, ACallbackDiesWithItsContext)
{
    Promise<Done> promise;
    bool ran = false;
    auto context = std::make_unique<QObject>();
    promise.pending().onDone(context.get(), [&](const Result<Done> &) { ran = true; });
    promise.complete(Done{}); // posted while the context lives ...
    context.reset();          // ... which goes before the interface thread runs it
    QObject witness;
    bool witnessRan = false;
    promise.pending().onDone(&witness, [&](const Result<Done> &) { witnessRan = true; });
    ASSERT_TRUE(test::waitUntil([&] { return witnessRan; }));
    EXPECT_FALSE(ran);
}

// The application quits (its loop is ended from outside) while the interface
// thread waits for an outcome that has not come: the wait ends with Stopped and
// never with a made-up value.
TEST(Pending, AWaitEndedFromOutsideIsStopped)
{
    Promise<Nombre> promise;
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    const Result<Nombre> r = promise.pending().wait();
    restartEventLoops();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().reason, LinkFailure::Stopped);
    // The outcome that comes later is still delivered to whoever waits again.
    promise.complete(Nombre::reel(0.5));
    EXPECT_EQ(*promise.pending().wait(), Nombre::reel(0.5));
}

TEST(BusyHold, RaisesTheBusyFlagUntilReleasedOnce)
{
    InstrumentLink link{LinkTimings{}, [] { return std::vector<PortDescription>{}; }};
    struct Step
    {
        const char *name;
        std::function<void(InstrumentLink::BusyHold &, InstrumentLink::BusyHold &)> act;
        bool busy;
    } steps[] = {
        {"first hold", [&](auto &a, auto &) { a = link.holdBusy(); }, true},
        {"second hold", [&](auto &, auto &b) { b = link.holdBusy(); }, true},
        {"first released", [](auto &a, auto &) { a.release(); }, true},
        {"first released again", [](auto &a, auto &) { a.release(); }, true},
        {"second moved into the first", [](auto &a, auto &b) { a = std::move(b); }, true},
        {"the moved-from one released", [](auto &, auto &b) { b.release(); }, true},
        {"the last one released", [](auto &a, auto &) { a.release(); }, false},
        {"released twice more", [](auto &a, auto &b) { a.release(); b.release(); }, false},
    };
    InstrumentLink::BusyHold a, b;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act(a, b);
        EXPECT_EQ(link.busy(), s.busy);
        EXPECT_FALSE(link.exchanging()); // holds are not exchanges
    }
}

TEST(BusyHold, AHoldMayOutliveItsLink)
{
    InstrumentLink::BusyHold hold;
    {
        InstrumentLink link{LinkTimings{}, [] { return std::vector<PortDescription>{}; }};
        hold = link.holdBusy();
        EXPECT_TRUE(hold.holding());
    }
    hold.release();
    EXPECT_FALSE(hold.holding());
}

// Transactions asked for while the owner thread is leaving are refused with
// Stopped, never left waiting: asked for from another thread right through the
// stop, every one of them ends.
TEST(LinkShutdown, EveryTransactionAskedForAroundAStopEnds)
{
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        InstrumentLink link{LinkTimings{}, [] { return std::vector<PortDescription>{}; }};
        std::vector<Pending<Done>> asked;
        std::atomic<bool> started{false}, stopped{false};
        std::thread asker([&] {
            for (int i = 0; i < 20 || !stopped; ++i) {
                asked.push_back(link.flush());
                started = true;
            }
            for (int i = 0; i < 5; ++i)
                asked.push_back(link.flush()); // after the stop: refused at once
        });
        while (!started)
            std::this_thread::yield();
        link.stop();
        stopped = true;
        asker.join();
        for (const Pending<Done> &p : asked)
            ASSERT_TRUE(readyWithin(p, 5000));
        EXPECT_EQ(asked.back().wait().error().reason, LinkFailure::Stopped);
    }
}

TEST(PortWatch, TellsOfNewEntriesInItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PortWatch watch(folder.path());
    EXPECT_TRUE(watch.notifies());
    int notices = 0;
    QObject::connect(&watch, &PortWatch::mayHaveChanged, [&] { ++notices; });
    QFile node(folder.filePath("ttyACM0"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    EXPECT_TRUE(test::waitUntil([&] { return notices > 0; }));

    EXPECT_FALSE(PortWatch(folder.filePath("no such folder")).notifies());
    EXPECT_FALSE(PortWatch(PortNotices::None).notifies());
}
