// Writing an exported file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelvaro {

// Writes `octets` to `chemin` through a temporary file that replaces it only
// once complete: a failure at any point leaves an existing file as it was.
// False on any failure (folder missing or read-only, file held by another
// program, disk full).
bool ecrireFichierAtomique(const QString &chemin, const QByteArray &octets);

// Writes `octets` to a new file `chemin` in one piece: the file appears only once
// complete, and never in place of an existing one. False when `chemin` exists,
// and on any failure.
bool ecrireNouveauFichier(const QString &chemin, const QByteArray &octets);

} // namespace zelvaro
