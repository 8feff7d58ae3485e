#include "link/InstrumentLink.h"

#include "link/ReplyReader.h"
#include "link/SerialByteSource.h"

#include <QSerialPort>

#include <string>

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

private:
    std::unique_ptr<QSerialPort> openPort(const QString &name);
    std::optional<SerialByteSource> source();
    // Flush, then the command as it stands.
    Result<Done> sendCommand(SerialByteSource &src, std::string_view command, qint64 deadline);
    Result<std::vector<std::string>> lineExchange(std::string_view command);

    InstrumentLink &m_link;
    std::unique_ptr<QSerialPort> m_port;
    qint64 m_openedAt = 0;
};

std::unique_ptr<QSerialPort> PortOwner::openPort(const QString &name)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite) || !port->isOpen())
        return nullptr;
    // Some ports (pseudo-terminals) have no modem lines: that alone is no failure.
    const auto assertLine = [&](bool (QSerialPort::*set)(bool)) {
        port->clearError();
        return (port.get()->*set)(true) || port->error() == QSerialPort::UnsupportedOperationError;
    };
    if (!assertLine(&QSerialPort::setDataTerminalReady)
        || !assertLine(&QSerialPort::setRequestToSend)) {
        port->close();
        return nullptr;
    }
    port->clearError();
    return port;
}

void PortOwner::dropPort()
{
    if (!m_port)
        return;
    m_port->close();
    m_port.reset();
    m_link.setOpenPort({});
}

bool PortOwner::attemptConnection()
{
    bool opened = false;
    for (const PortDescription &candidate : m_link.m_listPorts()) {
        if (!portMatches(candidate))
            continue;
        if (auto port = openPort(candidate.deviceName)) {
            if (m_port)
                m_port->close(); // one opened earlier is replaced
            m_port = std::move(port);
            m_openedAt = steadyMs();
            m_link.setOpenPort(candidate.deviceName);
            opened = true;
        }
    }
    return opened;
}

std::optional<SerialByteSource> PortOwner::source()
{
    if (!m_port || !m_port->isOpen())
        return std::nullopt;
    return std::optional<SerialByteSource>(std::in_place, *m_port, &m_link.m_stopping);
}

static LinkError notOpen() { return linkError(LinkFailure::NotOpen, QStringLiteral("no port open")); }

Result<Capteur> PortOwner::waitForAnnouncement()
{
    auto src = source();
    if (!src)
        return notOpen();
    const auto byte = readMarker(*src, "AB", m_openedAt + m_link.m_timings.announcementDeadlineMs);
    if (!byte)
        return byte.error();
    return *capteurFromAnnouncement(*byte);
}

Result<Done> PortOwner::flush()
{
    auto src = source();
    if (!src)
        return notOpen();
    return src->drain(steadyMs() + m_link.m_timings.replyDeadlineMs);
}

Result<Done> PortOwner::sendCommand(SerialByteSource &src, std::string_view command,
                                    qint64 deadline)
{
    if (auto drained = src.drain(deadline); !drained)
        return drained;
    return src.write(QByteArray(command.data(), qsizetype(command.size())), deadline);
}

Result<Done> PortOwner::zero()
{
    auto src = source();
    if (!src)
        return notOpen();
    const qint64 deadline = steadyMs() + m_link.m_timings.replyDeadlineMs;
    if (auto sent = sendCommand(*src, kCommandeBlanc, deadline); !sent)
        return sent;
    if (auto reply = readMarker(*src, "A", deadline); !reply)
        return reply.error();
    return Done{};
}

Result<std::vector<std::string>> PortOwner::lineExchange(std::string_view command)
{
    auto src = source();
    if (!src)
        return notOpen();
    const qint64 deadline = steadyMs() + m_link.m_timings.replyDeadlineMs;
    if (auto sent = sendCommand(*src, command, deadline); !sent)
        return sent.error();
    return readLineReply(*src, m_link.m_timings.byteTimeoutMs, deadline);
}

Result<std::vector<Nombre>> PortOwner::spectrum(int channelCount)
{
    const auto fields = lineExchange(kCommandeSpectre);
    if (!fields)
        return fields.error();
    return spectrumValues(*fields, channelCount);
}

Result<Nombre> PortOwner::absorbance()
{
    const auto fields = lineExchange(kCommandeAbsorbance);
    if (!fields)
        return fields.error();
    return readingValue(*fields);
}

Result<Done> PortOwner::writeWavelength(const QByteArray &text)
{
    auto src = source();
    if (!src)
        return notOpen();
    // No flush first and nothing read back: the bytes are only handed to the port.
    return src->write(text, steadyMs() + m_link.m_timings.replyDeadlineMs);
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

InstrumentLink::InstrumentLink(LinkTimings timings, PortLister listPorts)
    : m_timings(timings), m_listPorts(std::move(listPorts))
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
            m_queueReady.wait(lock, [&] { return m_quit || !m_queue.empty(); });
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
}

template <typename T, typename Fn>
Pending<T> InstrumentLink::submit(bool exchange, Fn transaction)
{
    Promise<T> promise;
    auto run = [this, promise, exchange, transaction = std::move(transaction)](PortOwner &owner) {
        Result<T> r = m_stopping.load() ? Result<T>(linkError(LinkFailure::Stopped))
                                        : Result<T>(transaction(owner));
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
