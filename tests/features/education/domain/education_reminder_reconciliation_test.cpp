/*
 * Checks that reconciling reminders reads the setup from the repository and passes it on to the
 * coordinator once, without suspending anything. The repository is filled before the call, waitFor
 * runs the coroutine to its end, and the recording coordinator then holds what it was given.
 */
#include "features/education/domain/education_reminder_reconciliation.h"

#include "features/education/domain/education_reminder_coordinator.h"
#include "support/in_memory_education_repository.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class RecordingReminders final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup given) override
    {
        // Keeping the whole setup lets the test check both the number of calls and the courses
        // that arrived.
        synced.append(given);
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }
    // These overrides finish at once and record nothing; the test observes syncSetup and
    // suspendAll.
    QCoro::Task<void> syncAgendaItem(EducationAgendaItem, EducationSetup) override { co_return; }
    QCoro::Task<void> syncReview(EducationStudySession, EducationSetup) override { co_return; }
    QCoro::Task<void> syncStudyPlan(EducationStudyPlan, EducationSetup) override { co_return; }
    QCoro::Task<void> cancelAgendaItem(QString) override { co_return; }
    QCoro::Task<void> cancelReview(QString) override { co_return; }
    QCoro::Task<void> cancelStudyPlan(QString) override { co_return; }
    QCoro::Task<void> cancelCourse(QString, EducationSetup) override { co_return; }
    QList<EducationSetup> synced;
    int suspends = 0;
};

TEST(EducationReminderReconciliationTest, PlansTheStoredSetup)
{
    auto repository = std::make_shared<testing::InMemoryEducationRepository>();
    repository->setup.courses = {{.id = u"c1"_s, .title = u"ریاضی"_s}};
    auto reminders = std::make_shared<RecordingReminders>();
    testing::waitFor(reconcileEducationReminders(repository, reminders));
    // The fatal size checks must precede the indexing below, which needs an existing element.
    ASSERT_EQ(reminders->synced.size(), 1);
    ASSERT_EQ(reminders->synced[0].courses.size(), 1);
    EXPECT_EQ(reminders->synced[0].courses[0].id, u"c1"_s);
    EXPECT_EQ(reminders->suspends, 0);
}

} // namespace
} // namespace vevuvi
