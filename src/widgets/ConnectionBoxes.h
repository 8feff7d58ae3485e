// The two boxes of the start of the link with the instrument. They look like
// ToplevelMessage but have no close cross and record no choice; their creator
// closes them with detruire() (hold them in QPointer).
#pragma once

#include "widgets/BoiteMessageBase.h"

namespace zelvaro {

// Shown while no instrument can be reached. Its one button (even with a blank
// caption) ends the process at once.
class ToplevelMessageProblemeConnexion : public BoiteMessageBase
{
    Q_OBJECT
public:
    ToplevelMessageProblemeConnexion(QWidget *parent, int largeur, int hauteur,
                                     const QString &message, const QString &bouton1,
                                     const QPixmap &image, int wraplength = 300);

    // Ends the process with status 0: no port closed, no thread stopped.
    void quitter();
};

// The please-wait box while the instrument initialises: no button, and the user
// cannot close it.
class ToplevelMessageAttendreInitialisation : public ToplevelMessageProblemeConnexion
{
    Q_OBJECT
public:
    ToplevelMessageAttendreInitialisation(QWidget *parent, int largeur, int hauteur,
                                          const QString &message, const QString &bouton1,
                                          const QPixmap &image, int wraplength = 300);
};

} // namespace zelvaro
