// What the exports ask of the system, each behind a small interface that tests
// replace: the save-file dialog, the message boxes, the clipboard and opening a
// file with its default application. servicesSysteme() gives the real ones.
#pragma once

#include "export/CatalogueExport.h"

#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zelvaro {

class DialogueEnregistrement
{
public:
    virtual ~DialogueEnregistrement() = default;
    // The full name of the chosen file, or "" when the user cancelled.
    virtual QString choisirFichier(const ParametresEnregistrement &parametres, const QString &dossier) = 0;
};

class Notificateur
{
public:
    virtual ~Notificateur() = default;
    // Shows a notice. When the notice is waited for, returns once it is closed,
    // with its `choix` ("bouton1", "bouton2", "fermer"); otherwise returns at once.
    virtual std::optional<QString> montrer(const Avis &avis) = 0;
    // Asks which points leave and waits; no value when the user cancelled.
    virtual std::optional<ChoixLoi> demanderPointsLoi(const Avis &question) = 0;
    virtual std::optional<ChoixCinetique> demanderPointsCinetique(const Avis &question, bool offrirSelection) = 0;
};

class PressePapiers
{
public:
    virtual ~PressePapiers() = default;
    // Replaces the clipboard's content; true only when it then holds `texte`.
    virtual bool copier(const QString &texte) = 0;
};

class OuvertureFichier
{
public:
    virtual ~OuvertureFichier() = default;
    // Opens the file with the application the system associates with its type.
    virtual bool ouvrir(const QString &chemin) = 0;
};

struct ServicesExport
{
    std::unique_ptr<DialogueEnregistrement> dialogue;
    std::unique_ptr<Notificateur> notificateur;
    std::unique_ptr<PressePapiers> presse_papiers;
    std::unique_ptr<OuvertureFichier> ouverture;
};

// The pictures of the notices, asked for each time a box is built (the warning
// picture is loaded late).
using ImagesAvis = std::function<QPixmap(Icone)>;

// The platform's save dialog, the application's message boxes over `fenetre`,
// the system clipboard, and the system's default action for a file.
ServicesExport servicesSysteme(QWidget *fenetre, ImagesAvis images);

} // namespace zelvaro
