/*
 * Builds the short list of recommendations for today and the list of features that have supplied
 * data. Four helpers append candidates to one shared list, each testing its own conditions on
 * today's snapshot, the range or the patterns, without looking at what the others added. Overlaps
 * are settled afterwards in _prioritize by priority and target, so the priority numbers only have
 * meaning relative to one another. The connections are counted separately from a static table and
 * do not influence the recommendations. Nothing is kept between calls except constant tables.
 */
#include "features/analytics/domain/life_guidance_engine.h"
#include "core/extensions/string_x.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Target = LifeRecommendationTarget;
using Tone = LifeRecommendationTone;

// Leaving out the last argument gives a recommendation without a duration; focus-25 passes one,
// and so does a pattern whose action has minutes.
LifeRecommendation fixed(const QString &id, const QString &title, const QString &body, Tone tone, int priority,
                         std::optional<QString> actionLabel, Target target, std::optional<int> minutes = {})
{
    return {id, title, body, tone, priority, std::move(actionLabel), target, minutes};
}

// Its priority of 90 against 65 for startTask puts the check-in first when nothing has been
// recorded, the one case in which build uses the two.
LifeRecommendation startCheckIn()
{
    return fixed(
        u"start-checkin"_s, u"شروع آرام برای شناخت روزت"_s,
        u"اگر دوست داری، با یک ثبت کوتاه از انرژی و حال امروز شروع کن. همین یک نقطه برای ساختن روند کافی است."_s,
        Tone::smallAction, 90, u"ثبت حال امروز"_s, Target::morningCheckIn);
}
LifeRecommendation startTask()
{
    return fixed(
        u"start-task"_s, u"یک کار کوچک برای امروز"_s,
        u"لازم نیست از روز اول همه‌چیز را پر کنی. یک کار واقعی ثبت کن تا روند از همان داده استفاده کند."_s,
        Tone::information, 65, u"رفتن به کارها"_s, Target::tasks);
}
// With no label and the target none it opens nothing. build adds it only to an empty list, so its
// priority of 10 never has to compete.
LifeRecommendation steadyDay()
{
    return fixed(
        u"steady-day"_s, u"فعلاً چیزی نیاز به اصلاح ندارد"_s,
        u"در داده‌های امروز نشانه‌ای که نیاز به اقدام فوری داشته باشد دیده نمی‌شود. ثبت معمولت را ادامه بده تا تصویر دقیق‌تر شود."_s,
        Tone::information, 10, std::nullopt, Target::none);
}
// Shares the tasks target with reduce-pressure, which outranks it by 120 to 108; when both apply,
// _prioritize drops this one.
LifeRecommendation splitHeavyTask()
{
    return fixed(
        u"split-heavy-task"_s, u"یک کار بزرگ را کوچک‌تر کن"_s,
        u"چند کار برای امروز داری اما هنوز گامی برایشان ثبت نشده. خردکردن فقط یکی از کارهای سنگین می‌تواند شروع را ساده‌تر کند."_s,
        Tone::reducePressure, 108, u"مشاهده کارها"_s, Target::tasks);
}
// At 88 it comes before a pattern recommendation at 84, so a pattern that also targets focus is
// dropped while this one is present.
LifeRecommendation focus25()
{
    return fixed(
        u"focus-25"_s, u"فقط یک شروع کوتاه"_s,
        u"برای کارهای امروز هنوز تمرکزی ثبت نشده. اگر ظرفیتش را داری، یک جلسه‌ی ۲۵ دقیقه‌ای کافی است."_s,
        Tone::smallAction, 88, u"شروع ۲۵ دقیقه تمرکز"_s, Target::focus, 25);
}
LifeRecommendation waterLog()
{
    return fixed(
        u"water-log"_s, u"ثبت آب امروز هنوز شروع نشده"_s,
        u"در روزهای دیگری آب ثبت کرده‌ای. اگر امروز هم می‌خواهی این روند ادامه پیدا کند، یک ثبت کوتاه کافی است."_s,
        Tone::smallAction, 54, u"ثبت آب"_s, Target::water);
}
LifeRecommendation studyLog()
{
    return fixed(
        u"study-log"_s, u"مطالعه را به تصویر امروز اضافه کن"_s,
        u"امروز زمان تمرکز ثبت شده اما مطالعه‌ای در بخش آموزش دیده نمی‌شود. اگر این تمرکز مربوط به درس بوده، ثبتش تصویر دقیق‌تری می‌سازد."_s,
        Tone::information, 43, u"رفتن به آموزش"_s, Target::education);
}
LifeRecommendation movementContinuity()
{
    return fixed(
        u"movement-continuity"_s, u"الگوی حرکتت را بدون فشار ادامه بده"_s,
        u"در چند روز این بازه فعالیت ثبت کرده‌ای. اگر امروز هم ظرفیتش را داری، حتی یک فعالیت کوتاه برای ادامه‌ی روند کافی است."_s,
        Tone::continueMomentum, 48, u"بازکردن ورزش"_s, Target::fitness);
}
LifeRecommendation nightlyReview()
{
    return fixed(
        u"nightly-review"_s, u"اگر روزت تمام شده، یک جمع‌بندی کوتاه"_s,
        u"مرور شبانه در چند روز اخیر بخشی از روندت بوده. ثبت کوتاه امشب به مقایسه‌ی حال و تمرکزت کمک می‌کند."_s,
        Tone::smallAction, 35, u"مرور شبانه"_s, Target::nightlyReview);
}

