// Choosing a wavelength as a pupil does, with the instrument simulated.
#pragma once

#include "Instrument.h"
#include "modes/ModesMesure.h"
#include "support/UiWait.h"

#include <string>

namespace zelvaro::test {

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
