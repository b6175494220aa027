/*
 * Drives the conflict sheet over the real sync engine and checks what it shows and what its two
 * answers do. open() starts the sheet without waiting, settleList() waits until the stored
 * conflicts have arrived and the layout has settled, and a test then clicks a card's button.
 * Keeping the local version is expected to queue it and run a pass; taking the server's version
 * asks for confirmation first and sends nothing. Results are read from the feedback message, the
 * stores and the fake server's log. One further test checks the card titles without a window, and
 * another saves screenshots.
 */
#include "core/sync/sync_engine_fixture.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/enum_names.h"
#include "core/shared/spawn.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/ui/sync_conflict_sheet.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollArea>

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// Hidden labels are included too, so a text found here is not proof that it is visible.
QStringList textsIn(const QWidget *root)
{
    QStringList out;
    for (const AppText *text : root->findChildren<AppText *>())
        out.append(text->text());
    return out;
}

bool containsPersian(const QStringList &texts, const QString &expected)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return samePersianText(t, expected); });
}

// The sheet over the real engine: a window with an overlay host, motion off, the feedback pill
// on fake time of its own.
class SyncConflictSheetTest : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        // With motion reduced, the tests need not wait for opening and closing animations.
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        AppFeedback::setController(feedback);
        window = std::make_unique<QWidget>();
        host = new OverlayHost(window.get());
        resizeWindow(800, 900);
        // isVisible() is false for the children of a hidden window, whatever their own state, so
        // the window has to be shown.
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The window goes first, while the engine and the feedback controller that its widgets use
        // still exist. The event pass then handles what the closing left queued.
        window.reset();
        QApplication::processEvents();
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
        SyncEngineFixture::TearDown();
    }

    void resizeWindow(int width, int height)
    {
        window->resize(width, height);
        host->setGeometry(0, 0, width, height);
        QApplication::processEvents();
    }

    // Opens the sheet; true once it has been closed.
    std::shared_ptr<bool> open()
    {
        auto closed = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its values as parameters. A coroutine keeps its
        // parameters in its frame but not its captures, and this lambda object is gone when open()
        // returns, before the sheet closes.
        auto run = [](QCoro::Task<void> showing, std::shared_ptr<bool> out) -> QCoro::Task<void> {
            co_await std::move(showing);
            *out = true;
        };
        // Not awaited: the task finishes when the sheet closes, and closed then turns true.
        spawnBestEffort(run(SyncConflictSheet::show(host, manager, engine.conflictService, engine.conflicts), closed));
        return closed;
    }

    SyncConflictSheet *sheet() const
    {
        // Searched anew on each call, so the result is null once the sheet is gone and no pointer
        // has to be kept.
        for (const OverlaySurface *surface : host->surfaces())
            if (auto *found = surface->findChild<SyncConflictSheet *>())
                return found;
        return nullptr;
    }

    // Waits for the store's list to reach the sheet.
    void settleList()
    {
        // An ASSERT in a helper ends the helper only; the test that called it goes on.
        ASSERT_TRUE(pumpUntil([&] { return sheet() && sheet()->conflicts().has_value(); }));
        pumpTurns(5);
        // A relayout can post new events, and wrapped text can change a height again, so the steps
        // are repeated a few times.
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::processEvents();
            if (OverlaySurface *top = host->topSurface())
                top->relayout();
        }
    }

    QWidget *cardButton(int card, const char16_t *name) const
    {
        // Needs an open sheet and a valid card index; card 0 is the newest conflict. The result is
        // null when the card has no widget of that name.
        return sheet()->cards().at(card)->findChild<QWidget *>(QString::fromUtf16(name));
    }

    AppDialog *confirmation() const
    {
        // Looks at the top surface only, where the dialog opens over the sheet. Null therefore
        // means that no confirmation is showing on top.
        return host->topSurface() ? host->topSurface()->findChild<AppDialog *>(u"syncConflictConfirm"_s) : nullptr;
    }

    QString shownFeedback() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    // Puts a conflict straight into the store. No local record and no queued operation go with it,
    // and a conflict deleted on the server has no remote payload.
    StoredSyncConflict storedConflict(int n, const QString &type, DateTime createdAt, bool remoteDeleted = false)
    {
        StoredSyncConflict conflict{
            .id = uuids->generateSortable(),
            .entityType = type,
            .entityId = id(n),
            .localPayload = {{u"id"_s, id(n)}, {u"title"_s, u"mine"_s}},
            .remotePayload = remoteDeleted ? std::nullopt : std::optional<ValueMap>(ValueMap{{u"id"_s, id(n)}}),
            .serverVersion = 4,
            .serverRevision = 9,
            .remoteDeleted = remoteDeleted,
            .createdAt = createdAt};
        engine.conflicts->save(conflict);
        return conflict;
    }

    // A task queued on server version 3 that met the other device's version 4.
    void makeRealConflict()
    {
        ASSERT_TRUE(activate());
        // Three writes bring the server to version 3 and the pass fetches them, so the local edit
        // that follows is based on version 3.
        for (int v = 1; v <= 3; ++v)
            routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}, {u"title"_s, u"v%1"_s.arg(v)}});
        runWithTime(manager->synchronize());
        writeTask(1, u"mine"_s);
        routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}, {u"title"_s, u"v4"_s}});
        const SyncOperation op = *engine.queue->findByEntity(u"task"_s, id(1));
        // Holding the operation back for an hour keeps the next pass from pushing it. The pass
        // pulls version 4 instead and finds the local change in its way.
        engine.queue->markRetry(op.id, u"later"_s, clock->utcNow().add(std::chrono::hours(1)));
        runWithTime(manager->synchronize());
        ASSERT_EQ(engine.conflicts->all().size(), 1);
    }

    // The tests here do not advance these timers, so a message stays up until it is replaced or
    // dismissed.
    std::shared_ptr<FakeTimerSource> feedbackTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
};

