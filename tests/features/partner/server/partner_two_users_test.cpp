// Two users form a partner space on the local test server, through the real server client.
#include "partner_two_users_fixture.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// Drives two devices against one local server and checks what each side sees after the other
// writes. A change goes out through one device's repository or API client; the check reads it
// through the other device, or waits until the server's event stream wakes a machine that reloads
// over HTTP. `wait` runs one request to its end, `pumpUntil` turns the loop until an effect shows,
// and the 350 ms quiet time passes when a test advances the timers. A stream must be open before
// the change it should carry, and after a restart a new device reads back what was kept.
TEST_F(PartnerTwoUsersTest, AnInviteAcceptedWakesTheInviter_AStaleUpdateConflicts_AndTheSpaceSurvivesARestart)
{
    // Both devices get the same clock and timers, so one `advance` below moves the pending work of
    // either side.
    PartnerDevice a(server->baseUrl(), *routes.auth, inviter, clock, timers);
    PartnerDevice b(server->baseUrl(), *routes.auth, invitee, clock, timers);
    // Held in its own variable because the end of the test asks it whether a connection attempt is
    // still under way.
    auto events = std::make_shared<VevuviPartnerInvalidationSource>(a.stack.apiClient, timers);
    auto invites = std::make_shared<TwoUsersInviteStore>();
    auto cubit = std::make_shared<PartnerCubit>(events, invites, a.partners, inviter, timers, clock);
    wait(cubit->load());
    ASSERT_EQ(cubit->state().status, PartnerStatus::ready);
    // An account without a partner is a normal loaded state: ready, with no space.
    EXPECT_FALSE(cubit->state().space);
    cubit->startAutoRefresh();
    // The stream has to be open before the invite is accepted, or the news of it could pass before
    // the inviter listens.
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(inviter) == 1; }));

    wait(cubit->createInvite());
    ASSERT_TRUE(cubit->state().activeInvite);
    const QString code = printedInviteCode();
    EXPECT_EQ(code, cubit->state().activeInvite->inviteCode);
    // The lower-cased code must still find the invite, so a code typed in small letters works.
    EXPECT_EQ(wait(b.partners->previewInvite(code.toLower())).inviterDisplayName, u"Test User"_s);
    // The inviter cannot accept the own invite. The refusal must not use the code up, since the
    // other user accepts it right after.
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { wait(a.partners->acceptInvite(code)); }).statusCode(), 422);
    const PartnerSpace accepted = wait(b.partners->acceptInvite(code));
    EXPECT_EQ(accepted.partnerDisplayName, u"Test User"_s);

    // The inviter's stream hears "connection"; its machine reloads 350 ms after.
    const int loadsBefore = int(server->requestsTo("GET", u"/api/v1/partner/me"_s).size());
    // `nextDueIn` is empty while no timer is pending, hence the test before the dereference. The
    // upper bound tells the reload apart from a longer timer that may also be waiting.
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms); }));
    // One millisecond short of the quiet time. The turns pumped after it give a reload that came
    // too early the chance to reach the server and be counted.
    timers->advance(349ms);
    pumpTurns();
    EXPECT_EQ(server->requestsTo("GET", u"/api/v1/partner/me"_s).size(), loadsBefore);
    // The 350th millisecond starts the reload; its answer still has to travel over HTTP, so the
    // state is waited for and not read at once.
    timers->advance(1ms);
    ASSERT_TRUE(pumpUntil([&] { return cubit->state().space.has_value(); }));
    EXPECT_EQ(cubit->state().space->id, accepted.id);
    // Each side gets the other user's name: the invitee saw "Test User" above, the inviter sees
    // "Partner User" here.
    EXPECT_EQ(cubit->state().space->partnerDisplayName, u"Partner User"_s);
    // The accepted invite is spent, so the reload has to clear it from the state.
    EXPECT_FALSE(cubit->state().activeInvite);

    // A stale update of a shared task is refused with the conflict text.
    const PartnerSharedTask task =
        wait(a.shared->createTask(PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"Shopping"_s));
    // A create starts at revision 1. This copy is kept unchanged while the other side moves the
    // server to 2, which makes it the stale one used further down.
    EXPECT_EQ(task.revision, 1);
    const QList<PartnerSharedTask> seen = wait(b.shared->getTasks());
    ASSERT_EQ(seen.size(), 1);
    // The partner sends back the copy it has just read, at revision 1, so the update is taken and
    // the revision goes up by one.
    EXPECT_EQ(wait(b.shared->updateTask(seen.first(), PartnerSharedTaskAssignment::together, u""_s, std::nullopt,
                                        u"Shopping list"_s))
                  .revision,
              2);
    // The shared day of the other side lists what was scheduled today; sharing starts off.
    const PartnerSharedTask today =
        wait(b.shared->createTask(PartnerSharedTaskAssignment::anyone, u""_s, DateTime::now(), u"Call the plumber"_s));
    // Read by the side that did not make the task, so the day has to come from the space and not
    // from the maker's own data.
    const std::optional<PartnerSharedToday> day = wait(a.shared->getToday(DateTime::now()));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->partnerDisplayName, u"Partner User"_s);
    // "Shopping list" was created without a date and stays out of the day, which leaves just the
    // dated task.
    ASSERT_EQ(day->tasks.size(), 1);
    EXPECT_EQ(day->tasks.first().id, today.id);
    // Removed so that a single task is left for the count after the restart.
    wait(b.shared->deleteTask(today));
    PartnerSharingRepositoryImpl sharing(std::make_shared<VevuviPartnerSharingRemoteDataSource>(a.stack.apiClient));
    const PartnerSharingOverview overview = wait(sharing.getOverview());
    // The overview lists its five policies although this user has not set one yet.
    EXPECT_EQ(overview.policies.size(), 5);
    // The tasks created above belong to the space. They are not the user's own records, so the
    // list of items to share stays empty.
    EXPECT_TRUE(wait(sharing.getItems(u"tasks"_s, true)).isEmpty());
    EXPECT_TRUE(wait(sharing.getFeed(u"tasks"_s, true)).isEmpty());

    // `task` still carries revision 1 while the server is at 2, so writing "Shop" would overwrite
    // the partner's "Shopping list" without having seen it.
    const NetworkException stale = testing::expectThrows<NetworkException>([&] {
        wait(a.shared->updateTask(task, PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"Shop"_s));
    });
    EXPECT_EQ(stale.code(), u"shared_revision_conflict"_s);
    EXPECT_EQ(stale.message(), u"این مورد همزمان تغییر کرده است. اطلاعات تازه را بررسی کن و دوباره ذخیره کن."_s);

    // The order matters before a restart: close the machine, wait until the server counts no open
    // stream, then until the source has no connection attempt left that could run into the
    // stopping server.
    cubit->close();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(inviter) == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return !events->isConnecting(); }));

    restart();
    // A new device has nothing in memory from before, so what it reads must have been kept by the
    // server.
    PartnerDevice again(server->baseUrl(), *routes.auth, inviter, clock, timers);
    const std::optional<PartnerSpace> kept = wait(again.partners->getCurrentSpace());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, accepted.id);
    const QList<PartnerSharedTask> keptTasks = wait(again.shared->getTasks());
    ASSERT_EQ(keptTasks.size(), 1);
    // The partner's title is the one kept, which also shows that the refused update wrote nothing.
    EXPECT_EQ(keptTasks.first().title, u"Shopping list"_s);
}

