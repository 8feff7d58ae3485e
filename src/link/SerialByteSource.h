// The reply readers' byte source over an open QSerialPort. Used only on the
// port's owner thread. Every wait blocks on the port; none polls.
#pragma once

#include "link/ReplyReader.h"

#include <QByteArray>

#include <atomic>

class QSerialPort;

namespace zelvaro {

// Milliseconds on the steady clock that the link's deadlines use.
qint64 steadyMs();

class SerialByteSource : public ByteSource
{
public:
    // `stop`, when given, ends any wait within a fraction of a second with Stopped.
    explicit SerialByteSource(QSerialPort &port, const std::atomic<bool> *stop = nullptr);

    qint64 now() override;
    Result<qint64> waiting() override;
    Result<bool> waitForBytes(int ms) override;
    Result<char> take() override;

    // Waits until every byte written earlier has been handed to the system.
    // Received bytes are left alone.
    Result<Done> drain(qint64 deadline);
    // Writes `bytes` as they stand and hands them to the system.
    Result<Done> write(const QByteArray &bytes, qint64 deadline);

private:
    // The port's error as a failure; nullopt when there is none (a time-out, or
    // setting DTR/RTS on a port that cannot, are not failures).
    std::optional<LinkError> portFailure() const;
    bool stopping() const { return m_stop && m_stop->load(); }

    QSerialPort &m_port;
    const std::atomic<bool> *m_stop;
};

// Errors that leave the port usable.
bool isHarmlessPortError(int serialPortError);

} // namespace zelvaro
