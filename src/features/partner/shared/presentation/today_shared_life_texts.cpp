/*
 * Composes the texts of the card for today's shared life from one PartnerSharedToday. The subtitle
 * is filled in on both paths; after that either emptyLine alone is set, or taskLine and eventLine
 * as far as there is something to tell.
 */
#include "features/partner/shared/presentation/today_shared_life_texts.h"

#include "core/datetime/time_formatter.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

SharedTodayCardTexts sharedTodayCardTexts(const PartnerSharedToday &today)
{
    SharedTodayCardTexts texts;
    const QString partner = today.partnerDisplayName ? today.partnerDisplayName->trimmed() : QString();
    texts.subtitle = partner.isEmpty()
                         ? u"چیزهایی که برای امروز باهم انتخاب کرده‌اید"_s
                         : u"امروز با "_s + partner;

    QList<PartnerSharedTask> open;
    for (const PartnerSharedTask &task : today.tasks) {
        if (task.status != PartnerSharedTaskStatus::completed)
            open.append(task);
    }
    QList<PartnerSharedEvent> events = today.events;
    // Sorted on a copy so that first() is the earliest event; equal starts keep their given order.
    std::stable_sort(events.begin(), events.end(), [](const PartnerSharedEvent &a, const PartnerSharedEvent &b) {
        return a.startsAt.isBefore(b.startsAt);
    });

    // Looks at the whole task list, not at open: a day whose tasks are completed gets no empty
    // line.
    if (today.tasks.isEmpty() && events.isEmpty()) {
        texts.emptyLine =
            u"امروز چیزی در فضای مشترک ندارید؛ اگر خواستید از همین‌جا اضافه کنید."_s;
        return texts;
    }
    if (!open.isEmpty()) {
        // With three open tasks: the first one's title, then "۲" for the rest.
        texts.taskLine = open.size() == 1
                             ? open.first().title
                             : open.first().title + u" و "_s
                                   + StringX::toPersianDigits(QString::number(open.size() - 1)) + u" کار دیگر"_s;
    }
    if (!events.isEmpty()) {
        const DateTime start = events.first().startsAt.toLocal();
        texts.eventLine = events.first().title + u" • "_s + leftToRightText(TimeFormatter::formatClock(start));
    }
    return texts;
}

} // namespace vevuvi
