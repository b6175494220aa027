// The weight machine over an in-memory log: refused weights and settings, the note rules, the
// derived values and reminders only while the feature is on.
#include "features/weight/presentation/weight_bloc.h"

#include "features/weight/domain/ports/weight_reminder_port.h"
#include "features/weight/domain/weight_repository.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Keeps everything in plain members that tests fill and read directly. No method waits for
// anything, so its tasks finish within the call, and the tests can read the state straight after
// adding an event.
class MemoryWeight final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    WeightSettings settings;
    bool failWrites = false;
    // Counts only writes that went through, as a refused one throws before the counter moves.
    int writes = 0;

    QCoro::Task<QList<WeightEntry>> getEntries() override
    {
        QList<WeightEntry> out = entries;
        // Sorts a copy, leaving the stored order alone. The stable sort keeps entries with equal
        // times in the order they were saved.
        std::stable_sort(out.begin(), out.end(), [](const WeightEntry &a, const WeightEntry &b) {
            return a.recordedAt.isBefore(b.recordedAt);
        });
        co_return out;
    }
    // Ignores both limits and does not sort, so it is no use for checking ranges.
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return entries; }
    QCoro::Task<WeightSettings> getSettings() override { co_return settings; }
    QCoro::Task<void> saveEntry(WeightEntry entry) override
    {
        fail();
        // Removing the same id first makes a save replace an existing entry; the new one always
        // goes to the end of the list.
        entries.removeIf([&](const WeightEntry &e) { return e.id == entry.id; });
        entries.append(entry);
        co_return;
    }
    QCoro::Task<void> deleteEntry(QString id) override
    {
        fail();
        entries.removeIf([&](const WeightEntry &e) { return e.id == id; });
        co_return;
    }
    QCoro::Task<void> saveSettings(WeightSettings s) override
    {
        // Comes before the assignment, so a failed save leaves the old settings in place.
        fail();
        settings = s;
        co_return;
    }

private:
    // The writers call this before they change anything. The exception is kept in the coroutine's
    // task and thrown again where the task is awaited, as a failing store would do.
    void fail()
    {
        if (failWrites)
            throw std::runtime_error("store");
        ++writes;
    }
};

// Logs the calls in order as "cancel" or "sync:" with the id of the latest entry, "-" when there
// is none. The date and settings it receives are not recorded.
class RecordingReminders final : public WeightReminderPort {
public:
    QStringList calls;

    QCoro::Task<void> syncReminder(std::optional<WeightEntry> latest, DateTime, WeightSettings) override
    {
        calls.append(u"sync:"_s + (latest ? latest->id : u"-"_s));
        co_return;
    }
    QCoro::Task<void> cancelReminder() override
    {
        calls.append(u"cancel"_s);
        co_return;
    }
};

// The fakes are members with initialisers, so they exist before the constructor body builds the
// machine from them. No event is sent here; a test that needs the stored entries loaded adds
// WeightStarted itself.
class WeightBlocTest : public ::testing::Test {
protected:
    WeightBlocTest()
    {
        clock->setNow(DateTime::local(2025, 3, 3, 10));
        bloc = std::make_shared<WeightBloc>(WeightBloc::Dependencies{repository, reminders, uuid, clock});
    }
    // Runs while the fakes are still alive, because members are destroyed only after the
    // destructor body.
    ~WeightBlocTest() override { bloc->close(); }

    const WeightMachineState &state() const { return bloc->state(); }

    std::shared_ptr<MemoryWeight> repository = std::make_shared<MemoryWeight>();
    std::shared_ptr<RecordingReminders> reminders = std::make_shared<RecordingReminders>();
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<WeightBloc> bloc;
};

