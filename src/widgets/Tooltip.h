// The application's hover tool-tip: a yellow rounded label with dark bold text
// that shows near the pointer after a short delay and follows it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QLabel>

class QLabel;
class QWidget;

namespace zelvaro {

class Tooltip : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelaiMs = 200;
    // Real pixels right of and below the pointer, unless the screen's edge is near.
    static constexpr int kDecalageX = 20;
    static constexpr int kDecalageY = 10;

    Tooltip(QWidget *widget, const QString &text);
    ~Tooltip() override;

    QString text() const { return texte_; }
    void setText(const QString &text);

    // For tests: whether the tip is on screen, the tip window itself, and the
    // timer that shows it.
    bool isShown() const;
    QLabel *fenetre() const { return tip_; }
    const QTimer &minuteur() const { return timer_; }
    void setDelay(int ms) { timer_.setInterval(ms); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montrer();
    void cacher();
    void suivre(const QPoint &globalPos);

    QPointer<QWidget> widget_;
    QString texte_;
    QTimer timer_;
    QPointer<QLabel> tip_;
};

} // namespace zelvaro
