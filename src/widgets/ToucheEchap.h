// The Escape key for the whole application: every window, message box and
// dialog included.
#pragma once

#include <QObject>

#include <functional>

namespace zelvaro {

// Calls `action` on every press of Escape in any window of the application, then
// lets the key go on to its widget (a dialog or a list still closes on it). The
// watch ends with `contexte`.
void surToucheEchap(QObject *contexte, std::function<void()> action);

} // namespace zelvaro
