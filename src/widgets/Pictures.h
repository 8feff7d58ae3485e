// Loading the interface pictures of the table (images/PictureTable.h) at the
// size each is shown at for a display scale factor.
#pragma once

#include "images/PictureTable.h"
#include "widgets/Picture.h"

#include <QSize>
#include <QString>

#include <vector>

namespace zelvaro {

// The size the picture is shown at: toolkit units for the themed ones, real
// pixels for the others; the file's own size for those shown as stored.
QSize tailleAffichee(const pictures::Entry &entry, double scale);

// "images/<file>.png".
QString cheminImage(const pictures::Entry &entry);

// Loads the picture at its shown size; a themed one keeps its stored pixels and
// a ratio that shows them at that size, sharp on any display. A missing file
// gives a visible placeholder.
Picture chargerImage(const pictures::Entry &entry, double scale);

// The standards table's seven cuvettes, first to last (or their pictures under the pointer).
std::vector<const pictures::Entry *> cuvesTableau(bool survol);

} // namespace zelvaro
