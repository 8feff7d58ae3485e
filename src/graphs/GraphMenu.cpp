/*
 * Builds a pop-up menu whose two entries each offer the opposite of the current crosshair or
 * full-screen state, calling the matching function when triggered.
 */
#include "graphs/GraphMenu.h"

#include "widgets/MenuSurgissant.h"

#include <QMenu>

namespace zelvaro {

QMenu *creerMenuGraphique(QWidget *parent, const EntreesMenuGraphique &e)
{
    QMenu *menu = creerMenuSurgissant(parent, kFondMenuBlanc);
    auto entree = [menu](const QString &texte, std::function<void()> action) {
        QObject::connect(menu->addAction(texte), &QAction::triggered, menu, [action = std::move(action)] {
            // An empty function makes its entry do nothing instead of throwing
            // std::bad_function_call.
            if (action)
                action();
        });
    };
    if (e.reticuleAffiche)
        entree(QStringLiteral("Masquer le réticule"), e.masquerReticule);
    else
        entree(QStringLiteral("Afficher un réticule"), e.afficherReticule);
    menu->addSeparator();
    if (e.pleinEcran)
        entree(QStringLiteral("Réduire le plein écran"), e.reduirePleinEcran);
    else
        entree(QStringLiteral("Afficher en plein écran"), e.afficherPleinEcran);
    return menu;
}

} // namespace zelvaro
