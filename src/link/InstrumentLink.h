// The link with the instrument. One thread owns the serial port and runs whole
// transactions (a connection attempt, the announcement wait, an exchange) one at
// a time, in the order they were asked for, so two exchanges never interleave on
// the wire. Every entry point may be called from any thread; it returns at once
// with a Pending outcome, which the caller waits for as its thread allows.
#pragma once

#include "base/Nombre.h"
#include "link/LinkPort.h"
#include "link/LinkResult.h"
#include "link/Pending.h"
#include "link/Protocol.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvaro {

struct LinkTimings
{
    int byteTimeoutMs = 1000;          // a silence this long ends a reply line
    int replyDeadlineMs = 10000;       // from the command to its complete reply
    int announcementDeadlineMs = 20000; // from the port opening to the announcement
    int idleCheckMs = 500;             // how often an open port is looked at between transactions
};

// Pause between two failed connection attempts of the waiting loop.
inline constexpr int kConnectionRetryPauseMs = 200;

class PortOwner;

class InstrumentLink
{
public:
    using PortLister = std::function<std::vector<PortDescription>()>;

    // Keeps the busy flag raised until released or destroyed (for instance for the
    // whole of a kinetics run). Releasing twice, or after the link is gone, is harmless.
    class BusyHold
    {
    public:
        BusyHold() = default;
        BusyHold(BusyHold &&other) noexcept = default;
        BusyHold &operator=(BusyHold &&other) noexcept;
        ~BusyHold() { release(); }
        void release();
        bool holding() const { return m_count != nullptr; }

    private:
        friend class InstrumentLink;
        explicit BusyHold(std::shared_ptr<std::atomic<int>> count) : m_count(std::move(count)) {}
        std::shared_ptr<std::atomic<int>> m_count;
    };

    explicit InstrumentLink(LinkTimings timings = {}, PortLister listPorts = listSerialPorts,
                            PortOpener openPort = openSerialPort);
    // Ends the owner thread; transactions not yet run fail with Stopped.
    ~InstrumentLink();
    // Asks the owner thread to end: the transaction running, those not yet run and
    // those asked for from now on fail with Stopped. The link is unusable afterwards.
    void stop();
    InstrumentLink(const InstrumentLink &) = delete;
    InstrumentLink &operator=(const InstrumentLink &) = delete;

    // One connection attempt over the listed ports that match: each is tried in
    // list order, the last one that opens is kept and one opened earlier in the
    // attempt is closed. True when at least one opened. Call while none is open.
    Pending<bool> attemptConnection();

    // Skips bytes until the sensor announces itself ("A" or "B").
    Pending<Capteur> waitForAnnouncement();
    // Waits until everything written has been sent; received bytes stay.
    Pending<Done> flush();

    // The exchanges. Each raises the busy flag as it is asked for and lowers it
    // when it ends well; after a failure the flag stays raised (the link is lost).
    Pending<Done> zero();                                 // "blanc", awaits "A"
    Pending<std::vector<Nombre>> spectrum(int channelCount); // "spectre", one line
    Pending<Nombre> absorbance();                         // "absorbance", one line
    Pending<Done> writeWavelength(const QString &text);   // "555 nm", no reply

    // The busy flag that the modes' guards read: true while any exchange is asked
    // for and not yet ended, or a BusyHold is held.
    bool busy() const { return m_busy->load() > 0; }
    BusyHold holdBusy();
    // True while an exchange is asked for and not yet ended (holds left aside).
    bool exchanging() const { return m_exchanges.load() > 0; }

    bool isOpen() const { return m_open.load(); }
    QString openPortName() const;

    // Fails with the port's error once the open port is found broken while no
    // transaction runs (a cable pulled between two readings; the port is then
    // closed), or with Stopped when the link stops first. It never ends well.
    // A failure during a transaction is that transaction's own, not this one's.
    Pending<Done> lostWhileIdle() const { return m_idleLoss.pending(); }

private:
    friend class PortOwner;

    template <typename T, typename Fn>
    Pending<T> submit(bool exchange, Fn transaction);

    void setOpenPort(const QString &name); // empty: none open
    void runOwner();                      // body of the owner thread

    LinkTimings m_timings;
    PortLister m_listPorts;
    PortOpener m_openPort;
    // Exchanges in flight plus holds; shared with the holds, which may outlive the link.
    std::shared_ptr<std::atomic<int>> m_busy = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> m_exchanges{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_open{false};
    mutable std::mutex m_nameMutex;
    QString m_openPortName;

    std::mutex m_queueMutex;
    std::condition_variable m_queueReady;
    std::deque<std::function<void(PortOwner &)>> m_queue;
    bool m_quit = false; // no transaction is queued any more (decided under m_queueMutex)
    PortOwner *m_current = nullptr; // set on the owner thread while a task runs
    Promise<Done> m_idleLoss;
    std::unique_ptr<QThread> m_thread;
};

} // namespace zelvaro