// Runs the shared kinds one after another in a single space. The steps build on each other: the
// habit, the goal and the heart left by the middle part are what the last part looks for after the
// restart, so removing a step can break the counts at the end.
TEST_F(PartnerSpaceTest, SharedEventsHabitsGoalsStatusesAndReactionsReachThePartner_AndSurviveARestart)
{
    // An hour ahead may already be tomorrow, so the day is taken from `start` and not from now.
    const DateTime start = DateTime::now().add(1h);
    const DateTime dayStart = DateTime::local(start.year(), start.month(), start.day());
    // Two days and not one, because the event may run past midnight. With a start at 23:30 the
    // longer version ends at 02:30 the next day, still well before `dayEnd`.
    const DateTime dayEnd = dayStart.add(48h);

    // An event: the partner sees it, changes it, and the stale side is refused.
    const PartnerSharedEvent dinner =
        wait(a->shared->createEvent(u"Dinner"_s, u""_s, start, start.add(2h), false, u"  Home "_s));
    EXPECT_EQ(dinner.revision, 1);
    // The blanks around the location are trimmed before it is kept.
    EXPECT_EQ(dinner.location, u"Home"_s);
    const QList<PartnerSharedEvent> seenEvents = wait(b->shared->getEvents(dayStart, dayEnd));
    ASSERT_EQ(seenEvents.size(), 1);
    // `seenEvents.first()` has the current revision 1, so this update is taken; `dinner` on the
    // other device stays at 1 and becomes stale.
    const PartnerSharedEvent moved = wait(
        b->shared->updateEvent(seenEvents.first(), u"Dinner out"_s, u""_s, start, start.add(3h), false, std::nullopt));
    EXPECT_EQ(moved.revision, 2);
    // `codeOf` runs the call and gives back the code of its failure, so the refusal is compared by
    // code and not by text.
    EXPECT_EQ(codeOf([&] {
                  wait(a->shared->updateEvent(dinner, u"Lunch"_s, u""_s, start, start.add(1h), false, std::nullopt));
              }),
              u"shared_revision_conflict"_s);
    // The next window begins where the first one ends. The event finishes before that point, so it
    // must not appear here.
    EXPECT_TRUE(wait(b->shared->getEvents(dayEnd, dayEnd.add(24h))).isEmpty());
    // Asks for the day of `start`; after 23:00 the day of now would be the wrong one.
    const std::optional<PartnerSharedToday> day = wait(a->shared->getToday(start));
    ASSERT_TRUE(day);
    ASSERT_EQ(day->events.size(), 1);
    EXPECT_EQ(day->events.first().title, u"Dinner out"_s);

    // A habit done by one side shows as the partner's on the other.
    const PartnerSharedHabit walk =
        wait(a->shared->createHabit(u"Walk"_s, u""_s, PartnerSharedHabitMode::together, {1, 2, 3, 4, 5, 6, 7}));
    // The habit is planned for all seven days, so `start` is a scheduled day whatever weekday the
    // test runs on.
    const PartnerSharedHabit walked = wait(b->shared->toggleHabitDay(walk, start));
    EXPECT_TRUE(walked.completionFor(start).me);
    EXPECT_FALSE(walked.completionFor(start).partner);
    const QList<PartnerSharedHabit> habits = wait(a->shared->getHabits());
    ASSERT_EQ(habits.size(), 1);
    // The same check-in seen from the other side: what was `me` for the partner is `partner` here.
    EXPECT_FALSE(habits.first().completionFor(start).me);
    EXPECT_TRUE(habits.first().completionFor(start).partner);
    // The toggle sends the opposite of the check-in in the habit it is given. It therefore needs
    // `walked`, which has the check-in; the older `walk` would ask for a completed day once more.
    EXPECT_FALSE(wait(b->shared->toggleHabitDay(walked, start)).completionFor(start).me);

    // A goal's progress and a reaction on it.
    const PartnerSharedGoal trip = wait(a->shared->createGoal(u"Trip"_s, u""_s, std::nullopt));
    EXPECT_FALSE(trip.completed);
    // Progress of 100 is what turns the goal to completed.
    const PartnerSharedGoal reached = wait(b->shared->setGoalProgress(trip, 100));
    EXPECT_TRUE(reached.completed);
    // 100 is the upper end of the range. The refused 101 leaves the goal as it was, which the read
    // below confirms.
    EXPECT_EQ(codeOf([&] { wait(b->shared->setGoalProgress(reached, 101)); }), u"validation_error"_s);
    const QList<PartnerSharedReactionCount> given =
        wait(b->shared->setReaction(true, PartnerSharedReaction::heart, trip.id));
    ASSERT_EQ(given.size(), 1);
    EXPECT_EQ(given.first().count, 1);
    EXPECT_TRUE(given.first().mine);
    const QList<PartnerSharedGoal> goals = wait(a->shared->getGoals());
    ASSERT_EQ(goals.size(), 1);
    EXPECT_EQ(goals.first().progress, 100);
    ASSERT_EQ(goals.first().reactions.size(), 1);
    // One heart in the space, but `mine` depends on who asks: true for the partner who gave it,
    // false here.
    EXPECT_FALSE(goals.first().reactions.first().mine);
    // The id belongs to no shared object, so there is nothing to attach the reaction to.
    EXPECT_EQ(codeOf([&] { wait(b->shared->setReaction(true, PartnerSharedReaction::hug, u"no-such-id"_s)); }),
              u"not_found"_s);

    // A status lasts its minutes; a new one takes the place of the last.
    wait(a->shared->setStatus(60, PartnerSharedStatusKind::busy, u""_s));
    // Replaces the 60 minute status set just before, though that one has not run out.
    const PartnerSharedStatus status = wait(a->shared->setStatus(30, PartnerSharedStatusKind::needSpace, u""_s));
    const QList<PartnerSharedStatus> statuses = wait(b->shared->getStatuses());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.first().kind, PartnerSharedStatusKind::needSpace);
    EXPECT_FALSE(statuses.first().isMine);
    EXPECT_EQ(statuses.first().expiresAt, status.expiresAt);
    // A status can be read by both sides, but the partner may not clear it for its owner.
    EXPECT_EQ(codeOf([&] { wait(b->shared->clearStatus(statuses.first())); }), u"forbidden"_s);
    // 31 minutes pass the 30 of the current status but not the 60 of the first one. An empty list
    // thus also shows that the first status was replaced and not merely hidden.
    serverNow = serverNow.add(31min);
    EXPECT_TRUE(wait(b->shared->getStatuses()).isEmpty());

    // A deleted event is gone; deleting it again counts as done.
    wait(b->shared->deleteEvent(moved));
    EXPECT_TRUE(wait(a->shared->getEvents(dayStart, dayEnd)).isEmpty());
    // Run by the other device on an event that no longer exists; the test passes because the call
    // ends without throwing.
    wait(a->shared->deleteEvent(moved));

    // Nothing is written while the space is paused.
    wait(a->partners->pauseSpace(spaceId));
    // One side paused the space, and the other side's writes are refused too.
    EXPECT_EQ(codeOf([&] { wait(b->shared->createGoal(u"Later"_s, u""_s, std::nullopt)); }), u"shared_space_paused"_s);
    EXPECT_EQ(codeOf([&] { wait(b->shared->setReaction(false, PartnerSharedReaction::heart, trip.id)); }),
              u"shared_space_paused"_s);
    // Resumed before the restart, so the reads after it meet an active space.
    wait(a->partners->resumeSpace(spaceId));

    // Both devices are let go first, so that neither holds on to the server while it restarts.
    a.reset();
    b.reset();
    restart();
    // This time the invitee comes back. The heart was given by this user, so it must read as
    // `mine`.
    PartnerDevice again(server->baseUrl(), *routes.auth, invitee, clock, timers);
    EXPECT_EQ(wait(again.shared->getHabits()).size(), 1);
    const QList<PartnerSharedGoal> keptGoals = wait(again.shared->getGoals());
    ASSERT_EQ(keptGoals.size(), 1);
    ASSERT_EQ(keptGoals.first().reactions.size(), 1);
    EXPECT_TRUE(keptGoals.first().reactions.first().mine);
}

