#include "widgets/Pictures.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <algorithm>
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

namespace {

// The file's pixels, resized where the picture is shown in real pixels. Runs on
// any thread: `chemin` is resolved beforehand.
QImage decoder(const pictures::Entry &e, double scale, const QString &chemin)
{
    return decodePicture(chemin, e.scaling == pictures::Scaling::Real ? tailleAffichee(e, scale) : QSize());
}

// The pixels of a themed picture on a screen of `ratio`: none when they are not
// a whole size smaller than the stored one.
QSize taillePourEcran(const pictures::Entry &e, double scale, double ratio)
{
    const QSizeF voulue = QSizeF(tailleAffichee(e, scale)) * ratio;
    const QSize entiere = voulue.toSize();
    if (!(ratio > 0) || QSizeF(entiere) != voulue || entiere.width() >= e.storedWidth()
        || entiere.height() >= e.storedHeight())
        return {};
    return entiere;
}

Picture depuisImage(const pictures::Entry &e, double scale, QImage image)
{
    using pictures::Scaling;
    const QSize taille = tailleAffichee(e, scale);
    Picture p;
    p.pixmap = pixmapFromDecoded(std::move(image), taille);
    p.taille = e.scaling == Scaling::AsStored ? p.pixmap.size() : taille;
    // A themed picture keeps its stored pixels, shown at its size.
    if ((e.scaling == Scaling::Themed || e.scaling == Scaling::ThemedDivided) && taille.width() > 0)
        p.pixmap.setDevicePixelRatio(double(p.pixmap.width()) / taille.width());
    return p;
}

} // namespace

Picture chargerImage(const pictures::Entry &e, double scale)
{
    return depuisImage(e, scale, decoder(e, scale, picturePath(cheminImage(e))));
}

ChargeurImages::~ChargeurImages() { arreterOuvriers(); }

void ChargeurImages::charger(const pictures::Entry &entry, Picture &cible) { demander(entry, &cible, nullptr); }

void ChargeurImages::charger(const pictures::Entry &entry, QPixmap &cible) { demander(entry, nullptr, &cible); }

void ChargeurImages::chargerPourEcran(const pictures::Entry &entry, Picture &cible, double ratio)
{
    demander(entry, &cible, nullptr, ratio);
}

void ChargeurImages::demander(const pictures::Entry &entry, Picture *picture, QPixmap *pixmap, double ratio)
{
    // A label shows a picture of another ratio smoothly resized: done here once.
    Demande d{&entry, picture, pixmap, picturePath(cheminImage(entry)), taillePourEcran(entry, scale_, ratio), {}};
    {
        const std::lock_guard verrou(mutex_);
        demandes_.push_back(std::move(d));
    }
    nouvelle_.notify_one();
    // One more thread while there are fewer than processors: the first request
    // starts decoding at once, the others queue behind it.
    const std::size_t plafond = std::max(1u, std::thread::hardware_concurrency());
    if (ouvriers_.size() < plafond)
        ouvriers_.emplace_back([this] { decoderEnAttente(); });
}

void ChargeurImages::decoderEnAttente()
{
    std::unique_lock verrou(mutex_);
    for (;;) {
        nouvelle_.wait(verrou, [this] { return prochaine_ < demandes_.size() || ferme_; });
        if (prochaine_ == demandes_.size())
            return;
        Demande &d = demandes_[prochaine_++];
        verrou.unlock();
        QImage image =
            d.pourEcran.isValid() ? decodePicture(d.chemin, d.pourEcran) : decoder(*d.entree, scale_, d.chemin);
        verrou.lock();
        d.image = std::move(image);
    }
}

void ChargeurImages::arreterOuvriers()
{
    {
        const std::lock_guard verrou(mutex_);
        ferme_ = true;
    }
    nouvelle_.notify_all();
    for (std::thread &t : ouvriers_)
        t.join();
    ouvriers_.clear();
}

void ChargeurImages::terminer()
{
    // Every thread has ended: the decoded pictures are all there.
    arreterOuvriers();
    for (Demande &d : demandes_) {
        Picture p = depuisImage(*d.entree, scale_, std::move(d.image));
        if (d.picture)
            *d.picture = std::move(p);
        else
            *d.pixmap = std::move(p.pixmap);
    }
    demandes_.clear();
    prochaine_ = 0;
    ferme_ = false;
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
