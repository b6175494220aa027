/*
 * Sends events to the goal bloc and checks the states it emits, both their sequence and the
 * content of the last one. Most tests store goals, load and select through the bloc, then send one
 * more event and compare. Some change the repository directly, so that the bloc's state is out of
 * date and a later reload can be told from none. Link changes arrive through publishLink() instead
 * of an event sent to the bloc, and the tests let them settle before they look at the result.
 */
#include "features/goals/presentation/goal_bloc_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;

class GoalBlocTest : public testing::GoalBlocFixture {
protected:
    // g1 and g2, g1 selected.
    void twoGoalsFirstSelected()
    {
        storeGoal(goalFields(u"g1"_s, u"Run"_s));
        storeGoal(goalFields(u"g2"_s, u"Read"_s));
        send(GoalStarted{});
        selected(u"g1"_s);
    }
    // Writes to the repository without telling the bloc. The bloc shows the old title until
    // something makes it read the goal again, which is how the link tests detect a reload.
    void retitle(const QString &id, const QString &title)
    {
        GoalPatch patch;
        patch.title = title;
        goals->update(goal(id).copyWith(patch));
    }
    static QStringList titles(const QList<Goal> &list)
    {
        QStringList found;
        for (const Goal &g : list)
            found << g.title();
        return found;
    }
};

TEST_F(GoalBlocTest, Started_LoadsTheUnarchivedGoalsWithTheirProgress)
{
    storeGoal(goalFields(u"g1"_s, u"Run"_s));
    GoalFields archived = goalFields(u"g2"_s, u"Old"_s);
    archived.status = GoalStatus::archived;
    storeGoal(archived);
    send(GoalStarted{});
    EXPECT_EQ(statuses(), (QList<GoalViewStatus>{GoalViewStatus::loading, GoalViewStatus::ready}));
    EXPECT_EQ(titles(bloc->state().goals), QStringList{u"Run"_s});
    // Progress is kept for the listed goals only, so the archived g2 has no entry.
    EXPECT_EQ(bloc->state().progressByGoalId.keys(), QList<QString>{u"g1"_s});
}

TEST_F(GoalBlocTest, Select_ShowsTheGoalWithItsSummaries_AnArchivedOneToo)
{
    GoalFields archived = goalFields(u"g2"_s, u"Old"_s);
    archived.status = GoalStatus::archived;
    storeGoal(archived);
    send(GoalStarted{});
    // Drops the loading states, so that only those of the selection are compared.
    states.clear();
    send(GoalSelectRequested{u"g2"_s});
    const GoalState &s = bloc->state();
    EXPECT_EQ(statuses(), QList<GoalViewStatus>{GoalViewStatus::ready}); // no intermediate state
    ASSERT_TRUE(s.selected && s.progress && s.advancedSummary && s.weeklyReviewSummary);
    EXPECT_EQ(s.selected->id(), u"g2"_s);
    // Selecting an archived goal does not add it to the list, although its progress joins the map.
    EXPECT_TRUE(s.goals.isEmpty());
    EXPECT_TRUE(s.progressByGoalId.contains(u"g2"_s));
}

TEST_F(GoalBlocTest, SelectOrProgressOfAMissingGoal_MarksItMissing_UntilItIsShown)
{
    storeGoal(goalFields(u"g1"_s));
    send(GoalStarted{});
    states.clear();
    send(GoalSelectRequested{u"gone"_s});
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(bloc->state().missingGoalId, u"gone"_s);
    // A missing goal is not a failure: the status stays ready and only missingGoalId tells.
    EXPECT_EQ(bloc->state().status, GoalViewStatus::ready);
    EXPECT_FALSE(bloc->state().selected);

    send(GoalProgressRequested{u"gone2"_s});
    EXPECT_EQ(bloc->state().missingGoalId, u"gone2"_s);
    // The goal now exists under the id that was missing, so showing it clears the mark.
    storeGoal(goalFields(u"gone2"_s));
    send(GoalSelectRequested{u"gone2"_s});
    EXPECT_FALSE(bloc->state().missingGoalId);
}

TEST_F(GoalBlocTest, CreateDraft_NamesTheGoalAndSaysDraftSaved)
{
    CreateGoalInput input;
    input.title = u"Learn"_s;
    input.status = GoalStatus::draft;
    send(GoalCreateRequested{input, std::nullopt});
    EXPECT_EQ(statuses(), (QList<GoalViewStatus>{GoalViewStatus::saving, GoalViewStatus::ready}));
    const GoalState &s = bloc->state();
    ASSERT_EQ(s.goals.size(), 1);
    EXPECT_EQ(s.lastCreatedGoalId, s.goals[0].id());
    EXPECT_PERSIAN_EQ(s.message.value_or(QString()), u"پیش‌نویس هدف ذخیره شد."_s);
    // A new goal is reported by its id but not selected.
    EXPECT_FALSE(s.selected);
}