// Each kind's create: a repeated mutation id gives the first object, the same id with another
// body is refused, and a body the server cannot take is refused before anything is kept.
TEST_F(PartnerSpaceTest, CreatesKeepTheirMutationIds)
{
    // Both times are turned to text once. Taking the time anew for the repeated create would give
    // another body under the same mutation id, which is refused.
    const QString starts = DateTime::now().toUtc().toIso8601String();
    const QString ends = DateTime::now().add(1h).toUtc().toIso8601String();
    // One kind of shared object: `kind` ends the path, `body` is a create the server takes,
    // `changedKey` and `changedValue` turn it into a different body, and `invalid` is one it must
    // refuse.
    struct Case {
        QString kind;
        ValueMap body;
        QString changedKey;
        Value changedValue;
        ValueMap invalid;
    };
    // The invalid bodies hold an event that ends before it starts, a habit on day 8, a goal whose
    // title is all blanks, and the status kind "wantTalk" where the server expects "want_talk".
    const QList<Case> cases{
        {u"events"_s,
         {{u"title"_s, u"Film"_s},
          {u"description"_s, u""_s},
          {u"startsAt"_s, starts},
          {u"endsAt"_s, ends},
          {u"isAllDay"_s, false},
          {u"location"_s, Value()}},
         u"title"_s,
         u"Play"_s,
         {{u"title"_s, u"Film"_s}, {u"startsAt"_s, ends}, {u"endsAt"_s, starts}, {u"isAllDay"_s, false}}},
        {u"habits"_s,
         {{u"title"_s, u"Read"_s},
          {u"description"_s, u""_s},
          {u"mode"_s, u"anyone"_s},
          {u"daysOfWeek"_s, Value(ValueList{Value(qint64(1))})}},
         u"mode"_s,
         u"together"_s,
         {{u"title"_s, u"Read"_s}, {u"mode"_s, u"anyone"_s}, {u"daysOfWeek"_s, Value(ValueList{Value(qint64(8))})}}},
        {u"goals"_s,
         {{u"title"_s, u"Save"_s}, {u"description"_s, u""_s}, {u"dueAt"_s, Value()}},
         u"description"_s,
         u"more"_s,
         {{u"title"_s, u"   "_s}, {u"dueAt"_s, Value()}}},
        {u"statuses"_s,
         {{u"kind"_s, u"want_talk"_s}, {u"note"_s, u""_s}, {u"durationMinutes"_s, qint64(15)}},
         u"durationMinutes"_s,
         qint64(20),
         {{u"kind"_s, u"wantTalk"_s}, {u"note"_s, u""_s}, {u"durationMinutes"_s, qint64(15)}}},
    };
    // An answer without a readable id gives an empty string, which the check on the first create
    // then reports.
    const std::function<QString(const Value &)> idOf = [](const Value &json) {
        return json.asMap().value_or(ValueMap()).value(u"id"_s).asString().value_or(QString());
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.kind.toStdString());
        const QString path = u"/api/v1/partner/shared/"_s + test.kind;
        // The body is taken by value, so adding the mutation id does not change the case it came
        // from.
        const auto send = [&](ValueMap body, const QString &mutation) {
            body.insert(Value(u"clientMutationId"_s), Value(mutation));
            return wait(a->stack.apiClient->post<QString>(path, idOf, Value(body)));
        };
        const QString first = send(test.body, u"m-"_s + test.kind);
        EXPECT_FALSE(first.isEmpty());
        EXPECT_EQ(send(test.body, u"m-"_s + test.kind), first);
        // One field differs while the mutation id stays the same. The server must not answer with
        // the first object, as the sender would believe the new body was kept.
        ValueMap changed = test.body;
        changed.insert(Value(test.changedKey), test.changedValue);
        EXPECT_EQ(codeOf([&] { send(changed, u"m-"_s + test.kind); }), u"shared_mutation_reuse"_s);
        // A mutation id of its own, so the refusal comes from the body and not from the reuse
        // check.
        EXPECT_EQ(codeOf([&] { send(test.invalid, u"n-"_s + test.kind); }), u"validation_error"_s);
    }
    // Four sends for each kind leave one object: the repeat made no second one and the two refused
    // bodies left nothing.
    EXPECT_EQ(wait(b->shared->getHabits()).size(), 1);
    EXPECT_EQ(wait(b->shared->getGoals()).size(), 1);
    EXPECT_EQ(wait(b->shared->getStatuses()).size(), 1);
}

