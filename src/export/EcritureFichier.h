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

} // namespace zelvaro