TEST_F(SyncConflictSheetTest, Empty_ShowsTheHeadingTheNoteAndTakes88PercentOfTheHeight)
{
    const std::shared_ptr<bool> closed = open();
    ASSERT_NE(sheet(), nullptr);
    // Before the store's first list: the progress indicator.
    EXPECT_FALSE(sheet()->conflicts().has_value());
    EXPECT_FALSE(sheet()->loadingView()->isHidden());
    settleList();

    const QStringList texts = textsIn(sheet());
    EXPECT_TRUE(containsPersian(texts, u"تعارض‌های همگام‌سازی"_s));
    EXPECT_TRUE(containsPersian(
        texts,
        u"تارنل هیچ تغییری را بی‌صدا جایگزین نمی‌کند. برای هر مورد مشخص کن نسخهٔ این دستگاه حفظ شود یا نسخهٔ سرور."_s));
    EXPECT_PERSIAN_EQ(sheet()->emptyView()->text(), u"تعارضی برای بررسی وجود ندارد."_s);
    EXPECT_TRUE(sheet()->emptyView()->isVisible());
    EXPECT_TRUE(sheet()->loadingView()->isHidden());
    EXPECT_TRUE(sheet()->cards().isEmpty());
    EXPECT_TRUE(sheet()->findChild<QWidget *>(u"syncConflictHandle"_s)->isVisible());

    // On a window 844 high, 844 * 0.88 = 742.72 is cut to 742; a height of 900 gives 792. The
    // width follows the window up to 640. QRect::bottom() is the last row inside, hence height -
    // 1.
    for (const auto &[width, height] : {std::pair{390, 844}, std::pair{1300, 900}}) {
        resizeWindow(width, height);
        host->topSurface()->relayout();
        const QRect panel = host->topSurface()->panelGeometry();
        EXPECT_EQ(panel.height(), int(height * 0.88)) << width;
        EXPECT_EQ(panel.bottom(), height - 1) << width;
        EXPECT_EQ(panel.width(), std::min(width, 640)) << width;
    }

    host->dismissAll();
    ASSERT_TRUE(pumpUntil([&] { return *closed; }));
}

