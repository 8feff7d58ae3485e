// The home step window, opened once the instrument has announced its sensor.
#include "modes/ModesMesure.h"

#include "base/Platform.h"
#include "widgets/Pictures.h"
#include "widgets/StepWindow.h"

#include <string>

namespace zelvaro {

void ModesMesure::accueil()
{
    StepWindow &e = m_.etape;
    e.customTopLevel(QStringLiteral("  Zelvaro"), QStringLiteral("Bienvenue sur l'application\nZelvaro."),
                     m_.image_intro.pixmap);
    // The button starts faire_le_blanc, the first measuring step.
    e.creer_button1_toplevel(QStringLiteral("Démarrer"), [this] { faire_le_blanc(); }, 0, 1, QMargins(70, 0, 0, 0));
    e.btn_information(QStringLiteral(
        "Un spectrophotomètre permet de mesurer l’absorbance d’une espèce chimique colorée,\nc’est-à-dire la "
        "proportion de lumière qu’elle absorbe lorsqu’elle est traversée par un faisceau\nlumineux."));

    // The step pictures are plain pictures in real pixels, shown on the step window's canvas.
    using pictures::picture;
    // Every picture is loaded at the interface scale, so all of them are sized in real pixels.
    const double s = scaleFactor();
    const auto charger = [s](const pictures::Entry &entree) { return chargerImage(entree, s).pixmap; };
    image_mesure_blanc_ = charger(picture("mesure_blanc"));
    image_blanc_ = charger(picture("blanc"));
    image_cuve_ = charger(picture("cuve"));
    image_cuves_etalons_ = charger(picture("cuves_etalons"));
    // The whole loaded image is kept, not just its pixmap; imageAvertissement loads the picture
    // again while this is null.
    image_warning_ = chargerImage(picture("warning"), s);

    // Cleared so that a second call does not add a second set.
    image_abs_cuve_.clear();
    // capteur_ holds capteurText's text. Any text other than "AS7262" takes the eight-channel
    // family.
    const bool sixCanaux = capteur_ == QStringLiteral("AS7262");
    const int n = sixCanaux ? 6 : 8;
    const std::string famille = sixCanaux ? "abs_cuveb" : "abs_cuve";
    // For the AS7262 the names are "abs_cuveb1" to "abs_cuveb6". A name that find does not know is
    // skipped, so the list can hold fewer pictures than channels.
    for (int k = 1; k <= n; ++k)
        if (const pictures::Entry *entree = pictures::find(famille + std::to_string(k)))
            image_abs_cuve_.push_back(charger(*entree));
    // The spectrum background follows the same six- or eight-channel choice and is kept as a
    // QImage.
    image_background_spectre_ = charger(sixCanaux ? picture("spectre_fond2") : picture("spectre_fond")).toImage();
}

} // namespace zelvaro
