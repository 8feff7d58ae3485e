#include "widgets/ToucheEchap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zelvaro {

namespace {

class FiltreEchap : public QObject
{
public:
    FiltreEchap(QObject *contexte, std::function<void()> action)
        : QObject(contexte), action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *cible, QEvent *event) override
    {
        // A key reaches its window first, then travels through the widgets; the
        // window alone counts it, so one press calls once.
        if (event->type() == QEvent::KeyPress && cible->isWindowType()
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && action_)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void surToucheEchap(QObject *contexte, std::function<void()> action)
{
    new FiltreEchap(contexte, std::move(action));
}

} // namespace zelvaro