TEST_F(GoalBlocTest, RequestId_IsCarriedOnlyByItsOwnMutationsStates)
{
    CreateGoalInput input;
    input.title = u"Learn"_s;
    send(GoalCreateRequested{input, u"r1"_s});
    // The title is left empty, which makes this creation fail and gives r2 a failure state.
    CreateGoalInput invalid;
    send(GoalCreateRequested{invalid, u"r2"_s});
    send(GoalUpdateRequested{bloc->state().goals[0], u"r3"_s});
    // Loading carries no request id, so its states show that r3 is not left over from the update.
    send(GoalStarted{});

    QList<std::pair<GoalViewStatus, std::optional<QString>>> seen;
    for (const GoalState &s : states)
        seen.append({s.status, s.requestId});
    const QList<std::pair<GoalViewStatus, std::optional<QString>>> expected{
        {GoalViewStatus::saving, u"r1"_s},       {GoalViewStatus::ready, u"r1"_s},
        {GoalViewStatus::saving, u"r2"_s},       {GoalViewStatus::failure, u"r2"_s},
        {GoalViewStatus::saving, u"r3"_s},       {GoalViewStatus::ready, u"r3"_s},
        {GoalViewStatus::loading, std::nullopt}, {GoalViewStatus::ready, std::nullopt},
    };
    EXPECT_EQ(seen, expected);
    // Each request adds two states, so 1, 3 and 5 are the final states of r1, r2 and r3.
    EXPECT_PERSIAN_EQ(states[1].message.value_or(QString()), u"هدف ساخته شد."_s);
    EXPECT_PERSIAN_EQ(states[5].message.value_or(QString()), u"هدف ذخیره شد."_s);
    EXPECT_TRUE(states[3].failure.has_value());
}

TEST_F(GoalBlocTest, DeletingTheSelectedGoal_ClearsTheSelection_AnotherKeepsIt)
{
    twoGoalsFirstSelected();
    send(GoalRevisionsRequested{u"g1"_s});
    // g2 is not the selected goal, so its deletion leaves the selection alone.
    send(GoalDeleteRequested{u"g2"_s});
    EXPECT_EQ(bloc->state().lastDeletedGoalId, u"g2"_s);
    ASSERT_TRUE(bloc->state().selected);
    EXPECT_EQ(bloc->state().selected->id(), u"g1"_s);

    send(GoalDeleteRequested{u"g1"_s});
    const GoalState &s = bloc->state();
    EXPECT_EQ(s.status, GoalViewStatus::ready);
    EXPECT_EQ(s.lastDeletedGoalId, u"g1"_s);
    EXPECT_PERSIAN_EQ(s.message.value_or(QString()), u"هدف حذف شد."_s);
    // Everything derived from the selected goal goes with it, not just the goal itself.
    EXPECT_FALSE(s.selected || s.progress || s.weeklyReviewSummary || s.advancedSummary);
    EXPECT_TRUE(s.revisions.isEmpty());
    EXPECT_TRUE(s.goals.isEmpty());
}

TEST_F(GoalBlocTest, Duplicate_NeitherSelectsNorNamesTheCopy)
{
    twoGoalsFirstSelected();
    send(GoalDuplicateRequested{u"g2"_s});
    const GoalState &s = bloc->state();
    EXPECT_EQ(s.goals.size(), 3);
    // Unlike a creation, a duplicate does not report the id of the new goal.
    EXPECT_FALSE(s.lastCreatedGoalId);
    EXPECT_EQ(s.selected->id(), u"g1"_s);
    EXPECT_PERSIAN_EQ(s.message.value_or(QString()), u"یک پیش‌نویس از هدف ساخته شد."_s);
}

struct RecordCase {
    std::optional<double> value;
    std::optional<double> ratio;
    // Points to a string literal, which lives as long as the program, so the case can be copied
    // freely. It must end in a null character for fromUtf16().
    const char16_t *message;
};

class GoalBlocRecordTest : public GoalBlocTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GoalBlocRecordTest, RecordingProgress_SaysWhatWasRecorded)
{
    GoalFields f = goalFields(u"g1"_s);
    f.type = GoalType::hybrid;
    // Both criteria are set so that the goal accepts a numeric value as well as a ratio.
    f.successCriteria = {GoalSuccessCriterion::numericTarget, GoalSuccessCriterion::manual};
    f.targetValue = 10.0;
    storeGoal(f);
    selected(u"g1"_s);
    send(GoalProgressRecordRequested{{u"g1"_s, GetParam().value, GetParam().ratio, u"note"_s}});
    EXPECT_EQ(statuses(), (QList<GoalViewStatus>{GoalViewStatus::saving, GoalViewStatus::ready}));
    EXPECT_PERSIAN_EQ(bloc->state().message.value_or(QString()), QString::fromUtf16(GetParam().message));
    EXPECT_EQ(bloc->state().selected->progressEntries().size(), 1);
}

