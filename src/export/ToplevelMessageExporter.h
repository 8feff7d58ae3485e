// The questions "which points?" of the calibration and kinetics exports: a
// message box whose text is replaced by a line of text and a set of exclusive
// check boxes. Exactly one box is ticked at any time, and its flag is 1.
#pragma once

#include "export/DonneesExport.h"
#include "widgets/ToplevelMessage.h"

#include <QAbstractButton>

namespace zelvaro {

// A check box with the export questions' look: a rounded square, magenta when
// ticked or under the pointer, and the caption beside it. A click anywhere on
// it (square or caption) reports; the question decides what is ticked.
class CaseExport : public QAbstractButton
{
    Q_OBJECT
public:
    CaseExport(const QString &texte, QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool survol_ = false;
};

class ToplevelMessageLoiExporter : public ToplevelMessage
{
    Q_OBJECT
public:
    ToplevelMessageLoiExporter(QWidget *parent, int largeur, int hauteur, const QString &message,
                               const QString &bouton1, const QString &bouton2, const QPixmap &image,
                               int wraplength = 300);

    int case1_selectionner_export_loi = 1; // all calibration points
    int case2_selectionner_export_loi = 0; // only the selected ones
    CaseExport *case1_exporter_loi = nullptr;
    CaseExport *case2_exporter_loi = nullptr;

    void ajouter_cases_a_cocher();
    void case_a_cocher1_export_loi();
    void case_a_cocher2_export_loi();

    // The points the flags choose.
    ChoixLoi choixPoints() const;

private:
    void cocher(std::size_t k);
};

class ToplevelMessageCinetiqueExporter : public ToplevelMessage
{
    Q_OBJECT
public:
    // `selectionCinetique`: a lasso selection exists on the kinetics graph, read
    // once here; without one, "Uniquement les points sélectionnés." is not shown.
    ToplevelMessageCinetiqueExporter(QWidget *parent, int largeur, int hauteur, const QString &message,
                                     const QString &bouton1, const QString &bouton2, const QPixmap &image,
                                     int wraplength, bool selectionCinetique);

    int case1_selectionner_export_cinetique = 1; // the measured points
    int case2_selectionner_export_cinetique = 0; // the model's points
    int case3_selectionner_export_cinetique = 0; // the selected points
    CaseExport *case1_exporter_cinetique = nullptr;
    CaseExport *case2_exporter_cinetique = nullptr;
    CaseExport *case3_exporter_cinetique = nullptr;

    void ajouter_cases_a_cocher();
    void case_a_cocher1_export_cinetique();
    void case_a_cocher2_export_cinetique();
    void case_a_cocher3_export_cinetique();

    ChoixCinetique choixPoints() const;

private:
    void cocher(std::size_t k);
    bool selection_;
};

} // namespace zelvaro
