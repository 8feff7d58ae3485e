// Services every layer takes from the platform, none of them needing a widget,
// each with a seam that tests replace: the display scale factor, the pictures
// folder, the user's documents folder, handing work to the interface thread,
// and ending the process.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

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

// ---- Documents -------------------------------------------------------------
// The user's documents folder (the system's, else "Documents" in the home
// folder), or the one a test set; "" restores the system's.
QString documentsFolder();
void setDocumentsFolder(const QString &folder);

// ---- Interface thread ------------------------------------------------------
// Runs `fn` on the interface thread at its next turn, unless `context` is
// destroyed first. `context` is an object of the interface thread whose life
// bounds the action (the window it touches, the App); it must be alive when this
// is called. Callable from any thread.
void postToUi(QPointer<QObject> context, std::function<void()> fn);
// The same, `ms` milliseconds from now (the timer is started on the interface
// thread, with `context` as its own context).
void postToUiDelayed(QPointer<QObject> context, int ms, std::function<void()> fn);
bool onUiThread();

// ---- Ending the process ----------------------------------------------------
// Ends the process at once with `status`: no window is closed, no thread joined,
// the serial port is left as it is. Tests replace the action; when replaced,
// this returns, and the caller must then return as if the process had ended.
void endProcess(int status);
void setEndProcessAction(std::function<void(int)> action);
void resetEndProcessAction();

} // namespace zelvaro