// A value alone gets the message about a new value; as soon as a ratio is given, with or without a
// value, the message speaks of progress.
INSTANTIATE_TEST_SUITE_P(Inputs, GoalBlocRecordTest,
                         ::testing::Values(RecordCase{4.0, std::nullopt, u"مقدار جدید ثبت شد."},
                                           RecordCase{std::nullopt, 0.4, u"پیشرفت ثبت شد."},
                                           RecordCase{4.0, 0.4, u"پیشرفت ثبت شد."}));

TEST_F(GoalBlocTest, AFailedMutation_KeepsTheSelectionAndEndsInFailure)
{
    twoGoalsFirstSelected();
    // The goals here have only the milestone criterion, so a numeric value is refused.
    send(GoalProgressRecordRequested{{u"g1"_s, 3.0, std::nullopt, {}}});
    const GoalState &s = bloc->state();
    EXPECT_EQ(s.status, GoalViewStatus::failure);
    ASSERT_TRUE(s.failure);
    EXPECT_PERSIAN_EQ(s.failure->message(),
                      u"پیشرفت این هدف با مقدار عددی ثبت نمی‌شود."_s);
    EXPECT_EQ(s.selected->id(), u"g1"_s);
    EXPECT_EQ(s.goals.size(), 2);
}

using LinkSides = std::pair<std::optional<QString>, std::optional<QString>>;

// The pair holds the goal before the link change and the goal after it. The selected g1 may stand
// on either side.
class GoalBlocSelectedLinkTest : public GoalBlocTest, public ::testing::WithParamInterface<LinkSides> {};

TEST_P(GoalBlocSelectedLinkTest, ALinkChangeOfTheSelectedGoal_RebuildsIt)
{
    twoGoalsFirstSelected();
    retitle(u"g1"_s, u"Run far"_s);
    publishLink(GetParam().first, GetParam().second);
    settle();
    // A single state means the rebuild happens without a separate loading state.
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(bloc->state().selected->title(), u"Run far"_s);
    EXPECT_FALSE(bloc->state().message);
}

INSTANTIATE_TEST_SUITE_P(Sides, GoalBlocSelectedLinkTest,
                         ::testing::Values(LinkSides{u"g1"_s, u"g2"_s},      // moved away from it
                                           LinkSides{std::nullopt, u"g1"_s}, // linked to it
                                           LinkSides{u"g2"_s, u" g1 "_s}));  // moved to it

TEST_F(GoalBlocTest, ALinkChangeOfTheSelectedGoalAfterItWent_MarksItMissing)
{
    twoGoalsFirstSelected();
    // Deleted in the repository, so the bloc still shows g1 until the link change makes it read
    // the goal again.
    goals->deleteGoal(u"g1"_s);
    publishLink(u"g1"_s, std::nullopt);
    settle();
    EXPECT_EQ(bloc->state().missingGoalId, u"g1"_s);
}

TEST_F(GoalBlocTest, ALinkChangeOfAnotherGoal_ReloadsOnlyTheList)
{
    twoGoalsFirstSelected();
    retitle(u"g1"_s, u"Run far"_s);
    publishLink(std::nullopt, u"g2"_s);
    settle();
    ASSERT_EQ(states.size(), 1);
    const GoalState &s = bloc->state();
    EXPECT_EQ(s.status, GoalViewStatus::ready);
    // The selected goal keeps its old title while the list has the new one: only the list was read
    // again.
    EXPECT_EQ(s.selected->title(), u"Run"_s);
    EXPECT_TRUE(titles(s.goals).contains(u"Run far"_s));
}

TEST_F(GoalBlocTest, ALinkChangeWithoutGoalIds_AddsNothing)
{
    twoGoalsFirstSelected();
    // Blank ids count as no id, so neither of these changes concerns a goal.
    publishLink(u"  "_s, std::nullopt);
    publishLink(std::nullopt, u""_s);
    settle();
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(GoalBlocTest, ALinkChangeWhileSaving_IsDropped)
{
    twoGoalsFirstSelected();
    SharedFuture<> gate;
    // Both copies share one state, so completing the local one below releases the update that
    // waits in the use case.
    updateGoal->gate = gate;
    bloc->add(GoalUpdateRequested{goal(u"g2"_s), std::nullopt});
    // The link change has to arrive while the save is held open, so the test waits until saving is
    // visible.
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == GoalViewStatus::saving; }));
    retitle(u"g1"_s, u"Run far"_s);
    publishLink(std::nullopt, u"g1"_s);
    // Gives the bloc the chance to handle the link change before the gate opens; otherwise it
    // could arrive after the save.
    testing::pumpTurns();
    gate.complete();
    settle();
    EXPECT_EQ(statuses(), (QList<GoalViewStatus>{GoalViewStatus::saving, GoalViewStatus::ready}));
    // The old title shows that the change was not kept for later either.
    EXPECT_EQ(bloc->state().selected->title(), u"Run"_s);
}