TEST_F(SyncConflictSheetTest, Cards_NewestFirstWithTitleDateDeletedNoteAndButtonsAtTheEnd)
{
    // The older conflict is saved first, so the order of the cards cannot come from the order of
    // saving. In the Persian calendar the two dates are 1 and 5 Farvardin.
    storedConflict(1, u"task"_s, DateTime::utc(2024, 3, 20, 8, 0));
    storedConflict(2, u"foo_bar"_s, DateTime::utc(2024, 3, 24, 9, 0), true);
    open();
    settleList();
    const QList<QWidget *> cards = sheet()->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(sheet()->emptyView()->isVisible());

    const QStringList newest = textsIn(cards[0]);
    EXPECT_TRUE(containsPersian(newest, u"foo bar"_s));
    EXPECT_TRUE(containsPersian(newest, u"ثبت‌شده در ۵ فروردین"_s))
        << newest.join(u'|').toStdString();
    EXPECT_TRUE(containsPersian(
        newest,
        u"نسخهٔ سرور حذف شده است؛ انتخاب نسخهٔ سرور، این مورد را از دستگاه نیز حذف می‌کند."_s));
    const QStringList older = textsIn(cards[1]);
    EXPECT_TRUE(containsPersian(older, u"وظیفه"_s));
    EXPECT_TRUE(containsPersian(older, u"ثبت‌شده در ۱ فروردین"_s));
    // The note is not created at all, rather than created and hidden.
    EXPECT_EQ(cards[1]->findChild<QWidget *>(u"syncConflictCardDeletedNote"_s), nullptr);

    // Right to left: the buttons sit at the card's end (its left), this device's version last.
    for (QWidget *card : cards) {
        auto *server = qobject_cast<AppButton *>(card->findChild<QWidget *>(u"syncConflictTakeServer"_s));
        auto *local = qobject_cast<AppButton *>(card->findChild<QWidget *>(u"syncConflictKeepLocal"_s));
        ASSERT_TRUE(server && local);
        EXPECT_PERSIAN_EQ(server->text(), u"نسخهٔ سرور"_s);
        EXPECT_PERSIAN_EQ(local->text(), u"نسخهٔ این دستگاه"_s);
        // Both boxes are mapped into the card's coordinates, so they can be compared whatever
        // widgets lie between.
        const QRect serverBox(server->mapTo(card, QPoint()), server->size());
        const QRect localBox(local->mapTo(card, QPoint()), local->size());
        EXPECT_LT(localBox.right(), serverBox.left());
        EXPECT_LT(localBox.left(), card->width() / 2);
    }
}

TEST(SyncConflictSheetTitleTest, GroupsFromTheTableElseTheTypeWithBlanks)
{
    // Types outside the table show their own name with one blank per underscore, without trimming:
    // _a__b becomes a blank, a, two blanks, b. The lookup is case-sensitive, so Task is not
    // translated.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"task", u"وظیفه"},
        {u"task_block", u"وظیفه"},
        {u"habit_completion", u"عادت"},
        {u"milestone", u"هدف"},
        {u"note", u"یادداشت"},
        {u"calendar_event", u"رویداد تقویم"},
        {u"focus_preset", u"تمرکز"},
        {u"sleep_record", u"انرژی و خواب"},
        {u"water_intake", u"آب"},
        {u"weight_entry", u"وزن"},
        {u"travel_reservation", u"سفر"},
        {u"budget_financial_goal", u"بودجه"},
        {u"category_budget_limit", u"بودجه"},
        {u"book_reading_goal", u"کتاب"},
        {u"foo_bar", u"foo bar"},
        {u"_a__b", u" a  b"},
        {u"Task", u"Task"},
    };
    for (const auto &[type, title] : cases)
        EXPECT_PERSIAN_EQ(SyncConflictSheet::entityTitle(QString::fromUtf16(type)), QString::fromUtf16(title))
            << QString::fromUtf16(type).toStdString();
}

