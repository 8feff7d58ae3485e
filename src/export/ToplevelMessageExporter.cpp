/*
 * Builds the two "which points?" questions on top of ToplevelMessage, and the check box they use.
 * preparerCorps rebuilds the box's grid: the picture moves into a padded column, a named column of
 * four rows separated by equal stretches goes beside it, and the original text label is replaced
 * by a bold one-line label in row 0. placerCase then puts each CaseExport into rows 1 to 3. A
 * click goes to cocherUneCase, which sets both the ticks and the int flags, and choixPoints reads
 * only the flags once the box has closed.
 */
#include "export/ToplevelMessageExporter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace zelvaro {

namespace {

constexpr int kCarre = 24;       // the square's side
constexpr int kBordure = 3;      // its border
constexpr int kEcartTexte = 6;   // between the square and the caption
// The border and fill of a ticked square, and the border of a hovered one.
const QColor kMagenta(QStringLiteral("#d60093"));
const QColor kBordureGrise(QStringLiteral("#666666"));
// The caption's colour is the light look's text colour in both looks: the box's
// body is white in both, where the dark look's light text would not show.
const QColor kTexte(QStringLiteral("#1a1a1a"));

// One font for the question line and the box captions, sized in pixels rather than points.
QFont policeQuestion()
{
    QFont police(QStringLiteral("Calibri"));
    police.setPixelSize(16);
    police.setBold(true);
    return police;
}

// The object name through which ligne() finds the rows layout again.
const QString kLignes = QStringLiteral("lignes_question");

// `widget` in a box of its own with empty space around it.
QVBoxLayout *entoure(QWidget *widget, Qt::Alignment alignement, QMargins marges)
{
    auto *case_ = new QVBoxLayout;
    case_->setContentsMargins(marges);
    case_->addWidget(widget, 0, alignement);
    return case_;
}

// Row `rang` of the four beside the picture: the question, then one per box.
QVBoxLayout *ligne(ToplevelMessage *boite, int rang)
{
    // Needs preparerCorps to have run first, or findChild returns null. Items alternate row layout
    // and stretch, so row `rang` is item 2 * rang: row 1 is item 2.
    auto *lignes = boite->frame_contenu->findChild<QVBoxLayout *>(kLignes);
    return static_cast<QVBoxLayout *>(lignes->itemAt(2 * rang)->layout());
}

// Steps shared by both questions: the picture along the left, held at the top, and
// the question on one line at the top, 40 below the edge.
void preparerCorps(ToplevelMessage *boite)
{
    // The picture leaves its place in the grid and comes back at (0, 0) inside a padded layout of
    // its own, 20 at the sides and 25 above and below.
    QGridLayout *grille = boite->grilleContenu();
    grille->removeWidget(boite->label_image);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    grille->addLayout(entoure(boite->label_image, Qt::AlignTop, QMargins(20, 25, 20, 25)), 0, 0);
    // Each row keeps the height it needs and the rows share what is left alike, so
    // the same space follows the question and each box.
    auto *lignes = new QVBoxLayout;
    lignes->setObjectName(kLignes);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(0);
    // Four rows: the question, then up to three boxes; a row nobody fills stays empty, as row 3
    // does in the calibration question.
    for (int rang = 0; rang < 4; ++rang) {
        auto *rangee = new QVBoxLayout;
        rangee->setContentsMargins(0, 0, 0, 0);
        lignes->addLayout(rangee);
        lignes->addStretch(1);
    }
    grille->addLayout(lignes, 0, 1);
    // Grid row 0, holding the picture and the rows, takes all extra height; row 1 takes none.
    grille->setRowStretch(0, 1);
    grille->setRowStretch(1, 0);

    // The old label is deleted and label_texte then points to the new one, so later uses of the
    // member find it. Plain text keeps the message from being read as rich text, and no word wrap
    // keeps it on one line.
    grille->removeWidget(boite->label_texte);
    delete boite->label_texte;
    auto *texte = new QLabel(boite->frame_contenu);
    texte->setObjectName(QStringLiteral("label_texte"));
    texte->setTextFormat(Qt::PlainText);
    texte->setText(boite->message);
    texte->setFont(policeQuestion());
    QPalette palette = texte->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    texte->setPalette(palette);
    texte->setWordWrap(false);
    boite->label_texte = texte;
    ligne(boite, 0)->addLayout(entoure(texte, Qt::AlignTop | Qt::AlignLeft, QMargins(0, 40, 0, 0)));
}

void placerCase(ToplevelMessage *boite, CaseExport *case_, int rang)
{
    // Each box sits 20 in from the left and right of its row, held at the top left.
    ligne(boite, rang)->addLayout(entoure(case_, Qt::AlignTop | Qt::AlignLeft, QMargins(20, 0, 20, 0)));
}

// Ticks box k (1-based) and unticks the others, whatever the click did to them,
// and gives the flags the same state.
template <std::size_t N>
void cocherUneCase(std::size_t k, const std::array<CaseExport *, N> &cases, const std::array<int *, N> &drapeaux)
{
    // Flag i is 1 exactly when i + 1 == k. setChecked then overrides whatever the click's own
    // toggle did, so clicking a ticked box leaves it ticked.
    for (std::size_t i = 0; i < N; ++i) {
        *drapeaux[i] = i + 1 == k ? 1 : 0;
        cases[i]->setChecked(i + 1 == k);
    }
}

} // namespace

