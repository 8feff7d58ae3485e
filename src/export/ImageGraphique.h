// A graph saved as a picture file.
#pragma once

#include "export/Classeur.h"

#include <QString>

class QCustomPlot;

namespace zelvaro {

// Saves the graph as it shows now, in the format of the file name's extension
// (".png", ".jpg" or ".jpeg", ".svg", ".pdf"; any other is a failure). The graph is
// drawn as a figure of 11.3 x 7 inches at 300 dots per inch, and the picture is the
// part that holds what is drawn, with 0.2 inch around it (60 pixels in PNG and
// JPG, which record 300 dpi). The graph on screen keeps its size and look. The file
// is replaced whole or not at all.
ResultatEcriture enregistrerGraphique(QCustomPlot *graphique, const QString &fichier);

} // namespace zelvaro
