// The colour wheel window of the spectrum screen.
#include "modes/ModesMesure.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/Display.h"
#include "widgets/Placement.h"
#include "widgets/StepWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvaro {

void ModesMesure::afficher_cercle_chromatique()
{
    if (m_.etape.etape_ouverte())
        return;
    auto *toplevel_cercle_chromatique = new QWidget(fenetrePrincipale(), Qt::Window | Qt::WindowTitleHint
                                                                  | Qt::WindowCloseButtonHint);
    toplevel_cercle_chromatique->setObjectName(QStringLiteral("toplevel_cercle_chromatique"));
    toplevel_cercle_chromatique->setAttribute(Qt::WA_DeleteOnClose);
    toplevel_cercle_chromatique->setStyleSheet(
        QStringLiteral("QWidget#toplevel_cercle_chromatique { background: white; }"));
    // On a screen too small for it (at the scale the interface has), the window and
    // what it shows are smaller, in proportion.
    const double k = placement::reductionPourZone(700, 680, placement::zoneEcranReelle(fenetrePrincipale()),
                                                  scaleFactor(), placement::barreTitre(fenetrePrincipale()));
    const QSize taille = k < 1 ? QSize(truncate(700 * k), truncate(680 * k)) : QSize(700, 680);
    m_.centrer_toplevel(toplevel_cercle_chromatique, taille.width(), taille.height());
    // The rest of the application does not react until the window is closed.
    toplevel_cercle_chromatique->setWindowModality(Qt::ApplicationModal);
    toplevel_cercle_chromatique->setWindowTitle(QStringLiteral("Zelvaro"));
    toplevel_cercle_chromatique->setFixedSize(taille);
    // A window gone before then takes its pending icon with it.
    QTimer::singleShot(250, toplevel_cercle_chromatique, [toplevel_cercle_chromatique] {
        toplevel_cercle_chromatique->setWindowIcon(QIcon(picturePath(QStringLiteral("images\\logo.ico"))));
    });

    auto *grille = new QGridLayout(toplevel_cercle_chromatique);
    grille->setContentsMargins(0, 0, 0, 0);
    auto *frame_contenu = new QFrame(toplevel_cercle_chromatique);
    frame_contenu->setObjectName(QStringLiteral("frame_contenu"));
    frame_contenu->setStyleSheet(QStringLiteral("QFrame#frame_contenu { background: #AAAAAA; }"));
    grille->addWidget(frame_contenu, 0, 0);
    auto *bord = new QGridLayout(frame_contenu);
    bord->setContentsMargins(1, 1, 1, 1); // the grey shows as a 1-pixel border

    // The caption above the picture, both on white.
    auto *label_cercle_chromatique = new QFrame(frame_contenu);
    label_cercle_chromatique->setObjectName(QStringLiteral("label_cercle_chromatique"));
    label_cercle_chromatique->setStyleSheet(
        QStringLiteral("QFrame#label_cercle_chromatique { background: white; }"));
    bord->addWidget(label_cercle_chromatique, 0, 0);
    auto *pile = new QVBoxLayout(label_cercle_chromatique);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    auto *legende = new QLabel(QStringLiteral("Cercle Chromatique"), label_cercle_chromatique);
    legende->setFont(policeTheme(k < 1 ? std::max(1, truncate(50 * k)) : 50, true));
    legende->setStyleSheet(QStringLiteral("color: #2f82ff; background: white;"));
    legende->setAlignment(Qt::AlignCenter);
    auto *image = new QLabel(label_cercle_chromatique);
    if (k < 1) {
        const QPixmap &roue = m_.image_cercle_chromatique.pixmap;
        QPixmap reduite = roue.scaled(roue.size() * k, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        reduite.setDevicePixelRatio(roue.devicePixelRatio());
        image->setPixmap(reduite);
    } else {
        image->setPixmap(m_.image_cercle_chromatique.pixmap);
    }
    image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    image->setMinimumSize(1, 1); // the window keeps its size; the picture is cut at its edge
    image->setStyleSheet(QStringLiteral("background: white;"));
    pile->addStretch(1);
    pile->addWidget(legende);
    pile->addWidget(image);
    pile->addStretch(1);
    toplevel_cercle_chromatique->show();
}

} // namespace zelvaro