// Follows the inviter's own records from the sync store to the partner's feed. The steps share one
// set of policies and decisions, so the 447 expected after the pause and the restart comes from
// the choices made in the middle.
TEST_F(PartnerSpaceTest, SharingShowsTheUsersOwnRecords_AndTheFeedFollowsPolicyDecisionsAndPause)
{
    // Enough tasks to need several pages. The numbers are padded to three digits so that ids sort
    // as text in the order of their numbers: task-005 before task-010.
    for (int i = 0; i < 450; ++i) {
        routes.sync->writeAsOtherDevice(inviter, u"task"_s, u"task-%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                                        ValueMap{{u"title"_s, u"Task %1"_s.arg(i)}, {u"status"_s, u"todo"_s}});
    }
    routes.sync->writeAsOtherDevice(inviter, u"note"_s, u"note-1"_s, ValueMap{{u"title"_s, u"Diary"_s}});
    // Leaves 449 tasks, and also an id that once existed, which is used further down for a record
    // that cannot be shared.
    routes.sync->deleteAsOtherDevice(inviter, u"task"_s, u"task-449"_s);
    PartnerSharingRepositoryImpl mine(std::make_shared<VevuviPartnerSharingRemoteDataSource>(a->stack.apiClient));
    PartnerSharingRepositoryImpl theirs(std::make_shared<VevuviPartnerSharingRemoteDataSource>(b->stack.apiClient));
    const QString itemsPath = ApiEndpoints::partnerSharingItems(u"tasks"_s);

    // Every page of the own items, the cursors chained; nothing shared while the mode is off.
    const QList<PartnerShareItem> items = wait(mine.getItems(u"tasks"_s, true));
    ASSERT_EQ(items.size(), 449);
    EXPECT_EQ(items.first().title(), u"Task 0"_s);
    EXPECT_EQ(items.first().projection.value(u"status"_s), Value(u"todo"_s));
    EXPECT_TRUE(std::ranges::none_of(items, &PartnerShareItem::effectiveShared));
    const QList<FakeServerRequest> pages = server->requestsTo("GET", itemsPath);
    // Three requests for 449 items. The count is asserted because the next lines index into the
    // list.
    ASSERT_EQ(pages.size(), 3);
    // The first page is asked for without a cursor. The later two carry different ones, so the
    // reader moved on and did not fetch the same page twice.
    EXPECT_FALSE(pages[0].queryValue(u"cursor"_s));
    EXPECT_TRUE(pages[1].queryValue(u"cursor"_s));
    EXPECT_NE(pages[1].queryValue(u"cursor"_s), pages[2].queryValue(u"cursor"_s));
    EXPECT_TRUE(wait(theirs.getFeed(u"tasks"_s, true)).isEmpty());

    // Selected: only the item shared by hand; all: every item but the private ones.
    const PartnerSharingOverview overview = wait(mine.getOverview());
    const PartnerSharePolicy tasks = overview.policies.first();
    // The policy is taken by position, so its feature is checked before the test relies on it.
    ASSERT_EQ(tasks.feature.id, u"tasks"_s);
    EXPECT_EQ(wait(mine.setPolicy(tasks, PartnerShareMode::selected, false, PartnerShareDetailLevel::summary)).mode,
              PartnerShareMode::selected);
    // Index 5 is task-005, the record expected in the partner's feed.
    wait(mine.setItemDecision(items[5], PartnerShareDecision::shared));
    const QList<PartnerShareItem> one = wait(theirs.getFeed(u"tasks"_s, true));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().recordId, u"task-005"_s);
    // At the summary level the projection holds the title alone; the status, which the owner sees
    // in the own items, is left out.
    EXPECT_EQ(one.first().projection, (ValueMap{{u"title"_s, u"Task 5"_s}}));
    wait(mine.setPolicy(tasks, PartnerShareMode::all, true, PartnerShareDetailLevel::standard));
    // Two private decisions override the mode that shares everything: 449 - 2 = 447.
    wait(mine.setItemsBulk(u"tasks"_s, {{u"task-001"_s, PartnerShareDecision::private_},
                                        {u"task-002"_s, PartnerShareDecision::private_}}));
    // A single page of at most 100 across the features, where the next line reads the tasks to the
    // end.
    EXPECT_EQ(wait(theirs.getFeed(std::nullopt, 100, false)).size(), 100);
    EXPECT_EQ(wait(theirs.getFeed(u"tasks"_s, true)).size(), 447);
    // The diary note exists, but sharing tasks does not open the notes, whose policy was not
    // changed.
    EXPECT_TRUE(wait(theirs.getFeed(u"notes"_s, true)).isEmpty());

    // The sensitive notes cannot be shared all at once; an unknown record has no decision.
    const PartnerSharePolicy notes = overview.policies.last();
    ASSERT_EQ(notes.feature.id, u"notes"_s);
    EXPECT_TRUE(notes.feature.sensitive);
    EXPECT_EQ(
        codeOf([&] { wait(mine.setPolicy(notes, PartnerShareMode::all, false, PartnerShareDetailLevel::standard)); }),
        u"validation_error"_s);
    // A copy of a valid item with the deleted record's id, so that the id is the one thing wrong
    // with it.
    PartnerShareItem unknown = items.first();
    unknown.recordId = u"task-449"_s;
    EXPECT_EQ(codeOf([&] { wait(mine.setItemDecision(unknown, PartnerShareDecision::shared)); }), u"not_found"_s);

    // A pause empties the partner's feed and keeps the choices.
    EXPECT_TRUE(wait(mine.setPaused(true)).sharingPaused);
    EXPECT_TRUE(wait(theirs.getFeed(u"tasks"_s, true)).isEmpty());
    // Sharing goes on with the old choices, which the count after the restart depends on.
    EXPECT_FALSE(wait(mine.setPaused(false)).sharingPaused);

    // A cursor the server never gave is refused.
    const std::function<bool(const Value &)> any = [](const Value &) { return true; };
    QueryParameters forged;
    forged.append({u"cursor"_s, Value(u"not-a-cursor"_s)});
    // Sent through the API client directly, because the cursor has to be set by hand.
    EXPECT_EQ(codeOf([&] { wait(b->stack.apiClient->get<bool>(u"/api/v1/partner/sharing/feed"_s, any, forged)); }),
              u"invalid_cursor"_s);

    a.reset();
    b.reset();
    restart();
    PartnerDevice again(server->baseUrl(), *routes.auth, invitee, clock, timers);
    PartnerSharingRepositoryImpl kept(std::make_shared<VevuviPartnerSharingRemoteDataSource>(again.stack.apiClient));
    // The records, the policy and the two private decisions all have to be kept for this number to
    // come out again.
    EXPECT_EQ(wait(kept.getFeed(u"tasks"_s, true)).size(), 447);
}

