/*
 * Declares the event for a submitted nightly review: a Fields value is handed over once at
 * construction, then read through const accessors or flattened by payload().
 */
#pragma once

#include "core/events/domain_event.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The nightly review was submitted. Source and aggregate "nightly_review".
class NightlyReviewSubmittedEvent final : public DomainEvent {
public:
    // The integers have no default values, so a Fields declared without braces leaves them
    // indeterminate until they are assigned.
    struct Fields {
        QString reviewId;
        std::optional<QString> userId;
        // Kept apart from submittedAt, so the day under review and the moment of submission can
        // differ.
        DateTime reviewDate;
        int moodScore;
        int focusScore;
        int anxietyScore;
        int unfinishedTaskCount;
        DateTime submittedAt;
    };

    // Static, so registerHandler can label a handler with the type before an event exists.
    static QString eventTypeName() { return QStringLiteral("NightlyReviewSubmittedEvent"); }

    explicit NightlyReviewSubmittedEvent(Fields fields);

    // The reference points into the event and is valid only as long as the event lives.
    const QString &reviewId() const noexcept { return _fields.reviewId; }
    const std::optional<QString> &userId() const noexcept { return _fields.userId; }
    const DateTime &reviewDate() const noexcept { return _fields.reviewDate; }
    int moodScore() const noexcept { return _fields.moodScore; }
    int focusScore() const noexcept { return _fields.focusScore; }
    int anxietyScore() const noexcept { return _fields.anxietyScore; }
    int unfinishedTaskCount() const noexcept { return _fields.unfinishedTaskCount; }
    const DateTime &submittedAt() const noexcept { return _fields.submittedAt; }

    // "nightly_review.submitted".
    QString name() const override;
    // "reviewId", "userId" (null when empty), "reviewDate", "moodScore", "focusScore",
    // "anxietyScore", "unfinishedTaskCount", "submittedAt".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
