// The system seams of the exports replaced by fakes that write down, in order,
// what a flow asks of them, and answer as a test sets them to.
#pragma once

#include "export/ServicesExport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro::faux {

// Everything the flows ask of the system, in order: "avis <text>",
// "question <text>", "dialogue <folder>", "copie", "ouvrir <file>".
using Journal = std::vector<std::string>;

inline std::string s(const QString &t) { return t.toStdString(); }

struct FauxNotificateur : Notificateur
{
    explicit FauxNotificateur(Journal &j) : journal(j) {}
    std::optional<QString> montrer(const Avis &avis) override
    {
        journal.push_back("avis " + s(avis.texte));
        vus.push_back(avis);
        return avis.attendre ? reponseAvis : std::nullopt;
    }
    std::optional<ChoixLoi> demanderPointsLoi(const Avis &q) override
    {
        journal.push_back("question " + s(q.texte));
        return reponseLoi;
    }
    std::optional<ChoixCinetique> demanderPointsCinetique(const Avis &q, bool offrirSelection) override
    {
        journal.push_back("question " + s(q.texte) + (offrirSelection ? " +selection" : ""));
        return reponseCinetique;
    }
    Journal &journal;
    std::vector<Avis> vus;
    std::optional<QString> reponseAvis = QStringLiteral("bouton2");
    std::optional<ChoixLoi> reponseLoi = ChoixLoi::Tous;
    std::optional<ChoixCinetique> reponseCinetique = ChoixCinetique::Mesures;
};

struct FauxDialogue : DialogueEnregistrement
{
    explicit FauxDialogue(Journal &j) : journal(j) {}
    QString choisirFichier(const ParametresEnregistrement &p, const QString &dossier) override
    {
        journal.push_back("dialogue " + s(dossier));
        titres.push_back(p.titre);
        if (pendant)
            pendant();
        return reponse;
    }
    Journal &journal;
    QStringList titres;
    QString reponse;
    std::function<void()> pendant; // what happens while the dialog is open
};

struct FauxPressePapiers : PressePapiers
{
    explicit FauxPressePapiers(Journal &j) : journal(j) {}
    bool copier(const QString &t) override
    {
        journal.push_back("copie");
        if (prend)
            texte = t;
        return prend;
    }
    Journal &journal;
    QString texte;
    bool prend = true;
};

struct FausseOuverture : OuvertureFichier
{
    explicit FausseOuverture(Journal &j) : journal(j) {}
    bool ouvrir(const QString &chemin) override
    {
        journal.push_back("ouvrir " + s(chemin));
        return reussit;
    }
    Journal &journal;
    bool reussit = true;
};

// One set of fakes sharing a journal; services() hands them over and keeps
// pointers to them for the test.
struct Systeme
{
    Journal journal;
    FauxNotificateur *notificateur = nullptr;
    FauxDialogue *dialogue = nullptr;
    FauxPressePapiers *presse = nullptr;
    FausseOuverture *ouverture = nullptr;

    ServicesExport services()
    {
        ServicesExport services;
        auto n = std::make_unique<FauxNotificateur>(journal);
        auto d = std::make_unique<FauxDialogue>(journal);
        auto p = std::make_unique<FauxPressePapiers>(journal);
        auto o = std::make_unique<FausseOuverture>(journal);
        notificateur = n.get();
        dialogue = d.get();
        presse = p.get();
        ouverture = o.get();
        services.notificateur = std::move(n);
        services.dialogue = std::move(d);
        services.presse_papiers = std::move(p);
        services.ouverture = std::move(o);
        return services;
    }
};

} // namespace zelvaro::faux
