#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace vevuvi {

// The context keys ("main:today", "feature:notes") already revealed in one session.
// Owned by an AppMotionSessionScope; a new user or session gets a new registry.
class AppMotionVisitRegistry : public QObject {
    Q_OBJECT

public:
    explicit AppMotionVisitRegistry(QObject *parent = nullptr);

    // Trims the key; true when it was not claimed before (it is now), false when it was.
    // Throws ArgumentError("Must not be empty.", "contextKey") for an empty or blank key.
    bool claim(const QString &contextKey);
    bool isClaimed(const QString &contextKey) const;
    qsizetype claimedCount() const noexcept { return _claimed.size(); }

Q_SIGNALS:
    // A key was claimed for the first time.
    void changed();

private:
    QSet<QString> _claimed;
};

} // namespace vevuvi
