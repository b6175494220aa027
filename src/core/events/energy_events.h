#pragma once

#include "core/events/domain_event.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The morning check-in was submitted. Source "energy_map", aggregate "morning_check_in".
class MorningCheckInSubmittedEvent final : public DomainEvent {
public:
    struct Fields {
        QString checkInId;
        std::optional<QString> userId;
        std::optional<int> sleepMinutes;
        std::optional<int> sleepQuality;
        int moodScore;
        int energyScore;
        DateTime submittedAt;
    };

    static QString eventTypeName() { return QStringLiteral("MorningCheckInSubmittedEvent"); }

    explicit MorningCheckInSubmittedEvent(Fields fields);

    const QString &checkInId() const noexcept { return _fields.checkInId; }
    const std::optional<QString> &userId() const noexcept { return _fields.userId; }
    std::optional<int> sleepMinutes() const noexcept { return _fields.sleepMinutes; }
    std::optional<int> sleepQuality() const noexcept { return _fields.sleepQuality; }
    int moodScore() const noexcept { return _fields.moodScore; }
    int energyScore() const noexcept { return _fields.energyScore; }
    const DateTime &submittedAt() const noexcept { return _fields.submittedAt; }

    // "morning_check_in.submitted".
    QString name() const override;
    // "checkInId", "userId", "sleepMinutes", "sleepQuality" (each null when empty),
    // "moodScore", "energyScore", "submittedAt".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

// The energy profile was saved with changes. Source "energy_map", aggregate "energy_profile".
class EnergyProfileUpdatedEvent final : public DomainEvent {
public:
    struct Fields {
        QString profileId;
        std::optional<QString> userId;
        qint64 previousRevision;
        qint64 currentRevision;
        // Names of the changed fields; kept as a set in first-seen order.
        QStringList changedFields;
    };

    static QString eventTypeName() { return QStringLiteral("EnergyProfileUpdatedEvent"); }

    explicit EnergyProfileUpdatedEvent(Fields fields);

    const QString &profileId() const noexcept { return _fields.profileId; }
    const std::optional<QString> &userId() const noexcept { return _fields.userId; }
    qint64 previousRevision() const noexcept { return _fields.previousRevision; }
    qint64 currentRevision() const noexcept { return _fields.currentRevision; }
    const QStringList &changedFields() const noexcept { return _fields.changedFields; }

    // "energy_profile.updated".
    QString name() const override;
    // "profileId", "userId" (null when empty), "previousRevision", "currentRevision",
    // "changedFields" (a list of texts).
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
