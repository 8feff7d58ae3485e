// The right-click menu of a graph: its crosshair and its full-screen view, each
// entry saying what a click will do given the state at the moment of the click.
#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace zelvaro {

struct EntreesMenuGraphique
{
    bool reticuleAffiche = false; // the crosshair is shown
    bool pleinEcran = false;      // the full-screen view is on
    std::function<void()> afficherReticule, masquerReticule;
    std::function<void()> afficherPleinEcran, reduirePleinEcran;
};

// A new menu in the shared pop-up look on a white background, owned by `parent`:
// "Afficher un réticule" or "Masquer le réticule", a separator, then "Afficher en
// plein écran" or "Réduire le plein écran"; each entry calls the matching function.
// Post it with posterMenu (widgets/MenuSurgissant.h); it deletes itself once closed.
QMenu *creerMenuGraphique(QWidget *parent, const EntreesMenuGraphique &entrees);

} // namespace zelvaro