bool any(const QList<LifeDailySnapshot> &days, const std::function<bool(const LifeDailySnapshot &)> &test)
{
    return std::any_of(days.begin(), days.end(), test);
}

// The std::function parameter accepts the lambdas of this file as well as the plain function
// pointers stored in ConnectionRow.
qsizetype count(const QList<LifeDailySnapshot> &days, const std::function<bool(const LifeDailySnapshot &)> &test)
{
    return std::count_if(days.begin(), days.end(), test);
}

// Both rules look at today alone and both target tasks. With 5 tasks planned, none completed, no
// blocks and an energy of 3, both are appended and only reduce-pressure survives _prioritize.
void addPressure(const LifeDailySnapshot &today, QList<LifeRecommendation> &out)
{
    const bool lowEnergy = today.energyScore && *today.energyScore <= 4;
    // Short means 1 to 359 minutes, so under six hours; a stored 0 does not count as a short
    // night. A missing reading makes this flag false, as it does for energy.
    const bool shortSleep = today.sleepMinutes && *today.sleepMinutes >= 1 && *today.sleepMinutes <= 359;
    if (today.tasksPlanned >= 5 && (lowEnergy || shortSleep || today.calendarMinutes >= 360)) {
        // The text names one reason even when several hold: energy goes before sleep and sleep
        // before the calendar. The last branch needs no test, because the outer condition leaves
        // only the calendar when both flags are false.
        const QString reason = lowEnergy    ? u"انرژی ثبت‌شده‌ات پایین‌تر است"_s
                               : shortSleep ? u"خواب ثبت‌شده‌ات کوتاه‌تر بوده"_s
                                            : u"تقویمت امروز نسبتاً فشرده است"_s;
        out.append(fixed(
            u"reduce-pressure"_s, u"امروز لازم نیست همه‌چیز را جا بدهی"_s,
            reason + u" و "_s + StringX::persianNumber(today.tasksPlanned)
                + u" کار برای امروز دیده می‌شود. مرور دوباره‌ی کارهای کم‌اولویت می‌تواند برنامه را قابل‌انجام‌تر کند."_s,
            Tone::reducePressure, 120, u"مرور کارهای امروز"_s, Target::tasks));
    }
    // A completion rate below 0.35 means 1 of 4 tasks (0.25) qualifies and 2 of 4 (0.5) does not.
    // Any planned block rules the advice out, since the work is then already divided.
    if (today.tasksPlanned >= 4 && today.taskCompletionRate() < 0.35 && today.taskBlocksPlanned == 0)
        out.append(splitHeavyTask());
}

void addSmallActions(const QList<LifeDailySnapshot> &days, const LifeDailySnapshot &today,
                     QList<LifeRecommendation> &out)
{
    // Needs no focus minutes today, while study-log below needs some, so the two never appear
    // together.
    if (today.tasksPlanned > 0 && today.focusMinutes == 0)
        out.append(focus25());
    // The range has to show that the user records water at all; someone who has never done so is
    // not prompted. The study rule works the same way.
    if (any(days, [](const LifeDailySnapshot &d) { return d.hasWaterData; }) && !today.hasWaterData)
        out.append(waterLog());
    if (any(days, [](const LifeDailySnapshot &d) { return d.hasStudyData; }) && !today.hasStudyData
        && today.focusMinutes > 0)
        out.append(studyLog());
}

