// The education machine: its start, refresh and onboarding, changes that patch the setup, the
// guard that drops a change while another saves, and the section's navigation.
#include "features/education/presentation/education_bloc.h"

#include "core/shared/shared_future.h"
#include "features/education/domain/education_study_session.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/in_memory_education_repository.h"
#include "support/recording_education_reminders.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The in-memory store, whose agenda edits can be held until the test lets them go and whose
// reads can be made to fail.
class HeldEducationRepository final : public testing::InMemoryEducationRepository {
public:
    // Empty lets agenda updates straight through. Once set, updateAgendaItem waits on this future
    // before it writes, while creations are not gated at all.
    std::optional<SharedFuture<bool>> holdAgendaEdits;
    // Makes getSetup throw. A test sets it directly, or createAgendaItem sets it through the flag
    // below.
    bool failReads = false;
    // Reads fail from the next write on.
    bool failReadsAfterWrite = false;

    // As this is a coroutine, the throw is kept in the task and reaches the caller when it awaits
    // the read, not at the call itself. The check comes first, so a failing read does not touch
    // the base store.
    QCoro::Task<EducationSetup> getSetup() override
    {
        if (failReads)
            throw std::runtime_error("store unreadable");
        QCoro::Task<EducationSetup> reading = InMemoryEducationRepository::getSetup();
        EducationSetup setup = co_await std::move(reading);
        co_return setup;
    }
    QCoro::Task<EducationAgendaItem> createAgendaItem(EducationAgendaItem item) override
    {
        QCoro::Task<EducationAgendaItem> writing = InMemoryEducationRepository::createAgendaItem(std::move(item));
        EducationAgendaItem stored = co_await std::move(writing);
        // Runs after the base write has finished, so the item is stored and the next getSetup
        // throws. The or keeps a failure that was already switched on, and with both flags false
        // nothing changes.
        failReads = failReads || failReadsAfterWrite;
        co_return stored;
    }
    QCoro::Task<EducationAgendaItem> updateAgendaItem(EducationAgendaItem item) override
    {
        if (holdAgendaEdits) {
            // The handle is copied into the coroutine's frame, so the wait does not depend on the
            // optional member, which a test may reassign while the edit is suspended. The awaited
            // value is ignored: completing the future is what releases the write.
            const SharedFuture<bool> held = *holdAgendaEdits;
            co_await held;
        }
        QCoro::Task<EducationAgendaItem> writing = InMemoryEducationRepository::updateAgendaItem(std::move(item));
        EducationAgendaItem stored = co_await std::move(writing);
        co_return stored;
    }
};