TEST_F(PartnerSpaceTest, ThePartnersAvatarIsServedWhileTheSpaceLasts)
{
    const std::function<QByteArray(const Value &)> bytesOf = [](const Value &body) { return body.toBytes(); };
    // Asks for raw bytes, since the answer is an image and not JSON.
    const auto partnerAvatar = [&] {
        return wait(a->stack.apiClient->get<QByteArray>(u"/api/v1/partner/avatar/content"_s, bytesOf, {},
                                                        {.responseType = HttpResponseType::bytes}));
    };
    // The space exists, but the partner has not uploaded a picture yet.
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { partnerAvatar(); }).statusCode(), 404);
    // The length is given by hand and must match the literal: 8 bytes of PNG signature and the 5
    // of "local" make 13.
    const QByteArray picture("\x89PNG\r\n\x1a\nlocal", 13);
    const std::function<bool(const Value &)> any = [](const Value &) { return true; };
    wait(b->stack.apiClient->put<bool>(u"/api/v1/account/avatar"_s, Value::bytes(picture), any,
                                       {.headers = {{"Content-Type", "image/png"}}}));
    EXPECT_EQ(partnerAvatar(), picture);
    wait(a->partners->disconnectSpace(spaceId));
    // The partner's account was not touched; it is the end of the space that takes the picture
    // away.
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { partnerAvatar(); }).statusCode(), 404);
}

