// Services every layer takes from the platform, none of them needing a widget,
// each with a seam that tests replace: the display scale factor, the pictures
// folder, handing work to the interface thread, and ending the process.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace zelvaro {

// ---- Display scale ---------------------------------------------------------
// The primary display's scale factor (1.0 at 100 %, 1.25 at 125 %), read once
// at start-up (initScaleFactor, widgets/Display.h) or set by a test; 1.0 until then.
double scaleFactor();
void setScaleFactor(double factor);
bool scaleFactorSet();

// Real screen pixels <-> the toolkit's logical pixels. The toolkit scales every
// widget by the display ratio, which on the target equals the scale factor.
int toLogical(double realPixels);
double toReal(double logicalPixels);

// ---- Pictures --------------------------------------------------------------
// "images\\x.png" or "images/x.png", resolved against the executable's folder,
// so the program works wherever it is started from.
QString picturePath(const QString &name);

// ---- Interface thread ------------------------------------------------------
// Runs `fn` on the interface thread at its next turn; callable from any thread.
void postToUi(std::function<void()> fn);
// Runs `fn` on the interface thread `ms` milliseconds from now; callable from
// any thread (the timer itself is always started on the interface thread).
void postToUiDelayed(int ms, std::function<void()> fn);
bool onUiThread();

// ---- Ending the process ----------------------------------------------------
// Ends the process at once with `status`: no window is closed, no thread joined,
// the serial port is left as it is. Tests replace the action; when replaced,
// this returns, and the caller must then return as if the process had ended.
void endProcess(int status);
void setEndProcessAction(std::function<void(int)> action);
void resetEndProcessAction();

} // namespace zelvaro
