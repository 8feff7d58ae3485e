// The law screen's table band: the standards table (for each of the seven
// standards a cuvette button, a concentration entry and an absorbance text), the
// unknown-cuvette cell with its button and arrows, and the panel that scrolls them
// sideways when the screen is narrower than the table. The calibration builds it
// and answers its controls; the main window only lays it out under the law graph.
#pragma once

#include "calibration/GeometrieTableau.h"
#include "widgets/Picture.h"

#include <QFont>
#include <QFrame>

#include <memory>
#include <vector>

class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zelvaro {

class Boutons_loi;
class CanvasToolTip;

struct ImagesTableau
{
    std::vector<Picture> cuve, cuve_hover; // the seven cuvette buttons, at rest and under the pointer
    Picture fleche_gauche, fleche_droite;  // the unknown cuvette's arrows
};

class TableauLoi : public QFrame
{
    Q_OBJECT
public:
    TableauLoi(const ImagesTableau &images, QWidget *parent);
    ~TableauLoi() override;

    // The seven standards, left to right.
    const std::vector<Boutons_loi *> &btn_tableau_loi() const { return btn_tableau_loi_; }
    const std::vector<QLineEdit *> &saisie_tableau() const { return saisie_tableau_; }
    const std::vector<QGraphicsSimpleTextItem *> &cellule_abs_tableau_loi() const { return cellule_abs_tableau_loi_; }
    // The unknown-cuvette cell: its button, its arrows (hidden until a cuvette is
    // measured) and its two texts.
    QPushButton *btn_cuve_x() const { return btn_cuve_x_; }
    QPushButton *btn_fleche_gauche() const { return btn_fleche_gauche_; }
    QPushButton *btn_fleche_droite() const { return btn_fleche_droite_; }
    QGraphicsSimpleTextItem *affichage_concentration_cuveX() const { return affichage_concentration_cuveX_; }
    QGraphicsSimpleTextItem *affichage_abs_cuveX() const { return affichage_abs_cuveX_; }
    // The table and the cell are canvases in real pixels, on a frame that the
    // panel scrolls with its bar.
    QGraphicsView *canvas_tableau_loi() const { return canvas_tableau_loi_; }
    QGraphicsScene *scene_tableau_loi() const { return scene_tableau_loi_; }
    QGraphicsView *canvas_tableauX() const { return canvas_tableauX_; }
    QGraphicsScene *scene_tableauX() const { return scene_tableauX_; }
    QWidget *canvas_panneau_loi() const { return canvas_panneau_loi_; }
    QFrame *scroll_frame() const { return scroll_frame_; }
    QScrollBar *h_scroll() const { return h_scroll_; }
    const QFont &font_tableau() const { return font_tableau_; }

    // The panel's width against the table's: the bar, its range and the padding below.
    void update_scroll();
    // The table's place in the panel: centred when it fits, less the bar's offset.
    void resize_canvas();

signals:
    void cuveEtalonCliquee(int num_bouton); // a standard's cuvette button, 1 to 7
    // Entry j (0 to 6) left, or Return pressed in it.
    void saisieQuittee(int num_cellule_saisie, bool parRetour);
    void boutonXClique();
    void cuveXPrecedente();
    void cuveXSuivante();
    void celluleXCliquee(); // a text of the unknown-cuvette cell
    void flecheSurvolee(bool droite, bool entree); // the pointer entered (or left) an arrow

protected:
    // Resizes of the panel; focus leaving an entry and Return in it; the pointer
    // over the arrows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *canvas_panneau_loi_ = nullptr;
    QScrollBar *h_scroll_ = nullptr;
    QFrame *scroll_frame_ = nullptr;
    QGraphicsView *canvas_tableau_loi_ = nullptr;
    QGraphicsScene *scene_tableau_loi_ = nullptr;
    std::vector<Boutons_loi *> btn_tableau_loi_;
    std::vector<QLineEdit *> saisie_tableau_;
    std::vector<QGraphicsSimpleTextItem *> cellule_abs_tableau_loi_;
    QPushButton *btn_fleche_gauche_ = nullptr, *btn_fleche_droite_ = nullptr;
    QGraphicsView *canvas_tableauX_ = nullptr;
    QGraphicsScene *scene_tableauX_ = nullptr;
    QGraphicsSimpleTextItem *affichage_concentration_cuveX_ = nullptr;
    QGraphicsSimpleTextItem *affichage_abs_cuveX_ = nullptr;
    QPushButton *btn_cuve_x_ = nullptr;
    QFont font_tableau_;
    int decalage_panneau_loi_ = 0; // how far the table is scrolled to the left
    std::vector<std::unique_ptr<CanvasToolTip>> infobulles_cuveX_;
};

} // namespace zelvaro
