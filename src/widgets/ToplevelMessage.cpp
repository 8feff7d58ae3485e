/*
 * Builds the message box on top of BoiteMessageBase. It adds a close cross to the base's title bar
 * and lays out two, one or no buttons. Each control's click goes through choisir, which stores a
 * fixed string in choix and closes the box. demander creates a box and waits in attendre, which
 * returns choix after the base's wait, or no value when that wait reports false.
 */
#include "widgets/ToplevelMessage.h"

#include "widgets/Placement.h"

#include <QGridLayout>
#include <QPushButton>

namespace zelvaro {

ToplevelMessage::ToplevelMessage(QWidget *parent, int largeur_, int hauteur_,
                                 const QString &message_, const QString &bouton1_,
                                 const QString &bouton2_, const QPixmap &image_,
                                 int wraplength_)
    : BoiteMessageBase(parent, largeur_, hauteur_, message_, bouton1_, image_, wraplength_,
                       Variante{placement::kDecalageMessage, 9, 10, true}),
      bouton2(bouton2_)
{
    bouton_fermer = new QPushButton(QStringLiteral("✕"), barre_titre);
    bouton_fermer->setObjectName(QStringLiteral("bouton_fermer"));
    bouton_fermer->setFixedSize(34, 24);
    QFont policeTheme(QStringLiteral("Roboto")); // the widget theme's default font
    policeTheme.setPixelSize(13);
    bouton_fermer->setFont(policeTheme);
    bouton_fermer->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #555555; color: white; border: none;"
        " border-radius: 4px; }"
        "QPushButton:hover { background-color: #c90089; }"));
    bouton_fermer->setFocusPolicy(Qt::NoFocus);
    auto *grilleTitre = static_cast<QGridLayout *>(barre_titre->layout());
    // The title row is at least 28 pixels high: the 24-pixel cross plus 2 pixels above and below
    // it.
    grilleTitre->setRowMinimumHeight(0, 24 + 2 * 2);
    grilleTitre->addWidget(bouton_fermer, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grilleTitre->setContentsMargins(0, 0, 12, 0);
    connect(bouton_fermer, &QPushButton::clicked, this, &ToplevelMessage::clique_croix_fermer);

    // With two buttons, column 0 stretches and takes the free room, which pushes both buttons to
    // the right end. A 20-pixel right margin and 20-pixel spacing set the gaps.
    if (!bouton1.isEmpty() && !bouton2.isEmpty()) {
        // Both at the right end of the bar, 20 apart and 20 from the edge.
        QGridLayout *grille = grilleBoutons();
        grille->setColumnStretch(0, 1);
        grille->setContentsMargins(0, 8, 20, 8);
        grille->setHorizontalSpacing(20);
        bouton_1 = creerBouton(bouton1, QStringLiteral("bouton_1"));
        bouton_2 = creerBouton(bouton2, QStringLiteral("bouton_2"));
        grille->addWidget(bouton_1, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(bouton_2, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
        connect(bouton_2, &QPushButton::clicked, this, &ToplevelMessage::clic_bouton2);
    } else if (!bouton1.isEmpty()) {
        bouton_1 = creerBouton(bouton1, QStringLiteral("bouton_1"));
        placerBoutonUnique(bouton_1);
    } else {
        // No button: only the cross closes the box.
        placerBoutonUnique(nullptr);
    }
    // bouton_1 stays null when bouton1 is empty, so this single connection covers both branches
    // that create it.
    if (bouton_1)
        connect(bouton_1, &QPushButton::clicked, this, &ToplevelMessage::clic_bouton1);

    // achever() runs only after every button is in place.
    achever();
}

std::optional<QString> ToplevelMessage::demander(QWidget *parent, int largeur, int hauteur,
                                                 const QString &message, const QString &bouton1,
                                                 const QString &bouton2, const QPixmap &image,
                                                 int wraplength)
{
    // The box is created with new and is not deleted here. The answer comes from attendre().
    auto *boite = new ToplevelMessage(parent, largeur, hauteur, message, bouton1, bouton2,
                                      image, wraplength);
    return boite->attendre();
}

std::optional<QString> ToplevelMessage::attendre()
{
    // A false result from the base's wait gives no value, whatever choix holds.
    if (!attendreFermeture())
        return std::nullopt;
    return choix;
}

void ToplevelMessage::choisir(const QString &valeur)
{
    // Only the first control to act counts. For example, a bouton1 click followed by a queued
    // click on the cross leaves choix as "bouton1".
    if (estFermee())
        return;
    choix = valeur;
    fermer();
}

void ToplevelMessage::clic_bouton1() { choisir(QStringLiteral("bouton1")); }
void ToplevelMessage::clic_bouton2() { choisir(QStringLiteral("bouton2")); }
void ToplevelMessage::clique_croix_fermer() { choisir(QStringLiteral("fermer")); }

} // namespace zelvaro
