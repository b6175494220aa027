// The snapshot builder: every read is isolated, so one failing source marks its own section not
// ready and never fails the snapshot; the sections keep the document's order.
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"

#include "support/wait_for.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The one instant the fixture's clock returns. Completions carry it as their date, and the tests
// compare both generatedAt and the frame's now with it, so it must stay a constant.
const DateTime kBuilderNow = DateTime::local(2025, 3, 21, 10);

// Sets no target value, so the habits keep the default of HabitFields. The tests depend on a
// completion of 1.0 reaching that target and one of 0.5 falling short.
Habit builderHabit(const QString &id)
{
    HabitFields fields;
    fields.id = id;
    fields.title = u"عادت "_s + id;
    fields.createdAt = DateTime::local(2025, 1, 1);
    fields.updatedAt = fields.createdAt;
    return Habit(fields);
}

HabitCompletion builderCompletion(const QString &habitId, double value)
{
    HabitCompletion completion;
    completion.id = u"c-"_s + habitId;
    completion.habitId = habitId;
    completion.date = kBuilderNow;
    completion.value = value;
    return completion;
}

// Being a coroutine, it does not throw at the call: the exception is kept in the returned task and
// comes out where the task is awaited.
QCoro::Task<ValueMap> failingSection(HomeWidgetBuildFrame)
{
    throw std::runtime_error("store closed");
    // Cannot be reached, but a co_return must appear in the body for the function to be a
    // coroutine. Without it the throw would leave the plain call instead of the task.
    co_return ValueMap{};
}

// Sources that all answer, with every feature but the core ones switched off.
struct BuilderSources {
    int clockReads = 0;
    QStringList enabled{u"tasks"_s, u"habits"_s, u"focus"_s};
    // Ids of the habits whose completions read throws. The list of habits itself still loads.
    QStringList failingCompletions;

    // The callbacks capture this, so the fixture must outlive the builder and its build. They also
    // read the members when called, so a change to enabled or failingCompletions made after make()
    // still takes effect.
    HomeWidgetSnapshotSources make()
    {
        HomeWidgetSnapshotSources sources;
        sources.now = [this] {
            ++clockReads;
            return kBuilderNow;
        };
        sources.enabledFeatures = [this]() -> QCoro::Task<QStringList> { co_return enabled; };
        sources.tasks = []() -> QCoro::Task<QList<Task>> { co_return QList<Task>{}; };
        sources.habits = []() -> QCoro::Task<QList<Habit>> {
            co_return QList<Habit>{builderHabit(u"a"_s), builderHabit(u"b"_s), builderHabit(u"c"_s)};
        };
        sources.completions = [this](QString habitId, DayBoundary) -> QCoro::Task<QList<HabitCompletion>> {
            if (failingCompletions.contains(habitId))
                throw std::runtime_error("completions");
            // Habits a and b get 1.0 and c gets 0.5, so a full read counts 2 completed out of 3.
            co_return QList<HabitCompletion>{builderCompletion(habitId, habitId == u"c"_s ? 0.5 : 1.0)};
        };
        sources.focusToday = [](DayBoundary) -> QCoro::Task<HomeWidgetFocusToday> {
            co_return HomeWidgetFocusToday{30, 1};
        };
        // The order is part of the contract with the tests, which replace sections by index: 1 is
        // focus and 2 is goals.
        for (const char16_t *name : {u"calendar", u"focus", u"goals", u"notes"}) {
            // Filled by position: name, feature id, build callback, the map that is used when the
            // build fails, and an optional visibility check. The feature id and the check are left
            // empty here.
            sources.otherCoreSections << HomeWidgetSectionSource{QString::fromUtf16(name),
                                                                 {},
                                                                 [](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> {
                                                                     co_return ValueMap{{u"dataReady"_s, true}};
                                                                 },
                                                                 ValueMap{{u"dataReady"_s, false}},
                                                                 {}};
        }
        return sources;
    }
};

// Takes the keys in the order the map holds them, so comparing the result checks the order of the
// sections as well as their presence. A key that is not a string would break the dereference.
QStringList sectionNames(const HomeWidgetSnapshot &snapshot)
{
    QStringList names;
    for (const Value &key : snapshot.sections().keys())
        names << *key.asString();
    return names;
}

const QStringList kCoreNames{u"today"_s, u"tasks"_s, u"habits"_s, u"calendar"_s, u"focus"_s, u"goals"_s, u"notes"_s};

TEST(HomeWidgetSnapshotBuilderTest, OnlyCoreFeatures_GiveExactlyTheSevenCoreSections_FromOneClockRead)
{
    BuilderSources fixture;
    HomeWidgetSnapshotBuilder builder(fixture.make());
    const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));
    EXPECT_EQ(sectionNames(snapshot), kCoreNames);
    // A second read could fall on another instant, even another day, and the sections would then
    // disagree about what today is.
    EXPECT_EQ(fixture.clockReads, 1);
    EXPECT_EQ(snapshot.generatedAt(), kBuilderNow);
    EXPECT_FALSE(snapshot.hasPendingData());
    EXPECT_EQ(snapshot.sections().value(u"habits"_s).get(u"completed"_s), Value(qint64(2)));
}