// Contributes at most one recommendation, taken from the strongest well-supported pattern. Its id
// is built from the pattern's id, so it changes when another pattern becomes the strongest.
void addPattern(const QList<LifePatternInsight> &patterns, QList<LifeRecommendation> &out)
{
    QList<LifePatternInsight> kept;
    for (const LifePatternInsight &insight : patterns) {
        // Weaker evidence stays an insight and never becomes advice. The test uses the absolute
        // value, so a coefficient of -0.4 passes and 0.3 does not.
        if (insight.evidence == LifePatternEvidence::repeated && std::abs(insight.coefficient) >= 0.35)
            kept.append(insight);
    }
    if (kept.isEmpty())
        return;
    // Sorted again because LifePatternEngine ranks by evidence and day count before strength,
    // while here strength alone decides. Equal strengths keep the engine's order.
    std::stable_sort(kept.begin(), kept.end(), [](const LifePatternInsight &a, const LifePatternInsight &b) {
        return std::abs(a.coefficient) > std::abs(b.coefficient);
    });
    const LifePatternInsight &first = kept.front();
    const auto action = LifeGuidanceEngine::_actionForPattern(first.id);
    // Only the strongest pattern is tried: if its id maps to no action, the next one is not
    // considered.
    if (!action)
        return;
    out.append(fixed(
        u"continue-"_s + first.id, u"این الگو ارزش ادامه‌دادن دارد"_s,
        first.title + u": "_s + first.message
            + u" این فقط یک همراهی در داده‌های توست، نه رابطه علت و معلولی."_s,
        Tone::continueMomentum, 84, action->actionLabel, action->target, action->actionMinutes));
}

// One earlier day is not yet a habit, so both rules ask for at least two days in the range before
// they suggest going on.
void addContinuity(const QList<LifeDailySnapshot> &days, const LifeDailySnapshot &today, QList<LifeRecommendation> &out)
{
    // The range is judged by minutes above 0 but today by the flag, so an activity record of 0
    // minutes today is enough to silence the suggestion.
    if (count(days, [](const LifeDailySnapshot &d) { return d.activityMinutes > 0; }) >= 2 && !today.hasActivityData)
        out.append(movementContinuity());
    if (count(days, [](const LifeDailySnapshot &d) { return d.hasReviewData; }) >= 2 && !today.hasReviewData)
        out.append(nightlyReview());
}

// One feature of the connection list. counts decides whether a day carries the feature's data;
// being a plain function pointer, it takes only lambdas without captures. idleSummary is shown
// while no day counts.
struct ConnectionRow {
    QString id;
    QString label;
    Target target;
    bool (*counts)(const LifeDailySnapshot &);
    QString idleSummary;
};

