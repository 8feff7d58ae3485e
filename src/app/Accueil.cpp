// The home step window, opened once the instrument has announced its sensor.
#include "app/App.h"
#include "app/Pictures.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QPushButton>

namespace zelvaro {

void App::accueil()
{
    customTopLevel(QStringLiteral("  Zelvaro"), QStringLiteral("Bienvenue sur l'application\nZelvaro."),
                   image_intro.pixmap);
    button1_toplevel = bouton_toplevel(QStringLiteral("Démarrer"), [this] { faire_le_blanc(); }, 0, 1,
                                       QMargins(70, 0, 0, 0));
    btn_information(QStringLiteral(
        "Un spectrophotomètre permet de mesurer l’absorbance d’une espèce chimique colorée,\nc’est-à-dire la "
        "proportion de lumière qu’elle absorbe lorsqu’elle est traversée par un faisceau\nlumineux."));

    // The step pictures are plain pictures in real pixels, shown on the step window's canvas.
    const QSize taille = tailleImageEtape(scaleFactor());
    image_mesure_blanc = loadPictureScaled(QStringLiteral("images\\mesure_blanc.png"), taille);
    image_blanc = loadPictureScaled(QStringLiteral("images\\blanc.png"), taille);
    image_cuve = loadPictureScaled(QStringLiteral("images\\cuve.png"), taille);
    image_cuves_etalons = loadPictureScaled(QStringLiteral("images\\cuves_etalons.png"), taille);
    image_warning.pixmap = imageAvertissement();
    image_warning.taille = QSize(60, 60);

    image_abs_cuve.clear();
    const bool sixCanaux = capteur == QStringLiteral("AS7262");
    const int n = sixCanaux ? 6 : 8;
    const QString famille = sixCanaux ? QStringLiteral("images/abs_cuveb") : QStringLiteral("images/abs_cuve");
    for (int k = 1; k <= n; ++k)
        image_abs_cuve.push_back(loadPictureScaled(famille + QString::number(k) + QStringLiteral(".png"), taille));
    image_background_spectre =
        loadPicture(sixCanaux ? QStringLiteral("images/spectre_fond2.png") : QStringLiteral("images/spectre_fond.png"))
            .toImage();
}

} // namespace zelvaro
