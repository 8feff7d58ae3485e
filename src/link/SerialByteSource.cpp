/*
 * Adapts an open QSerialPort to LinkPort. Each call clears the port's error, makes one bounded Qt
 * call and turns any error left into a LinkError through portFailure. The waiting and the output
 * drain block in slices of at most kWaitSliceMs and check the stop flag before each slice, so a
 * stop set elsewhere is seen soon. openSerialPort sets 9600 baud, 8 data bits, no parity, one stop
 * bit and no flow control, raises DTR and RTS, and hands the port to a SerialByteSource, whose
 * destructor closes it.
 */
#include "link/SerialByteSource.h"

#include <QSerialPort>

#include <algorithm>
#include <chrono>

namespace zelvaro {

namespace {
// Longest single block on the port, so that a shutdown is noticed soon.
constexpr int kWaitSliceMs = 200;

LinkError stoppedError() { return linkError(LinkFailure::Stopped); }
} // namespace

qint64 steadyMs()
{
    using namespace std::chrono;
    // The steady clock's epoch is arbitrary and it never goes back, so only differences and
    // comparisons with deadlines mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isHarmlessPortError(int serialPortError)
{
    // A time-out comes from a zero or sliced wait that found nothing. An unsupported operation
    // comes from setting modem lines on ports that have none.
    switch (static_cast<QSerialPort::SerialPortError>(serialPortError)) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<LinkPort> openSerialPort(const QString &name, const std::atomic<bool> *stop)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // Any failure to open gives nullptr with no further detail.
    if (!port->open(QIODevice::ReadWrite) || !port->isOpen())
        return nullptr;
    // Some ports (pseudo-terminals) have no modem lines: that alone is no failure.
    const auto assertLine = [&](bool (QSerialPort::*set)(bool)) {
        // Cleared first, so an error left from an earlier call is not read as this setter's.
        port->clearError();
        return (port.get()->*set)(true) || port->error() == QSerialPort::UnsupportedOperationError;
    };
    // If setting DTR fails, RTS is never tried. The port is closed, and the unique_ptr then
    // deletes it.
    if (!assertLine(&QSerialPort::setDataTerminalReady)
        || !assertLine(&QSerialPort::setRequestToSend)) {
        port->close();
        return nullptr;
    }
    // Clears any unsupported-operation error left by the line setters, so the first read starts
    // from NoError.
    port->clearError();
    return std::make_unique<SerialByteSource>(std::move(port), stop);
}

// m_port is bound to *m_owned, which works only because m_owned is declared, and so initialised,
// before m_port. The port passed in must not be null.
SerialByteSource::SerialByteSource(std::unique_ptr<QSerialPort> port, const std::atomic<bool> *stop)
    : m_owned(std::move(port)), m_port(*m_owned), m_stop(stop)
{
}

// Closes the port; the unique_ptr member deletes it afterwards.
SerialByteSource::~SerialByteSource() { m_port.close(); }

qint64 SerialByteSource::now() { return steadyMs(); }

std::optional<LinkError> SerialByteSource::portFailure() const
{
    // A closed port reports NotOpen before its error code is looked at.
    if (!m_port.isOpen())
        return linkError(LinkFailure::NotOpen, QStringLiteral("port closed"));
    if (isHarmlessPortError(m_port.error()))
        return std::nullopt;
    return linkError(LinkFailure::PortError, m_port.errorString());
}

Result<qint64> SerialByteSource::waiting()
{
    if (stopping())
        return stoppedError();
    if (!m_port.isOpen())
        return linkError(LinkFailure::NotOpen, QStringLiteral("port closed"));
    // Bytes already buffered are counted without asking the system.
    if (const qint64 n = m_port.bytesAvailable(); n > 0)
        return n;
    // Bring in whatever the system has received, without waiting.
    m_port.clearError();
    // A zero wait that finds nothing leaves a time-out, which is harmless, so zero waiting bytes
    // is a normal result.
    if (!m_port.waitForReadyRead(0)) {
        if (auto failure = portFailure())
            return *failure;
    }
    return m_port.bytesAvailable();
}

Result<Done> SerialByteSource::check()
{
    if (stopping())
        return stoppedError();
    if (!m_port.isOpen())
        return linkError(LinkFailure::NotOpen, QStringLiteral("port closed"));
    // Asks the system even while bytes wait already (waiting() would not): a
    // device gone shows as a read error, ResourceError for a USB port pulled out.
    m_port.clearError();
    if (!m_port.waitForReadyRead(0)) {
        if (auto failure = portFailure())
            return *failure;
    }
    return Done{};
}

Result<bool> SerialByteSource::waitForBytes(int ms)
{
    // The end is fixed once, so all slices together never exceed ms.
    const qint64 end = now() + ms;
    for (;;) {
        if (stopping())
            return stoppedError();
        if (!m_port.isOpen())
            return linkError(LinkFailure::NotOpen, QStringLiteral("port closed"));
        // Bytes already buffered return true before any wait.
        if (m_port.bytesAvailable() > 0)
            return true;
        const qint64 left = end - now();
        if (left <= 0)
            return false;
        m_port.clearError();
        // For ms=1000 this makes at most five 200 ms slices, with the stop flag and open state
        // checked before each one.
        if (m_port.waitForReadyRead(int(std::min<qint64>(left, kWaitSliceMs))))
            continue;
        // A slice that simply timed out leaves a harmless error, so the loop goes on until the
        // time left reaches zero.
        if (auto failure = portFailure())
            return *failure;
    }
}

Result<char> SerialByteSource::take()
{
    char c = 0;
    m_port.clearError();
    // getChar never waits. If it fails while the port reports no error, the failure is "no byte to
    // read".
    if (!m_port.getChar(&c)) {
        if (auto failure = portFailure())
            return *failure;
        return linkError(LinkFailure::PortError, QStringLiteral("no byte to read"));
    }
    return c;
}

Result<Done> SerialByteSource::drain(qint64 deadline)
{
    // The stop flag and the deadline are checked before each slice, until Qt's output buffer is
    // empty.
    while (m_port.bytesToWrite() > 0) {
        if (stopping())
            return stoppedError();
        const qint64 left = deadline - now();
        if (left <= 0)
            return linkError(LinkFailure::Deadline, QStringLiteral("output not sent in time"));
        m_port.clearError();
        if (!m_port.waitForBytesWritten(int(std::min<qint64>(left, kWaitSliceMs)))) {
            if (auto failure = portFailure())
                return *failure;
        }
    }
    return Done{};
}

Result<Done> SerialByteSource::write(const QByteArray &bytes, qint64 deadline)
{
    if (!m_port.isOpen())
        return linkError(LinkFailure::NotOpen, QStringLiteral("port closed"));
    m_port.clearError();
    // A short or refused write is a failure; only a full write goes on to drain, which blocks
    // until the bytes are sent or the deadline passes.
    if (m_port.write(bytes) != bytes.size()) {
        if (auto failure = portFailure())
            return *failure;
        return linkError(LinkFailure::PortError, QStringLiteral("write refused"));
    }
    return drain(deadline);
}

} // namespace zelvaro