// Fills the server from the partner's side first, then loads the inviter's dashboard once, so
// everything it shows must have crossed over.
TEST_F(PartnerSpaceTest, TheDashboardLoadsTheCouplesObjectsTheFeedAndBothAvatarsFromTheServer)
{
    const DateTime soon = DateTime::now().add(2h);
    wait(b->shared->createTask(PartnerSharedTaskAssignment::me, u""_s, soon, u"Tickets"_s));
    wait(b->shared->createEvent(u"Concert"_s, u""_s, soon, soon.add(2h), false, std::nullopt));
    wait(b->shared->createHabit(u"Stretch"_s, u""_s, PartnerSharedHabitMode::anyone, {1, 3, 5}));
    wait(b->shared->createGoal(u"Move"_s, u""_s, std::nullopt));
    // The partner's own goal, apart from the shared goal "Move". It reaches the other side through
    // the sharing policy set below.
    routes.sync->writeAsOtherDevice(invitee, u"goal"_s, u"goal-1"_s,
                                    ValueMap{{u"title"_s, u"Run 5 km"_s}, {u"progress"_s, qint64(40)}});
    PartnerSharingRepositoryImpl theirs(std::make_shared<VevuviPartnerSharingRemoteDataSource>(b->stack.apiClient));
    const PartnerSharingOverview overview = wait(theirs.getOverview());
    // The policy is picked by position and has to be the one for goals, or the feed below stays
    // without the goal.
    wait(theirs.setPolicy(overview.policies.at(3), PartnerShareMode::all, true, PartnerShareDetailLevel::standard));
    const QByteArray picture("\x89PNG\r\n\x1a\npartner", 15);
    const std::function<bool(const Value &)> any = [](const Value &) { return true; };
    wait(b->stack.apiClient->put<bool>(u"/api/v1/account/avatar"_s, Value::bytes(picture), any,
                                       {.headers = {{"Content-Type", "image/png"}}}));

    auto sharing = std::make_shared<PartnerSharingRepositoryImpl>(
        std::make_shared<VevuviPartnerSharingRemoteDataSource>(a->stack.apiClient));
    auto dashboard = std::make_shared<PartnerDashboardCubit>(
        std::make_shared<VevuviPartnerAvatarSource>(a->stack.apiClient, timers),
        std::make_shared<VevuviPartnerInvalidationSource>(a->stack.apiClient, timers), a->shared, sharing, timers,
        clock);
    wait(dashboard->load());
    const PartnerDashboardState &s = dashboard->state();
    EXPECT_EQ(s.status, PartnerDashboardStatus::ready);
    ASSERT_EQ(s.sharedTasks.size(), 1);
    // Assigned to its maker, so not waiting for this side.
    EXPECT_FALSE(s.sharedTasks.first().assignedToMe);
    ASSERT_EQ(s.sharedEvents.size(), 1);
    EXPECT_EQ(s.sharedEvents.first().title, u"Concert"_s);
    EXPECT_EQ(s.sharedHabits.size(), 1);
    EXPECT_EQ(s.sharedGoals.size(), 1);
    // Just the partner's own record is in the feed; the shared goal is counted in `sharedGoals`
    // and not repeated here.
    ASSERT_EQ(s.partnerFeed.size(), 1);
    EXPECT_EQ(s.partnerFeed.first().title(), u"Run 5 km"_s);
    EXPECT_EQ(s.partnerFeed.first().projection.value(u"progress"_s), Value(qint64(40)));
    EXPECT_TRUE(s.avatarsLoaded);
    // This user has no picture. That leaves the bytes empty but does not keep `avatarsLoaded` from
    // turning true.
    EXPECT_FALSE(s.selfAvatarBytes);
    EXPECT_EQ(s.partnerAvatarBytes, picture);
    dashboard->close();
}

