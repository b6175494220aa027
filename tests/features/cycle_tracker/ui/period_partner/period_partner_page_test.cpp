// The viewing partner's page over scripted sharing services: which body and cards a state
// shows, the bounded lists, the connect card per space, and the code field after a notice.
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_texts.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_painted_list.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs the queued work, then the deletion of the bodies a rebuild replaced.
void settlePartnerPage()
{
    // The order matters: the turns let a rebuild happen and queue its old body for deletion, then
    // the deletions are sent by hand, because Qt holds deferred deletes back depending on the
    // event loop level. A body left over would still be found by name and counted twice.
    testing::pumpTurns();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Answers at once from what the test put in.
class PartnerPageSharing final : public PeriodPartnerRepository {
public:
    QList<PeriodPartnerConnection> connections;
    std::optional<PeriodPartnerSnapshot> snapshot;
    // Thrown by the snapshot fetches while set.
    std::exception_ptr snapshotFailure;
    bool refuseCode = false;
    // Counts attempts, failed ones included, so tests compare it with an earlier value to see
    // whether the page asked again.
    int snapshotFetches = 0;

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        QList<PeriodPartnerConnection> copy = connections;
        co_return copy;
    }
    // Three outcomes in order: a set snapshotFailure wins even when a snapshot exists, a missing
    // snapshot fails with a plain AppException, otherwise a copy is returned. Tests that set no
    // snapshot get the failing load this way.
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString id) override
    {
        ++snapshotFetches;
        // The exception_ptr isn't consumed, so each later fetch fails the same way until a test
        // replaces it.
        if (snapshotFailure)
            std::rethrow_exception(snapshotFailure);
        if (!snapshot)
            throw AppException(u"نشد"_s, u"failed"_s);
        PeriodPartnerSnapshot copy = *snapshot;
        // Stamps the requested id on the copy, so one scripted snapshot answers for whichever
        // connection the page selected.
        copy.connectionId = id;
        co_return copy;
    }
    QCoro::Task<void> revokeConnection(QString) override { co_return; }
    // Uses the real code check, so what counts as a well-formed code is decided by the production
    // rule and not repeated here.
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString code) override
    {
        // The result is dropped because the call matters for its throw: a refused code leaves
        // before the connections change.
        PeriodPartnerRepositoryImpl::normalizeInviteCode(code);
        // Replaces the whole list, so a listConnections() after the accept agrees with the
        // returned connection, and the page can select it by its id.
        connections = {{.id = u"legacy"_s, .role = PeriodPartnerRole::viewer}};
        co_return connections.first();
    }
    QCoro::Task<void> revokeInvite(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString, PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
};

// Hands out the space the test put in; nullopt stands for a user without one.
class PartnerPageSpace final : public PartnerRepository {
public:
    std::optional<PartnerSpace> space;
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> copy = space;
        co_return copy;
    }
};

// Reports no stored invite for any id, so these tests run without a pending one.
class PartnerPageInvites final : public PeriodPartnerInviteStore {
public:
    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> clear(QString) override { co_return; }
};

// The page under test needs getStatuses() alone. The other calls that return data throw, so an
// unexpected use fails loudly instead of passing with empty values; the deletes simply succeed.
class PartnerPageStatuses final : public PartnerSharedLifeRepository {
public:
    QList<PartnerSharedStatus> statuses;
    int fetches = 0;

    QCoro::Task<QList<PartnerSharedTask>> getTasks() override
    {
        throw std::logic_error("not used");
        // Not reached, but the co_return is what makes the function a coroutine. The logic_error
        // then travels inside the task and appears when it is awaited, as a real service's failure
        // would; the same holds for the other throwing methods here.
        co_return QList<PartnerSharedTask>{};
    }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedTask{};
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedTask{};
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedTask{};
    }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedTask{};
    }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedTask{};
    }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override
    {
        throw std::logic_error("not used");
        co_return QList<PartnerSharedHabit>{};
    }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit, DateTime) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { co_return; }
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        throw std::logic_error("not used");
        co_return QList<PartnerSharedEvent>{};
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedEvent{};
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent, QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        throw std::logic_error("not used");
        co_return PartnerSharedEvent{};
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override { co_return; }

    // Counts each call, which lets a test tell a new fetch from a result the page kept.
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override
    {
        ++fetches;
        QList<PartnerSharedStatus> copy = statuses;
        co_return copy;
    }
};

