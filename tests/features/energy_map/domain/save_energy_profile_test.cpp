// Saving the energy profile and submitting the morning check-in on a real store.
#include "features/energy_map/domain/save_energy_profile.h"

#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"

#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

// Runs the two use cases, saving a profile and submitting a morning check-in, against a repository
// on a real store with a settable clock. Both share the repository, the id service and the clock,
// so what one call stored is what the next one finds and updates. The helpers fix the values that
// do not matter to a test and turn a refusal into its message. Results are checked twice, in the
// entity a call returns and in what the repository reads back.
class EnergyWritesTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::local(2024, 3, 20, 7, 30));
        repository = std::make_shared<EnergyRepositoryImpl>(
            std::make_shared<VorrelEnergyLocalDataSource>(database), std::make_shared<DisabledEnergyRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
        save = std::make_shared<SaveEnergyProfile>(repository, uuid, clock);
        submit = std::make_shared<SubmitMorningCheckIn>(repository, uuid, clock);
    }

    // Gives an empty string when nothing is refused, so a call that wrongly succeeds fails the
    // comparison with the expected message.
    template <typename F>
    static QString refusal(F &&call)
    {
        try {
            call();
        } catch (const ValidationException &error) {
            return error.message();
        }
        return {};
    }

    // The spaces around the note are there to be trimmed. Minutes and quality are optional, since
    // a check-in may come without sleep.
    MorningCheckIn checkIn(std::optional<int> minutes, std::optional<int> quality, int mood = 6)
    {
        return testing::waitFor(submit->call(mood, 7, 3, 8, u"  خوب  "_s, minutes, quality, u"u1"_s));
    }

    QList<SleepRecord> sleep() const
    {
        return repository->getSleepRecords(u"u1"_s, DateTime::local(2024, 3, 19), DateTime::local(2024, 3, 21));
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<EnergyRepositoryImpl> repository;
    std::shared_ptr<SaveEnergyProfile> save;
    std::shared_ptr<SubmitMorningCheckIn> submit;
};

TEST_F(EnergyWritesTest, AProfileSavedTwiceKeepsItsIdAndCreationAndRaisesTheRevision)
{
    const QList<EnergyTimeBlock> blocks{{360, 720, 7, u"صبح"_s}};
    const EnergyProfile first = testing::waitFor(save->call(6, blocks, Chronotype::earlyBird, u"u1"_s));
    // Moves the clock between the saves, so that a kept creation time and a renewed update time
    // can be told apart.
    clock->advance(1h);
    const EnergyProfile second = testing::waitFor(save->call(8, blocks, Chronotype::nightOwl, u"u1"_s));
    EXPECT_EQ(first.revision(), 1);
    EXPECT_EQ(second.revision(), 2);
    EXPECT_EQ(second.id(), first.id());
    EXPECT_TRUE(second.createdAt().isAtSameMomentAs(first.createdAt()));
    EXPECT_TRUE(second.updatedAt().isAtSameMomentAs(clock->peek()));
    EXPECT_EQ(repository->getProfile(u"u1"_s)->baselineEnergy(), 8);
    for (const int baseline : {0, 11}) {
        EXPECT_THAT(refusal([&] { testing::waitFor(save->call(baseline, blocks, Chronotype::balanced, u"u1"_s)); }),
                    PersianTextEq(u"انرژی پایه باید بین ۱ تا ۱۰ باشد."_s));
    }
    // Still 2 after the refused baselines 0 and 11, which shows that neither was stored.
    EXPECT_EQ(repository->getProfile(u"u1"_s)->revision(), 2);
}

TEST_F(EnergyWritesTest, TheFirstCheckInOfTheDayStoresTheNightThatEnded)
{
    const MorningCheckIn c = checkIn(420, 6);
    EXPECT_EQ(c.date, DateTime::local(2024, 3, 20, 7, 30));
    EXPECT_TRUE(c.submittedAt.isAtSameMomentAs(DateTime::local(2024, 3, 20, 7, 30)));
    EXPECT_EQ(c.note, u"خوب"_s);
    const QList<SleepRecord> nights = sleep();
    ASSERT_EQ(nights.size(), 1);
    // The night is worked out backwards from the check-in: 07:30 less 420 minutes is 00:30.
    EXPECT_EQ(nights[0].sleepStart, DateTime::local(2024, 3, 20, 0, 30));
    EXPECT_EQ(nights[0].wakeTime, DateTime::local(2024, 3, 20, 7, 30));
    EXPECT_EQ(nights[0].quality, 6);
}

