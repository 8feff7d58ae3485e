// The application's one modal box for notices and questions: title bar
// "Zelvaro" with a close cross, a picture and a wrapped centred text, and two,
// one or no buttons. It records in `choix` which of its controls closed it.
//
// A notice: construct it with `new` and return; it frees itself once closed.
// A question: construct it, call attendre() (or use demander()), then read the
// result; the object stays readable until control returns to the event loop.
// Hold boxes in QPointer: a box goes with its parent.
#pragma once

#include "widgets/BoiteMessageBase.h"

#include <optional>

namespace zelvaro {

class ToplevelMessage : public BoiteMessageBase
{
    Q_OBJECT
public:
    // Builds the box hidden, places it over `parent` and shows it 100 ms later,
    // application-modal. bouton1 "" means no button at all; bouton2 "" means
    // a single centred button.
    ToplevelMessage(QWidget *parent, int largeur, int hauteur, const QString &message,
                    const QString &bouton1, const QString &bouton2, const QPixmap &image,
                    int wraplength = 300);

    // Shows a box and waits for its answer (see attendre()).
    static std::optional<QString> demander(QWidget *parent, int largeur, int hauteur,
                                           const QString &message, const QString &bouton1,
                                           const QString &bouton2, const QPixmap &image,
                                           int wraplength = 300);

    QString bouton2;
    // "bouton1", "bouton2" or "fermer" once closed by one of its controls; no
    // value before, or when closed from code or with its parent.
    std::optional<QString> choix;
    QPushButton *bouton_fermer = nullptr;
    QPointer<QPushButton> bouton_2;

    void clic_bouton1();
    void clic_bouton2();
    void clique_croix_fermer();

    // Runs the event loop until the box is closed and returns `choix` (no value
    // when the box went with its parent). The box may still be read afterwards
    // in the same handler, unless it went with its parent.
    std::optional<QString> attendre();

private:
    void choisir(const QString &valeur);
};

} // namespace zelvaro