class PeriodPartnerPageTest : public ::testing::Test {
protected:
    // These three are shared with the page, so a test can change the answers after open() and
    // refresh to see the effect.
    std::shared_ptr<PartnerPageSharing> sharing = std::make_shared<PartnerPageSharing>();
    std::shared_ptr<PartnerPageSpace> space = std::make_shared<PartnerPageSpace>();
    std::shared_ptr<PartnerPageStatuses> statuses = std::make_shared<PartnerPageStatuses>();

    // Returns a page that has already loaded, so connections, snapshot, space and statuses must be
    // set before the call. Each page gets its own invite store and its own clock.
    std::unique_ptr<PeriodPartnerPage> open()
    {
        auto page = std::make_unique<PeriodPartnerPage>(
            PeriodPartnerPageInputs{.userId = u"u1"_s, .onChangeExperience = {}, .onOpenPartnerSpace = [] {}},
            PeriodPartnerPageServices{sharing, space, std::make_shared<PartnerPageInvites>(),
                                      std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 6, 30)),
                                      statuses});
        page->resize(390, 900);
        settlePartnerPage();
        return page;
    }

    // The texts of the labels and of the painted lists' items.
    static QStringList textsOf(const QWidget *root)
    {
        QStringList out;
        for (const AppText *text : root->findChildren<AppText *>())
            out << text->text();
        // The rows of a painted list aren't AppText children, so the label search above misses
        // them and they are read from the list's data.
        for (const PeriodPartnerPaintedList *list : root->findChildren<PeriodPartnerPaintedList *>()) {
            out << list->heading();
            for (const PeriodPartnerPaintedList::Item &item : list->items())
                out << item.title << item.body;
        }
        return out;
    }

    // Gives null when the list isn't on the page; callers assert on that before reading it.
    static const PeriodPartnerPaintedList *listNamed(const QWidget *root, const QString &name)
    {
        return root->findChild<PeriodPartnerPaintedList *>(name);
    }

    // Hidden widgets count as well, so 0 means that the widget wasn't built and not merely that it
    // isn't showing.
    static int countNamed(const QWidget *root, const QString &name)
    {
        return int(root->findChildren<QWidget *>(name).size());
    }
};

