// What Today's cycle card shows: the owner's or the fixed card, and the day's texts from
// scripted reads.
#include "features/cycle_tracker/presentation/today_cycle_texts.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks the way from stored cycle data to the card on Today. loadTodayCycle reads through a
// scripted repository, asks a scripted prediction only when one is allowed, and returns a
// TodayCycleData; cycleCardTexts and cyclePredictionDetail then turn such data into a title and a
// detail. The scripted classes record what they were asked, so the tests can also prove that
// something was not read or calculated. Days are fixed local dates. The fixture is new for each
// test, but tests that load several times reset the records in between.
CyclePrediction textsPrediction(PredictionConfidence confidence, CyclePredictionBasis basis,
                                CyclePrediction::Details details = {})
{
    return CyclePrediction(basis, confidence, {}, DateTime::local(2026, 1, 1), 0, 1, std::move(details));
}

using testing::wait;

// The context decides whether a cycle can mark the start of the history: natural by default,
// hormonal for a bleed that belongs to a pill regimen.
MenstrualCycle cycleFrom(const QString &id, const DateTime &start,
                         CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    return MenstrualCycle({.id = id,
                           .userId = u"u1"_s,
                           .startDate = start,
                           .bleedingContext = context,
                           .createdAt = start,
                           .updatedAt = start});
}

CycleDayLog bleedingOn(const DateTime &date, BleedingIntensity bleeding)
{
    return CycleDayLog(
        {.id = date.toString(), .userId = u"u1"_s, .date = date, .observations = {.bleeding = bleeding}});
}

CycleProfile pregnant()
{
    return CycleProfile({.id = u"p"_s, .userId = u"u1"_s, .mode = CycleTrackingMode::pregnancy});
}

// A plan with no stop date is still running. The pack layout is left at its defaults; the card
// rows further down depend on its 21 active days.
CycleContraceptivePillPlan pills(const DateTime &startedOn, std::optional<DateTime> stoppedOn = std::nullopt,
                                 CyclePillInactiveDayMode mode = CyclePillInactiveDayMode::pillFree)
{
    return CycleContraceptivePillPlan(
        {.displayName = u"LD"_s, .inactiveDayMode = mode, .startedOn = startedOn, .stoppedOn = stoppedOn});
}

// Sets the contraception method together with the plan, so the settings describe a user who really
// takes the pill.
CycleSettings withPills(const CycleContraceptivePillPlan &plan)
{
    return CycleSettings(
        {.userId = u"u1"_s, .contraceptionMethod = CycleContraceptionMethod::combinedPill, .pillPlan = plan});
}

TEST(TodayCycleTexts, OnlyAWomanTrackingHerOwnCycleGetsTheOwnerCard)
{
    // The stored gender is trimmed and compared without regard to case, so padded or capitalised
    // values still match.
    EXPECT_TRUE(usesCycleOwnerExperience(u"  Female "_s));
    EXPECT_TRUE(usesCycleOwnerExperience(u"FEMALE"_s));
    EXPECT_FALSE(usesCycleOwnerExperience(u"male"_s));
    EXPECT_FALSE(usesCycleOwnerExperience(u"other"_s));
    // A missing gender does not get the owner card; it falls to the neutral fixed card checked
    // below.
    EXPECT_FALSE(usesCycleOwnerExperience(std::nullopt));

    EXPECT_EQ(cycleFixedCardTexts(u"MALE"_s).title, u"اطلاعات پارتنر"_s);
    EXPECT_PERSIAN_EQ(cycleFixedCardTexts(u" male"_s).detail,
                      u"برای دیدن اطلاعاتی که پارتنرت به اشتراک میگذارد وارد بخش پریود شو."_s);
    // No gender and any other value share one neutral card, while only "male" is pointed to the
    // partner's information.
    for (const std::optional<QString> &gender : {std::optional<QString>(), std::optional<QString>(u"other"_s)}) {
        EXPECT_EQ(cycleFixedCardTexts(gender).title, u"پریود"_s);
        EXPECT_EQ(cycleFixedCardTexts(gender).detail, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s);
    }
}