TEST_F(GoalBlocTest, Reports_RaiseTheVersionEachTime_ConsumingKeepsIt)
{
    twoGoalsFirstSelected();
    send(GoalReportRequested{u"g1"_s});
    send(GoalReportRequested{u"g1"_s});
    EXPECT_EQ(bloc->state().reportVersion, 2);
    ASSERT_TRUE(bloc->state().reportJson);
    EXPECT_TRUE(bloc->state().reportJson->contains(u"\"schemaVersion\": 1"_s));
    // Consuming removes the text but not the version, so the next report still gets a higher
    // number than those before it.
    send(GoalReportConsumed{});
    EXPECT_FALSE(bloc->state().reportJson);
    EXPECT_EQ(bloc->state().reportVersion, 2);
}

TEST_F(GoalBlocTest, AFailingRevisionsRead_StopsLoadingAndKeepsTheStatus)
{
    twoGoalsFirstSelected();
    failingRevisions->fail = true;
    send(GoalRevisionsRequested{u"g1"_s});
    // The first state announces the loading, the last one ends it and holds the failure; the
    // status remains ready, as the goals themselves are still usable.
    ASSERT_EQ(states.size(), 3);
    EXPECT_TRUE(states[0].revisionsLoading);
    const GoalState &s = bloc->state();
    EXPECT_FALSE(s.revisionsLoading);
    EXPECT_EQ(s.status, GoalViewStatus::ready);
    EXPECT_TRUE(s.failure);
}

TEST_F(GoalBlocTest, TemplateOfAGoalWithNothingToCapture_Fails_OneWithAMilestoneIsNamed)
{
    twoGoalsFirstSelected();
    // g1 has no milestone, task or habit, so there is nothing to put in a template.
    send(GoalTemplateCreateRequested{u"g1"_s});
    EXPECT_EQ(bloc->state().status, GoalViewStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"برای ساخت قالب، حداقل یک مرحله، کار یا عادت لازم است."_s);

    GoalFields f = goalFields(u"g3"_s, u"Trip"_s);
    f.milestones = {testing::milestone(u"m1"_s)};
    storeGoal(f);
    send(GoalTemplateCreateRequested{u"g3"_s});
    EXPECT_EQ(bloc->state().status, GoalViewStatus::ready);
    // The selection moves from g1 to the goal the template was made from.
    EXPECT_EQ(bloc->state().selected->id(), u"g3"_s);
    EXPECT_TRUE(bloc->state().message->startsWith(u"قالب «"_s));
}

TEST_F(GoalBlocTest, CopyWith_AFlagWinsOverAValue_AndCollectionsAreCopies)
{
    GoalState s;
    s.reportJson = u"{}"_s;
    s.reportVersion = 4;
    QList<Goal> list{Goal::create(goalFields(u"g1"_s, u"Run"_s))};
    // Each of selected and message is given a value together with its clear flag, to show which of
    // them wins.
    GoalState next = s.copyWith({.goals = list,
                                 .selected = list[0],
                                 .message = u"m"_s,
                                 .requestId = u"r"_s,
                                 .clearSelection = true,
                                 .clearReport = true,
                                 .clearMessage = true});
    // Emptying the source list must not reach the state, which holds its own list.
    list.clear();
    EXPECT_EQ(next.goals.size(), 1);
    EXPECT_FALSE(next.selected || next.message || next.reportJson);
    EXPECT_EQ(next.reportVersion, 4);
    EXPECT_EQ(next.requestId, u"r"_s);
    // A request id lasts for one copy: unless it is given again, the next state has none.
    EXPECT_FALSE(next.copyWith({}).requestId);
}

TEST_F(GoalBlocTest, Close_EndsTheLinkSubscription)
{
    twoGoalsFirstSelected();
    // The subscription must end here, since a link change to the selected goal would otherwise add
    // a state.
    bloc->close();
    publishLink(std::nullopt, u"g1"_s);
    testing::pumpTurns();
    EXPECT_TRUE(states.isEmpty());
}

} // namespace
} // namespace vevuvi
