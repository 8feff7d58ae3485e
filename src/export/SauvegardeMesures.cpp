#include "export/SauvegardeMesures.h"

#include "export/EcritureFichier.h"

#include <QDir>
#include <QFileInfo>

namespace zelvaro {

namespace {

// Past this many files of one kind in the same second, something else is wrong.
constexpr int kRangsMax = 100;

// The file under the first free name; false when none could be written.
std::optional<QString> ecrireSousNomLibre(const QDir &dossier, const QString &sujet, const QDateTime &moment,
                                          const QByteArray &octets)
{
    for (int rang = 1; rang <= kRangsMax; ++rang) {
        const QString chemin = dossier.filePath(nomSauvegarde(sujet, moment, rang));
        if (QFileInfo::exists(chemin))
            continue;
        if (ecrireNouveauFichier(chemin, octets))
            return chemin;
        // Taken meanwhile: the next name; anything else is a failure to write there.
        if (!QFileInfo::exists(chemin))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString nomSauvegarde(const QString &sujet, const QDateTime &moment, int rang)
{
    QString nom = QStringLiteral("Zelvaro ") + moment.toString(QStringLiteral("yyyy-MM-dd HH'h'mm'm'ss ")) + sujet;
    if (rang > 1)
        nom += QStringLiteral(" (%1)").arg(rang);
    return nom + QStringLiteral(".csv");
}

ResultatSauvegarde sauvegarderMesures(const MesuresASauver &mesures, const QString &dossier, const QDateTime &moment)
{
    const struct
    {
        const char *sujet;
        QByteArray octets;
        bool vide;
    } fichiers[] = {
        {"spectre", octetsCsv(Jeu::Spectre, mesures.spectre), mesures.spectre.empty()},
        {"étalons", octetsCsv(Jeu::Loi, mesures.etalons), mesures.etalons.empty()},
        {"cuves inconnues", octetsCsv(Jeu::Loi, mesures.inconnues), mesures.inconnues.empty()},
        {"cinétique", octetsCsv(Jeu::Cinetique, mesures.cinetique), mesures.cinetique.empty()},
    };
    ResultatSauvegarde r;
    if (mesures.vide())
        return r;
    const QDir d(dossier);
    if (!d.mkpath(QStringLiteral("."))) {
        r.complete = false;
        return r;
    }
    for (const auto &f : fichiers) {
        if (f.vide)
            continue;
        if (const auto chemin = ecrireSousNomLibre(d, QString::fromUtf8(f.sujet), moment, f.octets))
            r.fichiers << *chemin;
        else
            r.complete = false;
    }
    return r;
}

} // namespace zelvaro