TEST_F(WeightBlocTest, WeightsOutsideTwentyToFourHundredAreRefusedWithoutAWrite)
{
    struct Case {
        double kg;
        bool accepted;
    };
    // Both limits are accepted themselves: 20 and 400 pass, 19.9 and 400.1 do not. NaN has its own
    // row because it is neither below 20 nor above 400, so two plain comparisons would let it
    // through.
    const Case cases[] = {{19.9, false}, {400.1, false}, {std::nan(""), false}, {20, true}, {400, true}};
    for (const Case &c : cases) {
        // Accepted rows add up in the same repository, so each row compares the counter with its
        // value just before.
        const int before = repository->writes;
        bloc->add(WeightEntryAdded{.weightKg = c.kg, .recordedAt = clock->now()});
        // A refused weight is not a failure: the status is ready either way, and only the message
        // tells the two apart.
        EXPECT_EQ(state().status, WeightStatus::ready) << c.kg;
        EXPECT_EQ(repository->writes - before, c.accepted ? 1 : 0) << c.kg;
        EXPECT_EQ(state().message, c.accepted ? u"وزن ثبت شد."_s : u"وزن باید بین ۲۰ تا ۴۰۰ کیلوگرم باشد."_s) << c.kg;
    }
}

TEST_F(WeightBlocTest, SettingsAreRefusedByTheFirstBrokenRule)
{
    const WeightSettings base;
    struct Case {
        const char *name;
        WeightSettings settings;
        // Empty means the settings are accepted.
        std::optional<QString> refusal;
    };
    // Four messages for four rules: one bound without the other, bounds that are crossed or not
    // valid weights, height outside 80 to 250, and an interval outside 1 to 90 days.
    const QString pair = u"برای محدوده هدف، حداقل و حداکثر وزن را با هم وارد کن."_s;
    const QString range = u"محدوده وزن هدف معتبر نیست."_s;
    const QString height = u"قد باید بین ۸۰ تا ۲۵۰ سانتی‌متر باشد."_s;
    const QString every = u"فاصله یادآوری وزن باید بین ۱ تا ۹۰ روز باشد."_s;
    // Bounds of 10 and 60 are in order but still refused, since 10 is under the 20 kg limit. Equal
    // bounds of 70 pass, as do heights of exactly 80 and 250.
    const Case cases[] = {
        {"lower bound alone", base.copyWith({.targetMinKg = 60}), pair},
        {"bounds crossed", base.copyWith({.targetMinKg = 70, .targetMaxKg = 60}), range},
        {"bound not a weight", base.copyWith({.targetMinKg = 10, .targetMaxKg = 60}), range},
        {"equal bounds", base.copyWith({.targetMinKg = 70, .targetMaxKg = 70}), std::nullopt},
        {"height 79.9", base.copyWith({.heightCm = 79.9}), height},
        {"height 80", base.copyWith({.heightCm = 80}), std::nullopt},
        {"height 250", base.copyWith({.heightCm = 250}), std::nullopt},
        {"every 0 days", base.copyWith({.reminderEveryDays = 0}), every},
        {"every 91 days", base.copyWith({.reminderEveryDays = 91}), every},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeightBloc::validate(c.settings), c.refusal) << c.name;

    // The same rules guard the event: a lone lower bound gives its message and no write. The
    // change after it differs from the defaults only in its unit and is saved.
    bloc->add(WeightSettingsChanged{base.copyWith({.targetMinKg = 60})});
    EXPECT_EQ(state().message, pair);
    EXPECT_EQ(repository->writes, 0);
    bloc->add(WeightSettingsChanged{base.copyWith({.unit = WeightUnit::pound})});
    EXPECT_EQ(state().message, u"تنظیمات وزن ذخیره شد."_s);
    EXPECT_EQ(repository->settings.unit, WeightUnit::pound);
}

TEST_F(WeightBlocTest, NotesAreTrimmedAndCut)
{
    const QString long350 = QString(350, u'ن');
    // The emoji takes two UTF-16 units, so the text is 301 long and a cut at 300 would split the
    // pair. The whole emoji is dropped, leaving 299 letters.
    const QString emojiAtCut = QString(299, u'a') + u"\U0001F600"_s;
    struct Case {
        QString note;
        std::optional<QString> stored;
    };
    // A note of spaces alone becomes no note, not an empty one. Inner spaces stay; only the ends
    // are trimmed.
    const Case cases[] = {
        {u"   "_s, std::nullopt},
        {u"  after run  "_s, u"after run"_s},
        {long350, long350.left(300)},
        {emojiAtCut, QString(299, u'a')},
    };
    // Failures are labelled by the length of the input: 3, 13, 350 or 301.
    for (const Case &c : cases)
        EXPECT_EQ(WeightBloc::normalizeNote(c.note), c.stored) << c.note.size();
}

