/*
 * Runs the feature's registration against a real container and checks what can be fetched from it
 * afterwards. One test covers which services are shared, which are made anew and that an earlier
 * registration survives; the other follows the user id from the auth repository through the trend
 * coordinator to the fitness repository. The fakes stand at both ends of that path: SignedIn
 * supplies the user, SeenUsers records the id that arrives.
 */
#include "features/wellness/wellness_feature.h"

#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "features/auth/domain/auth_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"
#include "support/fitness_repository_stub.h"
#include "support/nutrition_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Answers only who is signed in.
class SignedIn final : public AuthRepository {
public:
    // Empty means that nobody is signed in.
    std::optional<User> user;

    QCoro::Task<std::optional<User>> getCurrentUser() override { co_return user; }

    // Without a co_return these overrides are plain functions, so the exception leaves at the call
    // itself and no task is made. A summary that began to use one of them would meet a StateError.
    QCoro::Task<PendingEmailVerification> signUp(QString, QString, QString) override { throw unused(); }
    QCoro::Task<PendingEmailVerification> resendEmailVerification(QString, QString, QString) override
    {
        throw unused();
    }
    QCoro::Task<AuthSession> verifyEmailRegistration(QString, QString) override { throw unused(); }
    QCoro::Task<AuthSession> signUpWithUsername(QString, QString) override { throw unused(); }
    QCoro::Task<OtpChallenge> requestPhoneOtp(QString) override { throw unused(); }
    QCoro::Task<AuthSession> verifyPhoneOtp(QString, QString) override { throw unused(); }
    QCoro::Task<void> savePendingPhoneOtp(PendingPhoneOtp) override { throw unused(); }
    QCoro::Task<std::optional<PendingPhoneOtp>> getPendingPhoneOtp() override { throw unused(); }
    QCoro::Task<void> clearPendingPhoneOtp() override { throw unused(); }
    QCoro::Task<AuthSession> signInWithGoogle() override { throw unused(); }
    QCoro::Task<AuthSession> signInWithGoogleIdToken(QString) override { throw unused(); }
    QCoro::Task<std::optional<AuthSession>> getCurrentSession() override { throw unused(); }
    QCoro::Task<std::optional<AuthSession>> refreshCurrentSession() override { throw unused(); }
    // Hands back a default Subscription instead of throwing; the listener is dropped and hears of
    // no session change.
    Subscription watchSession(SessionListener) override { return {}; }
    QCoro::Task<void> signOut() override { throw unused(); }
    QCoro::Task<void> signOutAll() override { throw unused(); }

private:
    // Returns the exception for the caller to throw, so each override ends in a throw and needs no
    // return value.
    static StateError unused() { return StateError(u"not used here"_s); }
};

// Remembers the user id of each activity read.
class SeenUsers final : public testing::FitnessRepositoryStub {
public:
    // Grows by one for each call, so it shows the number of reads as well as the ids.
    QStringList users;
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        users.append(userId);
        co_return QList<FitnessActivity>{};
    }
};

TEST(WellnessFeatureTest, RegistersEachServiceOnlyWhenAbsent)
{
    ServiceLocator container;
    container.registerSingleton<NutritionRepository>(std::make_shared<testing::NutritionRepositoryStub>());
    const auto engine = std::make_shared<WellnessInsightEngine>();
    // Registered before the feature, so the check on the engine below can tell the kept instance
    // from one the feature would make.
    container.registerSingleton(engine);
    registerWellnessFeature(container);
    // The second call has to pass without an error and without replacing what the first one
    // registered.
    registerWellnessFeature(container);
    EXPECT_EQ(container.get<WellnessInsightEngine>(), engine);
    ASSERT_TRUE(container.get<HealthNutritionCoordinator>());
    const auto trend = container.get<WellnessTrendCoordinator>();
    ASSERT_TRUE(trend);
    // Fetching twice gives the same object, so the coordinators are shared by all who ask the
    // container.
    EXPECT_EQ(container.get<WellnessTrendCoordinator>(), trend);
    EXPECT_EQ(container.get<WellnessGoalOverviewCoordinator>(), container.get<WellnessGoalOverviewCoordinator>());
    // A new overview machine for each visit.
    const auto first = container.get<WellnessOverviewCubit>();
    const auto second = container.get<WellnessOverviewCubit>();
    EXPECT_NE(first, second);
    // Each fetched machine is a separate object, so both are closed here.
    first->close();
    second->close();
    // Without any other repository the summary still has its days.
    const WellnessPeriodSummary s =
        testing::waitFor(trend->getPeriodSummary(DateTime::local(2025, 6, 1), DateTime::local(2025, 6, 7)));
    // Both ends of the range count: 1 to 7 June gives seven days, though no water, weight or
    // fitness repository is registered.
    EXPECT_EQ(s.days.size(), 7);
    EXPECT_EQ(s.calorieGoal, 2000);
}

TEST(WellnessFeatureTest, ReadsAsTheSignedInUserTrimmedElseTheLocalUser)
{
    // Surrounding spaces are cut off before the id is used. An id of spaces alone is treated like
    // no user at all, and both are read as local-user.
    const struct {
        std::optional<QString> id;
        QString seen;
    } cases[] = {
        {u" u1 "_s, u"u1"_s},
        {u"  "_s, u"local-user"_s},
        {std::nullopt, u"local-user"_s},
    };
    for (const auto &c : cases) {
        // A new container for each row, since its singletons would otherwise carry the user and
        // the recorded ids into the next one.
        ServiceLocator container;
        const auto auth = std::make_shared<SignedIn>();
        if (c.id)
            auth->user = User{.id = *c.id};
        // Kept under its own type, because the container knows it as FitnessRepository, which has
        // no users list.
        const auto fitness = std::make_shared<SeenUsers>();
        container.registerSingleton<AuthRepository>(auth);
        container.registerSingleton<FitnessRepository>(fitness);
        container.registerSingleton<NutritionRepository>(std::make_shared<testing::NutritionRepositoryStub>());
        registerWellnessFeature(container);
        // The summary itself is dropped; asking for a single day is enough to set off the activity
        // read.
        testing::waitFor(container.get<WellnessTrendCoordinator>()->getPeriodSummary(DateTime::local(2025, 6, 1),
                                                                                     DateTime::local(2025, 6, 1)));
        // Comparing the whole list also requires that the summary reads the activities exactly
        // once.
        EXPECT_EQ(fitness->users, QStringList{c.seen});
    }
}

} // namespace
} // namespace vevuvi
