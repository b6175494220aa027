// The owner's support center over scripted stores: which own status it shows, what a send and
// a clear do with and without an active space, and what a save writes.
#include "features/cycle_tracker/ui/period_partner/period_partner_support_center_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/shared/shared_future.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/row_lines.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The page's clock and the times of the statuses all start from this moment, so whether a status
// has expired never depends on when the test runs.
const DateTime kSupportNow = DateTime::utc(2025, 6, 15, 6, 30);

// Runs pending work and then the deferred deletes. A removed status card would otherwise still be
// found by name after a clear.
void settleSupportCenter()
{
    testing::pumpTurns();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads come from `stored` and writes go to `writes`; a write does not change `stored`, so a page
// opened later still loads the values the test set.
class SupportPreferenceFake final : public PeriodPartnerSupportPreferenceStore {
public:
    PeriodPartnerSupportPreferences stored;
    QList<PeriodPartnerSupportPreferences> writes;
    bool refuseWrite = false;

    QCoro::Task<PeriodPartnerSupportPreferences> read(QString) override
    {
        PeriodPartnerSupportPreferences copy = stored;
        co_return copy;
    }
    QCoro::Task<void> write(QString, PeriodPartnerSupportPreferences preferences) override
    {
        // The refusal comes before anything is noted, so a failed save leaves no entry in
        // `writes`.
        if (refuseWrite)
            throw AppException(u"نشد"_s, u"failed"_s);
        // Trims its own by-value copy, so the caller's preferences keep the text as typed.
        preferences.customText = preferences.customText.trimmed();
        writes.append(preferences);
        co_return;
    }
};

// An empty `space` means no partner space at all; a paused one is set through its status.
class SupportSpaceFake final : public PartnerRepository {
public:
    std::optional<PartnerSpace> space;
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        std::optional<PartnerSpace> copy = space;
        co_return copy;
    }
};

// The arguments of one `setStatus` call, kept as they arrived.
struct SentStatus {
    int minutes = 0;
    PartnerSharedStatusKind kind = PartnerSharedStatusKind::available;
    QString note;
};

// Plays the shared life service for statuses only. Sends and clears are noted in `sent` and
// `cleared` but do not change `statuses`, so reading the list again would still give the old
// statuses; the result of a send reaches the page through the value `setStatus` returns.
class SupportStatusesFake final : public PartnerSharedLifeRepository {
public:
    QList<PartnerSharedStatus> statuses;
    QList<SentStatus> sent;
    QStringList cleared;
    // Makes both `setStatus` and `clearStatus` throw before they note anything.
    bool refuse = false;
    // While set, a send stays running until it completes.
    std::optional<SharedFuture<void>> holdSend;

// Any call to one of these members ends in an exception, so a page that starts using one shows up
// at once. The `co_return` after the throw is never reached, but it makes the function a
// coroutine: the exception then travels in the task to whoever awaits it. The commas of the
// parameter list are inside parentheses, so `call` stays a single macro argument.
#define SUPPORT_UNUSED(type, call)                                                                                     \
    type call override                                                                                                 \
    {                                                                                                                  \
        throw std::logic_error("not used");                                                                            \
        co_return {};                                                                                                  \
    }
    SUPPORT_UNUSED(QCoro::Task<QList<PartnerSharedTask>>, getTasks())
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedTask>,
                   createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>, QString))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedTask>, updateTask(PartnerSharedTask, PartnerSharedTaskAssignment, QString,
                                                              std::optional<DateTime>, QString))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedTask>, acceptTask(PartnerSharedTask))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedTask>, declineTask(PartnerSharedTask))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedTask>, completeTask(PartnerSharedTask))
    SUPPORT_UNUSED(QCoro::Task<QList<PartnerSharedHabit>>, getHabits())
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedHabit>, createHabit(QString, QString, PartnerSharedHabitMode, QList<int>))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedHabit>,
                   updateHabit(PartnerSharedHabit, QString, QString, PartnerSharedHabitMode, QList<int>))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedHabit>, toggleHabitDay(PartnerSharedHabit, DateTime))
    SUPPORT_UNUSED(QCoro::Task<QList<PartnerSharedEvent>>, getEvents(DateTime, DateTime))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedEvent>,
                   createEvent(QString, QString, DateTime, DateTime, bool, std::optional<QString>))
    SUPPORT_UNUSED(QCoro::Task<PartnerSharedEvent>,
                   updateEvent(PartnerSharedEvent, QString, QString, DateTime, DateTime, bool, std::optional<QString>))