// Runs the real use cases over the held repository, with a fake clock, fake ids and recorded
// reminders. Tests add events to the bloc and pump the event loop until its state shows the
// outcome.
class EducationBlocTest : public ::testing::Test {
protected:
    // Seeds two courses with uneven belongings: c1 owns agenda item a1 alone, while c2 owns a2 and
    // the sole chapter, study session, test session and study plan. The deletion test counts on
    // that split, and the toggle case counts on a2 being an exam.
    EducationBlocTest()
    {
        const DateTime at = DateTime::utc(2026, 1, 1);
        repository->setup.profile = EducationProfile{u"p"_s, EducationTrack::school, {}, {}, at, at};
        repository->setup.courses = {EducationCourse{u"c1"_s, u"ادبیات"_s, {}, 0, at, at},
                                     EducationCourse{u"c2"_s, u"هندسه"_s, {}, 0, at.add(std::chrono::hours(1)), at}};
        repository->setup.agendaItems = {
            EducationAgendaItem{u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"انشا"_s, at},
            EducationAgendaItem{u"a2"_s, u"c2"_s, EducationAgendaKind::exam, u"میان‌ترم"_s, at}};
        repository->setup.chapters = {EducationChapter{u"h1"_s, u"c2"_s, u"x"_s}};
        repository->setup.studySessions = {EducationStudySession{u"s1"_s, u"c2"_s}};
        repository->setup.testSessions = {EducationTestSession{u"t1"_s, u"c2"_s}};
        repository->setup.studyPlans = {EducationStudyPlan{u"p1"_s, u"c2"_s}};
        // The use cases share one repository, so what one of them stores is what the next read
        // returns.
        const EducationUseCaseServices s{repository, uuids, clock, reminders};
        bloc = std::make_shared<EducationBloc>(EducationBloc::Dependencies{
            std::make_shared<GetEducationSetup>(repository, reminders),
            std::make_shared<CompleteEducationOnboarding>(s), std::make_shared<CreateEducationCourse>(s),
            std::make_shared<UpdateEducationCourse>(s), std::make_shared<DeleteEducationCourse>(s),
            std::make_shared<CreateEducationAgendaItem>(s), std::make_shared<UpdateEducationAgendaItem>(s),
            std::make_shared<DeleteEducationAgendaItem>(s), std::make_shared<ToggleEducationAssignment>(s),
            std::make_shared<CreateEducationStudyPlan>(s), std::make_shared<UpdateEducationStudyPlan>(s),
            std::make_shared<DeleteEducationStudyPlan>(s)});
        // Connected before any event is added, so the list also holds the start. It grows by one
        // entry for each changed signal even if the status stays the same, which lets its size
        // serve as a count of emissions.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { statuses.append(bloc->state().status); });
    }
    ~EducationBlocTest() override
    {
        // A test that stops at a failed assertion can leave an edit waiting, and this releases it
        // before the bloc closes. After tests that already released the edit, this completes the
        // same future a second time.
        if (repository->holdAgendaEdits)
            repository->holdAgendaEdits->complete(true);
        bloc->close();
    }

    // Clears the statuses at the end, so that loading and ready from the start are not counted by
    // the test. A failed ASSERT in here returns from this helper and not from the test that called
    // it.
    void startReady()
    {
        bloc->add(EducationStarted{});
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == EducationViewStatus::ready; }));
        statuses.clear();
    }
    // Runs until the running change ends.
    void settle()
    {
        // Both conditions are needed. Right after add() the event may still be queued and the
        // status not yet saving, so the first check alone could pass before the change has begun.
        ASSERT_TRUE(testing::pumpUntil([this] {
            return bloc->state().mutationStatus != EducationMutationStatus::saving && !bloc->pendingEvents();
        }));
    }
    // Reads the first agenda item from the store at the moment of the call, so a second edit in
    // the same test starts from the first one's result. Kind and time are carried over unchanged.
    UpdateEducationAgendaItemInput agendaEdit(const QString &title) const
    {
        const EducationAgendaItem item = repository->setup.agendaItems[0];
        return {item, item.kind, title, item.scheduledAt, {}, {}, {}, {}};
    }

    std::shared_ptr<HeldEducationRepository> repository = std::make_shared<HeldEducationRepository>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // Stands two months after the seeded items of 1 January and a day before the class that the
    // reload test creates.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2026, 3, 1, 8));
    std::shared_ptr<testing::RecordingEducationReminders> reminders =
        std::make_shared<testing::RecordingEducationReminders>();
    std::shared_ptr<EducationBloc> bloc;
    QList<EducationViewStatus> statuses;
};

TEST_F(EducationBlocTest, StartLoadsTheSetupAndPlansItsReminders)
{
    EXPECT_FALSE(bloc->state().isOnboarded());
    bloc->add(EducationStarted{});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == EducationViewStatus::ready; }));
    // Comparing the whole list also rules out extra emissions: a start gives one loading and one
    // ready.
    EXPECT_EQ(statuses, (QList<EducationViewStatus>{EducationViewStatus::loading, EducationViewStatus::ready}));
    EXPECT_TRUE(bloc->state().isOnboarded());
    EXPECT_EQ(bloc->state().setup.courses.size(), 2);
    EXPECT_EQ(reminders->calls, QStringList{u"syncSetup"_s});

    // A refresh that fails keeps the setup and the status.
    repository->failReads = true;
    bloc->add(EducationRefreshRequested{});
    // Waits for the failure and not for a status, because the status is expected to stay ready and
    // would satisfy the wait at once.
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().failure.has_value(); }));
    EXPECT_EQ(bloc->state().status, EducationViewStatus::ready);
    EXPECT_EQ(bloc->state().setup.courses.size(), 2);
    // Reads still fail here. Unlike the refresh above, a start that cannot read does move the
    // status to failure.
    bloc->add(EducationStarted{});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == EducationViewStatus::failure; }));
}

