// The colour-picker dialog behind a seam: the application asks QColorDialog,
// tests hand in their own answers.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zelvaro {

class SelecteurCouleur
{
public:
    virtual ~SelecteurCouleur() = default;
    // Lets the user pick a colour, starting from `depart` (a name such as "red"
    // or "#rrggbb"), over `parent`. Returns the confirmed colour as "#rrggbb",
    // or no value when the dialog was closed without confirming.
    virtual std::optional<QString> choisir(QWidget *parent, const QString &depart) = 0;
};

// The application's picker: a QColorDialog in the options windows' dark look,
// kept above every window, waited for while the event loop goes on.
class SelecteurCouleurQt : public SelecteurCouleur
{
public:
    std::optional<QString> choisir(QWidget *parent, const QString &depart) override;
};

} // namespace zelvaro