// Each read hands out a copy (GCC 12 moves a member named in co_return).
class ScriptedCycleRepository final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        // Every read adds its user id here, so the list shows both whose data was asked for and
        // how many reads were made.
        users.append(userId);
        co_return CycleSettings(settings);
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override
    {
        users.append(userId);
        // Only the profile read fails; the others keep answering, which shows that a single failed
        // read is enough to fail the load.
        if (failing)
            throw StateError(u"read failed"_s);
        co_return std::optional<CycleProfile>(profile);
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        users.append(userId);
        co_return QList<MenstrualCycle>(cycles);
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override
    {
        users.append(userId);
        co_return QList<CycleDayLog>(logs);
    }
    // Records the range asked for and leaves the answer to the base class, so the selection by
    // date in these tests is the real one and not scripted.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to) override
    {
        ranges.append({from, to});
        QCoro::Task<QList<CycleDayLog>> all = CycleRepository::getDayLogs(std::move(userId), from, to);
        co_return co_await std::move(all);
    }

    CycleSettings settings{u"u1"_s};
    std::optional<CycleProfile> profile;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    // Set by a test before loading; the exception is thrown inside the coroutine and reaches
    // whoever awaits it.
    bool failing = false;
    QStringList users;
    QList<std::pair<DateTime, DateTime>> ranges;
};

// Stands in for the calculation and keeps the arguments of the last call. The overridden method is
// const, which is why the records are mutable.
class ScriptedPrediction final : public CalculateCyclePrediction {
public:
    CyclePrediction call(const QList<MenstrualCycle> &cycles, const DateTime &now, const QList<CycleDayLog> &dayLogs,
                         const std::optional<CycleProfile> &, const CycleSettings &) const override
    {
        ++calls;
        lastCycles = cycles.size();
        // Keeps the logs themselves, so a test can see which of them got past the history start.
        lastLogs = dayLogs;
        lastNow = now;
        return prediction;
    }
    CyclePrediction prediction = CyclePrediction::empty(DateTime::local(2026, 1, 1));
    mutable int calls = 0;
    mutable qsizetype lastCycles = 0;
    mutable QList<CycleDayLog> lastLogs;
    mutable DateTime lastNow;
};

// Returns the status it was given whatever the cycles, day or logs are, so a test can set the
// cycle day directly without building a matching history.
class ScriptedStatus final : public CycleObservedStatusResolver {
public:
    ObservedCycleStatus resolve(const QList<MenstrualCycle> &, const DateTime &,
                                const QList<CycleDayLog> &) const override
    {
        return status;
    }
    ObservedCycleStatus status;
};

class TodayCycleLoad : public ::testing::Test {
protected:
    // Runs the whole load to its end and passes on an exception thrown by a read.
    TodayCycleData load(QString userId = u"u1"_s)
    {
        return wait(loadTodayCycle(repository, prediction, std::move(userId), now));
    }

    std::shared_ptr<ScriptedCycleRepository> repository = std::make_shared<ScriptedCycleRepository>();
    std::shared_ptr<ScriptedPrediction> prediction = std::make_shared<ScriptedPrediction>();
    // A time in the afternoon, with the same day at midnight below it, so a load that forgot to
    // cut off the time would be noticed.
    const DateTime now = DateTime::local(2026, 12, 14, 15, 30);
    const DateTime today = DateTime::local(2026, 12, 14);
};

TEST_F(TodayCycleLoad, AGuestOrABlankIdReadsTheGuestsData)
{
    // The guest's own id, a blank one and a null string must all lead to the same data.
    for (const QString &id : {u"local-user"_s, u"  "_s, QString()}) {
        repository->users.clear();
        load(id);
        // Without this a load that read nothing would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(repository->users.isEmpty());
        for (const QString &asked : std::as_const(repository->users))
            EXPECT_EQ(asked, u"local-user"_s) << id.toStdString();
    }
}