TEST_F(EducationBlocTest, AChangeAskedForWhileAnotherSavesIsDropped)
{
    startReady();
    // Set before the edit is added, so that the edit is sure to stop at the gate and the save
    // stays open while the create arrives.
    repository->holdAgendaEdits = SharedFuture<bool>();
    bloc->add(EducationAgendaUpdateRequested{agendaEdit(u"انشای دوم"_s)});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().mutationStatus == EducationMutationStatus::saving; }));
    EXPECT_EQ(bloc->state().mutationKind, EducationMutationKind::updateAgendaItem);
    EXPECT_EQ(bloc->state().mutationTargetId, u"a1"_s);
    // Counted after saving has been emitted and while the edit is held, so any growth from here
    // would come from the create.
    const qsizetype emitted = statuses.size();

    bloc->add(EducationCourseCreateRequested{{u"زیست"_s, {}, 0}});
    // A dropped event leaves no state to wait for, so the loop is simply pumped for some turns
    // before checking that nothing happened.
    testing::pumpTurns();
    EXPECT_EQ(statuses.size(), emitted) << "the dropped create emits nothing";
    EXPECT_EQ(repository->setup.courses.size(), 2) << "and stores nothing";

    repository->holdAgendaEdits->complete(true);
    settle();
    EXPECT_EQ(bloc->state().mutationStatus, EducationMutationStatus::success);
    // The target is still the edit's a1: the dropped create has not overwritten the record of the
    // running change.
    EXPECT_EQ(bloc->state().mutationTargetId, u"a1"_s);
    EXPECT_EQ(bloc->state().message, u"برنامه به‌روزرسانی شد."_s);
    EXPECT_EQ(bloc->state().setup.agendaItems[0].title, u"انشای دوم"_s);
    EXPECT_EQ(repository->setup.courses.size(), 2);
}

TEST_F(EducationBlocTest, AChangePatchesTheSetupCurrentWhenItEnds)
{
    startReady();
    repository->holdAgendaEdits = SharedFuture<bool>();
    bloc->add(EducationAgendaUpdateRequested{agendaEdit(u"انشای دوم"_s)});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().mutationStatus == EducationMutationStatus::saving; }));

    // A course stored elsewhere arrives by a refresh while the edit waits.
    const DateTime at = DateTime::utc(2026, 1, 2);
    // Written straight into the store, past the bloc, whose state keeps two courses until it reads
    // again.
    repository->setup.courses.append(EducationCourse{u"c3"_s, u"شیمی"_s, {}, 0, at, at});
    // A refresh is let through while a change saves, unlike the second change in the test above.
    bloc->add(EducationRefreshRequested{});
    // The refresh must have landed before the edit is released. The edit began with two courses in
    // the state, so patching the setup from that moment would lose c3, and the count below would
    // be 2.
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().setup.courses.size() == 3; }));

    repository->holdAgendaEdits->complete(true);
    settle();
    EXPECT_EQ(bloc->state().mutationStatus, EducationMutationStatus::success);
    EXPECT_EQ(bloc->state().setup.courses.size(), 3) << "the refreshed setup kept";
    EXPECT_EQ(bloc->state().setup.agendaItems[0].title, u"انشای دوم"_s) << "and patched";
}

