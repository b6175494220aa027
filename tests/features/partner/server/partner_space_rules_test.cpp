// What the local test server refuses or holds back between the two members of a space: who
// answers an assignment, when a shared task is done, how an edit by either member names the
// assignee, and who may pause and resume.
#include "partner_two_users_fixture.h"

#include <stdexcept>
#include <utility>

namespace vevuvi::testing {
namespace {

using Assignment = PartnerSharedTaskAssignment;
using TaskStatus = PartnerSharedTaskStatus;
using AnswerStatus = PartnerSharedAssignmentStatus;

class PartnerSpaceRulesTest : public PartnerSpaceTest {
protected:
    // The HTTP status and server code of a call that must be refused.
    template <typename Call>
    static std::pair<int, QString> refusalOf(Call call)
    {
        const NetworkException refused = testing::expectThrows<NetworkException>([&] { call(); });
        return {refused.statusCode().value_or(0), refused.code()};
    }

    // A shared task as one member reads it now.
    static PartnerSharedTask seenBy(PartnerDevice &device, const QString &id)
    {
        for (const PartnerSharedTask &task : wait(device.shared->getTasks())) {
            if (task.id == id)
                return task;
        }
        throw std::runtime_error("no such shared task");
    }

    // The first member is always the creator, so Assignment::me means that member and
    // Assignment::partner the other.
    PartnerSharedTask created(Assignment assignment, const QString &title)
    {
        return wait(a->shared->createTask(assignment, u""_s, std::nullopt, title));
    }
};

// Forbidden means the wrong person, conflict the right call in the wrong state, invalid a body the
// server does not accept. The tests compare the whole pair, so the right status with another code
// still fails.
const std::pair<int, QString> forbidden{403, u"forbidden"_s};
const std::pair<int, QString> conflict{409, u"conflict"_s};
const std::pair<int, QString> invalid{422, u"validation_error"_s};

TEST_F(PartnerSpaceRulesTest, ATogetherTaskWaitsForBothMembers_AnyOtherIsDoneAtTheFirstCompletion)
{
    const PartnerSharedTask hall = created(Assignment::together, u"Paint the hall"_s);
    const PartnerSharedTask mine = wait(a->shared->completeTask(hall));
    EXPECT_EQ(mine.status, TaskStatus::open);
    EXPECT_TRUE(mine.completedByMe);
    EXPECT_FALSE(mine.completedByPartner);
    EXPECT_EQ(wait(a->shared->completeTask(mine)).status, TaskStatus::open) << "one member twice is one share";
    // The same task with the flags swapped: completion is stored per member and reported relative
    // to the reader.
    const PartnerSharedTask theirs = seenBy(*b, hall.id);
    EXPECT_EQ(theirs.status, TaskStatus::open);
    EXPECT_FALSE(theirs.completedByMe);
    EXPECT_TRUE(theirs.completedByPartner);
    const PartnerSharedTask done = wait(b->shared->completeTask(theirs));
    EXPECT_EQ(done.status, TaskStatus::completed);
    EXPECT_TRUE(done.completedByMe);
    EXPECT_TRUE(done.completedByPartner);
    EXPECT_EQ(seenBy(*a, hall.id).status, TaskStatus::completed);

    // Assignment::partner is left out, since such a task cannot be completed before it is
    // accepted; the next test covers it.
    for (const Assignment assignment : {Assignment::anyone, Assignment::me}) {
        SCOPED_TRACE(int(assignment));
        const PartnerSharedTask task = created(assignment, u"Post the letter"_s);
        EXPECT_EQ(wait(a->shared->completeTask(task)).status, TaskStatus::completed);
    }
}

// Walks through both checks: who may answer, and in which state a task may be answered or
// completed.
TEST_F(PartnerSpaceRulesTest, OnlyTheAssigneeAnswersAnAssignment_AndOnlyAnAcceptedTaskCanBeDone)
{
    const PartnerSharedTask asked = created(Assignment::partner, u"Book the flat"_s);
    EXPECT_EQ(asked.assignmentStatus, AnswerStatus::pending);
    EXPECT_FALSE(asked.assignedToMe);
    EXPECT_EQ(refusalOf([&] { wait(a->shared->acceptTask(asked)); }), forbidden);
    EXPECT_EQ(refusalOf([&] { wait(a->shared->declineTask(asked)); }), forbidden);
    // A conflict where the two calls above were forbidden. The partner gets the same for
    // completing below, so the pending state refuses it, not the person.
    EXPECT_EQ(refusalOf([&] { wait(a->shared->completeTask(asked)); }), conflict);
    const PartnerSharedTask waiting = seenBy(*b, asked.id);
    EXPECT_EQ(refusalOf([&] { wait(b->shared->completeTask(waiting)); }), conflict);
    EXPECT_EQ(waiting.assignmentStatus, AnswerStatus::pending) << "the refusals changed nothing";
    // This copy was read after the creator's three refused calls, so an equal revision shows that
    // none of them wrote anything.
    EXPECT_EQ(waiting.revision, asked.revision);

    const PartnerSharedTask taken = wait(b->shared->acceptTask(waiting));
    EXPECT_EQ(taken.assignmentStatus, AnswerStatus::accepted);
    EXPECT_EQ(refusalOf([&] { wait(b->shared->declineTask(taken)); }), conflict) << "answered once";
    EXPECT_EQ(wait(b->shared->completeTask(taken)).status, TaskStatus::completed);

    // A declined task stays undone, for both.
    const PartnerSharedTask refused =
        wait(b->shared->declineTask(seenBy(*b, created(Assignment::partner, u"Call the bank"_s).id)));
    EXPECT_EQ(refused.assignmentStatus, AnswerStatus::declined);
    EXPECT_EQ(refusalOf([&] { wait(b->shared->completeTask(refused)); }), conflict);
    // The creator reads the task again, so the refusal concerns the declined state and not an
    // outdated copy.
    EXPECT_EQ(refusalOf([&] { wait(a->shared->completeTask(seenBy(*a, refused.id))); }), conflict);
    EXPECT_EQ(refusalOf([&] { wait(b->shared->acceptTask(refused)); }), conflict);
}

// Passes one task back and forth and checks it from both sides after each edit, then tries bodies
// that must be refused and compares the revision.
TEST_F(PartnerSpaceRulesTest, AnEditByThePartnerNamesTheAssigneeFromTheirSide_AndNeedsATitle)
{
    const PartnerSharedTask plants = created(Assignment::anyone, u"Water the plants"_s);
    // "me" on the partner's side is "partner" on the creator's.
    const PartnerSharedTask taken =
        wait(b->shared->updateTask(seenBy(*b, plants.id), Assignment::me, u""_s, std::nullopt, u"Water the plants"_s));
    EXPECT_EQ(taken.assignment, Assignment::me);
    EXPECT_TRUE(taken.assignedToMe);
    EXPECT_EQ(taken.assignmentStatus, AnswerStatus::accepted) << "taken on by the one who edits";
    const PartnerSharedTask seen = seenBy(*a, plants.id);
    EXPECT_EQ(seen.assignment, Assignment::partner);
    EXPECT_FALSE(seen.assignedToMe);

    // Handed to the creator, it waits for the creator's answer.
    const PartnerSharedTask handed =
        wait(b->shared->updateTask(taken, Assignment::partner, u""_s, std::nullopt, u"Water the plants"_s));
    EXPECT_EQ(handed.assignment, Assignment::partner);
    EXPECT_FALSE(handed.assignedToMe);
    EXPECT_EQ(handed.assignmentStatus, AnswerStatus::pending);
    const PartnerSharedTask asked = seenBy(*a, plants.id);
    EXPECT_EQ(asked.assignment, Assignment::me);
    EXPECT_TRUE(asked.assignedToMe);
    EXPECT_EQ(wait(a->shared->acceptTask(asked)).assignmentStatus, AnswerStatus::accepted);

    // A blank title or an assignment the server does not know changes nothing.
    const PartnerSharedTask current = seenBy(*b, plants.id);
    // Three spaces count as blank, so the server does more than test for an empty string.
    EXPECT_EQ(refusalOf([&] { wait(b->shared->updateTask(current, Assignment::me, u""_s, std::nullopt, u"   "_s)); }),
              invalid);
    // Accepts whatever is parsed, so an error can't come from the parser. The raw bodies go
    // through the API client directly to carry "both", a value the server must not know.
    const std::function<bool(const Value &)> any = [](const Value &) { return true; };
    const ValueMap unknown{{u"title"_s, u"Water the plants"_s},
                           {u"description"_s, u""_s},
                           {u"assignment"_s, u"both"_s},
                           {u"scheduledAt"_s, Value()},
                           {u"dueAt"_s, Value()}};
    ValueMap update = unknown;
    // With the current revision the edit isn't out of date, so the refusal is the expected 422 and
    // not a 409 for a stale copy.
    update.insert(Value(u"expectedRevision"_s), Value(current.revision));
    EXPECT_EQ(refusalOf([&] {
                  wait(b->stack.apiClient->put<bool>(ApiEndpoints::partnerSharedTask(plants.id), Value(update), any));
              }),
              invalid);
    ValueMap create = unknown;
    create.insert(Value(u"clientMutationId"_s), Value(u"m-both"_s));
    EXPECT_EQ(
        refusalOf([&] { wait(b->stack.apiClient->post<bool>(u"/api/v1/partner/shared/tasks"_s, any, Value(create))); }),
        invalid);
    const PartnerSharedTask kept = seenBy(*a, plants.id);
    EXPECT_EQ(kept.title, u"Water the plants"_s);
    // Same revision as before the refused calls, so no edit slipped through; the single task in
    // the list below shows that the refused create added none.
    EXPECT_EQ(kept.revision, current.revision);
    EXPECT_EQ(wait(a->shared->getTasks()).size(), 1);
}

TEST_F(PartnerSpaceRulesTest, APausedSpaceIsNotPausedAgain_SoOnlyTheMemberWhoPausedResumes)
{
    EXPECT_TRUE(wait(a->partners->pauseSpace(spaceId)).pausedByMe);
    // If this second pause were accepted, the partner could become the one who paused and then
    // resume against the first member's will. The conflict closes that way.
    EXPECT_EQ(refusalOf([&] { wait(b->partners->pauseSpace(spaceId)); }), conflict);
    const std::optional<PartnerSpace> seen = wait(b->partners->getCurrentSpace());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->status, PartnerSpaceStatus::paused);
    // Both members see the space as paused, but the flag is relative to the reader and is true for
    // the first member alone.
    EXPECT_FALSE(seen->pausedByMe);
    // Forbidden while paused, for the wrong member; the last line gets a conflict from the right
    // member once the space is active again.
    EXPECT_EQ(refusalOf([&] { wait(b->partners->resumeSpace(spaceId)); }), forbidden);
    EXPECT_TRUE(wait(a->partners->getCurrentSpace())->pausedByMe);

    EXPECT_EQ(wait(a->partners->resumeSpace(spaceId)).status, PartnerSpaceStatus::active);
    EXPECT_EQ(refusalOf([&] { wait(a->partners->resumeSpace(spaceId)); }), conflict) << "nothing to resume";
}

} // namespace
} // namespace vevuvi::testing
