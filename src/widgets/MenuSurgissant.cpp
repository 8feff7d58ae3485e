/*
 * Gives every pop-up menu one shared font, border and highlight, and shows it without waiting.
 */
#include "widgets/MenuSurgissant.h"

#include <QFont>
#include <QMenu>

namespace zelvaro {

QMenu *creerMenuSurgissant(QWidget *parent, const QString &fond)
{
    auto *menu = new QMenu(parent);
    menu->setTearOffEnabled(false);
    // With WA_DeleteOnClose the menu frees itself once closed, so callers build a new one for each
    // opening and must not use it after it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont police(QStringLiteral("Calibri"));
    police.setPointSize(14);
    police.setBold(true);
    menu->setFont(police);
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; color: black; border: 3px solid #a0a0a0; }"
                                       "QMenu::item { padding: 4px 18px; }"
                                       "QMenu::item:selected { background: #d60093; color: white; }"
                                       "QMenu::separator { height: 1px; background: #a0a0a0; margin: 3px 6px; }")
                            .arg(fond));
    return menu;
}

void posterMenu(QMenu *menu, const QPoint &posEcran)
{
    // popup returns at once, unlike exec, so the caller goes on while the menu is open.
    menu->popup(posEcran);
}

} // namespace zelvaro