TEST_F(SyncConflictSheetTest, KeepingThisDevicesVersion_QueuesItPassesAndReports)
{
    makeRealConflict();
    open();
    settleList();
    ASSERT_EQ(sheet()->cards().size(), 1);
    // An older message is up on purpose: the wait below has to see it replaced, not merely see
    // some message.
    feedback->show(u"پیام قبلی"_s);

    clickWidget(cardButton(0, u"syncConflictKeepLocal"));
    ASSERT_TRUE(pumpUntil(
        [&] { return !manager->isPassRunning() && !shownFeedback().isEmpty() && shownFeedback() != u"پیام قبلی"_s; },
        8000));
    EXPECT_PERSIAN_EQ(shownFeedback(),
                      u"نسخهٔ این دستگاه برای همگام‌سازی دوباره ثبت شد."_s);
    // Versions 1 to 4 came from the other device; the kept local version was pushed on top as 5.
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->version, 5);
    EXPECT_TRUE(engine.conflicts->all().isEmpty());
    // The sheet learns of the removal through the store's list, which can arrive later than the
    // message.
    ASSERT_TRUE(pumpUntil([&] { return sheet()->cards().isEmpty(); }));
    EXPECT_TRUE(sheet()->emptyView()->isVisible());
}

TEST_F(SyncConflictSheetTest, TakingTheServersVersion_AsksFirstAndCancelChangesNothing)
{
    makeRealConflict();
    open();
    settleList();

    clickWidget(cardButton(0, u"syncConflictTakeServer"));
    QApplication::processEvents();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_PERSIAN_EQ(confirmation()->title(), u"استفاده از نسخهٔ سرور؟"_s);
    const QStringList texts = textsIn(confirmation());
    EXPECT_TRUE(containsPersian(
        texts,
        u"تغییر محلی این مورد با نسخهٔ فعلی سرور جایگزین می‌شود."_s));
    auto *cancel = qobject_cast<AppButton *>(confirmation()->findChild<QWidget *>(u"syncConflictConfirmCancel"_s));
    auto *yes = qobject_cast<AppButton *>(confirmation()->findChild<QWidget *>(u"syncConflictConfirmYes"_s));
    ASSERT_TRUE(cancel && yes);
    EXPECT_PERSIAN_EQ(cancel->text(), u"انصراف"_s);
    EXPECT_PERSIAN_EQ(yes->text(), u"تأیید"_s);

    clickWidget(cancel);
    pumpTurns(20);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(engine.conflicts->all().size(), 1);
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"mine"_s));
    EXPECT_TRUE(shownFeedback().isEmpty());

    // Again, and yes: the server's version, no pass.
    server.clearLog();
    clickWidget(cardButton(0, u"syncConflictTakeServer"));
    QApplication::processEvents();
    ASSERT_NE(confirmation(), nullptr);
    clickWidget(confirmation()->findChild<QWidget *>(u"syncConflictConfirmYes"_s));
    ASSERT_TRUE(pumpUntil([&] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), u"نسخهٔ سرور اعمال شد."_s);
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"v4"_s));
    EXPECT_TRUE(engine.conflicts->all().isEmpty());
    // Nothing has to be pushed or pulled for the server's version; the extra turns give a pass
    // that starts late time to appear in the log.
    pumpTurns(30);
    EXPECT_EQ(requestsTo("POST", FakeSyncRoutes::pushPath), 0);
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::pullPath), 0);
    ASSERT_TRUE(pumpUntil([&] { return sheet()->cards().isEmpty(); }));
}

