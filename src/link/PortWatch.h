// Tells when the computer's set of serial ports may have changed, so that the
// wait for the instrument lists the ports only then (a listing costs some
// milliseconds of processor time each).
#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace zelvaro {

enum class PortNotices {
    // The system's own notices (a watch on /dev, or Windows' device-change
    // messages), and now and then one more, for a port that was there but would
    // not open and has become free since.
    System,
    None, // no notice: the caller lists the ports at its own pace
};

class PortWatch : public QObject
{
    Q_OBJECT
public:
    explicit PortWatch(PortNotices notices, QObject *parent = nullptr);
    // Watches `folder` for entries that come, go or change (tests use a folder of their own).
    explicit PortWatch(const QString &folder, QObject *parent = nullptr);
    ~PortWatch() override;

    // True when mayHaveChanged() will tell of a change; false when nothing does.
    bool notifies() const { return m_notifies; }

signals:
    void mayHaveChanged();

private:
    static constexpr int kFallbackMs = 5000;

    bool watchFolder(const QString &folder);
    bool watchSystemMessages();

    QFileSystemWatcher *m_watcher = nullptr;
    class SystemMessages;
    SystemMessages *m_messages = nullptr;
    bool m_notifies = false;
};

} // namespace zelvaro
