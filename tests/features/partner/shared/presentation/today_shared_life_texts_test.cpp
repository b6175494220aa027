// What Today's card of the partners' shared day shows.
#include "features/partner/shared/presentation/today_shared_life_texts.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The title doubles as the id, so tasks in one list need different titles to stay distinct.
PartnerSharedTask sharedTask(const QString &title, PartnerSharedTaskStatus status = PartnerSharedTaskStatus::open)
{
    PartnerSharedTask task;
    task.id = title;
    task.title = title;
    task.status = status;
    return task;
}

PartnerSharedEvent sharedEvent(const QString &title, int hour, int minute)
{
    PartnerSharedEvent event;
    event.id = title;
    event.title = title;
    // Stored in UTC, so the card must convert back to local time to show the hour given here.
    event.startsAt = DateTime::local(2026, 12, 14, hour, minute).toUtc();
    return event;
}

TEST(TodaySharedLifeTexts, TasksEventsAndTheEmptyDay)
{
    PartnerSharedToday today;
    today.partnerDisplayName = u"  سارا "_s;
    // The first open task is named and the other open ones are counted: of three tasks one is
    // completed, which leaves one named and "1 other".
    today.tasks = {sharedTask(u"خرید"_s), sharedTask(u"شام"_s, PartnerSharedTaskStatus::completed),
                   sharedTask(u"سینما"_s)};
    // Listed out of order on purpose: the card must pick the 9:05 event, not the first entry.
    today.events = {sharedEvent(u"کلاس"_s, 18, 30), sharedEvent(u"صبحانه"_s, 9, 5)};
    SharedTodayCardTexts texts = sharedTodayCardTexts(today);
    EXPECT_EQ(texts.subtitle, u"امروز با سارا"_s);
    EXPECT_EQ(texts.taskLine, std::optional<QString>(u"خرید و ۱ کار دیگر"_s));
    // The clock keeps its order inside the right-to-left line.
    EXPECT_EQ(texts.eventLine, std::optional<QString>(u"صبحانه • \u2066۰۹:۰۵\u2069"_s));
    EXPECT_FALSE(texts.emptyLine);

    today.tasks = {sharedTask(u"شام"_s)};
    EXPECT_EQ(sharedTodayCardTexts(today).taskLine, std::optional<QString>(u"شام"_s));

    // Only completed tasks and no event: the header alone.
    today.tasks = {sharedTask(u"شام"_s, PartnerSharedTaskStatus::completed)};
    today.events.clear();
    // A name of spaces counts as missing, and the subtitle falls back to a sentence without a
    // name.
    today.partnerDisplayName = u" "_s;
    texts = sharedTodayCardTexts(today);
    EXPECT_PERSIAN_EQ(texts.subtitle, u"چیزهایی که برای امروز باهم انتخاب کردهاید"_s);
    EXPECT_FALSE(texts.taskLine);
    EXPECT_FALSE(texts.eventLine);
    EXPECT_FALSE(texts.emptyLine);

    today.tasks.clear();
    EXPECT_PERSIAN_EQ(*sharedTodayCardTexts(today).emptyLine,
                      u"امروز چیزی در فضای مشترک ندارید؛ اگر خواستید از همینجا اضافه کنید."_s);
}

} // namespace
} // namespace vevuvi