#undef SUPPORT_UNUSED
    QCoro::Task<void> deleteTask(PartnerSharedTask) override
    {
        // A task of void can't `co_return {}`, so the three deletes are written out without the
        // macro; they complete and do nothing.
        co_return;
    }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override
    {
        co_return;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override
    {
        co_return;
    }

    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override
    {
        QList<PartnerSharedStatus> copy = statuses;
        co_return copy;
    }
    QCoro::Task<PartnerSharedStatus> setStatus(int minutes, PartnerSharedStatusKind kind, QString note) override
    {
        // A refused send throws before it is noted, so `sent` holds only accepted ones.
        if (refuse)
            throw AppException(u"نشد"_s, u"failed"_s);
        // Noted before the wait below, so a send that is still held already counts in `sent`.
        sent.append({minutes, kind, note});
        if (holdSend) {
            // The local copy keeps the future alive while this coroutine is suspended, even if the
            // test resets `holdSend` in the meantime. Copies share one state, so completing the
            // test's own future releases this wait.
            const SharedFuture<void> held = *holdSend;
            co_await held;
        }
        // Answers as the service would for the user's own status: sent with 720 minutes at 06:30,
        // it expires at 18:30 the same day.
        co_return PartnerSharedStatus{.id = u"sent"_s,
                                      .kind = kind,
                                      .note = note,
                                      .isMine = true,
                                      .expiresAt = kSupportNow.add(std::chrono::minutes(minutes)),
                                      .updatedAt = kSupportNow};
    }
    QCoro::Task<void> clearStatus(PartnerSharedStatus status) override
    {
        if (refuse)
            throw AppException(u"نشد"_s, u"failed"_s);
        // Only the id is kept, which is enough to tell which status was cleared.
        cleared.append(status.id);
        co_return;
    }
};

// Both times are counted from `kSupportNow`. A negative `expiresInMinutes` gives a status that has
// already expired (-1 means 06:29), and a larger `updatedMinutesAgo` means an older update.
PartnerSharedStatus supportStatus(QString id, bool mine, int expiresInMinutes, int updatedMinutesAgo, QString note = {})
{
    return {.id = std::move(id),
            .kind = PartnerSharedStatusKind::needSpace,
            .note = std::move(note),
            .isMine = mine,
            .expiresAt = kSupportNow.add(std::chrono::minutes(expiresInMinutes)),
            .updatedAt = kSupportNow.add(-std::chrono::minutes(updatedMinutesAgo))};
}

// The fixture holds the fakes it hands to the page, so tests can fill them before opening and
// inspect them afterwards.
class PeriodPartnerSupportCenterTest : public ::testing::Test {
protected:
    std::shared_ptr<SupportPreferenceFake> store = std::make_shared<SupportPreferenceFake>();
    std::shared_ptr<SupportSpaceFake> spaces = std::make_shared<SupportSpaceFake>();
    std::shared_ptr<SupportStatusesFake> shared = std::make_shared<SupportStatusesFake>();

    // The page reads the stores while this settles, so they have to be filled first. The spaces
    // around the user id make no difference to the fakes, which ignore the id.
    std::unique_ptr<PeriodPartnerSupportCenterPage> open()
    {
        auto page = std::make_unique<PeriodPartnerSupportCenterPage>(
            u" u1 "_s, PeriodPartnerSupportServices{store, spaces, shared,
                                                    std::make_shared<testing::FakeClockService>(kSupportNow)});
        page->resize(390, 900);
        settleSupportCenter();
        return page;
    }

    // Starts the action, turns the event loop until its task ends, and then settles the page. A
    // send that is being held must not go through here, as the wait would not end; such a task is
    // kept and awaited after its release.
    template <typename Call>
    void run(Call &&call)
    {
        auto task = call();
        QCoro::waitFor(std::move(task));
        settleSupportCenter();
    }

    // The page is usually never shown, so `isVisible()` would be false for every label.
    // `isVisibleTo(root)` tells whether the label would appear if the page were shown.
    static bool shows(const QWidget *root, const QString &text)
    {
        for (const AppText *label : root->findChildren<AppText *>())
            if (label->text() == text && label->isVisibleTo(root))
                return true;
        return false;
    }
};