TEST_F(WeightBlocTest, DerivedValuesFollowTheEntriesOldestFirst)
{
    repository->settings = WeightSettings{}.copyWith({.heightCm = 180});
    // Listed out of time order. Sorted they run a 80, b 78.5, c 79, so the start is 80, the
    // current weight 79, the lowest 78.5 and the change 79 - 80 = -1.
    repository->entries = {WeightEntry{.id = u"b"_s, .weightKg = 78.5, .recordedAt = DateTime::local(2025, 3, 1)},
                           WeightEntry{.id = u"a"_s, .weightKg = 80, .recordedAt = DateTime::local(2025, 2, 1)},
                           WeightEntry{.id = u"c"_s, .weightKg = 79, .recordedAt = DateTime::local(2025, 3, 2)}};
    bloc->add(WeightStarted{});
    EXPECT_EQ(state().selectedDate, clock->now());
    EXPECT_EQ(state().startingWeightKg(), 80);
    EXPECT_EQ(state().lowestWeightKg(), 78.5);
    EXPECT_EQ(state().currentWeightKg(), 79);
    EXPECT_EQ(state().changeFromStartKg(), -1);
    // 79 / (1.8 * 1.8) = 79 / 3.24, about 24.383.
    EXPECT_NEAR(*state().bmi(), 24.38, 0.005);

    // With the newest entry gone, the current weight falls back to b, the next newest.
    bloc->add(WeightEntryDeleted{u"c"_s});
    EXPECT_EQ(state().message, u"رکورد وزن حذف شد."_s);
    EXPECT_EQ(state().currentWeightKg(), 78.5);
    // From here each write throws. The edit to 70 kg must not show in the state: the status turns
    // to failure and the current weight stays 78.5.
    repository->failWrites = true;
    bloc->add(WeightEntryUpdated{.id = u"b"_s, .weightKg = 70, .recordedAt = DateTime::local(2025, 3, 1)});
    EXPECT_EQ(state().status, WeightStatus::failure);
    EXPECT_EQ(state().message, u"ثبت وزن انجام نشد."_s);
    EXPECT_EQ(state().currentWeightKg(), 78.5);

    // With no entries the derived values are unset, not zero.
    const WeightMachineState empty;
    EXPECT_FALSE(empty.currentWeightKg());
    EXPECT_FALSE(empty.bmi());
    EXPECT_FALSE(empty.changeFromStartKg());
}

TEST_F(WeightBlocTest, RemindersFollowTheFeatureSwitch)
{
    repository->entries = {WeightEntry{.id = u"a"_s, .weightKg = 80, .recordedAt = DateTime::local(2025, 3, 1, 20)}};
    bloc->add(WeightStarted{});
    bloc->add(WeightEntryAdded{.weightKg = 79, .recordedAt = DateTime::local(2025, 3, 2, 8)});
    // Loading and adding while the feature is off must not touch the reminders at all, not even to
    // cancel.
    EXPECT_TRUE(reminders->calls.isEmpty());

    // Fixes the id of the next entry added, so the second sync can be checked by name. The 2 March
    // entry got its id from the fake, so the first sync is checked only by its prefix.
    uuid->enqueue(u"n"_s);
    bloc->add(WeightFeatureAvailabilityChanged{true});
    EXPECT_TRUE(state().featureEnabled);
    bloc->add(WeightEntryAdded{.weightKg = 78, .recordedAt = DateTime::local(2025, 3, 3, 8)});
    bloc->add(WeightFeatureAvailabilityChanged{false});
    EXPECT_FALSE(state().featureEnabled);
    // Stops here on a wrong count, as the calls to at() below need three items. They come from
    // switching on, adding an entry and switching off, in that order.
    ASSERT_EQ(reminders->calls.size(), 3);
    EXPECT_TRUE(reminders->calls.at(0).startsWith(u"sync:"_s));
    EXPECT_EQ(reminders->calls.at(1), u"sync:n"_s);
    EXPECT_EQ(reminders->calls.at(2), u"cancel"_s);
}

} // namespace
} // namespace vevuvi