TEST_F(TodayCycleLoad, HistoryStartsAtTheNewestNaturalCycle_TodayWithoutOne)
{
    const TodayCycleData none = load();
    EXPECT_EQ(none.today, today);
    // Two ranged reads, in this order: today alone, then from the history start to today. With no
    // cycle to start from, the history shrinks to today and both are the same.
    ASSERT_EQ(repository->ranges.size(), 2);
    EXPECT_EQ(repository->ranges[0], std::pair(today, today));
    EXPECT_EQ(repository->ranges[1], std::pair(today, today));

    repository->ranges.clear();
    // The newest start is 1 December, but that bleed belongs to a hormonal regimen, so the history
    // begins at the natural cycle of 18 November.
    repository->cycles = {
        cycleFrom(u"old"_s, DateTime::local(2026, 10, 20)),
        cycleFrom(u"new"_s, DateTime::local(2026, 11, 18)),
        cycleFrom(u"withdrawal"_s, DateTime::local(2026, 12, 1), CycleBleedingContext::hormonalRegimen),
    };
    // One log before the history start, one inside it, and one for today at 09:00, which must be
    // found although the range asked for is midnight to midnight.
    repository->logs = {bleedingOn(DateTime::local(2026, 11, 1), BleedingIntensity::light),
                        bleedingOn(DateTime::local(2026, 11, 20), BleedingIntensity::heavy),
                        bleedingOn(today.add(std::chrono::hours(9)), BleedingIntensity::medium)};
    const TodayCycleData data = load();
    ASSERT_EQ(repository->ranges.size(), 2);
    EXPECT_EQ(repository->ranges[1].first, DateTime::local(2026, 11, 18));
    ASSERT_EQ(data.todayLogs.size(), 1);
    // The prediction sees every cycle and the logs since the history start.
    EXPECT_EQ(prediction->lastCycles, 3);
    // The logs of 20 November and of today; the one of 1 November lies before the start of 18
    // November.
    EXPECT_EQ(prediction->lastLogs.size(), 2);
    // The day at midnight, not 15:30, so the result does not change within a day.
    EXPECT_EQ(prediction->lastNow, today);
}

TEST_F(TodayCycleLoad, NoPredictionInPregnancy_UnderAnActivePill_OrWithPredictionsOff)
{
    struct Case {
        const char *name;
        std::function<void(ScriptedCycleRepository &)> set;
        bool predicted;
    };
    // The plain row proves that a prediction is normally made, so the others fail for their own
    // reason. A plan counts from the day it starts, and one stopped on 13 December no longer
    // counts on the 14th.
    const Case cases[] = {
        {"plain", [](ScriptedCycleRepository &) {}, true},
        {"pregnancy", [](ScriptedCycleRepository &r) { r.profile = pregnant(); }, false},
        {"predictions off",
         [](ScriptedCycleRepository &r) { r.settings = CycleSettings({.userId = u"u1"_s, .showPredictions = false}); },
         false},
        {"pill active today", [this](ScriptedCycleRepository &r) { r.settings = withPills(pills(today)); }, false},
        {"pill stopped yesterday",
         [this](ScriptedCycleRepository &r) {
             r.settings = withPills(pills(DateTime::local(2026, 11, 1), today.subtract(std::chrono::hours(24))));
         },
         true},
    };
    for (const Case &c : cases) {
        *repository = ScriptedCycleRepository{};
        // Applied to a repository that was just replaced, so the profile or settings of one case
        // cannot leak into the next.
        c.set(*repository);
        // The prediction object lives on across the cases, so its counter has to be set back by
        // hand.
        prediction->calls = 0;
        const TodayCycleData data = load();
        EXPECT_EQ(data.prediction.has_value(), c.predicted) << c.name;
        // The calculation must not even run when its result may not be shown.
        EXPECT_EQ(prediction->calls, c.predicted ? 1 : 0) << c.name;
    }
}

TEST_F(TodayCycleLoad, BehindTheLock_OnlyTheSettingsAreRead_AndTheCardIsTheFixedOne)
{
    repository->settings = CycleSettings({.userId = u"u1"_s, .biometricLockEnabled = true});
    // The pregnancy and the cycle are there to be missed: if they were read, the data and the card
    // would both look different.
    repository->profile = pregnant();
    repository->cycles = {cycleFrom(u"c"_s, DateTime::local(2026, 12, 10))};
    const TodayCycleData data = load();
    EXPECT_TRUE(data.locked);
    // One entry means one read. The settings have to come first because they hold the lock itself.
    EXPECT_EQ(repository->users, QStringList{u"u1"_s}) << "the settings read alone";
    EXPECT_TRUE(repository->ranges.isEmpty());
    EXPECT_EQ(prediction->calls, 0);
    EXPECT_TRUE(data.cycles.isEmpty());
    EXPECT_FALSE(data.profile.has_value());

    // A resolver that would give a title for day 5 if it were consulted, so the neutral title
    // below shows that the lock is checked before any status.
    ScriptedStatus dayFive;
    dayFive.status = {.cycleDay = 5};
    const CycleCardTexts texts = cycleCardTexts(data, dayFive);
    EXPECT_EQ(texts.title, u"پریود"_s);
    EXPECT_EQ(texts.detail, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s);
    EXPECT_FALSE(texts.pregnancy);
    EXPECT_FALSE(texts.periodDay);
}

TEST_F(TodayCycleLoad, AFailedReadFailsTheLoad)
{
    repository->failing = true;
    // The load gives no partial data: the error from the profile read comes out unchanged.
    EXPECT_THROW(load(), StateError);
}