TEST_F(PeriodPartnerSupportCenterTest, ChoosesTheNewestUnexpiredOwnStatus)
{
    struct Case {
        const char *name;
        QList<PartnerSharedStatus> statuses;
        std::optional<QString> shown;
    };
    // Only the user's own statuses that have not expired compete, and the latest update wins: 10
    // minutes ago beats 30. On a tie the first in the list stays, even though the second expires
    // later (90 minutes against 60), so expiry does not decide between them.
    const QList<Case> cases{
        {"none", {}, std::nullopt},
        {"expired before opening", {supportStatus(u"old"_s, true, -1, 60)}, std::nullopt},
        {"the partner's own is not mine", {supportStatus(u"theirs"_s, false, 60, 0)}, std::nullopt},
        {"the later update wins",
         {supportStatus(u"earlier"_s, true, 60, 30), supportStatus(u"later"_s, true, 60, 10)},
         u"later"_s},
        {"the first of equal updates stays",
         {supportStatus(u"first"_s, true, 60, 10), supportStatus(u"second"_s, true, 90, 10)},
         u"first"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PartnerSharedStatus> chosen =
            PeriodPartnerSupportCenterPage::ownStatus(c.statuses, kSupportNow);
        // Compares optional ids, so "nothing chosen" is checked in the same way as a chosen
        // status.
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, c.shown);
    }
}

TEST_F(PeriodPartnerSupportCenterTest, BlankNoteShowsTheKindsText)
{
    // A note of spaces alone counts as blank; one with text is shown with its outer spaces
    // removed.
    const PartnerSharedStatus blank = supportStatus(u"s"_s, true, 60, 0, u"   "_s);
    // This is the text belonging to the kind itself. It differs from the note that the ready-made
    // choice of the same kind sends.
    EXPECT_EQ(PeriodPartnerSupportCenterPage::ownStatusText(blank),
              u"الان کمی فضای شخصی می‌خوام."_s);
    const PartnerSharedStatus noted = supportStatus(u"s"_s, true, 60, 0, u"  سلام  "_s);
    EXPECT_EQ(PeriodPartnerSupportCenterPage::ownStatusText(noted), u"سلام"_s);
}

TEST_F(PeriodPartnerSupportCenterTest, LoadsPreferencesSpaceAndOwnStatusOnce)
{
    store->stored = {.selected = {PeriodPartnerSupportPreference::listenOnly}, .customText = u"چای"_s};
    spaces->space = PartnerSpace{.id = u"space"_s};
    shared->statuses = {supportStatus(u"mine"_s, true, 60, 0, u"امروز آرومم"_s)};
    auto page = open();
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(page->hasActiveSpace());
    EXPECT_EQ(page->preferences(), store->stored);
    EXPECT_EQ(page->customPreferenceField()->text(), u"چای"_s);
    ASSERT_TRUE(page->activeStatus());
    EXPECT_TRUE(shows(page.get(), u"امروز آرومم"_s));
    // The notice exists even with an active space and is only hidden, so its visibility is checked
    // and not its presence.
    EXPECT_FALSE(page->findChild<QWidget *>(u"period-support-no-space"_s)->isVisibleTo(page.get()));
}