TEST_F(SyncConflictSheetTest, FailedAnswers_ReportTheirTextsAndKeepTheConflict)
{
    // No server copy and not deleted there: the server's version cannot be taken.
    storedConflict(1, u"task"_s, DateTime::utc(2024, 3, 20, 8, 0));
    StoredSyncConflict missing = engine.conflicts->all().first();
    missing.remotePayload = std::nullopt;
    engine.conflicts->save(missing);
    open();
    settleList();
    clickWidget(cardButton(0, u"syncConflictTakeServer"));
    QApplication::processEvents();
    clickWidget(confirmation()->findChild<QWidget *>(u"syncConflictConfirmYes"_s));
    ASSERT_TRUE(pumpUntil([&] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), u"اعمال نسخهٔ سرور ممکن نشد."_s);
    EXPECT_EQ(engine.conflicts->all().size(), 1);
    EXPECT_FALSE(localTask(1));

    // A record id the queue refuses: this device's version cannot be queued.
    host->dismissAll();
    pumpTurns(10);
    // The old conflict is removed under its own record id, since the copy saved below has another.
    engine.conflicts->remove(u"task"_s, id(1));
    StoredSyncConflict refused = missing;
    refused.entityId = QString();
    engine.conflicts->save(refused);
    // Without this, the wait below would end at the previous message.
    feedback->dismiss();
    open();
    settleList();
    ASSERT_EQ(sheet()->cards().size(), 1);
    clickWidget(cardButton(0, u"syncConflictKeepLocal"));
    ASSERT_TRUE(pumpUntil([&] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), u"ثبت دوبارهٔ نسخهٔ محلی ممکن نشد."_s);
    EXPECT_EQ(engine.conflicts->all().size(), 1);
    EXPECT_EQ(engine.queue->pendingCount(), 0);
}

TEST_F(SyncConflictSheetTest, AServerDelete_IsNamedInTheConfirmation)
{
    storedConflict(1, u"task"_s, DateTime::utc(2024, 3, 20, 8, 0), true);
    open();
    settleList();
    clickWidget(cardButton(0, u"syncConflictTakeServer"));
    QApplication::processEvents();
    ASSERT_NE(confirmation(), nullptr);
    // A server delete gets its own warning: taking it removes the local version too.
    EXPECT_TRUE(containsPersian(
        textsIn(confirmation()),
        u"نسخهٔ محلی این مورد حذف می‌شود. این انتخاب را فقط در صورتی انجام بده که حذف روی سرور درست است."_s));
    // The barrier closes it as a no.
    clickWidget(host->topSurface()->barrier(), QPoint(3, 3));
    pumpTurns(10);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(engine.conflicts->all().size(), 1);
    EXPECT_TRUE(shownFeedback().isEmpty());
}

// Pictures for a person to look at: five widths, light and dark, empty and with two conflicts
// (one deleted on the server). Written into the build tree.
TEST_F(SyncConflictSheetTest, Screenshots)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(u"screenshots/sync_conflict_sheet"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    int written = 0;
    // The empty pictures come first, because the two conflicts stay in the store once saved.
    for (const bool withConflicts : {false, true}) {
        if (withConflicts) {
            storedConflict(1, u"task"_s, DateTime::utc(2024, 3, 20, 8, 0));
            storedConflict(2, u"calendar_event"_s, DateTime::utc(2024, 3, 24, 9, 0), true);
        }
        for (Brightness brightness : {Brightness::light, Brightness::dark}) {
            AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
            for (const int width : {390, 800, 1100, 1300, 1500}) {
                resizeWindow(width, width == 390 ? 844 : 900);
                // The sheet is opened again for each picture, after theme and size are set, and
                // dismissed afterwards so that sheets do not pile up.
                open();
                settleList();
                const QPixmap picture = window->grab();
                const QString path = QDir(folder).filePath(
                    u"%1_%2_%3.png"_s.arg(withConflicts ? u"two"_s : u"empty"_s, enumName(brightness)).arg(width));
                if (picture.save(path, "PNG"))
                    ++written;
                host->dismissAll();
                pumpTurns(5);
            }
        }
    }
    // The applied theme outlives the test and TearDown does not reset it, so the light one is put
    // back here.
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    // 2 contents * 2 themes * 5 widths = 20; a picture that could not be saved lowers the count.
    EXPECT_EQ(written, 20);
}

} // namespace
} // namespace vevuvi::testing