TEST_F(PeriodPartnerPageTest, ASnapshotShowsItsCards_BoundedRowsNewestFirst)
{
    // The name is two spaces. The page must treat it as missing and show its general wording for a
    // connected partner, which is checked below.
    sharing->connections = {{.id = u"v1"_s, .role = PeriodPartnerRole::viewer, .counterpartyDisplayName = u"  "_s}};
    PeriodPartnerSnapshot snapshot{.generatedAt = DateTime::utc(2025, 6, 15, 6, 30)};
    snapshot.today.cycleDay = 9;
    snapshot.prediction = PeriodPartnerPrediction{QDate(2025, 7, 1), QDate(2025, 6, 29), QDate(2025, 7, 3), u"x"_s};
    // Six cycles starting on the 2nd of January to June, oldest first, which is more than the page
    // shows.
    for (int i = 0; i < 6; ++i)
        snapshot.calendar.append({.startDate = QDate(2025, 1 + i, 2), .periodEndDate = QDate(2025, 1 + i, 6)});
    // Ten days, 1 to 10 June, again oldest first and over the limit.
    for (int i = 0; i < 10; ++i)
        snapshot.dailyInsights.append({.date = QDate(2025, 6, 1 + i)});
    sharing->snapshot = snapshot;

    const auto page = open();
    const QStringList texts = textsOf(page.get());
    EXPECT_TRUE(texts.contains(u"همراه متصل"_s));
    // cycleDay 9 has to appear with a Persian digit.
    EXPECT_TRUE(texts.contains(u"روز ۹"_s));
    EXPECT_EQ(countNamed(page.get(), u"period-partner-selector"_s), 0) << "one share needs no choice";
    const PeriodPartnerPaintedList *cycles = listNamed(page.get(), u"period-partner-cycle-list"_s);
    ASSERT_NE(cycles, nullptr);
    // Of six cycles the newest four stay: June, May, April and March. The last row is therefore
    // index 2, the cycle that starts on 2 March.
    ASSERT_EQ(cycles->count(), 4);
    EXPECT_EQ(cycles->items().first().title, period_partner_texts::cycleText(snapshot.calendar.last()))
        << "newest first";
    EXPECT_EQ(cycles->items().last().title, period_partner_texts::cycleText(snapshot.calendar[2]));
    const PeriodPartnerPaintedList *insights = listNamed(page.get(), u"period-partner-insight-list"_s);
    ASSERT_NE(insights, nullptr);
    // Of ten days the newest seven stay, so the list runs from 10 June down to 4 June.
    ASSERT_EQ(insights->count(), 7);
    EXPECT_EQ(insights->items().first().title,
              period_partner_texts::formatDate(QDate(2025, 6, 10), AppDateFormatStyle::weekdayLong));
    EXPECT_EQ(insights->items().last().title,
              period_partner_texts::formatDate(QDate(2025, 6, 4), AppDateFormatStyle::weekdayLong));
    const PeriodPartnerPaintedList *tiles = listNamed(page.get(), u"period-partner-today-tiles"_s);
    ASSERT_NE(tiles, nullptr);
    // textsOf() mixes the whole page, so this looks in the tiles themselves to show that the cycle
    // day is there and not just in some other text.
    EXPECT_TRUE(std::ranges::any_of(tiles->items(), [](const auto &tile) { return tile.body == u"روز ۹"_s; }));
    // The rows are painted and have no widgets of their own, so a screen reader can reach them
    // only if the list reports one accessible child per item.
    for (PeriodPartnerPaintedList *list : page->findChildren<PeriodPartnerPaintedList *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->childCount(), list->count()) << list->objectName().toStdString();
    }
    EXPECT_EQ(countNamed(page.get(), u"period-partner-prediction"_s), 1);
    EXPECT_EQ(countNamed(page.get(), u"period-partner-advice"_s), 1);
    // The prediction was given "x" as its last value, and the page must still word its
    // reliability, here as low.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const QString &t) { return t.endsWith(u"میزان اتکا کم"_s); }));
}

TEST_F(PeriodPartnerPageTest, TheBodiesEnterThroughTheCyclePartnerReveal_PullingRefreshesAShownShareOnly)
{
    sharing->connections = {{.id = u"v1"_s, .role = PeriodPartnerRole::viewer}};
    PeriodPartnerSnapshot snapshot{.generatedAt = DateTime::utc(2025, 6, 15, 6, 30)};
    snapshot.today.cycleDay = 9;
    sharing->snapshot = snapshot;
    const auto page = open();
    // Looks the body up again at each call because a rebuild replaces it. The page is never shown,
    // so isVisible() would be false throughout; isVisibleTo() asks whether the reveal would show
    // if the page did.
    const auto inReveal = [&] {
        const QWidget *body = page->findChild<QWidget *>(u"period-partner-body"_s);
        return body && page->bodyReveal()->isAncestorOf(body) && page->bodyReveal()->isVisibleTo(page.get());
    };
    EXPECT_EQ(page->bodyReveal()->contextKey(), u"feature:cycle-partner"_s);
    EXPECT_TRUE(inReveal()) << "connected body";

    // Taken after opening, so the checks below count the fetches caused by the refreshes and not
    // the first load.
    const int fetched = sharing->snapshotFetches;
    // Waits for the refresh task itself, so the indicator must be off again by the time it is
    // checked.
    testing::wait(page->pullToRefresh()->refresh());
    settlePartnerPage();
    EXPECT_EQ(sharing->snapshotFetches, fetched + 1);
    EXPECT_FALSE(page->pullToRefresh()->isRefreshing());
    EXPECT_TRUE(textsOf(page.get()).contains(u"روز ۹"_s));

    // The page learns of this through the refresh button, which has to read the connections again
    // and swap the connected body for the connect one.
    sharing->connections.clear();
    page->refreshButton()->click();
    settlePartnerPage();
    EXPECT_TRUE(inReveal()) << "connect body";
    testing::wait(page->pullToRefresh()->refresh());
    // Still one more than at the start: neither the button press without a share nor this pull may
    // fetch a snapshot.
    EXPECT_EQ(sharing->snapshotFetches, fetched + 1) << "the connect body has nothing to pull";
}

