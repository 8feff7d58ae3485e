#include "link/InstrumentLink.h"

#include "link/Exchange.h"
#include "link/ReplyReader.h"
#include "link/SerialByteSource.h"

#include <chrono>

namespace zelvaro {

// Runs on the link's thread and is the only code that touches the port.
class PortOwner
{
public:
    explicit PortOwner(InstrumentLink &link) : m_link(link) {}

    bool attemptConnection();
    Result<Capteur> waitForAnnouncement();
    Result<Done> flush();
    Result<Done> zero();
    Result<std::vector<Nombre>> spectrum(int channelCount);
    Result<Nombre> absorbance();
    Result<Done> writeWavelength(const QByteArray &text);

    // Closes the port after an error that leaves it unusable.
    void dropPort();

    bool portOpen() const { return m_port != nullptr; }
    // Looks at the open port between transactions; a broken one is closed and
    // the link's idle loss told.
    void checkIdlePort();

private:
    qint64 replyDeadline() const { return m_port->now() + m_link.m_timings.replyDeadlineMs; }

    InstrumentLink &m_link;
    std::unique_ptr<LinkPort> m_port;
    qint64 m_openedAt = 0;
};

void PortOwner::dropPort()
{
    if (!m_port)
        return;
    m_port.reset();
    m_link.setOpenPort({});
}

void PortOwner::checkIdlePort()
{
    const Result<Done> health = m_port->check();
    if (health.ok() || health.error().reason == LinkFailure::Stopped)
        return;
    logLinkFailure(health.error());
    dropPort();
    m_link.m_idleLoss.complete(health);
}

bool PortOwner::attemptConnection()
{
    bool opened = false;
    for (const PortDescription &candidate : m_link.m_listPorts()) {
        if (!portMatches(candidate))
            continue;
        if (auto port = m_link.m_openPort(candidate.deviceName, &m_link.m_stopping)) {
            m_port = std::move(port); // one opened earlier is replaced, and closed
            m_openedAt = m_port->now();
            m_link.setOpenPort(candidate.deviceName);
            opened = true;
        }
    }
    return opened;
}

static LinkError notOpen() { return linkError(LinkFailure::NotOpen, QStringLiteral("no port open")); }

Result<Capteur> PortOwner::waitForAnnouncement()
{
    if (!m_port)
        return notOpen();
    const auto byte = readMarker(*m_port, "AB", m_openedAt + m_link.m_timings.announcementDeadlineMs);
    if (!byte)
        return byte.error();
    return *capteurFromAnnouncement(*byte);
}

Result<Done> PortOwner::flush()
{
    if (!m_port)
        return notOpen();
    return m_port->drain(replyDeadline());
}

Result<Done> PortOwner::zero()
{
    if (!m_port)
        return notOpen();
    return zeroExchange(*m_port, replyDeadline());
}

Result<std::vector<Nombre>> PortOwner::spectrum(int channelCount)
{
    if (!m_port)
        return notOpen();
    return spectrumExchange(*m_port, channelCount, m_link.m_timings.byteTimeoutMs, replyDeadline());
}

Result<Nombre> PortOwner::absorbance()
{
    if (!m_port)
        return notOpen();
    return readingExchange(*m_port, m_link.m_timings.byteTimeoutMs, replyDeadline());
}

Result<Done> PortOwner::writeWavelength(const QByteArray &text)
{
    if (!m_port)
        return notOpen();
    // No flush first and nothing read back: the bytes are only handed to the port.
    return m_port->write(text, replyDeadline());
}

// ---------------------------------------------------------------------------

void InstrumentLink::BusyHold::release()
{
    if (m_count)
        m_count->fetch_sub(1);
    m_count.reset();
}

InstrumentLink::BusyHold &InstrumentLink::BusyHold::operator=(BusyHold &&other) noexcept
{
    if (this != &other) {
        release();
        m_count = std::move(other.m_count);
    }
    return *this;
}

InstrumentLink::InstrumentLink(LinkTimings timings, PortLister listPorts, PortOpener openPort)
    : m_timings(timings), m_listPorts(std::move(listPorts)), m_openPort(std::move(openPort))
{
    // The thread runs transactions and nothing else: no event loop. Qt's read
    // notifications would otherwise come between transactions, act on
    // readiness that a transaction has since used up (a read of nothing, which
    // the port reports as an error), and, once the port hangs up, fire without end.
    m_thread.reset(QThread::create([this] { runOwner(); }));
    m_thread->setObjectName(QStringLiteral("instrument link"));
    m_thread->start();
}

InstrumentLink::~InstrumentLink()
{
    stop();
    m_thread->wait();
}

void InstrumentLink::stop()
{
    m_stopping.store(true);
    {
        std::lock_guard lock(m_queueMutex);
        m_quit = true;
    }
    m_queueReady.notify_all();
}

void InstrumentLink::runOwner()
{
    PortOwner owner(*this);
    for (;;) {
        std::function<void(PortOwner &)> task;
        {
            std::unique_lock lock(m_queueMutex);
            const auto asked = [&] { return m_quit || !m_queue.empty(); };
            if (owner.portOpen()) {
                // Nothing reads the port between transactions: without a look now
                // and then, a cable pulled during a kinetics run's long interval
                // would be noticed only at the next reading.
                if (!m_queueReady.wait_for(lock, std::chrono::milliseconds(m_timings.idleCheckMs), asked)) {
                    lock.unlock();
                    owner.checkIdlePort();
                    continue;
                }
            } else {
                m_queueReady.wait(lock, asked);
            }
            if (m_queue.empty())
                break;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_current = &owner;
        task(owner); // after a stop, each remaining task ends with Stopped
        m_current = nullptr;
    }
    owner.dropPort();
    m_idleLoss.complete(linkError(LinkFailure::Stopped));
}

template <typename T, typename Fn>
Pending<T> InstrumentLink::submit(bool exchange, Fn transaction)
{
    Promise<T> promise;
    auto run = [this, promise, exchange, transaction = std::move(transaction)](PortOwner &owner) {
        Result<T> r = m_stopping.load() ? Result<T>(linkError(LinkFailure::Stopped))
                                        : Result<T>(transaction(owner));
        if (!r.ok() && r.error().reason != LinkFailure::Stopped)
            logLinkFailure(r.error());
        if (!r.ok() && r.error().reason == LinkFailure::PortError)
            owner.dropPort();
        // A lost link keeps the flag raised: nothing may start any more.
        if (exchange && r.ok()) {
            m_exchanges.fetch_sub(1);
            m_busy->fetch_sub(1);
        }
        promise.complete(std::move(r));
    };
    // The flag rises as soon as an exchange is asked for.
    const auto raise = [&] {
        if (exchange) {
            m_busy->fetch_add(1);
            m_exchanges.fetch_add(1);
        }
    };
    if (QThread::currentThread() == m_thread.get() && m_current) {
        raise();
        run(*m_current); // asked for by a transaction's own code
        return promise.pending();
    }
    bool queued = false;
    {
        // Decided under the lock the owner thread leaves by: a transaction is
        // either queued before it leaves, and run, or refused.
        std::lock_guard lock(m_queueMutex);
        if (!m_quit) {
            raise();
            m_queue.push_back(std::move(run));
            queued = true;
        }
    }
    if (queued)
        m_queueReady.notify_one();
    else
        promise.complete(linkError(LinkFailure::Stopped));
    return promise.pending();
}

Pending<bool> InstrumentLink::attemptConnection()
{
    return submit<bool>(false, [](PortOwner &o) { return Result<bool>(o.attemptConnection()); });
}

Pending<Capteur> InstrumentLink::waitForAnnouncement()
{
    return submit<Capteur>(false, [](PortOwner &o) { return o.waitForAnnouncement(); });
}

Pending<Done> InstrumentLink::flush()
{
    return submit<Done>(false, [](PortOwner &o) { return o.flush(); });
}

Pending<Done> InstrumentLink::zero()
{
    return submit<Done>(true, [](PortOwner &o) { return o.zero(); });
}

Pending<std::vector<Nombre>> InstrumentLink::spectrum(int channelCount)
{
    return submit<std::vector<Nombre>>(
        true, [channelCount](PortOwner &o) { return o.spectrum(channelCount); });
}

Pending<Nombre> InstrumentLink::absorbance()
{
    return submit<Nombre>(true, [](PortOwner &o) { return o.absorbance(); });
}

Pending<Done> InstrumentLink::writeWavelength(const QString &text)
{
    return submit<Done>(true, [bytes = text.toUtf8()](PortOwner &o) {
        return o.writeWavelength(bytes);
    });
}

InstrumentLink::BusyHold InstrumentLink::holdBusy()
{
    m_busy->fetch_add(1);
    return BusyHold(m_busy);
}

QString InstrumentLink::openPortName() const
{
    std::lock_guard lock(m_nameMutex);
    return m_openPortName;
}

void InstrumentLink::setOpenPort(const QString &name)
{
    std::lock_guard lock(m_nameMutex);
    m_openPortName = name;
    m_open.store(!name.isEmpty());
}

} // namespace zelvaro
