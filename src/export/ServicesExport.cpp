/*
 * Implements the four system services behind the export interfaces and bundles them in
 * servicesSysteme(). DialogueSysteme runs a modal save dialog, NotificateurBoites builds
 * ToplevelMessage boxes over the window, PressePapiersSysteme writes the system clipboard and then
 * checks the write, and OuvertureSysteme hands a local file to the desktop's default action. The
 * window is held through QPointer, so a window destroyed later reads as null rather than as a
 * dangling pointer.
 */
#include "export/ServicesExport.h"

#include "export/ToplevelMessageExporter.h"
#include "widgets/ToplevelMessage.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

namespace zelvaro {

namespace {

class DialogueSysteme : public DialogueEnregistrement
{
public:
    explicit DialogueSysteme(QWidget *fenetre) : fenetre_(fenetre) {}

    QString choisirFichier(const ParametresEnregistrement &p, const QString &dossier) override
    {
        // Given a folder that does not exist, the dialog would propose its name as
        // the file's: it opens in the nearest folder that exists, with no name.
        QString depart = QDir::cleanPath(dossier);
        // Climbs parent by parent to the first existing directory, e.g. "/a/b/c" with only "/a"
        // present gives "/a". QFileInfo::path of a root is the root itself, so a parent equal to
        // `depart` ends the loop with an empty start instead of looping forever.
        while (!depart.isEmpty() && !QFileInfo(depart).isDir()) {
            const QString parent = QFileInfo(depart).path();
            depart = parent == depart ? QString() : parent;
        }
        QFileDialog dialogue(fenetre_, p.titre, depart);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        // QFileDialog wants the default suffix without its dot, so ".csv" becomes "csv"; the
        // dialog appends it when the typed name has none.
        QString suffixe = p.extension;
        if (suffixe.startsWith(u'.'))
            suffixe.remove(0, 1);
        dialogue.setDefaultSuffix(suffixe);
        const QStringList filtres = p.filtres();
        dialogue.setNameFilters(filtres);
        if (!filtres.isEmpty())
            dialogue.selectNameFilter(filtres.front());
        if (dialogue.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string when nothing was selected, the same result as a cancel.
        return dialogue.selectedFiles().value(0);
    }

private:
    QPointer<QWidget> fenetre_;
};

class NotificateurBoites : public Notificateur
{
public:
    NotificateurBoites(QWidget *fenetre, ImagesAvis images) : fenetre_(fenetre), images_(std::move(images)) {}

    std::optional<QString> montrer(const Avis &a) override
    {
        // Created with new and not deleted here. Only a notice with `attendre` set blocks and
        // returns the choice; otherwise the box stays open and the call returns at once with no
        // value.
        auto *boite = new ToplevelMessage(fenetre_, a.largeur, a.hauteur, a.texte, a.bouton1, a.bouton2,
                                          image(a.icone), a.wraplength);
        if (!a.attendre)
            return std::nullopt;
        return boite->attendre();
    }

    std::optional<ChoixLoi> demanderPointsLoi(const Avis &q) override
    {
        auto *boite = new ToplevelMessageLoiExporter(fenetre_, q.largeur, q.hauteur, q.texte, q.bouton1, q.bouton2,
                                                     image(q.icone), q.wraplength);
        // No value when the box went with its parent: it must not be read then.
        if (boite->attendre() != QStringLiteral("bouton1"))
            return std::nullopt;
        // Only the first button confirms; the second button and closing the box both count as a
        // cancel.
        return boite->choixPoints();
    }

    std::optional<ChoixCinetique> demanderPointsCinetique(const Avis &q, bool offrirSelection) override
    {
        auto *boite = new ToplevelMessageCinetiqueExporter(fenetre_, q.largeur, q.hauteur, q.texte, q.bouton1,
                                                           q.bouton2, image(q.icone), q.wraplength, offrirSelection);
        // The same rule as for the calibration question: anything but "bouton1" gives no value.
        if (boite->attendre() != QStringLiteral("bouton1"))
            return std::nullopt;
        return boite->choixPoints();
    }

private:
    // With no images function set, the box gets an empty pixmap instead of a call on an empty
    // std::function.
    QPixmap image(Icone icone) const { return images_ ? images_(icone) : QPixmap(); }

    QPointer<QWidget> fenetre_;
    ImagesAvis images_;
};

class PressePapiersSysteme : public PressePapiers
{
public:
    bool copier(const QString &texte) override
    {
        QClipboard *presse = QGuiApplication::clipboard();
        // A null clipboard counts as a failed copy.
        if (!presse)
            return false;
        presse->setText(texte, QClipboard::Clipboard);
        // Another program may hold the clipboard: the write then does not take.
        return presse->text(QClipboard::Clipboard) == texte;
    }
};

class OuvertureSysteme : public OuvertureFichier
{
public:
    bool ouvrir(const QString &chemin) override
    {
        // The system's default action, never through a shell.
        return QFileInfo::exists(chemin) && QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
    }
};

} // namespace

// Each service is a fresh object; the dialog and the notifier both use `fenetre` as parent, and
// the images function moves into the notifier.
ServicesExport servicesSysteme(QWidget *fenetre, ImagesAvis images)
{
    ServicesExport s;
    s.dialogue = std::make_unique<DialogueSysteme>(fenetre);
    s.notificateur = std::make_unique<NotificateurBoites>(fenetre, std::move(images));
    s.presse_papiers = std::make_unique<PressePapiersSysteme>();
    s.ouverture = std::make_unique<OuvertureSysteme>();
    return s;
}

} // namespace zelvaro