TEST_F(EnergyWritesTest, ALaterSubmissionEditsTheDaysCheckIn)
{
    const MorningCheckIn first = checkIn(420, 6);
    clock->setNow(DateTime::local(2024, 3, 20, 9, 0));
    // Sleep left empty keeps the stored 420 minutes and quality 6, and adds no second night. The
    // id and submission time also stay, while the date moves to 09:00.
    const MorningCheckIn withoutSleep = checkIn(std::nullopt, std::nullopt, 4);
    EXPECT_EQ(withoutSleep.id, first.id);
    EXPECT_TRUE(withoutSleep.submittedAt.isAtSameMomentAs(first.submittedAt));
    EXPECT_EQ(withoutSleep.date, DateTime::local(2024, 3, 20, 9, 0));
    EXPECT_EQ(withoutSleep.sleepMinutes, 420);
    EXPECT_EQ(withoutSleep.sleepQuality, 6);
    EXPECT_EQ(sleep().size(), 1);

    // Sleep given again updates the day's check-in in place but stores a further sleep record, so
    // there are two nights and still one check-in.
    checkIn(300, 5);
    EXPECT_EQ(sleep().size(), 2);
    EXPECT_EQ(repository->getCheckInForDate(u"u1"_s, clock->now())->sleepMinutes, 300);
    EXPECT_EQ(repository->getCheckIns(u"u1"_s, DateTime::local(2024, 3, 20), DateTime::local(2024, 3, 21)).size(), 1);
}

TEST_F(EnergyWritesTest, NoSleepRecordForZeroMinutes)
{
    // Zero minutes is accepted as an answer and kept in the check-in, but a night that ends when
    // it starts would not be a valid sleep record.
    const MorningCheckIn c = checkIn(0, 5);
    EXPECT_EQ(c.sleepMinutes, 0);
    EXPECT_TRUE(sleep().isEmpty());
}

TEST_F(EnergyWritesTest, RefusesScoresAndSleepThatDoNotFitBeforeStoringAnything)
{
    const auto submitWith = [&](int mood, int focus, std::optional<int> minutes, std::optional<int> quality) {
        return refusal(
            [&] { testing::waitFor(submit->call(mood, 5, 5, focus, QString(), minutes, quality, u"u1"_s)); });
    };
    // Both ends of the scale are tried on different fields, 0 for mood and 11 for focus, and give
    // the same message.
    EXPECT_THAT(submitWith(0, 5, std::nullopt, std::nullopt), PersianTextEq(u"امتیازها باید بین ۱ تا ۱۰ باشند."_s));
    EXPECT_THAT(submitWith(5, 11, std::nullopt, std::nullopt), PersianTextEq(u"امتیازها باید بین ۱ تا ۱۰ باشند."_s));
    EXPECT_THAT(submitWith(5, 5, 420, std::nullopt), PersianTextEq(u"مدت و کیفیت خواب باید با هم ثبت شوند."_s));
    // Both values are wrong here. The message about quality shows that it is checked before the
    // duration.
    EXPECT_THAT(submitWith(5, 5, 2000, 11), PersianTextEq(u"کیفیت خواب باید بین ۱ تا ۱۰ باشد."_s));
    // 1441 is one minute more than a day of 24 * 60 = 1440.
    EXPECT_THAT(submitWith(5, 5, 1441, 5), PersianTextEq(u"مدت خواب معتبر نیست."_s));
    // The checks come before the first write, so neither a check-in nor a night is left behind.
    EXPECT_FALSE(repository->getCheckInForDate(u"u1"_s, clock->now()));
    EXPECT_TRUE(sleep().isEmpty());
}

} // namespace
} // namespace vevuvi
