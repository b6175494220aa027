/*
 * Turns study sessions and study plans into the contents of three glass cards. The constructors
 * call a body function from the unnamed namespace, which lays out icon, texts and button, and pass
 * the finished widget to the EducationGlassCard base. The wording comes from static methods that
 * take the data, and where needed the current time, as arguments and keep no state, so they can be
 * called without a widget. Callbacks are moved from the constructor through the body function into
 * the button that runs them. Due and planned times are turned to local time before their days are
 * compared, so a day ends at the user's midnight.
 */
#include "features/education/ui/course/education_course_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/domain/education_study_plan_scheduler.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Compares the calendar fields as they stand, so both values must already be in the same zone; the
// callers here pass local times.
bool sameDay(const DateTime &a, const DateTime &b)
{
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// Drops the time of day by rebuilding both values at local midnight. Yesterday 23:50 is before
// today 00:10, while 08:00 is not before 20:00 of the same day.
bool dayBefore(const DateTime &a, const DateTime &b)
{
    return DateTime::local(a.year(), a.month(), a.day()).isBefore(DateTime::local(b.year(), b.month(), b.day()));
}

// Runs before the card's base is constructed, so the body is made without a parent and handed to
// the base. The row's stretch of 1 goes to the texts, which keeps the icon and the button at their
// own width.
QWidget *reviewBody(const EducationStudySession &session, const EducationCourse &course, const DateTime &now,
                    std::function<void()> onStart)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new EducationIconTile(u"replay_rounded"_s, colour, 40, 0.14, 12));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *title = education_ui::text(EducationReviewCard::title(session, course), TypeRole::bodyLarge, true);
    title->setMaxLines(1);
    texts->addWidget(title);
    texts->addWidget(education_ui::text(u"مرور "_s + course.title + u" • "_s
                                            + EducationReviewCard::dueLabel(session.reviewDueAt, now),
                                        TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    auto *start = new SecondaryButton(u"مرور"_s, std::move(onStart));
    start->setIconName(u"play_arrow_rounded"_s);
    row->addWidget(start);
    return body;
}

// The texts and the ratio come from EducationStudyPlanCard::texts, so what is shown follows the
// same rules as a direct call to it. An empty onEdit leaves out the edit button, and bars may be
// null.
QWidget *planBody(const EducationStudyPlan &plan, const EducationCourse &course,
                  const QList<EducationStudySession> &sessions, const DateTime &now, std::function<void()> onStart,
                  std::function<void()> onEdit, EducationGlidingBars *bars)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    const EducationStudyPlanCard::Texts t = EducationStudyPlanCard::texts(plan, sessions, now);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new EducationIconTile(u"route_rounded"_s, colour, 40, 0.14, 12));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *title = education_ui::text(plan.title, TypeRole::titleMedium, true);
    title->setMaxLines(1);
    texts->addWidget(title);
    texts->addWidget(education_ui::text(t.status, TypeRole::bodySmall, false, true));
    head->addLayout(texts, 1);
    if (onEdit)
        head->addWidget(new AppIconButton(u"edit_rounded"_s, u"ویرایش برنامه"_s, std::move(onEdit)));
    column->addLayout(head);
    // The plan's id is part of the key, so a bar holder that outlives a rebuild is asked for the
    // same plan under the same key.
    const QString key = u"education-study-plan-progress-"_s + plan.id;
    // Stands in when the caller shares no holder. It lives for this call alone, so nothing is
    // carried over to a later build.
    EducationGlidingBars once;
    column->addWidget((bars ? bars : &once)->bar(key, t.ratio, 7, colour));
    auto *foot = new QHBoxLayout;
    foot->addWidget(education_ui::text(t.count, TypeRole::bodyMedium, true), 1);
    foot->addWidget(education_ui::text(education_ui::number(plan.minutesPerSession) + u" دقیقه‌ای"_s,
                                       TypeRole::bodySmall, false, true));
    column->addLayout(foot);
    // Needs both a label and a callback: a finished plan has no label, and a page that cannot open
    // a focus session passes no callback.
    if (!t.start.isEmpty() && onStart) {
        auto *start = new PrimaryButton(t.start, std::move(onStart));
        start->setObjectName(u"education-course-plan-start"_s);
        start->setIconName(u"play_arrow_rounded"_s);
        column->addWidget(start);
    }
    return body;
}

