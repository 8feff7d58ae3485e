#pragma once

namespace zelvaro {

// Program start: look, scale factor, the one App, then the event loop.
int runApplication(int argc, char **argv);

// What the start does before it makes the App, once the QApplication exists
// (the window benchmarks start as the program does).
void prepareApplication();

} // namespace zelvaro