// Two sharing machines face each other: one changes the settings, the other shows the received
// feed. The change reaches the second through the stream and its own reload.
TEST_F(PartnerSpaceTest, OneTaskSharedBySelectionReachesThePartnersOpenSharingMachineOverTheStream)
{
    routes.sync->writeAsOtherDevice(inviter, u"task"_s, u"task-a"_s, ValueMap{{u"title"_s, u"Groceries"_s}});
    routes.sync->writeAsOtherDevice(inviter, u"task"_s, u"task-b"_s, ValueMap{{u"title"_s, u"Taxes"_s}});
    const auto mine = std::make_shared<PartnerSharingRepositoryImpl>(
        std::make_shared<VevuviPartnerSharingRemoteDataSource>(a->stack.apiClient));
    const auto theirs = std::make_shared<PartnerSharingRepositoryImpl>(
        std::make_shared<VevuviPartnerSharingRemoteDataSource>(b->stack.apiClient));
    auto events = std::make_shared<VevuviPartnerInvalidationSource>(b->stack.apiClient, timers);
    auto received = std::make_shared<PartnerSharingCubit>(theirs, events, timers);
    wait(received->load());
    EXPECT_TRUE(received->state().feed.isEmpty());
    received->startAutoRefresh();
    // As with the invite, the partner has to be listening before the settings change.
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(invitee) == 1; }));

    // Auto refresh is not started on this machine, so the stream waited for below is the
    // partner's.
    auto settings = std::make_shared<PartnerSharingCubit>(
        mine, std::make_shared<VevuviPartnerInvalidationSource>(a->stack.apiClient, timers), timers);
    wait(settings->load());
    const std::optional<PartnerSharePolicy> tasks = settings->state().policyFor(u"tasks"_s);
    ASSERT_TRUE(tasks);
    wait(settings->updatePolicy(*tasks, PartnerShareMode::selected, false, PartnerShareDetailLevel::standard));
    // Switching to the selected mode also loads the items to choose from; both tasks must be there
    // before one is picked.
    ASSERT_EQ(settings->state().selectedItems.size(), 2);
    wait(settings->setItemDecision(settings->state().selectedItems.first(), PartnerShareDecision::shared));
    EXPECT_EQ(settings->state().noticeMessage, u"این مورد برای همراه قابل مشاهده شد."_s);

    // The partner's machine hears "sharing_tasks" and reloads after the quiet time.
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms); }));
    timers->advance(350ms);
    ASSERT_TRUE(pumpUntil([&] { return received->state().feed.size() == 1; }));
    // "Taxes" stays out: under the selected mode a task without a decision is not shared.
    EXPECT_EQ(received->state().feed.first().title(), u"Groceries"_s);

    // A pause empties it again.
    wait(settings->setPaused(true));
    // The pause has to schedule a reload of its own, since the earlier timer has already run.
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms); }));
    timers->advance(350ms);
    ASSERT_TRUE(pumpUntil([&] { return received->state().feed.isEmpty(); }));

    settings->close();
    received->close();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(invitee) == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return !events->isConnecting(); }));
}