// The row order does not reach the result, because _buildConnections sorts down to the label and
// the labels all differ. Steps and fitness are separate rows that open the same target. The travel
// row reads hasTravelData, not onTrip, so it counts the days carrying that flag rather than the
// days spent away.
const QList<ConnectionRow> &connectionRows()
{
    static const QList<ConnectionRow> rows{
        {u"tasks"_s, u"کارها و گام‌ها"_s, Target::tasks,
         [](const LifeDailySnapshot &d) { return d.hasTaskData; },
         u"با ثبت کارها به روند وصل می‌شود"_s},
        {u"focus"_s, u"تمرکز"_s, Target::focus, [](const LifeDailySnapshot &d) { return d.hasFocusData; },
         u"جلسه‌های تمرکز را تحلیل می‌کند"_s},
        {u"habits"_s, u"عادت‌ها"_s, Target::habits, [](const LifeDailySnapshot &d) { return d.hasHabitData; },
         u"پایبندی عادت‌ها را وارد روند می‌کند"_s},
        {u"steps"_s, u"قدم‌ها"_s, Target::fitness, [](const LifeDailySnapshot &d) { return d.hasStepData; },
         u"با استفاده از گام‌شمار فعال می‌شود"_s},
        {u"fitness"_s, u"ورزش"_s, Target::fitness, [](const LifeDailySnapshot &d) { return d.hasActivityData; },
         u"فعالیت و تمرین را کنار بقیه داده‌ها می‌گذارد"_s},
        {u"sleep"_s, u"خواب، انرژی و حال"_s, Target::morningCheckIn,
         [](const LifeDailySnapshot &d) {
             // Any one of these readings makes the day count, once, however many are present. A
             // stress score alone does not.
             return d.sleepMinutes || d.sleepQuality || d.energyScore || d.moodScore || d.reviewMoodScore;
         },
         u"با چک‌این صبح و خواب فعال می‌شود"_s},
        {u"water"_s, u"آب"_s, Target::water, [](const LifeDailySnapshot &d) { return d.hasWaterData; },
         u"ثبت آب را در تغییرات روزانه می‌آورد"_s},
        {u"nutrition"_s, u"تغذیه"_s, Target::nutrition, [](const LifeDailySnapshot &d) { return d.hasNutritionData; },
         u"کالری و درشت‌مغذی‌های ثبت‌شده را می‌خواند"_s},
        {u"weight"_s, u"وزن"_s, Target::weight, [](const LifeDailySnapshot &d) { return d.hasWeightData; },
         u"روند وزن را به‌صورت جدا از نوسان روزانه می‌بیند"_s},
        {u"calendar"_s, u"تقویم"_s, Target::calendar, [](const LifeDailySnapshot &d) { return d.hasCalendarData; },
         u"تراکم برنامه را با روزهای دیگر مقایسه می‌کند"_s},
        {u"education"_s, u"آموزش"_s, Target::education, [](const LifeDailySnapshot &d) { return d.hasStudyData; },
         u"زمان و جلسه‌های مطالعه را وارد روند می‌کند"_s},
        {u"books"_s, u"کتاب"_s, Target::books, [](const LifeDailySnapshot &d) { return d.hasReadingData; },
         u"صفحه‌ها و زمان مطالعه کتاب را می‌بیند"_s},
        {u"goals"_s, u"اهداف"_s, Target::goals, [](const LifeDailySnapshot &d) { return d.hasGoalData; },
         u"ثبت‌های پیشرفت هدف را به تصویر کلی وصل می‌کند"_s},
        {u"cycle"_s, u"پریود"_s, Target::cycle, [](const LifeDailySnapshot &d) { return d.hasCycleData; },
         u"فاز و علائم ثبت‌شده را به‌عنوان زمینه تحلیل می‌کند"_s},
        {u"medications"_s, u"دارو"_s, Target::medications,
         [](const LifeDailySnapshot &d) { return d.hasMedicationData; },
         u"فقط ثبت خنثی مصرف را نمایش می‌دهد"_s},
        {u"travel"_s, u"سفر"_s, Target::travel, [](const LifeDailySnapshot &d) { return d.hasTravelData; },
         u"روزهای سفر را به‌عنوان زمینه جدا می‌شناسد"_s},
        {u"budget"_s, u"بودجه"_s, Target::budget, [](const LifeDailySnapshot &d) { return d.hasBudgetData; },
         u"تغییرات مالی را بدون قضاوت وارد تصویر زندگی می‌کند"_s},
        {u"nightly"_s, u"مرور شبانه"_s, Target::nightlyReview,
         [](const LifeDailySnapshot &d) { return d.hasReviewData; },
         u"جمع‌بندی شب را با روزهای دیگر مرتبط می‌کند"_s},
    };
    return rows;
}

} // namespace

// Today is passed separately from the range because most rules compare the two: the range shows
// what the user usually records and today shows what is still absent.
LifeGuidanceResult LifeGuidanceEngine::build(const QList<LifeDailySnapshot> &days,
                                             const QList<LifePatternInsight> &patterns,
                                             const QList<LifeDailySnapshot> &previousDays,
                                             const LifeDailySnapshot &today) const
{
    QList<LifeRecommendation> candidates;
    // Data on a single day, today or in the range, is enough to leave the starter suggestions
    // behind.
    const bool hasData =
        today.hasAnyRealData() || any(days, [](const LifeDailySnapshot &d) { return d.hasAnyRealData(); });
    if (hasData) {
        addPressure(today, candidates);
        addSmallActions(days, today, candidates);
        addPattern(patterns, candidates);
        addContinuity(days, today, candidates);
    } else {
        candidates.append(startCheckIn());
        candidates.append(startTask());
    }
    // Reassurance needs data from today itself. If only earlier days have records and no rule
    // applies, the recommendations stay empty.
    if (candidates.isEmpty() && today.hasAnyRealData())
        candidates.append(steadyDay());
    // The inner braces build the profile from the connections.
    return {_prioritize(std::move(candidates)), {_buildConnections(days, previousDays)}};
}