QWidget *sessionBody(const EducationStudySession &session, QColor accent, const std::optional<QString> &chapterTitle)
{
    // A session counts as a review when it names the session it reviews, and this decides the
    // icon.
    const bool review = session.reviewOfSessionId.has_value();
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new EducationIconTile(review ? u"replay_rounded"_s : u"menu_book_rounded"_s, accent, 36, 0.14, 11));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    AppText *title =
        education_ui::text(EducationStudySessionCard::title(session, chapterTitle), TypeRole::bodyLarge, true);
    title->setMaxLines(1);
    texts->addWidget(title);
    texts->addWidget(education_ui::text(EducationStudySessionCard::line(session), TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    const QString badge = EducationStudySessionCard::masteryBadge(session);
    if (!badge.isEmpty()) {
        AppText *mastery = education_ui::text(badge, TypeRole::labelLarge, true);
        mastery->setColor(accent);
        mastery->setObjectName(u"education-session-mastery"_s);
        row->addWidget(mastery);
    }
    return body;
}

} // namespace

// Today is tested before the past, so a review due at 08:00 still reads as today at 20:00. One due
// yesterday at 23:00 is overdue at 01:00, though just two hours have passed, because days are
// compared and not hours.
QString EducationReviewCard::dueLabel(const std::optional<DateTime> &due, const DateTime &now)
{
    if (!due)
        return u"آماده"_s;
    const DateTime d = due->toLocal();
    const DateTime today = now.toLocal();
    if (sameDay(d, today))
        return u"امروز"_s;
    if (dayBefore(d, today))
        return u"عقب‌افتاده"_s;
    return DateFormatter::format(d, AppDateFormatStyle::compact);
}

QString EducationReviewCard::title(const EducationStudySession &session, const EducationCourse &course)
{
    // A topic of nothing but spaces counts as missing. The topic is trimmed for this test alone
    // and is returned as it was stored.
    return session.topic && !session.topic->trimmed().isEmpty() ? *session.topic : course.title;
}

EducationReviewCard::EducationReviewCard(const EducationStudySession &session, const EducationCourse &course,
                                         const DateTime &now, std::function<void()> onStart, QWidget *parent)
    : EducationGlassCard(reviewBody(session, course, now, std::move(onStart)), QMargins(14, 12, 14, 12), false, {},
                         std::nullopt, parent)
{
    setObjectName(u"education-review-card"_s);
}