TEST_F(EducationBlocTest, APatchLeavesAHeldSetupAsItWas_AndSharesTheListsItDidNotChange)
{
    startReady();
    // What a screen keeps of the state before the save.
    const EducationSetup held = bloc->state().setup;
    bloc->add(EducationAgendaUpdateRequested{agendaEdit(u"انشای دوم"_s)});
    settle();

    const EducationSetup &now = bloc->state().setup;
    EXPECT_EQ(now.agendaItems[0].title, u"انشای دوم"_s);
    EXPECT_EQ(held.agendaItems[0].title, u"انشا"_s) << "the held copy is not written through";
    EXPECT_EQ(now.agendaItems.size(), 2);
    // QList shares its data between copies until one is written. The patched list must have its
    // own data, while the untouched lists still point at the data that held refers to.
    EXPECT_FALSE(now.agendaItems.isSharedWith(held.agendaItems));
    EXPECT_TRUE(now.courses.isSharedWith(held.courses));
    EXPECT_TRUE(now.studySessions.isSharedWith(held.studySessions));
    EXPECT_TRUE(now.testSessions.isSharedWith(held.testSessions));

    // Saved again with nobody else holding it, the list is still whole and patched.
    bloc->add(EducationAgendaUpdateRequested{agendaEdit(u"انشای سوم"_s)});
    settle();
    // The first save already gave the state its own agenda list, so held no longer shares this
    // one, and the second patch meets a list in a different sharing state from the first.
    EXPECT_EQ(bloc->state().setup.agendaItems[0].title, u"انشای سوم"_s);
    EXPECT_EQ(bloc->state().setup.agendaItems[1].id, u"a2"_s);
    EXPECT_EQ(bloc->state().setup.courses.size(), 2);
}

TEST_F(EducationBlocTest, FailuresKeepTheTargetOfAnEditAndNoneOfACreation)
{
    startReady();
    struct Case {
        EducationEvent event;
        EducationMutationKind kind;
        // Empty for a creation, which has no stored id to point at yet.
        std::optional<QString> target;
    };
    const EducationCourse c1 = repository->setup.courses[0];
    // Three ways to be refused: a title of a single space for c1, a title of 81 letters for a new
    // course, and a toggle on a2, which is an exam and not an assignment.
    const Case cases[] = {
        {EducationCourseUpdateRequested{{c1, u" "_s, {}, 0}}, EducationMutationKind::updateCourse, u"c1"_s},
        {EducationCourseCreateRequested{{QString(81, u'ا'), {}, 0}}, EducationMutationKind::createCourse, std::nullopt},
        {EducationAssignmentToggleRequested{repository->setup.agendaItems[1]}, EducationMutationKind::toggleAssignment,
         u"a2"_s},
    };
    // The cases run on one bloc without an acknowledgement in between, so each has to replace what
    // the last one left. The creation, for example, must clear the c1 set by the update before it.
    for (const Case &c : cases) {
        bloc->add(c.event);
        settle();
        const EducationState &state = bloc->state();
        EXPECT_EQ(state.mutationStatus, EducationMutationStatus::failure);
        EXPECT_EQ(state.mutationKind, c.kind);
        EXPECT_EQ(state.mutationTargetId, c.target);
        ASSERT_TRUE(state.failure.has_value());
        EXPECT_EQ(state.failure->kind(), FailureKind::validation);
        // A refusal is reported through the failure alone, with no message beside it.
        EXPECT_FALSE(state.message.has_value());
    }
    // Still the failure of the last case, the toggle on the exam.
    EXPECT_EQ(bloc->state().failure->message(),
              u"فقط تکلیف را می‌توان انجام‌شده علامت زد."_s);
}

TEST_F(EducationBlocTest, ACreateWhoseReloadFailsEndsInSuccess)
{
    startReady();
    // Set after startReady, whose own read must succeed. The reads begin to fail once the new item
    // has been written.
    repository->failReadsAfterWrite = true;
    bloc->add(EducationAgendaCreateRequested{
        {u"c1"_s, EducationAgendaKind::classSession, u"کلاس"_s, DateTime::local(2026, 3, 2, 10), {}, {}, {}, {}}});
    settle();
    // The store holds the item by now but can no longer be read. Reporting a failure would invite
    // the user to add the same class again.
    EXPECT_EQ(bloc->state().mutationStatus, EducationMutationStatus::success);
    EXPECT_EQ(bloc->state().message, u"کلاس اضافه شد."_s);
    // With reads failing, the third item cannot have come from getSetup, so the state must have
    // been patched with the written item itself.
    ASSERT_EQ(bloc->state().setup.agendaItems.size(), 3);
    // The seeded items lie on 1 January and the class on 2 March, so ordering by time puts it
    // last.
    EXPECT_EQ(bloc->state().setup.agendaItems.last().title, u"کلاس"_s) << "sorted by time";
    EXPECT_EQ(repository->setup.agendaItems.size(), 3) << "stored once";
}