// ---------------------------------------------------------------- CaseExport

CaseExport::CaseExport(const QString &texte, QWidget *parent) : QAbstractButton(parent)
{
    setText(texte);
    // Checkable so that isChecked() keeps the state paintEvent draws.
    setCheckable(true);
    setFont(policeQuestion());
    setFocusPolicy(Qt::NoFocus); // no key ticks a box
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the widget when the pointer enters or leaves it.
    setAttribute(Qt::WA_Hover);
}

QSize CaseExport::sizeHint() const
{
    const QFontMetrics fm(font());
    // Square, gap, caption advance and 2 spare pixels: a 100-pixel caption gives a width of 132;
    // the height is at least the square's 24.
    return QSize(kCarre + kEcartTexte + fm.horizontalAdvance(text()) + 2, std::max(kCarre, fm.height()));
}

// The whole rectangle counts as the button, so a click on the caption reports too.
bool CaseExport::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void CaseExport::enterEvent(QEnterEvent *event)
{
    // survol_ gives the magenta border of paintEvent until the pointer leaves.
    survol_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CaseExport::leaveEvent(QEvent *event)
{
    survol_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CaseExport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The square is centred vertically: a height of 30 gives haut 3. It is inset by half the
    // border, 1.5, so the 3-pixel pen stays inside the 24-pixel square.
    const int haut = (height() - kCarre) / 2;
    const QRectF carre(kBordure / 2.0, haut + kBordure / 2.0, kCarre - kBordure, kCarre - kBordure);
    p.setPen(QPen(isChecked() || survol_ ? kMagenta : kBordureGrise, kBordure));
    p.setBrush(isChecked() ? kMagenta : QColor(Qt::white));
    p.drawRoundedRect(carre, 6, 6);
    if (isChecked()) {
        QPainterPath coche;
        // The tick is drawn in fixed coordinates within the square, shifted down by haut.
        coche.moveTo(6, haut + 12.5);
        coche.lineTo(10.5, haut + 17);
        coche.lineTo(18, haut + 8);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(coche);
    }
    p.setPen(kTexte);
    p.setFont(font());
    // The caption starts after the square and the gap, centred vertically.
    p.drawText(QRect(kCarre + kEcartTexte, 0, width() - kCarre - kEcartTexte, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ------------------------------------------------------------- calibration

ToplevelMessageLoiExporter::ToplevelMessageLoiExporter(QWidget *parent, int largeur_, int hauteur_,
                                                       const QString &message_, const QString &bouton1_,
                                                       const QString &bouton2_, const QPixmap &image_,
                                                       int wraplength_)
    : ToplevelMessage(parent, largeur_, hauteur_, message_, bouton1_, bouton2_, image_, wraplength_)
{
    ajouter_cases_a_cocher();
}

void ToplevelMessageLoiExporter::ajouter_cases_a_cocher()
{
    preparerCorps(this);
    // The flags start on the first box, matching the setChecked calls below.
    case1_selectionner_export_loi = 1;
    case2_selectionner_export_loi = 0;
    case1_exporter_loi = new CaseExport(QStringLiteral("Tous les points."), frame_contenu);
    case2_exporter_loi = new CaseExport(QStringLiteral("Uniquement les points sélectionnés."), frame_contenu);
    // Connected to clicked, not toggled: the setChecked calls emit no clicked, so only user clicks
    // reach cocher.
    connect(case1_exporter_loi, &CaseExport::clicked, this, &ToplevelMessageLoiExporter::case_a_cocher1_export_loi);
    connect(case2_exporter_loi, &CaseExport::clicked, this, &ToplevelMessageLoiExporter::case_a_cocher2_export_loi);
    case1_exporter_loi->setChecked(true);
    case2_exporter_loi->setChecked(false);
    placerCase(this, case1_exporter_loi, 1);
    placerCase(this, case2_exporter_loi, 2);
}

void ToplevelMessageLoiExporter::cocher(std::size_t k)
{
    cocherUneCase<2>(k, {case1_exporter_loi, case2_exporter_loi},
                     {&case1_selectionner_export_loi, &case2_selectionner_export_loi});
}

void ToplevelMessageLoiExporter::case_a_cocher1_export_loi() { cocher(1); }
void ToplevelMessageLoiExporter::case_a_cocher2_export_loi() { cocher(2); }

ChoixLoi ToplevelMessageLoiExporter::choixPoints() const
{
    // Any state but flag 1 on the first box means the selection.
    return case1_selectionner_export_loi == 1 ? ChoixLoi::Tous : ChoixLoi::Selection;
}

// ---------------------------------------------------------------- kinetics

ToplevelMessageCinetiqueExporter::ToplevelMessageCinetiqueExporter(QWidget *parent, int largeur_, int hauteur_,
                                                                   const QString &message_,
                                                                   const QString &bouton1_,
                                                                   const QString &bouton2_, const QPixmap &image_,
                                                                   int wraplength_, bool selectionCinetique)
    : ToplevelMessage(parent, largeur_, hauteur_, message_, bouton1_, bouton2_, image_, wraplength_),
      selection_(selectionCinetique)
{
    ajouter_cases_a_cocher();
}

void ToplevelMessageCinetiqueExporter::ajouter_cases_a_cocher()
{
    preparerCorps(this);
    case1_selectionner_export_cinetique = 1;
    case2_selectionner_export_cinetique = 0;
    case3_selectionner_export_cinetique = 0;
    case1_exporter_cinetique = new CaseExport(QStringLiteral("Tous les points."), frame_contenu);
    case2_exporter_cinetique = new CaseExport(QStringLiteral("Les points issus de la modélisation."), frame_contenu);
    case3_exporter_cinetique = new CaseExport(QStringLiteral("Uniquement les points sélectionnés."), frame_contenu);
    connect(case1_exporter_cinetique, &CaseExport::clicked, this,
            &ToplevelMessageCinetiqueExporter::case_a_cocher1_export_cinetique);
    connect(case2_exporter_cinetique, &CaseExport::clicked, this,
            &ToplevelMessageCinetiqueExporter::case_a_cocher2_export_cinetique);
    connect(case3_exporter_cinetique, &CaseExport::clicked, this,
            &ToplevelMessageCinetiqueExporter::case_a_cocher3_export_cinetique);
    case1_exporter_cinetique->setChecked(true);
    case2_exporter_cinetique->setChecked(false);
    case3_exporter_cinetique->setChecked(false);
    placerCase(this, case1_exporter_cinetique, 1);
    // With a selection, the selected points come in row 2 and the model's in row 3. Without one,
    // the model's take row 2 and box 3 is hidden and placed in no row; being unclickable, its flag
    // stays 0.
    if (selection_) {
        placerCase(this, case3_exporter_cinetique, 2);
        placerCase(this, case2_exporter_cinetique, 3);
    } else {
        placerCase(this, case2_exporter_cinetique, 2);
        case3_exporter_cinetique->hide();
    }
}

void ToplevelMessageCinetiqueExporter::cocher(std::size_t k)
{
    // k is the box's number, not its row: box 3 is "selected points" even when shown in row 2.
    cocherUneCase<3>(k, {case1_exporter_cinetique, case2_exporter_cinetique, case3_exporter_cinetique},
                     {&case1_selectionner_export_cinetique, &case2_selectionner_export_cinetique,
                      &case3_selectionner_export_cinetique});
}

void ToplevelMessageCinetiqueExporter::case_a_cocher1_export_cinetique() { cocher(1); }
void ToplevelMessageCinetiqueExporter::case_a_cocher2_export_cinetique() { cocher(2); }
void ToplevelMessageCinetiqueExporter::case_a_cocher3_export_cinetique() { cocher(3); }

ChoixCinetique ToplevelMessageCinetiqueExporter::choixPoints() const
{
    // The model is checked first, then the selection; the measured points are the answer when
    // neither flag is 1.
    if (case2_selectionner_export_cinetique == 1)
        return ChoixCinetique::Modele;
    if (case3_selectionner_export_cinetique == 1)
        return ChoixCinetique::Selection;
    return ChoixCinetique::Mesures;
}

} // namespace zelvaro
