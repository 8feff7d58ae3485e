#include "widgets/RelativePlace.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace zelvaro {

namespace {

const char *kProp = "zelvaro_place";
// Found by name: the class has no meta-object of its own for findChild to test.
struct Place
{
    double relx = 0, rely = 0;
    Ancre ancre = Ancre::Centre;
};

// One watcher per parent re-places its placed children when it is resized.
// Q_OBJECT gives it its own type, so findChild tells it from the parent's other children.
class Placeur : public QObject
{
    Q_OBJECT
public:
    explicit Placeur(QWidget *parent) : QObject(parent) { parent->installEventFilter(this); }

    static void appliquer(QWidget *w)
    {
        QVariant v = w->property(kProp);
        if (!v.isValid() || !w->parentWidget())
            return;
        const QList<QVariant> l = v.toList();
        const double relx = l.value(0).toDouble(), rely = l.value(1).toDouble();
        const auto ancre = static_cast<Ancre>(l.value(2).toInt());
        const QSize ps = w->parentWidget()->size();
        const QSize s = w->size().isValid() ? w->size() : w->sizeHint();
        double x = relx * ps.width(), y = rely * ps.height();
        if (ancre == Ancre::Centre) {
            x -= s.width() / 2.0;
            y -= s.height() / 2.0;
        }
        w->move(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
            for (QObject *child : watched->children())
                if (auto *w = qobject_cast<QWidget *>(child))
                    appliquer(w);
        }
        return false;
    }
};

} // namespace

void placerRelatif(QWidget *w, double relx, double rely, Ancre ancre)
{
    QWidget *parent = w->parentWidget();
    if (!parent)
        return;
    if (!parent->findChild<Placeur *>(QString(), Qt::FindDirectChildrenOnly))
        new Placeur(parent);
    w->setProperty(kProp, QList<QVariant>{relx, rely, static_cast<int>(ancre)});
    if (w->size().isEmpty())
        w->resize(w->sizeHint());
    Placeur::appliquer(w);
    w->show();
    w->raise();
}

void oublierPlace(QWidget *w)
{
    w->setProperty(kProp, QVariant());
    w->hide();
}

bool estPlace(const QWidget *w) { return w->property(kProp).isValid() && !w->isHidden(); }

} // namespace zelvaro

#include "RelativePlace.moc"