TEST_F(EducationBlocTest, DeletingACoursePatchesEveryListAndAcknowledgingKeepsTheMessage)
{
    startReady();
    // The event carries the id alone, so everything else that belongs to c2 has to be found
    // through its course id.
    bloc->add(EducationCourseDeleteRequested{u"c2"_s});
    settle();
    const EducationSetup &setup = bloc->state().setup;
    // What is left is c1 with its one agenda item a1. The other four lists held entries of c2
    // alone and end up empty.
    EXPECT_EQ(setup.courses.size(), 1);
    EXPECT_EQ(setup.agendaItems.size(), 1);
    EXPECT_TRUE(setup.chapters.isEmpty());
    EXPECT_TRUE(setup.studySessions.isEmpty());
    EXPECT_TRUE(setup.testSessions.isEmpty());
    EXPECT_TRUE(setup.studyPlans.isEmpty());
    // The target outlives the course: it still names c2 although the setup no longer contains it.
    EXPECT_EQ(bloc->state().mutationTargetId, u"c2"_s);
    EXPECT_EQ(bloc->state().message, u"درس حذف شد."_s);

    // Acknowledging resets the status, kind and target of the change. The message has its own
    // event below, so it can stay on screen longer than the mutation.
    bloc->add(EducationMutationAcknowledged{});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().mutationStatus == EducationMutationStatus::idle; }));
    EXPECT_FALSE(bloc->state().mutationKind.has_value());
    EXPECT_FALSE(bloc->state().mutationTargetId.has_value());
    EXPECT_EQ(bloc->state().message, u"درس حذف شد."_s);
    bloc->add(EducationMessageDismissed{});
    ASSERT_TRUE(testing::pumpUntil([this] { return !bloc->state().message.has_value(); }));
}

TEST_F(EducationBlocTest, OnboardingReadiesTheSection)
{
    // Done before the start, so the bloc loads a store without a profile or courses.
    repository->setup = {};
    startReady();
    // Ready means that the setup was loaded, not that onboarding is done: here the status is ready
    // with no one onboarded.
    EXPECT_FALSE(bloc->state().isOnboarded());
    // The course title is two spaces and is refused. The section stays ready, so the same form can
    // be sent again.
    bloc->add(EducationOnboardingCompleted{{EducationTrack::university, {}, {}, u"  "_s, {}, 0}});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().failure.has_value(); }));
    EXPECT_EQ(bloc->state().status, EducationViewStatus::ready);
    bloc->add(EducationOnboardingCompleted{{EducationTrack::university, {}, {}, u"ریاضی ۱"_s, {}, 0}});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().isOnboarded(); }));
    EXPECT_EQ(bloc->state().message, u"فضای تحصیلی‌ات آماده شد."_s);
    // The failure of the first attempt must be gone after the successful one.
    EXPECT_FALSE(bloc->state().failure.has_value());
    EXPECT_EQ(bloc->state().setup.courses.size(), 1);
}

TEST(EducationNavigationBlocTest, OnlyAnotherDestinationEmits)
{
    EducationNavigationBloc navigation;
    int emitted = 0;
    QObject::connect(&navigation, &StateMachineBase::changed, [&emitted] { ++emitted; });
    // Home is where the bloc starts, so selecting it changes nothing and must not emit.
    navigation.add(EducationDestinationSelected{EducationDestination::home});
    testing::pumpTurns();
    EXPECT_EQ(emitted, 0);
    navigation.add(EducationDestinationSelected{EducationDestination::progress});
    // The count is exactly one, which also shows that the earlier selection of home did not emit
    // late.
    ASSERT_TRUE(testing::pumpUntil([&] { return emitted == 1; }));
    EXPECT_EQ(navigation.state().destination, EducationDestination::progress);
}

} // namespace
} // namespace vevuvi