// Everything but the day keeps its default: no profile, no cycles, no prediction and not locked.
TodayCycleData cycleData(const DateTime &today)
{
    TodayCycleData data;
    data.today = today;
    return data;
}

TEST(TodayCycleTexts, CardTitleAndDetail)
{
    const DateTime today = DateTime::local(2026, 12, 14);
    const DateTime start = today;
    const QString prompt = u"ثبت امروز و مشاهده جزئیات پریود"_s;
    const QString bleedingMayStart = u"خونریزی ممکنه در این بازه شروع بشه؛ برنامه بسته طبق تاریخ خودش ادامه داره"_s;
    // One row of the table: set edits the loaded data, while status is what the resolver will
    // answer. The two flags default to false, so only rows that expect one spell it out.
    struct Case {
        const char *name;
        std::function<void(TodayCycleData &)> set;
        ObservedCycleStatus status;
        QString title;
        QString detail;
        bool pregnancy = false;
        bool periodDay = false;
    };
    // Rows show which text wins. Pregnancy beats a logged period day for title and detail, yet
    // periodDay is still reported. A running pill plan comes before the cycle. Started on 23
    // November, 14 December is day 22 of the plan, the first after 21 active pills, so the gap is
    // on day 1.
    const Case cases[] = {
        {"no cycle yet", [](TodayCycleData &) {}, {}, u"هنوز شروع پریود ثبت نشده"_s, prompt},
        {"cycle day", [](TodayCycleData &) {}, {.cycleDay = 5}, u"روز ۵ چرخه"_s, prompt},
        {"a logged period day whatever the prediction",
         [&](TodayCycleData &d) {
             // A confident prediction five days ahead, which must give way to the period day that
             // was really logged.
             d.prediction = textsPrediction(PredictionConfidence::high, CyclePredictionBasis::observedHistory,
                                            {.mostLikelyNextPeriodStart = today.add(std::chrono::hours(24 * 5))});
         },
         {.cycleDay = 2, .periodDay = 2, .isObservedPeriodDay = true},
         u"روز ۲ چرخه"_s,
         u"قاعدگی ثبتشده • برای ثبت امروز لمس کنید"_s,
         false,
         true},
        {"pregnancy",
         [](TodayCycleData &d) { d.profile = pregnant(); },
         {.cycleDay = 9, .periodDay = 9, .isObservedPeriodDay = true},
         u"حالت بارداری فعال است"_s,
         u"پیشبینی پریود و باروری متوقف شده است"_s,
         true,
         true},
        {"pill started today",
         [&](TodayCycleData &d) { d.settings = withPills(pills(start)); },
         {},
         u"LD • قرص ۱"_s,
         u"برنامه قرص فعاله • برای وضعیت امروز وارد پریود شو"_s},
        {"first pill-free day",
         [](TodayCycleData &d) { d.settings = withPills(pills(DateTime::local(2026, 11, 23))); },
         {},
         u"فاصله بین بستهها • روز ۱"_s,
         bleedingMayStart},
        {"third placebo day",
         [](TodayCycleData &d) {
             // From 21 November, 14 December is day 24, so 21 active pills leave placebo pill 3.
             d.settings =
                 withPills(pills(DateTime::local(2026, 11, 21), std::nullopt, CyclePillInactiveDayMode::placeboPills));
         },
         {},
         u"LD • قرص غیرفعال ۳"_s,
         bleedingMayStart},
        {"pill stopped yesterday falls back to the cycle",
         [](TodayCycleData &d) {
             // The last pill day is the day before, so the plan no longer speaks for today and the
             // cycle day from the resolver is used.
             d.settings = withPills(pills(DateTime::local(2026, 11, 1), DateTime::local(2026, 12, 13)));
         },
         {.cycleDay = 12},
         u"روز ۱۲ چرخه"_s,
         prompt},
    };
    for (const Case &c : cases) {
        // Fresh data for every row, since set only adds to it.
        TodayCycleData data = cycleData(today);
        c.set(data);
        ScriptedStatus resolver;
        resolver.status = c.status;
        const CycleCardTexts texts = cycleCardTexts(data, resolver);
        EXPECT_PERSIAN_EQ(texts.title, c.title) << c.name;
        EXPECT_PERSIAN_EQ(texts.detail, c.detail) << c.name;
        EXPECT_EQ(texts.pregnancy, c.pregnancy) << c.name;
        EXPECT_EQ(texts.periodDay, c.periodDay) << c.name;
    }
}