std::optional<LifeGuidanceEngine::PatternAction> LifeGuidanceEngine::_actionForPattern(const QString &patternId)
{
    // The order of the keys matters, since ids usually contain two of them. "sleep-focus" finds
    // focus before sleep and gives a 25-minute session; "goal-focus" finds goal first and opens
    // the goals. A new key belongs above those it should win against. Each id LifePatternEngine
    // produces contains at least one of them.
    static const QList<std::pair<QString, PatternAction>> keys{
        {u"calendar"_s, {Target::calendar, u"مرور تقویم"_s, {}}},
        {u"period"_s, {Target::cycle, u"بازکردن پریود"_s, {}}},
        {u"travel"_s, {Target::travel, u"بازکردن سفر"_s, {}}},
        {u"water"_s, {Target::water, u"ثبت آب"_s, {}}},
        {u"reading"_s, {Target::books, u"بازکردن کتاب‌ها"_s, {}}},
        {u"goal"_s, {Target::goals, u"مرور اهداف"_s, {}}},
        {u"focus"_s, {Target::focus, u"شروع تمرکز"_s, 25}},
        {u"activity"_s, {Target::fitness, u"بازکردن ورزش"_s, {}}},
        {u"step"_s, {Target::fitness, u"بازکردن ورزش"_s, {}}},
        {u"fitness"_s, {Target::fitness, u"بازکردن ورزش"_s, {}}},
        {u"sleep"_s, {Target::morningCheckIn, u"ثبت حال امروز"_s, {}}},
        {u"energy"_s, {Target::morningCheckIn, u"ثبت حال امروز"_s, {}}},
        {u"mood"_s, {Target::morningCheckIn, u"ثبت حال امروز"_s, {}}},
        {u"study"_s, {Target::education, u"رفتن به آموزش"_s, {}}},
        {u"education"_s, {Target::education, u"رفتن به آموزش"_s, {}}},
        {u"task"_s, {Target::tasks, u"مشاهده کارها"_s, {}}},
    };
    const QString id = patternId.toLower();
    for (const auto &[key, action] : keys) {
        if (id.contains(key))
            return action;
    }
    return std::nullopt;
}

// Takes the list by value so that it can sort it and move the entries out. Candidates at 120
// (tasks), 108 (tasks), 88 (focus), 54 (water) and 35 (review) give 120, 88 and 54: the second one
// loses its target to the first, and the last finds the list full.
QList<LifeRecommendation> LifeGuidanceEngine::_prioritize(QList<LifeRecommendation> candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LifeRecommendation &a, const LifeRecommendation &b) { return a.priority > b.priority; });
    QList<LifeRecommendation> result;
    QSet<int> taken;
    for (LifeRecommendation &candidate : candidates) {
        if (result.size() >= 3)
            break;
        if (candidate.target != Target::none) {
            // A skipped candidate uses no place, so a lower one with another target can still move
            // up.
            if (taken.contains(int(candidate.target)))
                continue;
            taken.insert(int(candidate.target));
        }
        result.append(std::move(candidate));
    }
    return result;
}

QList<LifeFeatureConnection> LifeGuidanceEngine::_buildConnections(const QList<LifeDailySnapshot> &days,
                                                                   const QList<LifeDailySnapshot> &previousDays)
{
    QList<LifeFeatureConnection> connections;
    for (const ConnectionRow &row : connectionRows()) {
        // The two lists are added without comparing dates, so a day present in both counts twice.
        // Three matching earlier days and four in the range give 7.
        const int dayCount = int(count(previousDays, row.counts) + count(days, row.counts));
        const bool active = dayCount > 0;
        connections.append({row.id, row.label, row.target,
                            active ? LifeConnectionState::active : LifeConnectionState::available, dayCount,
                            active ? StringX::persianNumber(dayCount) + u" روز داده در بازه اخیر"_s : row.idleSummary});
    }
    // Active features come first, then those with more days. Idle ones all have 0 days, so among
    // them the label decides.
    std::stable_sort(connections.begin(), connections.end(),
                     [](const LifeFeatureConnection &a, const LifeFeatureConnection &b) {
                         if (a.state != b.state)
                             return a.state == LifeConnectionState::active;
                         if (a.dayCount != b.dayCount)
                             return a.dayCount > b.dayCount;
                         return QString::compare(a.label, b.label) < 0;
                     });
    return connections;
}

} // namespace vevuvi
