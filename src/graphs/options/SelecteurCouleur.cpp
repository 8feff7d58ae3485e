/*
 * Shows a non-native QColorDialog over the parent, starting from the given colour. It restyles the
 * dialog and waits for it with exec(). It returns the chosen colour as "#rrggbb" only when the
 * user confirms.
 */
#include "graphs/options/SelecteurCouleur.h"

#include "base/Platform.h"
#include "graphs/options/ControlesOptions.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace zelvaro {

std::optional<QString> SelecteurCouleurQt::choisir(QWidget *parent, const QString &depart)
{
    // On the heap and watched: the dialog may go with its parent while it waits.
    QPointer<QColorDialog> dialogue = new QColorDialog(QColor(depart), parent);
    // A non-native dialog is built from Qt widgets, so the style sheet and findChild below can
    // reach them.
    dialogue->setOption(QColorDialog::DontUseNativeDialog);
    dialogue->setWindowTitle(QStringLiteral("Choisir une couleur..."));
    dialogue->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialogue->setObjectName(QStringLiteral("selecteur_couleur"));
    dialogue->setStyleSheet(QStringLiteral(
        "QColorDialog#selecteur_couleur { background: #2b2b2b; }"
        " QColorDialog#selecteur_couleur QLabel { color: #dce4ee; }"
        " QColorDialog#selecteur_couleur QPushButton { background: #0066ff; color: #dce4ee;"
        " border: none; border-radius: 8px; padding: 4px 12px; }"
        " QColorDialog#selecteur_couleur QPushButton:hover { background: #2f82ff; }"));
    // If no button box or OK button is found, the font is left as it is.
    if (auto *boutons = dialogue->findChild<QDialogButtonBox *>())
        if (QPushButton *ok = boutons->button(QDialogButtonBox::Ok))
            ok->setFont(policeOptions(true));
    // Using the dialog as the timer's context stops the timer when the dialog is destroyed first.
    QTimer::singleShot(250, dialogue, [dialogue] {
        const QString icone = picturePath(QStringLiteral("images\\logo.ico"));
        if (dialogue && QFile::exists(icone))
            dialogue->setWindowIcon(QIcon(icone));
    });

    const bool confirme = dialogue->exec() == QDialog::Accepted;
    // The dialog may have been destroyed during exec() along with its parent; no value is returned
    // then, even after a confirm.
    if (!dialogue)
        return std::nullopt;
    std::optional<QString> choix;
    if (confirme)
        choix = dialogue->selectedColor().name(QColor::HexRgb);
    // The dialog is deleted here, because otherwise it would live on as a child of the parent.
    delete dialogue.data();
    return choix;
}

} // namespace zelvaro