TEST(TodayCycleTexts, PredictionDetail)
{
    const DateTime today = DateTime::local(2026, 12, 14);
    // Adds the offset to the day number, so it must stay within December: from -13 to 17.
    const auto day = [&](int offset) { return DateTime::local(2026, 12, 14 + offset); };
    // Offsets count in days from today; the window is a pair of first and last day, and without it
    // only the most likely day is set.
    const auto predicted = [&](int mostLikely, std::optional<std::pair<int, int>> window,
                               CyclePredictionBasis basis = CyclePredictionBasis::observedHistory) {
        CyclePrediction::Details details{.mostLikelyNextPeriodStart = day(mostLikely)};
        if (window) {
            details.nextPeriodWindowStart = day(window->first);
            details.nextPeriodWindowEnd = day(window->second);
        }
        return textsPrediction(PredictionConfidence::medium, basis, details);
    };
    struct Case {
        const char *name;
        bool show;
        std::optional<CyclePrediction> prediction;
        QString detail;
    };
    const QString prompt = u"ثبت امروز و مشاهده جزئیات پریود"_s;
    // The window counts with both its ends: today is inside for 0 to 4 and also for -3 to 0.
    // Inside or after it, the window's text wins over the countdown; before it, the days to the
    // most likely day are counted. A population prior and a reported length share the more careful
    // wording, and insufficient data gives the prompt even when a likely day is set.
    const Case cases[] = {
        {"no prediction", true, std::nullopt, prompt},
        {"insufficient data", true,
         textsPrediction(PredictionConfidence::insufficientData, CyclePredictionBasis::none,
                         {.mostLikelyNextPeriodStart = day(5)}),
         prompt},
        {"predictions off", false, predicted(5, std::nullopt), prompt},
        {"no most likely day", true, textsPrediction(PredictionConfidence::high, CyclePredictionBasis::observedHistory),
         prompt},
        {"five days, before the window", true, predicted(5, std::pair(3, 7)), u"پریود بعدی احتمالاً حدود ۵ روز دیگر"_s},
        {"tomorrow", true, predicted(1, std::nullopt), u"پریود بعدی احتمالاً حدود فرداست"_s},
        {"today", true, predicted(0, std::nullopt), u"پریود بعدی احتمالاً حوالی امروز است"_s},
        {"past", true, predicted(-2, std::nullopt), u"زمان تخمینی نزدیک شده؛ وضعیت پریود را بررسی کن"_s},
        {"inside, population prior", true, predicted(2, std::pair(0, 4), CyclePredictionBasis::populationPrior),
         u"الان داخل بازه اولیه شروع پریود هستی"_s},
        {"inside at its end, reported length", true,
         predicted(-1, std::pair(-3, 0), CyclePredictionBasis::userReportedTypicalLength),
         u"الان داخل بازه اولیه شروع پریود هستی"_s},
        {"inside, personal", true, predicted(2, std::pair(0, 4)), u"الان داخل بازه احتمالی شروع پریود هستی"_s},
        {"after the window", true, predicted(-4, std::pair(-6, -1)),
         u"بازه پیشبینی قبلی گذشته؛ ثبت پریود را بررسی کن"_s},
    };
    for (const Case &c : cases) {
        // Only the switch differs between rows, so the "predictions off" row proves that a usable
        // prediction stays hidden.
        const CycleSettings settings({.userId = u"u1"_s, .showPredictions = c.show});
        EXPECT_PERSIAN_EQ(cyclePredictionDetail(settings, c.prediction, today), c.detail) << c.name;
    }
}

TEST(TodayCycleTexts, DaysToTheNextPeriodAreCalendarDays)
{
    // Across the spring clock change of zones that have one, two days are 47 hours apart.
    const DateTime today = DateTime::local(2026, 3, 28);
    const CycleSettings settings(u"u1"_s);
    const CyclePrediction prediction =
        textsPrediction(PredictionConfidence::medium, CyclePredictionBasis::observedHistory,
                        {.mostLikelyNextPeriodStart = DateTime::local(2026, 3, 30)});
    // Dividing 47 hours by 24 and dropping the rest would give 1 and the text for tomorrow;
    // counting dates gives 2 in every zone.
    EXPECT_PERSIAN_EQ(cyclePredictionDetail(settings, prediction, today), u"پریود بعدی احتمالاً حدود ۲ روز دیگر"_s);
}

} // namespace
} // namespace vevuvi
