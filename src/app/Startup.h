#pragma once

#include <QApplication>

#include <memory>

namespace zelvaro {

// The QApplication, at the display's scale where the interface fits the primary
// screen at it; else made again at the largest scale that fits
// (echelleQuiTient), which then is the scale factor. `argc` must outlive it.
std::unique_ptr<QApplication> creerApplication(int &argc, char **argv);

// Program start: look, scale factor, the one App, then the event loop.
int runApplication(int argc, char **argv);

// What the start does before it makes the App, once the QApplication exists
// (the window benchmarks start as the program does).
void prepareApplication();

} // namespace zelvaro
