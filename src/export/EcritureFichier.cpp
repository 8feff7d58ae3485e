#include "export/EcritureFichier.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace zelvaro {

namespace {

// Qt 6.4's commit() and close() report success after a flush that failed part
// way (disk full, file-size limit): flush and check first.
bool ecrireEntier(QFileDevice &fichier, const QByteArray &octets)
{
    return fichier.write(octets) == octets.size() && fichier.flush() && fichier.error() == QFileDevice::NoError;
}

} // namespace

bool ecrireFichierAtomique(const QString &chemin, const QByteArray &octets)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    if (!ecrireEntier(fichier, octets)) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

bool ecrireNouveauFichier(const QString &chemin, const QByteArray &octets)
{
    // Written beside its final name, then renamed: the rename never replaces a
    // file (it fails instead). A temporary not renamed goes with its object.
    QTemporaryFile fichier(QFileInfo(chemin).absolutePath() + QStringLiteral("/.zelvaro-XXXXXX"));
    if (!fichier.open() || !ecrireEntier(fichier, octets) || !fichier.rename(chemin))
        return false;
    fichier.setAutoRemove(false);
    return true;
}

} // namespace zelvaro