// Works out everything the card says about a plan without touching a widget: it counts the
// sessions done, lets the scheduler set them against the planned dates, then chooses the status
// and the start label.
EducationStudyPlanCard::Texts EducationStudyPlanCard::texts(const EducationStudyPlan &plan,
                                                            const QList<EducationStudySession> &sessions,
                                                            const DateTime &now)
{
    // A session counts towards the plan when it carries the plan's id, is not a review and has
    // some recorded time. With three sessions of 1500, 0 and 900 seconds, the count is 2.
    qsizetype counted = 0;
    for (const EducationStudySession &s : sessions) {
        if (s.studyPlanId == plan.id && !s.reviewOfSessionId && s.actualSeconds > 0)
            ++counted;
    }
    // The last argument tells the scheduler whether the plan aims at an agenda item, beside its
    // start, target date and weekdays.
    const QList<DateTime> dates = EducationStudyPlanScheduler::scheduledDates(
        plan.startsOn, plan.targetDate, plan.weekdays, plan.targetAgendaItemId.has_value());
    const EducationStudyPlanProgress progress = EducationStudyPlanScheduler::progress(dates, counted);
    Texts t;
    t.ratio = progress.ratio();
    t.count = education_ui::number(progress.completedCount) + u" از "_s + education_ui::number(progress.scheduledCount)
              + u" جلسه"_s;
    // The test for at least one scheduled date keeps a plan without dates from counting as
    // finished, since 0 of 0 would otherwise pass the comparison.
    const bool finished = progress.scheduledCount >= 1 && progress.completedCount >= progress.scheduledCount;
    const DateTime today = now.toLocal();
    // A next date that has already gone by is ready as well, so a missed day still offers the
    // normal start.
    const bool ready =
        progress.nextDate
        && (sameDay(progress.nextDate->toLocal(), today) || dayBefore(progress.nextDate->toLocal(), today));
    // Finished comes first, so its status wins whatever the next date holds. The missing date is
    // handled before the last branch, which dereferences it.
    if (finished)
        t.status = u"برنامه کامل شده"_s;
    else if (!progress.nextDate)
        t.status = u"جلسه بعدی مشخص نیست"_s;
    else if (ready)
        t.status = u"جلسه بعدی آماده است"_s;
    else
        t.status = u"جلسه بعدی "_s + DateFormatter::format(progress.nextDate->toLocal(), AppDateFormatStyle::compact);
    // An unfinished plan gets a start label even without a next date; ready is false then, so it
    // is the one for studying ahead of the plan.
    if (!finished)
        t.start = ready ? u"شروع جلسه برنامه"_s : u"مطالعه زودتر از برنامه"_s;
    return t;
}

EducationStudyPlanCard::EducationStudyPlanCard(const EducationStudyPlan &plan, const EducationCourse &course,
                                               const QList<EducationStudySession> &sessions, const DateTime &now,
                                               std::function<void()> onStart, std::function<void()> onEdit,
                                               EducationGlidingBars *bars, QWidget *parent)
    : EducationGlassCard(planBody(plan, course, sessions, now, std::move(onStart), std::move(onEdit), bars),
                         QMargins(16, 16, 16, 16), true, {}, std::nullopt, parent)
{
    setObjectName(u"education-study-plan-card"_s);
}

QString EducationStudySessionCard::line(const EducationStudySession &session)
{
    // Whole minutes, rounded down: 59 seconds give 0 and show as under one minute, 119 seconds
    // give 1.
    const qint64 minutes = session.actualSeconds / 60;
    return DateFormatter::format(session.startedAt.toLocal(), AppDateFormatStyle::compact) + u" • "_s
           + (minutes == 0 ? u"< ۱"_s : education_ui::number(minutes)) + u" دقیقه"_s;
}

QString EducationStudySessionCard::masteryBadge(const EducationStudySession &session)
{
    return session.mastery ? education_ui::number(*session.mastery) + u"/۵"_s : QString();
}

QString EducationStudySessionCard::title(const EducationStudySession &session,
                                         const std::optional<QString> &chapterTitle)
{
    // Blank text is skipped at both steps, so a topic of spaces falls through to the chapter title
    // and a blank chapter title to the general label.
    if (session.topic && !session.topic->trimmed().isEmpty())
        return *session.topic;
    if (chapterTitle && !chapterTitle->trimmed().isEmpty())
        return *chapterTitle;
    return session.reviewOfSessionId ? u"مرور"_s : u"مطالعه آزاد"_s;
}

EducationStudySessionCard::EducationStudySessionCard(const EducationStudySession &session, QColor accent,
                                                     std::optional<QString> chapterTitle, QWidget *parent)
    : EducationGlassCard(sessionBody(session, accent, chapterTitle), QMargins(14, 12, 14, 12), false, {}, std::nullopt,
                         parent)
{
    setObjectName(u"education-study-session-card"_s);
}

} // namespace vevuvi
