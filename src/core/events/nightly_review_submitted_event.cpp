/*
 * Wraps a submitted nightly review as an event, the review id serving as aggregate id and the
 * scores being copied unchanged into the payload.
 */
#include "core/events/nightly_review_submitted_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

NightlyReviewSubmittedEvent::NightlyReviewSubmittedEvent(Fields fields)
    : DomainEvent(u"nightly_review"_s, fields.reviewId, u"nightly_review"_s), _fields(std::move(fields))
{
}

QString NightlyReviewSubmittedEvent::name() const
{
    return u"nightly_review.submitted"_s;
}

ValueMap NightlyReviewSubmittedEvent::payload() const
{
    ValueMap map;
    map.insert(u"reviewId"_s, _fields.reviewId);
    // The optional is inserted without a check, so this key is present even when there is no user,
    // unlike the optional keys of the task events.
    map.insert(u"userId"_s, _fields.userId);
    map.insert(u"reviewDate"_s, eventTimeText(_fields.reviewDate));
    map.insert(u"moodScore"_s, _fields.moodScore);
    map.insert(u"focusScore"_s, _fields.focusScore);
    map.insert(u"anxietyScore"_s, _fields.anxietyScore);
    map.insert(u"unfinishedTaskCount"_s, _fields.unfinishedTaskCount);
    map.insert(u"submittedAt"_s, eventTimeText(_fields.submittedAt));
    return map;
}

} // namespace vevuvi
