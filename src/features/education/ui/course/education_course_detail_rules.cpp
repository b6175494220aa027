// The course page's rules: its durations, week, nearest exam, listed agenda and track texts.
#include "features/education/ui/course/education_course_detail_page.h"

#include "features/education/ui/education_look.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString EducationCourseDetailPage::durationText(qint64 seconds)
{
    return education_ui::compactDuration(seconds);
}

DateTime EducationCourseDetailPage::weekStart(const DateTime &now)
{
    // The week starts on the day whose weekday() is 6: there back is (6 + 1) % 7 = 0, while
    // weekday 5 gives 6 and weekday 7 gives 1. Only year, month and day go into the result, so the
    // time of day is dropped.
    const DateTime local = now.toLocal();
    const int back = (local.weekday() + 1) % 7;
    return DateTime::local(local.year(), local.month(), local.day() - back);
}

std::optional<EducationAgendaItem> EducationCourseDetailPage::nearestExam(const QList<EducationAgendaItem> &agenda,
                                                                          const DateTime &now)
{
    std::optional<EducationAgendaItem> best;
    for (const EducationAgendaItem &item : agenda) {
        // An exam exactly at now still counts, since only strictly earlier ones are skipped.
        if (item.kind != EducationAgendaKind::exam || item.scheduledAt.toLocal().isBefore(now))
            continue;
        // Strictly earlier, so of two exams at the same moment the first in the agenda stays.
        if (!best || item.scheduledAt.isBefore(best->scheduledAt))
            best = item;
    }
    return best;
}

QList<EducationAgendaItem> EducationCourseDetailPage::listedAgenda(const QList<EducationAgendaItem> &agenda,
                                                                   const DateTime &now)
{
    // The sort key is worked out once per item here, so nextOccurrenceFrom does not run again for
    // each comparison.
    struct Listed {
        EducationAgendaItem item;
        DateTime key;
    };
    QList<Listed> listed;
    for (const EducationAgendaItem &item : agenda) {
        const std::optional<DateTime> next = item.nextOccurrenceFrom(now);
        const bool doneAssignment = item.kind == EducationAgendaKind::assignment && item.isCompleted();
        // An item with no occurrence left is dropped, except a completed assignment, which stays
        // listed and is sorted by its scheduled time instead.
        if (!doneAssignment && !next)
            continue;
        listed.append({item, next.value_or(item.scheduledAt.toLocal())});
    }
    // Items not completed come first, each group by time; equal keys keep the agenda's order
    // because the sort is stable.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        if (a.item.isCompleted() != b.item.isCompleted())
            return !a.item.isCompleted();
        return a.key.isBefore(b.key);
    });
    QList<EducationAgendaItem> items;
    for (const Listed &l : listed)
        items.append(l.item);
    return items;
}

EducationCourseDetailPage::TrackTexts EducationCourseDetailPage::trackTexts(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return {u"دانشگاه"_s, u"استاد"_s, u"استادی ثبت نشده"_s};
    case EducationTrack::school:
        return {u"مدرسه"_s, u"معلم"_s, u"معلمی ثبت نشده"_s};
    case EducationTrack::entranceExam:
        return {u"آزمون / کنکور"_s, u"مدرس / منبع"_s, u"مدرس یا منبعی ثبت نشده"_s};
    case EducationTrack::selfStudy:
        return {u"مطالعه شخصی"_s, u"مدرس / راهنما"_s, u"راهنمایی ثبت نشده"_s};
    }
    // Reached only by a value outside the enum; all the texts are then empty.
    return {};
}

} // namespace vevuvi
