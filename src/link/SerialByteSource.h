// The link's port over an open QSerialPort, which it owns and closes. Used only
// on the port's owner thread. Every wait blocks on the port; none polls.
#pragma once

#include "link/LinkPort.h"

#include <QByteArray>

#include <atomic>
#include <memory>

class QSerialPort;

namespace zelvaro {

// Milliseconds on the steady clock that the link's deadlines use.
qint64 steadyMs();

class SerialByteSource : public LinkPort
{
public:
    // `stop`, when given, ends any wait within a fraction of a second with Stopped.
    explicit SerialByteSource(std::unique_ptr<QSerialPort> port, const std::atomic<bool> *stop = nullptr);
    ~SerialByteSource() override;

    qint64 now() override;
    Result<qint64> waiting() override;
    Result<bool> waitForBytes(int ms) override;
    Result<char> take() override;

    Result<Done> drain(qint64 deadline) override;
    Result<Done> write(const QByteArray &bytes, qint64 deadline) override;
    Result<Done> check() override;

private:
    // The port's error as a failure; nullopt when there is none (a time-out, or
    // setting DTR/RTS on a port that cannot, are not failures).
    std::optional<LinkError> portFailure() const;
    bool stopping() const { return m_stop && m_stop->load(); }

    std::unique_ptr<QSerialPort> m_owned;
    QSerialPort &m_port;
    const std::atomic<bool> *m_stop;
};

// Errors that leave the port usable.
bool isHarmlessPortError(int serialPortError);

} // namespace zelvaro
