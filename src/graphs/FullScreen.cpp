/*
 * Entering the view hides the given widgets and applies each layout's full-screen margins; leaving
 * shows the widgets again and restores the margins read at construction.
 */
#include "graphs/FullScreen.h"

#include <QLayout>
#include <QWidget>

namespace zelvaro {

VuePleinEcran::VuePleinEcran(std::vector<QWidget *> aRetirer, std::vector<MargesPleinEcran> marges)
{
    for (QWidget *w : aRetirer)
        mWidgets.emplace_back(w);
    // The normal margins are read here, once, at construction; a null layout keeps empty margins
    // and is skipped at each switch.
    for (const MargesPleinEcran &m : marges)
        mMarges.push_back({m.layout, m.layout ? m.layout->contentsMargins() : QMargins(), m.pleinEcran});
}

void VuePleinEcran::afficher()
{
    basculer(true);
}

void VuePleinEcran::reduire()
{
    basculer(false);
}

void VuePleinEcran::basculer(bool pleinEcran)
{
    mActif = pleinEcran;
    for (const QPointer<QWidget> &w : mWidgets)
        if (w)
            w->setVisible(!pleinEcran);
    for (const Marges &m : mMarges)
        if (m.layout)
            m.layout->setContentsMargins(pleinEcran ? m.pleinEcran : m.normales);
}

} // namespace zelvaro
