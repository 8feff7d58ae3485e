#include "widgets/Pictures.h"

#include "base/Geometry.h"
#include "widgets/Display.h"

#include <string>

namespace zelvaro {

QSize tailleAffichee(const pictures::Entry &e, double scale)
{
    using pictures::Scaling;
    switch (e.scaling) {
    case Scaling::Themed:
    case Scaling::AsStored:
        return {e.width, e.height};
    case Scaling::ThemedDivided:
        return {truncate(e.width / scale), truncate(e.height / scale)};
    case Scaling::Real:
        return {truncate(e.width * scale), truncate(e.height * scale)};
    }
    return {e.width, e.height};
}

QString cheminImage(const pictures::Entry &e)
{
    return QStringLiteral("images/") + QString::fromUtf8(e.file.data(), qsizetype(e.file.size()))
           + QStringLiteral(".png");
}

Picture chargerImage(const pictures::Entry &e, double scale)
{
    using pictures::Scaling;
    const QSize taille = tailleAffichee(e, scale);
    Picture p;
    switch (e.scaling) {
    case Scaling::Themed:
    case Scaling::ThemedDivided:
        p.pixmap = loadPicture(cheminImage(e), taille);
        p.taille = taille;
        if (taille.width() > 0)
            p.pixmap.setDevicePixelRatio(double(p.pixmap.width()) / taille.width());
        break;
    case Scaling::Real:
        p.pixmap = loadPictureScaled(cheminImage(e), taille);
        p.taille = taille;
        break;
    case Scaling::AsStored:
        p.pixmap = loadPicture(cheminImage(e), taille);
        p.taille = p.pixmap.size();
        break;
    }
    return p;
}

std::vector<const pictures::Entry *> cuvesTableau(bool survol)
{
    std::vector<const pictures::Entry *> l;
    for (int k = 1; k <= 7; ++k) {
        const std::string nom = (survol ? "cuve_hover" : "cuve") + std::to_string(k);
        l.push_back(pictures::find(nom));
    }
    return l;
}

} // namespace zelvaro