TEST_F(PeriodPartnerPageTest, TwoSharesShowTheSelector_AFailedSnapshotShowsTheLoadCard)
{
    // No snapshot is set, so the fetch fails with the fake's plain AppException. The selector must
    // still be there, since it depends on the number of shares and not on their data.
    sharing->connections = {{.id = u"v1"_s, .role = PeriodPartnerRole::viewer},
                            {.id = u"v2"_s, .role = PeriodPartnerRole::viewer, .counterpartyDisplayName = u"سارا"_s}};
    const auto page = open();
    EXPECT_EQ(countNamed(page.get(), u"period-partner-selector"_s), 1);
    EXPECT_EQ(countNamed(page.get(), u"period-partner-snapshot-load"_s), 1);
    EXPECT_TRUE(textsOf(page.get()).contains(u"اطلاعات اشتراکی فعلاً دریافت نشد"_s));
    EXPECT_EQ(page->cubit()->state().snapshotStatus, PeriodPartnerSnapshotStatus::failure);
}

TEST_F(PeriodPartnerPageTest, AFailedRefreshKeepsTheSnapshotUnderItsBanner_AShareTheServerEndedLeavesThePage)
{
    sharing->connections = {{.id = u"v1"_s, .role = PeriodPartnerRole::viewer}};
    PeriodPartnerSnapshot snapshot{.generatedAt = DateTime::utc(2025, 6, 15, 6, 30)};
    snapshot.today.cycleDay = 9;
    sharing->snapshot = snapshot;
    const auto page = open();
    ASSERT_TRUE(textsOf(page.get()).contains(u"روز ۹"_s));

    // A timeout says nothing about the share itself, so the data already on screen may stay, with
    // the banner added.
    sharing->snapshotFailure = std::make_exception_ptr(
        NetworkException(u"slow"_s, u"network_timeout"_s, NetworkFailureKind::timeout, std::nullopt, true));
    page->refreshButton()->click();
    settlePartnerPage();
    EXPECT_TRUE(textsOf(page.get()).contains(u"روز ۹"_s));
    const QWidget *banner = page->findChild<QWidget *>(u"period-partner-snapshot-error"_s);
    ASSERT_NE(banner, nullptr);

    // Not found means that the share is over, so the old data has to go along with the banner, and
    // the load card takes their place.
    sharing->snapshotFailure =
        std::make_exception_ptr(NetworkException(u"gone"_s, u"not_found"_s, NetworkFailureKind::notFound, 404));
    // The retry button is taken from the banner itself. Both may be deleted by the rebuild after
    // the click, so neither pointer is used again below.
    AppIconButton *retry = banner->findChild<AppIconButton *>();
    ASSERT_NE(retry, nullptr);
    retry->click();
    settlePartnerPage();
    const QStringList texts = textsOf(page.get());
    EXPECT_FALSE(texts.contains(u"روز ۹"_s));
    EXPECT_EQ(countNamed(page.get(), u"period-partner-snapshot-error"_s), 0);
    EXPECT_EQ(countNamed(page.get(), u"period-partner-snapshot-load"_s), 1);
    EXPECT_TRUE(texts.contains(u"اطلاعات اشتراکی فعلاً دریافت نشد"_s));
    // The load card has to give the reason as well as its general title, so the user learns that
    // the share ended.
    EXPECT_TRUE(texts.contains(u"اشتراک موردنظر پیدا نشد یا دیگر فعال نیست."_s));
}

