#pragma once

namespace zelvaro {

// Program start: look, scale factor, the one App, then the event loop.
int runApplication(int argc, char **argv);

} // namespace zelvaro
