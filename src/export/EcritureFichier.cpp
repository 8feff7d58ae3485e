#include "export/EcritureFichier.h"

#include <QSaveFile>

namespace zelvaro {

bool ecrireFichierAtomique(const QString &chemin, const QByteArray &octets)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    // Qt 6.4's commit() reports success after a flush that failed part way
    // (disk full, file-size limit), replacing the file by a truncated one:
    // flush and check first.
    if (fichier.write(octets) != octets.size() || !fichier.flush() || fichier.error() != QFileDevice::NoError) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

} // namespace zelvaro
