#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace vevuvi {

// The tickets holding an answer the user has not read, shared by the list, the conversation and
// the badge. Each change replaces the whole set and emits changed(). The generation grows with
// every account switch; async work reads it first and drops its result when it has moved.
class SupportUnreadTracker final : public QObject {
    Q_OBJECT

public:
    const QSet<QString> &value() const noexcept { return _value; }
    quint64 generation() const noexcept { return _generation; }

    void markUnread(const QString &ticketId);
    void markRead(const QString &ticketId);
    void replace(QSet<QString> ids);
    bool replaceIfCurrent(quint64 generation, QSet<QString> ids);
    void reset();

Q_SIGNALS:
    void changed();

private:
    QSet<QString> _value;
    quint64 _generation = 0;
};

} // namespace vevuvi
