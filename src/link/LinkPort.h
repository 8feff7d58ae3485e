// An open port as the link's owner thread uses it: the reply readers' byte
// source, plus writing. The serial port is one; a simulated instrument in the
// same process may stand in for it.
#pragma once

#include "link/LinkResult.h"
#include "link/ReplyReader.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zelvaro {

class LinkPort : public ByteSource
{
public:
    // Waits until every byte written earlier has been handed to the system.
    // Received bytes are left alone.
    virtual Result<Done> drain(qint64 deadline) = 0;
    // Writes `bytes` as they stand and hands them to the system.
    virtual Result<Done> write(const QByteArray &bytes, qint64 deadline) = 0;
    // Whether the port still works, found without waiting and without taking a
    // byte: what it may bring in stays waiting for the next exchange.
    virtual Result<Done> check()
    {
        const auto n = waiting();
        if (!n)
            return n.error();
        return Done{};
    }
};

// Opens the port of that name with the instrument's line settings; null when it
// cannot be opened. While `stop` is set, every wait of the port ends with Stopped
// within a fraction of a second. Called on the link's owner thread only.
using PortOpener =
    std::function<std::unique_ptr<LinkPort>(const QString &name, const std::atomic<bool> *stop)>;

// The computer's serial port of that name (SerialByteSource.h).
std::unique_ptr<LinkPort> openSerialPort(const QString &name, const std::atomic<bool> *stop);

} // namespace zelvaro
