/*
 * Builds the two boxes of the start of the link on BoiteMessageBase. The problem box makes its one
 * button, puts it in the middle of the bar, ties it to quitter and then calls achever. The waiting
 * box runs that whole constructor, then keeps the bar's height and deletes the button before the
 * box shows.
 */
#include "widgets/ConnectionBoxes.h"

#include "base/Platform.h"
#include "widgets/Placement.h"

#include <QPushButton>

namespace zelvaro {

ToplevelMessageProblemeConnexion::ToplevelMessageProblemeConnexion(
    QWidget *parent, int largeur_, int hauteur_, const QString &message_,
    const QString &bouton1_, const QPixmap &image_, int wraplength_)
    : BoiteMessageBase(parent, largeur_, hauteur_, message_, bouton1_, image_, wraplength_,
                       Variante{placement::kDecalageConnexion, 9, 9, false})
{
    bouton_1 = creerBouton(bouton1, QStringLiteral("bouton_1"));
    placerBoutonUnique(bouton_1);
    connect(bouton_1, &QPushButton::clicked, this, &ToplevelMessageProblemeConnexion::quitter);
    // Called last, so that the layout and the placing already count the button in the bar.
    achever();
}

void ToplevelMessageProblemeConnexion::quitter()
{
    endProcess(0);
}

ToplevelMessageAttendreInitialisation::ToplevelMessageAttendreInitialisation(
    QWidget *parent, int largeur_, int hauteur_, const QString &message_,
    const QString &bouton1_, const QPixmap &image_, int wraplength_)
    : ToplevelMessageProblemeConnexion(parent, largeur_, hauteur_, message_, bouton1_, image_,
                                       wraplength_)
{
    // Still hidden: the button never shows, and the empty bar keeps its height.
    frame_boutons->setMinimumHeight(frame_boutons->sizeHint().height());
    // bouton_1 is a QPointer, so it reads null once the button is gone.
    delete bouton_1;
}

} // namespace zelvaro