TEST_F(PeriodPartnerSupportCenterTest, PreferenceChipsReadFromTheRightEdgeOnEveryLine)
{
    auto page = open();
    // Shown so that each resize below really lays the chips out.
    static_cast<QWidget *>(page.get())->show();
    // A narrow and a wide page, so that the chips break into lines at different places.
    for (const int width : {390, 1200}) {
        page->resize(width, 900);
        settleSupportCenter();
        const QList<AppSelectionChip *> chips = page->findChildren<AppSelectionChip *>(u"period-support-chip"_s);
        ASSERT_EQ(chips.size(), 9);
        const QWidget *row = chips.first()->parentWidget();
        EXPECT_EQ(row->layoutDirection(), Qt::RightToLeft);
        const QList<int> gaps = testing::lineStartGaps(row);
        // An empty list would pass the comparison below without checking a single line.
        ASSERT_FALSE(gaps.isEmpty());
        // The expected list has one zero per line: every line starts exactly at the right edge.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST_F(PeriodPartnerSupportCenterTest, SendCarriesTwelveHoursAndKeepsTheField)
{
    spaces->space = PartnerSpace{.id = u"space"_s};
    auto page = open();
    // The outer spaces tell apart what is sent, which is trimmed, from what stays in the field.
    page->statusField()->setText(u"  فقط کمی آرامش  "_s);
    run([&] { return page->sendCustom(); });
    run([&] { return page->sendStatus(PeriodPartnerSupportCenterPage::statusChoices()[1]); });
    ASSERT_EQ(shared->sent.size(), 2);
    // Twelve hours of 60 minutes.
    EXPECT_EQ(shared->sent[0].minutes, 720);
    EXPECT_EQ(shared->sent[0].kind, PartnerSharedStatusKind::custom);
    // The fake keeps notes untouched, so the trimming was done by the page before sending.
    EXPECT_EQ(shared->sent[0].note, u"فقط کمی آرامش"_s);
    EXPECT_EQ(shared->sent[1].kind, PartnerSharedStatusKind::needSpace);
    EXPECT_EQ(shared->sent[1].note, u"امروز کمی فضای شخصی می‌خوام."_s);
    EXPECT_EQ(page->statusField()->text(), u"  فقط کمی آرامش  "_s);
    ASSERT_TRUE(page->activeStatus());
    // The second send replaces the first as the active status.
    EXPECT_EQ(page->activeStatus()->note, u"امروز کمی فضای شخصی می‌خوام."_s);
    EXPECT_FALSE(page->isBusy());
}

TEST_F(PeriodPartnerSupportCenterTest, WhileASendRunsASecondActionIsIgnored)
{
    using Page = PeriodPartnerSupportCenterPage;
    struct Case {
        const char *name;
        // Takes the page as an argument because every case opens a new one.
        std::function<QCoro::Task<void>(Page &)> second;
    };
    // Each of these would leave a trace if it went through: a second entry in `sent`, an id in
    // `cleared` or an entry in `writes`.
    const QList<Case> cases{
        {"another choice", [](Page &p) { return p.sendStatus(Page::statusChoices()[2]); }},
        {"the typed text", [](Page &p) { return p.sendCustom(); }},
        {"clearing", [](Page &p) { return p.clearActiveStatus(); }},
        {"saving the preferences", [](Page &p) { return p.savePreferences(); }},
    };
    spaces->space = PartnerSpace{.id = u"space"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An own status is active from the start, so that clearing has something to act on.
        shared->statuses = {supportStatus(u"mine"_s, true, 60, 0)};
        // The fakes live through all the cases, so the traces of the case before are removed.
        shared->sent.clear();
        shared->cleared.clear();
        store->writes.clear();
        // A new future for each case, since the one before has already been completed and would no
        // longer hold a send.
        SharedFuture<void> release;
        shared->holdSend = release;
        auto page = open();
        page->statusField()->setText(u"سلام"_s);

        // Started but not awaited: the task stays suspended in the fake until `release` completes,
        // and the page is busy for that whole time.
        auto first = page->sendStatus(Page::statusChoices()[0]);
        settleSupportCenter();
        ASSERT_TRUE(page->isBusy());
        for (AppButton *button : page->findChildren<AppButton *>())
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        // Calls the action directly, past the disabled buttons, so the page's methods themselves
        // have to turn it away. The task still ends at once, which is why waiting for it is
        // possible while the first send is held.
        run([&] { return c.second(*page); });
        // The one entry is the first send, noted before it was held.
        EXPECT_EQ(shared->sent.size(), 1);
        EXPECT_TRUE(shared->cleared.isEmpty());
        EXPECT_TRUE(store->writes.isEmpty());
        EXPECT_TRUE(page->isBusy());

        // Lets the first send return; only after that may its task be awaited.
        release.complete();
        QCoro::waitFor(std::move(first));
        settleSupportCenter();
        EXPECT_FALSE(page->isBusy());
        ASSERT_TRUE(page->activeStatus());
        // The held send still takes effect in the end and replaces the status loaded at the start.
        EXPECT_EQ(page->activeStatus()->kind, Page::statusChoices()[0].kind);
        EXPECT_EQ(shared->sent.size(), 1) << "the ignored action is not run afterwards";
        for (AppButton *button : page->findChildren<AppButton *>())
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        shared->holdSend.reset();
    }
}

TEST_F(PeriodPartnerSupportCenterTest, WithoutAnActiveSpaceSendsAreRefusedButClearWorks)
{
    struct Case {
        const char *name;
        std::optional<PartnerSpace> space;
    };
    // A paused space counts as no active space: both cases show the notice and refuse sends.
    const QList<Case> cases{
        {"no space", std::nullopt},
        {"paused", PartnerSpace{.id = u"space"_s, .status = PartnerSpaceStatus::paused}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        spaces->space = c.space;
        shared->statuses = {supportStatus(u"mine"_s, true, 60, 0)};
        shared->sent.clear();
        shared->cleared.clear();
        auto page = open();
        EXPECT_FALSE(page->hasActiveSpace());
        EXPECT_TRUE(page->findChild<QWidget *>(u"period-support-no-space"_s)->isVisibleTo(page.get()));
        run([&] { return page->sendStatus(PeriodPartnerSupportCenterPage::statusChoices()[0]); });
        // With text in the field, the missing space is the only reason left for nothing being
        // sent.
        page->statusField()->setText(u"سلام"_s);
        run([&] { return page->sendCustom(); });
        EXPECT_TRUE(shared->sent.isEmpty());
        // Clearing does not depend on the space, so a status set earlier can still be taken back.
        run([&] { return page->clearActiveStatus(); });
        EXPECT_EQ(shared->cleared, QStringList{u"mine"_s});
        EXPECT_FALSE(page->activeStatus());
        // Unlike the notice, the card of the active status is gone from the widget tree after the
        // clear and not merely hidden.
        EXPECT_FALSE(page->findChild<QWidget *>(u"period-support-active-status"_s));
    }
}

TEST_F(PeriodPartnerSupportCenterTest, FailedSendAndClearKeepTheActiveStatus)
{
    spaces->space = PartnerSpace{.id = u"space"_s};
    shared->statuses = {supportStatus(u"mine"_s, true, 60, 0)};
    auto page = open();
    shared->refuse = true;
    // Both actions meet the exception of the fake. Afterwards the loaded status is still the
    // active one and the page is no longer busy, so a failure neither loses the status nor locks
    // the buttons.
    run([&] { return page->sendStatus(PeriodPartnerSupportCenterPage::statusChoices()[4]); });
    run([&] { return page->clearActiveStatus(); });
    ASSERT_TRUE(page->activeStatus());
    EXPECT_EQ(page->activeStatus()->id, u"mine"_s);
    EXPECT_FALSE(page->isBusy());
}

TEST_F(PeriodPartnerSupportCenterTest, SaveWritesTheToggledSetAndTrimmedTextKeepingWhatWasTyped)
{
    store->stored = {.selected = {PeriodPartnerSupportPreference::affection}};
    auto page = open();
    // Starting from affection, the toggles give affection and listenOnly, then listenOnly alone,
    // then listenOnly and noPeriodJokes.
    page->toggle(PeriodPartnerSupportPreference::listenOnly);
    page->toggle(PeriodPartnerSupportPreference::affection);
    page->toggle(PeriodPartnerSupportPreference::noPeriodJokes);
    // Toggling changes only the page; nothing is written until a save.
    EXPECT_TRUE(store->writes.isEmpty());
    page->customPreferenceField()->setText(u"  کمی سکوت  "_s);
    run([&] { return page->savePreferences(); });
    ASSERT_EQ(store->writes.size(), 1);
    const QList<PeriodPartnerSupportPreference> expected{PeriodPartnerSupportPreference::listenOnly,
                                                         PeriodPartnerSupportPreference::noPeriodJokes};
    // The lists are compared in order, so the order of the saved preferences matters as well.
    EXPECT_EQ(store->writes[0].selected, expected);
    EXPECT_EQ(store->writes[0].customText, u"کمی سکوت"_s);
    EXPECT_EQ(page->customPreferenceField()->text(), u"  کمی سکوت  "_s);

    store->refuseWrite = true;
    // The third preference is added on the page before a save that will fail.
    page->toggle(PeriodPartnerSupportPreference::lighterPlans);
    run([&] { return page->savePreferences(); });
    // The failed save keeps all three selected, so the user's changes are not rolled back to the
    // last saved set.
    EXPECT_EQ(page->preferences().selected.size(), 3);
    EXPECT_FALSE(page->isBusy());
}

TEST_F(PeriodPartnerSupportCenterTest, PushNeedsAUserAndANavigator)
{
    // There is no navigator to find from a null widget, and the services hold no stores, so the
    // push has to end before it uses any of them.
    auto none = pushPeriodPartnerSupportCenterPage(nullptr, u"u1"_s, {});
    QCoro::waitFor(std::move(none));
    // The same with a user id of spaces alone.
    auto blank = pushPeriodPartnerSupportCenterPage(nullptr, u"  "_s, {});
    QCoro::waitFor(std::move(blank));
    // Nothing is left to compare: both tasks ending without a crash is the result.
    SUCCEED();
}

} // namespace
} // namespace vevuvi
