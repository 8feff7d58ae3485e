// Answering the boxes that the code under test waits for, as a user would: only
// once the box's own wait runs. A timer that acts on a box from an earlier loop
// (QDialog::exec() shows its dialog before it starts its loop) closes it before
// that wait has begun, and the wait then never ends.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zelvaro::test {

// Watches the windows that show. Each one that `choisie` accepts gets `action`,
// run by a zero-time single shot posted after its show event, so from the loop
// that waits for it; a dialog's, once exec() has started its own loop, one level
// deeper than the one that showed it. The action must close the box: one still
// open afterwards fails the test and is closed, so that no wait hangs.
// With `uneFois`, it stops watching after the first box.
class RepondeurBoites : public QObject
{
public:
    RepondeurBoites(std::function<bool(QWidget *)> choisie, std::function<void(QWidget *)> action,
                    bool uneFois = false, QObject *parent = QCoreApplication::instance())
        : QObject(parent), choisie_(std::move(choisie)), action_(std::move(action)), uneFois_(uneFois)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Show || !objet->isWidgetType() || fini_)
            return false;
        auto *fenetre = static_cast<QWidget *>(objet);
        if (!fenetre->isWindow() || !choisie_(fenetre))
            return false;
        if (uneFois_) {
            fini_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
        }
        agirDepuisSaBoucle(fenetre, QThread::currentThread()->loopLevel());
        return false;
    }

private:
    void agirDepuisSaBoucle(QPointer<QWidget> boite, int niveauAffichage)
    {
        QTimer::singleShot(0, this, [this, boite, niveauAffichage] {
            if (!boite)
                return;
            if (qobject_cast<QDialog *>(boite) && QThread::currentThread()->loopLevel() <= niveauAffichage) {
                agirDepuisSaBoucle(boite, niveauAffichage); // exec() has not started its loop yet
                return;
            }
            action_(boite);
            if (boite && boite->isVisible()) {
                ADD_FAILURE() << "the box " << boite->metaObject()->className() << " stayed open after the answer";
                boite->close();
            }
            if (uneFois_)
                deleteLater();
        });
    }

    std::function<bool(QWidget *)> choisie_;
    std::function<void(QWidget *)> action_;
    bool uneFois_;
    bool fini_ = false;
};

// Acts once on the next box of type B that shows and that `choisie` accepts (any
// when empty), as RepondeurBoites does.
template <class B>
void quandOuverte(std::function<void(B *)> action, std::function<bool(B *)> choisie = {})
{
    new RepondeurBoites(
        [choisie](QWidget *w) {
            auto *b = qobject_cast<B *>(w);
            return b && (!choisie || choisie(b));
        },
        [action](QWidget *w) { action(static_cast<B *>(w)); }, true);
}

} // namespace zelvaro::test
