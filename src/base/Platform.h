// Services the rest of the application takes from the platform, each with a seam
// that tests replace: the display scale factor, the pictures folder, handing work
// to the interface thread, and ending the process.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

namespace zelvaro {

// ---- Display scale ---------------------------------------------------------
// The primary display's scale factor (1.0 at 100 %, 1.25 at 125 %), read once.
double scaleFactor();
// Reads the factor from the primary screen unless a test has set one.
void initScaleFactor();
void setScaleFactor(double factor);

// Real screen pixels <-> the toolkit's logical pixels. The toolkit scales every
// widget by the display ratio, which on the target equals the scale factor.
int toLogical(double realPixels);
double toReal(double logicalPixels);

// ---- Pictures --------------------------------------------------------------
// "images\\x.png" or "images/x.png", resolved against the executable's folder,
// so the program works wherever it is started from.
QString picturePath(const QString &name);
// Loads a picture; a missing or unreadable file gives a visible placeholder of
// the requested size (or 32 x 32) instead of failing.
QPixmap loadPicture(const QString &name, QSize size = {});
// Loads and resizes to exactly `size` (smooth filter); placeholder when missing.
QPixmap loadPictureScaled(const QString &name, QSize size);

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

// ---- Look ------------------------------------------------------------------
// Light or dark look following the system where the toolkit can read it.
void applyLook();
bool darkLook();

} // namespace zelvaro