// A new display name reaches the partner's open space machine over the stream, without a poll;
// an unchanged name says nothing.
TEST_F(PartnerSpaceTest, ANewDisplayNameReachesThePartnersOpenSpaceMachineOverTheStream)
{
    auto events = std::make_shared<VevuviPartnerInvalidationSource>(b->stack.apiClient, timers);
    auto cubit = std::make_shared<PartnerCubit>(events, std::make_shared<TwoUsersInviteStore>(), b->partners, invitee,
                                                timers, clock);
    wait(cubit->load());
    // The waits below dereference the space, so the test stops here if there is none.
    ASSERT_TRUE(cubit->state().space);
    EXPECT_EQ(cubit->state().space->partnerDisplayName, u"Test User"_s);
    cubit->startAutoRefresh();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(invitee) == 1; }));

    // Changes the name on the inviter's account, outside the partner calls, so the server itself
    // must carry the news into the space.
    const auto rename = [&](const QString &name) {
        wait(a->stack.apiClient->patch<Value>(u"/api/v1/account/profile"_s, Value(ValueMap{{u"displayName"_s, name}}),
                                              [](const Value &answer) { return answer; }));
    };
    rename(u"سارا احمدی"_s);
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms); }));
    timers->advance(350ms);
    ASSERT_TRUE(pumpUntil([&] { return cubit->state().space->partnerDisplayName == u"سارا احمدی"_s; }));

    // Counted after the first rename has been loaded, so its own reload is not mistaken for one
    // caused by the second.
    const int loads = int(server->requestsTo("GET", u"/api/v1/partner/me"_s).size());
    rename(u"سارا احمدی"_s);
    // There is no effect to wait for, so the loop is turned for a while to let an unwanted event
    // arrive.
    pumpTurns();
    // A longer timer may be pending; what must be missing is one within the quiet time.
    EXPECT_FALSE(timers->nextDueIn() && *timers->nextDueIn() <= Duration(350ms));
    EXPECT_EQ(server->requestsTo("GET", u"/api/v1/partner/me"_s).size(), loads);

    cubit->close();
    ASSERT_TRUE(pumpUntil([&] { return routes.partner->openEventStreams(invitee) == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return !events->isConnecting(); }));
}

} // namespace
} // namespace vevuvi::testing
