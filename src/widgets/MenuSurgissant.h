// The one look of the application's pop-up menus (export menus, graph menus,
// the calibration model menu): Calibri 14 bold, a 3-pixel border, the entry under
// the pointer on "#d60093". Each menu is built anew when it opens and deletes
// itself once closed.
#pragma once

#include <QString>

class QMenu;
class QPoint;
class QWidget;

namespace zelvaro {

// The two backgrounds the menus use.
inline const QString kFondMenuClair = QStringLiteral("#f5f5f5"); // export and model menus
inline const QString kFondMenuBlanc = QStringLiteral("white");   // graph menus

// A new, empty pop-up menu owned by `parent`, with the shared look on `fond`.
QMenu *creerMenuSurgissant(QWidget *parent, const QString &fond);

// Posts `menu` with its top-left corner at `posEcran` (screen coordinates) and
// returns at once; the menu deletes itself when it closes.
void posterMenu(QMenu *menu, const QPoint &posEcran);

} // namespace zelvaro
