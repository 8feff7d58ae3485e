// A picture as the interface shows it.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace zelvaro {

// A themed picture is drawn at `taille` in the toolkit's units, which the toolkit
// scales with the display. A plain picture is already sized in real pixels
// (`taille` is then its real size).
struct Picture
{
    QPixmap pixmap;
    QSize taille;

    bool isNull() const { return pixmap.isNull(); }
    QIcon icon() const { return QIcon(pixmap); }
};

} // namespace zelvaro
