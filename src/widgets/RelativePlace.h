// Places a child by a relative position in its parent (fractions of the parent's
// width and height), as a grid cannot: the child's anchor point follows the parent
// through every resize.
#pragma once

#include <QObject>

class QWidget;

namespace zelvaro {

enum class Ancre { Centre, HautGauche };

// Places `w` so that its anchor lies at (relx × parent width, rely × parent height),
// and keeps it there. Calling it again re-places (and shows) the widget.
void placerRelatif(QWidget *w, double relx, double rely, Ancre ancre = Ancre::Centre);
// Hides the widget and forgets its place, until placerRelatif is called again.
void oublierPlace(QWidget *w);
// Whether the widget currently has a relative place (and is shown through it).
bool estPlace(const QWidget *w);

} // namespace zelvaro
