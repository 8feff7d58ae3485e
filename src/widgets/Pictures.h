// Loading the interface pictures of the table (images/PictureTable.h) at the
// size each is shown at for a display scale factor.
#pragma once

#include "images/PictureTable.h"
#include "widgets/Picture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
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

// Decodes pictures on a few threads of its own, in the order they are asked
// for, and hands each to its place once all are decoded; the pictures are the
// same as chargerImage's. Plain standard threads and locks, so that the thread
// checker sees every hand-over.
class ChargeurImages
{
public:
    explicit ChargeurImages(double scale) : scale_(scale) {}
    ~ChargeurImages(); // waits for what is still being decoded
    ChargeurImages(const ChargeurImages &) = delete;
    ChargeurImages &operator=(const ChargeurImages &) = delete;

    // Starts decoding; `cible` receives the picture (or its pixels) at terminer().
    void charger(const pictures::Entry &entry, Picture &cible);
    void charger(const pictures::Entry &entry, QPixmap &cible);
    // A themed picture that a label shows, held at the pixels it takes on a screen
    // of `ratio`, resized as the label resizes its stored pixels there; kept as
    // stored where those pixels are not a whole size.
    void chargerPourEcran(const pictures::Entry &entry, Picture &cible, double ratio);
    // Waits for every picture and makes them, on the interface thread.
    void terminer();

private:
    struct Demande
    {
        const pictures::Entry *entree;
        Picture *picture;
        QPixmap *pixmap;
        QString chemin;
        QSize pourEcran;
        QImage image; // written by the thread that decodes it, under mutex_
    };
    void demander(const pictures::Entry &entry, Picture *picture, QPixmap *pixmap, double ratio = 0);
    void decoderEnAttente();
    void arreterOuvriers();

    double scale_;
    std::mutex mutex_;
    std::condition_variable nouvelle_;
    std::deque<Demande> demandes_; // a deque: a new request leaves the others in place
    std::size_t prochaine_ = 0;    // the next request no thread has taken yet
    bool ferme_ = false;           // no more requests: the threads end once all are taken
    std::vector<std::thread> ouvriers_;
};

// The standards table's seven cuvettes, first to last (or their pictures under the pointer).
std::vector<const pictures::Entry *> cuvesTableau(bool survol);

} // namespace zelvaro