TEST(HomeWidgetSnapshotBuilderTest, OneHabitsFailingCompletions_MarkHabitsNotReady_AndLeaveTheRestReady)
{
    BuilderSources fixture;
    fixture.failingCompletions << u"b"_s;
    HomeWidgetSnapshotBuilder builder(fixture.make());
    const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));

    const Value habits = snapshot.sections().value(u"habits"_s);
    EXPECT_EQ(habits.get(u"dataReady"_s), Value(false));
    // Only a counts: b could not be read and c stands at 0.5. The total stays 3 because the habits
    // were listed before the completions failed.
    EXPECT_EQ(habits.get(u"completed"_s), Value(qint64(1)));
    EXPECT_EQ(habits.get(u"total"_s), Value(qint64(3)));
    EXPECT_TRUE(habits.get(u"items"_s).toList().isEmpty());
    const Value today = snapshot.sections().value(u"today"_s);
    // The today section draws on the same habits read, so it is not ready either. It falls back to
    // 0 habits, while the habits section still reports 3.
    EXPECT_EQ(today.get(u"dataReady"_s), Value(false));
    EXPECT_EQ(today.get(u"totalHabits"_s), Value(qint64(0)));
    EXPECT_EQ(snapshot.sections().value(u"tasks"_s).get(u"dataReady"_s), Value(true));
    EXPECT_TRUE(snapshot.hasPendingData());
}

TEST(HomeWidgetSnapshotBuilderTest, FeatureSectionsKeepTheirOrder_AndAFailingOneIsNotReadyAlone)
{
    BuilderSources fixture;
    // Nutrition is left out of the enabled list on purpose. Medications is enabled but its
    // visibility check below returns false. Of the five feature sections, three should remain.
    fixture.enabled << u"water"_s << u"weight"_s << u"medications"_s << u"budget"_s;
    HomeWidgetSnapshotSources sources = fixture.make();
    sources.otherCoreSections[2].build = failingSection;
    sources.featureSections = {
        {u"water"_s, u"water"_s, failingSection, {}, {}},
        {u"weight"_s,
         u"weight"_s,
         [](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> {
             // Ends after the sections that follow it.
             co_await QCoro::sleepFor(20ms);
             // Returns no dataReady key, so the one expected below, ahead of latestKg, has to come
             // from the builder.
             co_return ValueMap{{u"latestKg"_s, 70.5}};
         },
         {},
         {}},
        {u"medications"_s,
         u"medications"_s,
         [](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> { co_return ValueMap{}; },
         {},
         [] { return false; }},
        {u"nutrition"_s,
         u"nutrition"_s,
         [](HomeWidgetBuildFrame) -> QCoro::Task<ValueMap> { co_return ValueMap{}; },
         {},
         {}},
        {u"budget"_s,
         u"budget"_s,
         [](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
             // Reports dataReady as false although the build succeeds. The test expects true: the
             // builder's own flag wins over what a section returns.
             co_return ValueMap{{u"dataReady"_s, false}, {u"at"_s, frame.now}};
         },
         {},
         {}},
    };
    HomeWidgetSnapshotBuilder builder(std::move(sources));
    const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));

    // Weight finishes last because of its sleep yet keeps its place before budget, so the order
    // follows the registration and not the completion.
    EXPECT_EQ(sectionNames(snapshot), (kCoreNames + QStringList{u"water"_s, u"weight"_s, u"budget"_s}));
    const ValueMap &sections = snapshot.sections();
    // Water has an empty fallback map, so the failure leaves nothing but the flag.
    EXPECT_EQ(sections.value(u"water"_s), Value(ValueMap{{u"dataReady"_s, false}}));
    EXPECT_EQ(sections.value(u"weight"_s).toMap().keys(), (ValueList{u"dataReady"_s, u"latestKg"_s}));
    EXPECT_EQ(sections.value(u"weight"_s).get(u"dataReady"_s), Value(true));
    EXPECT_EQ(sections.value(u"budget"_s).get(u"dataReady"_s), Value(true));
    EXPECT_EQ(sections.value(u"budget"_s).get(u"at"_s), Value(kBuilderNow));
    // A failing core section keeps its unread form.
    EXPECT_EQ(sections.value(u"goals"_s), Value(ValueMap{{u"dataReady"_s, false}}));
}