TEST_F(PeriodPartnerPageTest, TheConnectCardFollowsTheSpace)
{
    // No connections are set in this test, so the connect card shows in each row. The rows cover
    // no space, a space with a named partner, and a paused space without a name, whose title falls
    // back to a general word for the partner.
    const struct {
        std::optional<PartnerSpace> space;
        QString title;
        QString button;
    } rows[] = {
        {std::nullopt, u"هنوز همراهی نداری"_s, u"افزودن همراه"_s},
        {PartnerSpace{.id = u"s"_s, .partnerDisplayName = u"علی"_s}, u"پریود علی"_s, u"باز کردن همراه"_s},
        {PartnerSpace{.id = u"s"_s, .status = PartnerSpaceStatus::paused}, u"پریود همراهت"_s, u"باز کردن همراه"_s},
    };
    // The space is set before open(), and a new page is made per row, so no state carries over
    // from the row before.
    for (const auto &row : rows) {
        space->space = row.space;
        const auto page = open();
        const QStringList texts = textsOf(page.get());
        EXPECT_TRUE(texts.contains(row.title)) << row.title.toStdString();
        // A row without a space counts as not paused; the check on row.space must come first
        // because the optional is empty there.
        const bool paused = row.space && row.space->status == PartnerSpaceStatus::paused;
        // Compared with the flag, so the pause note must appear in the paused row and must be
        // absent from the other two.
        EXPECT_EQ(std::ranges::any_of(texts, [](const QString &t) { return t.startsWith(u"همراهی فعلاً متوقف"_s); }),
                  paused);
    }
}

TEST_F(PeriodPartnerPageTest, AnAcceptedCodeClearsTheField_ARefusedOneKeepsIt)
{
    const auto page = open();
    page->inviteCodeField()->setText(u"abc"_s);
    // Calls the cubit directly, so what is tested is the page's reaction to the outcome and not
    // the button that starts it.
    page->cubit()->acceptInvite(page->inviteCodeField()->text());
    settlePartnerPage();
    // The fake refuses the short code, and the text must stay so that the user can correct it
    // instead of typing it again.
    EXPECT_EQ(page->inviteCodeField()->text(), u"abc"_s);
    EXPECT_EQ(page->cubit()->state().errorMessage, std::nullopt) << "each message is shown once";

    // Sixteen letters in four groups; the spaces don't make the code invalid.
    page->inviteCodeField()->setText(u"abcd efgh jkmn pqrs"_s);
    page->cubit()->acceptInvite(page->inviteCodeField()->text());
    settlePartnerPage();
    EXPECT_EQ(page->inviteCodeField()->text(), QString());
    // The id comes from the connection the fake returned, so the accepted share must also become
    // the selected one.
    EXPECT_EQ(page->cubit()->state().selectedViewerConnectionId, u"legacy"_s);
}

TEST_F(PeriodPartnerPageTest, ThePartnersLiveStatusShowsOnItsCard_AnExpiredOneTakesNoSpace)
{
    sharing->connections = {{.id = u"v1"_s, .role = PeriodPartnerRole::viewer}};
    sharing->snapshot = PeriodPartnerSnapshot{.generatedAt = DateTime::utc(2025, 6, 15, 6, 30)};
    // Judged against the clock fixed at 06:30: expiry at 18:30 is twelve hours ahead and shows,
    // expiry at 06:00 passed half an hour ago and doesn't.
    const struct {
        DateTime expiresAt;
        bool shown;
    } rows[] = {{DateTime::utc(2025, 6, 15, 18, 30), true}, {DateTime::utc(2025, 6, 15, 6, 0), false}};
    for (const auto &row : rows) {
        // The note is only spaces, so the card must fall back to the sentence for the wantTalk
        // kind, which is the text expected below.
        statuses->statuses = {{.id = u"s"_s,
                               .kind = PartnerSharedStatusKind::wantTalk,
                               .note = u"  "_s,
                               .expiresAt = row.expiresAt,
                               .updatedAt = DateTime::utc(2025, 6, 15, 6, 0)}};
        const auto page = open();
        // An expired status must leave no widget behind at all; an empty one would still take up
        // room in the layout.
        EXPECT_EQ(countNamed(page.get(), u"period-partner-direct-status"_s), row.shown ? 1 : 0);
        if (row.shown) {
            EXPECT_TRUE(textsOf(page.get()).contains(u"گفته الان دوست داره حرف بزنه و شنیده بشه."_s));
        }
    }
    // The loop has already opened two pages on the same fake, so the count is compared with its
    // value at this point.
    const int before = statuses->fetches;
    const auto page = open();
    // The scripted snapshot still carries the same generatedAt. Opening the page accounts for the
    // one extra status fetch, and this refresh must add none.
    page->cubit()->refreshSnapshot();
    settlePartnerPage();
    EXPECT_EQ(statuses->fetches, before + 1) << "the same snapshot time fetches once";
}

} // namespace
} // namespace vevuvi
