// The simulated instrument on a pseudo-terminal: the application opens
// devicePath() like any serial port. Openings and closings of the port are seen
// through inotify on the device node. Linux only.
#pragma once

#include "Instrument.h"

#include <string>
#include <thread>

namespace zelvaro::sim {

class SimulatedInstrument : public Instrument
{
public:
    // `sensor` is 'A' (eight channels) or 'B' (six channels).
    explicit SimulatedInstrument(char sensor = 'A');
    ~SimulatedInstrument() override;

    // The name to open the port by: a link of its own to "/dev/pts/N".
    const std::string &devicePath() const { return m_path; }

private:
    void wake() override;
    void run();
    void sendDue(long long now); // lock held
    void closeMaster();          // lock held

    int m_master = -1;
    int m_inotify = -1;
    int m_wake[2] = {-1, -1};
    std::string m_path;
    int m_openers = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zelvaro::sim
