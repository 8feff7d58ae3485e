// The simulated instrument behind a port inside the process: no pseudo-terminal,
// no thread of its own. The link opens it through opener() in place of a serial
// port, so tests that need no real port run anywhere. The instrument must
// outlive the link that opened it.
#pragma once

#include "Instrument.h"

#include "link/LinkPort.h"
#include "link/Protocol.h"

#include <string>

namespace zelvaro::sim {

class InProcessInstrument : public Instrument
{
public:
    // `sensor` is 'A' (eight channels) or 'B' (six channels).
    explicit InProcessInstrument(char sensor = 'A');
    ~InProcessInstrument() override;

    // The port as the port list shows it: a USB serial bridge of its own name.
    PortDescription port() const;
    // Opens this instrument's port for its name, one opening at a time.
    PortOpener opener();

private:
    class Port;

    void wake() override;
    void deliverDue(long long now); // lock held

    QString m_name;
    std::string m_inbox; // bytes sent by the firmware, not yet taken by the link
};

} // namespace zelvaro::sim
