// The whole application on a simulated instrument, as tests start it and take
// it through a pupil's first steps.
#pragma once

#include "InProcessInstrument.h"
#include "app/App.h"
#include "support/UiWait.h"

#include <string>
#include <vector>

namespace zelvaro::test {

// The application on the instrument inside the process: no port at all.
inline AppOptions optionsPour(sim::InProcessInstrument &instrument)
{
    AppOptions o;
    o.ports = [port = instrument.port()] { return std::vector<PortDescription>{port}; };
    o.ouvrirPort = instrument.opener();
    o.avisPorts = [](QObject *parent) { return new PortWatch(PortNotices::None, parent); };
    return o;
}

// Chooses `nm` as a press on its pop-up entry does, then waits until the
// instrument has it and the modes take clicks again. The instrument then forgets
// what it received: a test counts the commands of its own steps.
inline bool choisirLongueurOnde(ModesMesure &modes, sim::Instrument &instrument, int nm = 555)
{
    modes.selection_longueur_onde(nm);
    const std::string texte = std::to_string(nm) + " nm";
    const bool recue = waitUntil([&] {
        const auto c = instrument.commands();
        return !c.empty() && c.back() == texte && !modes.acquisition_arduino_en_cours();
    });
    instrument.clearReceived();
    return recue;
}

} // namespace zelvaro::test