// Both the today section and the focus section need the focus figures. They are read once and
// handed on through the frame, where an empty optional stands for a failed read.
TEST(HomeWidgetSnapshotBuilderTest, FocusFiguresAreReadOnce_AndTheFocusSectionFindsThemInItsFrame)
{
    struct Case {
        const char *name;
        bool failing;
        std::optional<int> minutesSeen;
    } cases[] = {{"answering", false, 30}, {"failing", true, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuilderSources fixture;
        HomeWidgetSnapshotSources sources = fixture.make();
        int reads = 0;
        const bool failing = c.failing;
        sources.focusToday = [&reads, failing](DayBoundary) -> QCoro::Task<HomeWidgetFocusToday> {
            ++reads;
            if (failing)
                throw std::runtime_error("focus");
            co_return HomeWidgetFocusToday{30, 1};
        };
        // The outer optional tells whether the focus section ran at all, the inner one whether the
        // figures could be read. One level could not tell a section that was skipped from a failed
        // read.
        std::optional<std::optional<HomeWidgetFocusToday>> seen;
        // Guards the index used on the next line: if the sections were reordered, another one
        // would be replaced unnoticed.
        ASSERT_EQ(sources.otherCoreSections[1].name, u"focus"_s);
        sources.otherCoreSections[1].build = [&seen](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
            seen = frame.focusToday;
            co_return ValueMap{{u"dataReady"_s, frame.focusToday.has_value()}};
        };
        HomeWidgetSnapshotBuilder builder(std::move(sources));
        const HomeWidgetSnapshot snapshot = testing::waitFor(builder.build(u"u1"_s));

        EXPECT_EQ(reads, 1);
        ASSERT_TRUE(seen.has_value());
        // Flattens the two cases into one comparison: 30 when the read answers, nullopt when it
        // fails. The assertion above must come first, as seen is dereferenced here.
        EXPECT_EQ(seen->has_value() ? std::optional<int>((*seen)->minutes) : std::nullopt, c.minutesSeen);
        // After a failed read the today section shows 0 minutes and not a missing value.
        EXPECT_EQ(snapshot.sections().value(u"today"_s).get(u"focusMinutes"_s),
                  Value(qint64(c.minutesSeen.value_or(0))));
        EXPECT_EQ(snapshot.sections().value(u"focus"_s).get(u"dataReady"_s), Value(!c.failing));
    }
}

// The exception to the isolation of reads: without the switches the builder cannot tell which
// sections belong in the document, so the error leaves build() and reaches the caller.
TEST(HomeWidgetSnapshotBuilderTest, UnreadableFeatureSwitchesFailTheBuild)
{
    BuilderSources fixture;
    HomeWidgetSnapshotSources sources = fixture.make();
    sources.enabledFeatures = []() -> QCoro::Task<QStringList> {
        throw std::runtime_error("registry");
        co_return QStringList{};
    };
    HomeWidgetSnapshotBuilder builder(std::move(sources));
    EXPECT_THROW(testing::waitFor(builder.build(u"u1"_s)), std::runtime_error);
}

} // namespace
} // namespace vevuvi
