// The conversation screen over the real machine and cache: bubble sides, the failed send and its
// retry, the read-only bar of a closed ticket, a broken id, the message draft, the ticket's
// summary, and following new messages to the end.
#include "features/support/ui/support_conversation_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/network_exception.h"
#include "core/extensions/text_helpers.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/support_fakes.h"
#include "features/support/ui/support_feedback_capture.h"
#include "features/support/ui/support_tickets_page.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// One id for the whole fixture: it keys the server's details, the stored message draft and the
// entrance key, so these have to agree.
const QString screenTicketId = u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s;

// Fills in a complete ticket in which only the status varies, since the status decides which bars
// and actions the screen offers.
SupportTicket screenTicket(SupportTicketStatus status)
{
    SupportTicket t;
    t.ticketId = screenTicketId;
    t.subject = u"ورود"_s;
    t.category = SupportTicketCategory::account;
    t.status = status;
    t.priority = SupportTicketPriority::normal;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6);
    t.createdAt = DateTime::utc(2025, 6, 1);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

// Everything follows from n, so a test can recognise a message by its number. For n = 7 the id
// ends in 000000000007, the body ends in 7 and the time is 06:07. The padding to 12 digits keeps
// the id in uuid form.
SupportMessage screenMessage(int n, SupportSenderType sender)
{
    SupportMessage m;
    m.messageId = u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
    m.senderType = sender;
    m.body = u"پیام %1"_s.arg(n);
    m.createdAt = DateTime::utc(2025, 6, 15, 6, n);
    return m;
}

// Sends real key presses to the inner editor, so the composer reports each change as it would for
// a user; the draft tests depend on that.
void typeIntoComposer(AppTextField *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field->editor(), &press);
    }
}

// Runs the real conversation machine and local store against the scripted server. Time moves only
// through timers, and the foreground state only through lifecycle.
class SupportConversationPageTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        answer(SupportTicketStatus::waitingUser);
        // The first load, which has no after id, gets two messages, one from each side. A later
        // request with an after id gets nothing, so polling adds no bubbles unless a test replaces
        // this.
        server->onMessages = [](const std::optional<QString> &after) {
            return after ? SupportMessagePage{}
                         : SupportMessagePage{
                             {screenMessage(1, SupportSenderType::user), screenMessage(2, SupportSenderType::admin)},
                             false};
        };
    }

    // insert replaces the entry with the same id, so a test may call this again before opening a
    // page to give the ticket another status.
    void answer(SupportTicketStatus status)
    {
        server->details.insert(screenTicketId, SupportTicketDetail{screenTicket(status), std::nullopt, std::nullopt});
    }

    // Each call makes a new machine over the same store and server, so a second page can take over
    // only what was stored. The fixture keeps the machine in bloc for tests that check its state.
    std::unique_ptr<SupportConversationPage> openPage(const QString &id = screenTicketId)
    {
        bloc = std::make_shared<SupportConversationBloc>(
            SupportConversationBloc::Dependencies{local, server, tracker, uuids, timers, clock});
        auto page =
            std::make_unique<SupportConversationPage>(SupportConversationPage::Inputs{bloc, local, timers, lifecycle});
        // The start comes after the page is built, so the page follows the machine from its
        // initial state on. No id goes into the page's inputs here; it learns the ticket from the
        // machine.
        bloc->add(SupportConversationStarted{id});
        return page;
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<testing::ScriptedSupportRepository> server = std::make_shared<testing::ScriptedSupportRepository>();
    std::shared_ptr<SupportUnreadTracker> tracker = std::make_shared<SupportUnreadTracker>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<SupportConversationBloc> bloc;
    testing::SupportFeedbackCapture feedback;
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeWindowLifecycle>(AppLifecycleState::resumed);
};

TEST_F(SupportConversationPageTest, TheUsersBubblesKeepTheRightAndSupportsTheLeft)
{
    auto page = openPage();
    // No events are pumped first: the scripted server answers without suspending, so the content
    // is expected as soon as openPage returns.
    ASSERT_EQ(page->bodyKey(), u"content"_s);
    const QList<SupportMessageBubble *> bubbles = page->bubbles();
    ASSERT_EQ(bubbles.size(), 2);
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout, so the sides
    // are physical ones.
    EXPECT_EQ(bubbles[0]->side(), Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(bubbles[1]->side(), Qt::AlignLeft | Qt::AlignAbsolute);
    EXPECT_LE(bubbles[0]->bubble()->maximumWidth(), SupportMessageBubble::maxBubbleWidth);
    EXPECT_EQ(bubbles[1]->accessibleName(), u"پاسخ پشتیبانی، پیام 2"_s);
}

// A long conversation opens at its newest message with the bubbles of its last screens built;
// older ones come, in order, as the view nears the top, and the view keeps its place meanwhile.
TEST_F(SupportConversationPageTest, ALongConversation_OpensAtTheNewest_AndBuildsOlderBubblesAsTheyScrollIn)
{
    // Three full steps and a remainder of five, so the last batch is shorter than a step. The
    // bubbles should grow from one step to two, then three, then the total.
    constexpr int total = 3 * SupportConversationPage::bubbleStep + 5;
    server->onMessages = [](const std::optional<QString> &after) {
        SupportMessagePage page;
        if (!after) {
            for (int n = 1; n <= total; ++n)
                page.messages.append(screenMessage(n, n % 2 ? SupportSenderType::user : SupportSenderType::admin));
        }
        return page;
    };
    auto page = openPage();
    page->resize(900, 700);
    page->show();
    testing::pumpTurns(20);
    ASSERT_EQ(page->bodyKey(), u"content"_s);
    ASSERT_EQ(page->bubbles().size(), SupportConversationPage::bubbleStep);
    // Messages count from 1, hence the + 1. With a step of 10 the total would be 35 and the first
    // built bubble would be number 26, which makes ten bubbles from 26 to 35.
    EXPECT_EQ(page->bubbles().front()->message().body,
              u"پیام %1"_s.arg(total - SupportConversationPage::bubbleStep + 1));
    EXPECT_EQ(page->bubbles().back()->message().body, u"پیام %1"_s.arg(total));
    QScrollBar *bar = page->messageScroll()->verticalScrollBar();
    // Before the layout is done both value and maximum are 0 and would compare equal. Asking for a
    // maximum above 0 rules out that early match.
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }))
        << "at the newest message";
    // Remembered so that the end of the test can show that the older bubbles came from messages
    // already loaded.
    const qsizetype asked = server->messageCalls.size();

    // Near the top: the step before is built, in order before the others, and the bubble that
    // was in view stays in view.
    bar->setValue(0);
    SupportMessageBubble *seen = page->bubbles().front();
    // Measured in the viewport after the jump to the top and before events run. Bubbles inserted
    // above push the content down by their height, so the scroll value must grow by as much for
    // this y to stay the same.
    const int seenAt = seen->mapTo(page->messageScroll()->viewport(), QPoint()).y();
    testing::pumpTurns(20);
    ASSERT_EQ(page->bubbles().size(), 2 * SupportConversationPage::bubbleStep);
    EXPECT_EQ(page->bubbles().front()->message().body,
              u"پیام %1"_s.arg(total - 2 * SupportConversationPage::bubbleStep + 1));
    // Compares pointers: the old first bubble must be the same widget, moved up by one step in the
    // list, not one built anew.
    EXPECT_EQ(page->bubbles()[SupportConversationPage::bubbleStep], seen);
    EXPECT_EQ(seen->mapTo(page->messageScroll()->viewport(), QPoint()).y(), seenAt);

    // Each round returns to the top to call for the next step. The limit of ten ends the loop if
    // no more bubbles come, and the size check below then fails instead of the test hanging.
    for (int i = 0; i < 10 && page->bubbles().size() < total; ++i) {
        bar->setValue(0);
        testing::pumpTurns(20);
    }
    ASSERT_EQ(page->bubbles().size(), total);
    EXPECT_EQ(page->bubbles().front()->message().body, u"پیام 1"_s);
    EXPECT_EQ(server->messageCalls.size(), asked) << "nothing was asked of the server";
    auto *more = page->findChild<AppTextButton *>(u"supportConversationMore"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisibleTo(page.get())) << "the server has nothing more";
}

// A new message follows the view to the end while it is within 140 pixels of it; further up,
// the "پیام جدید" button comes instead, and goes once the view is back near the end.
TEST_F(SupportConversationPageTest, ANewMessageScrollsNearTheEnd_AndOffersTheJumpButtonFurtherUp)
{
    // The first load delivers messages 1 to 30, so the first polled one is 31. The callback holds
    // this by reference and sees each increase made by poll.
    int next = 31;
    server->onMessages = [&next](const std::optional<QString> &after) {
        SupportMessagePage page;
        if (!after) {
            for (int n = 1; n <= 30; ++n)
                page.messages.append(screenMessage(n, SupportSenderType::admin));
        } else {
            page.messages.append(screenMessage(next, SupportSenderType::admin));
        }
        return page;
    };
    auto page = openPage();
    page->resize(800, 600);
    page->show();
    QScrollBar *bar = page->messageScroll()->verticalScrollBar();
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    // Lets one polling interval pass and waits for its message. next grows only after the arrival,
    // so every poll brings a new id. An ASSERT inside a lambda leaves only the lambda, which is
    // why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const auto poll = [&] {
        const qsizetype before = bloc->state().messages.size();
        timers->advance(std::chrono::seconds(20));
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().messages.size() > before; }));
        // The message is in the machine's state by now; these turns let the page lay out its
        // bubble and react to the new height.
        testing::pumpTurns(20);
        ++next;
    };

    struct Case {
        const char *name;
        int fromEnd;
        bool follows;
    };
    // 139 and 140 stand on either side of the limit: at 139 pixels from the end the view follows,
    // at exactly 140 it no longer does.
    for (const Case &c : {Case{"at the end", 0, true}, Case{"just inside", 139, true}, Case{"at 140", 140, false},
                          Case{"far up", 2000, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from the end, which also clears the new-message mark that the case
        // before may have left.
        bar->setValue(bar->maximum());
        testing::pumpTurns(5);
        ASSERT_FALSE(page->hasNewMessages());
        bar->setValue(std::max(0, bar->maximum() - c.fromEnd));
        // Read back after the move because 2000 may be more than the whole range, and the position
        // is then cut off at 0.
        const int kept = bar->value();
        ASSERT_NO_FATAL_FAILURE(poll());
        if (c.follows) {
            ASSERT_TRUE(testing::advanceAnimationsUntil([&] { return bar->value() == bar->maximum(); }));
            EXPECT_FALSE(page->newMessageButton()->isVisible());
        } else {
            EXPECT_EQ(bar->value(), kept) << "the view stays where the user left it";
            EXPECT_TRUE(page->hasNewMessages());
            EXPECT_TRUE(page->newMessageButton()->isVisible());
        }
    }

    // Scrolling back near the end hides the button.
    bar->setValue(bar->maximum() - 100);
    // 100 pixels from the end is inside the limit. No events are pumped in between, so the mark
    // must fall during the scroll change itself.
    EXPECT_FALSE(page->hasNewMessages());
    EXPECT_FALSE(page->newMessageButton()->isVisible());

    // The button leads to the newest message.
    bar->setValue(0);
    // The view is at the top, far from the end, so this message brings the button back.
    ASSERT_NO_FATAL_FAILURE(poll());
    ASSERT_TRUE(page->newMessageButton()->isVisible());
    auto *jump = qobject_cast<AppButton *>(page->newMessageButton());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->label(), u"پیام جدید"_s);
    jump->click();
    // The click clears the mark at once, while the view is still on its way to the end.
    EXPECT_FALSE(page->hasNewMessages());
    EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return bar->value() == bar->maximum(); }));
}

// One message jumps to the end at once; from two on, the scroll to the end is animated.
TEST_F(SupportConversationPageTest, OneMessageJumpsToTheEnd_MoreAreScrolledThereAnimated)
{
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        server->onMessages = [count](const std::optional<QString> &after) {
            SupportMessagePage page;
            // The test on after sits in the loop condition, so a poll gets an empty page and the
            // count stays as set.
            for (int n = 1; !after && n <= count; ++n) {
                SupportMessage m = screenMessage(n, SupportSenderType::admin);
                // The text is repeated 600 times so that even a single message is taller than the
                // window. Otherwise there would be no scroll range, and a jump could not be told
                // from an animation.
                m.body = QStringList(600, u"پیام %1"_s.arg(n)).join(u' ');
                page.messages.append(m);
            }
            return page;
        };
        auto page = openPage();
        page->resize(800, 600);
        page->show();
        QScrollBar *bar = page->messageScroll()->verticalScrollBar();
        // Uses pumpUntil and not advanceAnimationsUntil: events run but animation time stands
        // still, which is what separates the jump from the animated scroll below.
        ASSERT_TRUE(testing::pumpUntil([&] { return bar->maximum() > 0; }));
        testing::pumpTurns(10);
        if (count == 1)
            EXPECT_EQ(bar->value(), bar->maximum()) << "a jump, with no animation time passed";
        else
            EXPECT_LT(bar->value(), bar->maximum()) << "on its way while animation time stands";
        EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return bar->value() == bar->maximum(); }));
        EXPECT_FALSE(page->hasNewMessages());
    }
}

TEST_F(SupportConversationPageTest, TheTicketSummaryShowsCategoryIdAndStatus)
{
    answer(SupportTicketStatus::resolved);
    auto page = openPage();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->ticketSummary() != nullptr; }));
    QStringList texts;
    for (const AppText *text : page->ticketSummary()->findChildren<AppText *>()) {
        QString shown = text->text();
        // U+2066 and U+2069 are invisible direction marks, the left-to-right isolate and its end.
        // They are removed so that the shown id compares equal to the plain one.
        texts << shown.remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    EXPECT_TRUE(texts.contains(supportCategoryLabel(SupportTicketCategory::account)));
    EXPECT_TRUE(texts.contains(u"شناسه گفتگو: "_s + screenTicketId));
    auto *chip = page->ticketSummary()->findChild<SupportStatusChip *>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->status(), SupportTicketStatus::resolved);

    page->chooseAction(u"reopen"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return !bloc->state().changingTicketState; }));
    testing::pumpTurns(5);
    // Looked up again, because the summary may have replaced its chip when the status changed and
    // the old pointer could then be dangling.
    chip = page->ticketSummary()->findChild<SupportStatusChip *>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->status(), bloc->state().detail->ticket.status) << "the chip follows the ticket";
}

TEST_F(SupportConversationPageTest, AFailedSendShowsOnItsBubble_AndTheRetryIsOffered)
{
    auto page = openPage();
    // The failure stays set, so the retry further down fails as well. That is why the bubble is
    // still there to compare, and why onSend need not be set.
    server->sendFailure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 500);
    typeIntoComposer(page->composer(), u"سلام"_s);
    page->sendMessage();
    const QList<SupportMessageBubble *> bubbles = page->bubbles();
    // The two scripted messages plus the one that failed, which keeps its place in the list.
    ASSERT_EQ(bubbles.size(), 3);
    EXPECT_EQ(bubbles.back()->delivery(), SupportMessageDeliveryState::failed);
    auto *state = bubbles.back()->findChild<AppText *>(u"supportDeliveryState"_s);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->text(), u"ارسال نشد"_s);
    // isVisibleTo tells whether the button would show if the page did. The page itself is never
    // shown here, so isVisible would be false in any case.
    EXPECT_TRUE(page->retryButton()->isVisibleTo(page.get()));
    EXPECT_EQ(page->composer()->text(), u"سلام"_s) << "the text stays until it is sent";
    const QString bubbleId = bubbles.back()->message().messageId;

    page->retryButton()->click();
    ASSERT_EQ(server->sendCalls.size(), 2);
    EXPECT_EQ(server->sendCalls[1], server->sendCalls[0]) << "the retry repeats its client id";
    EXPECT_EQ(page->bubbles().back()->message().messageId, bubbleId);
}

TEST_F(SupportConversationPageTest, ABlankMessageIsToldInTheSnackBar_AndNotSent)
{
    auto page = openPage();
    typeIntoComposer(page->composer(), u"   "_s);
    page->sendMessage();
    EXPECT_EQ(feedback.shown, QStringList{u"پیام خالی ارسال نمی‌شود."_s});
    EXPECT_TRUE(server->sendCalls.isEmpty());
    // Just the two scripted messages: the refusal comes before a bubble is made.
    EXPECT_EQ(page->bubbles().size(), 2);
}

TEST_F(SupportConversationPageTest, PollingPausesAwayFromTheForeground_AndCatchesUpOnReturn)
{
    int fetches = 0;
    // The init capture copies the current callback before the assignment replaces it, so the
    // counter wraps the old answer and does not call itself.
    server->onMessages = [&fetches, base = server->onMessages](const std::optional<QString> &after) {
        ++fetches;
        return base(after);
    };
    auto page = openPage();
    page->show();
    // Later counts are relative to this one, so the test does not depend on how many fetches the
    // opening takes.
    const int opened = fetches;
    timers->advance(std::chrono::seconds(20));
    EXPECT_EQ(fetches, opened + 1) << "a poll every 20 s while resumed";

    lifecycle->setState(AppLifecycleState::hidden);
    // Three polling intervals: a timer that kept running would show up as extra fetches.
    timers->advance(std::chrono::seconds(60));
    EXPECT_EQ(fetches, opened + 1) << "no poll while away";

    lifecycle->setState(AppLifecycleState::resumed);
    // No time has passed since the return, so this fetch comes from the change of state and not
    // from the timer.
    EXPECT_EQ(fetches, opened + 2) << "one poll at once on return";
    timers->advance(std::chrono::seconds(20));
    EXPECT_EQ(fetches, opened + 3) << "and polling again";
    page.reset();
    // The lifecycle belongs to the fixture and outlives the page, so the page has to take its
    // listener off when it is destroyed; a later state change would otherwise reach a dead object.
    EXPECT_FALSE(lifecycle->hasListener());
}

TEST_F(SupportConversationPageTest, TheActionsMenuOffersWhatTheStatusAllows)
{
    struct Case {
        SupportTicketStatus status;
        bool close;
        bool reopen;
    };
    // Resolved is the one status that offers both actions; closed offers only reopening, and the
    // other three only closing.
    const Case cases[] = {
        {SupportTicketStatus::open, true, false},        {SupportTicketStatus::waitingAdmin, true, false},
        {SupportTicketStatus::waitingUser, true, false}, {SupportTicketStatus::resolved, true, true},
        {SupportTicketStatus::closed, false, true},
    };
    for (const Case &c : cases) {
        answer(c.status);
        auto page = openPage();
        const QString name = enumName(c.status);
        ASSERT_TRUE(page->actionsButton()->isVisibleTo(page.get())) << name.toStdString();
        QStringList offered;
        // The menu may hold actions that are hidden for this status, so only visible ones count.
        // Their data is the same key that chooseAction takes, and the comparison also fixes the
        // order: close before reopen.
        for (const QAction *action : page->actionsMenu()->actions()) {
            if (action->isVisible())
                offered << action->data().toString();
        }
        QStringList expected;
        if (c.close)
            expected << u"close"_s;
        if (c.reopen)
            expected << u"reopen"_s;
        EXPECT_EQ(offered, expected) << name.toStdString();
    }
}

TEST_F(SupportConversationPageTest, ClosingAsksFirst_OnlyAYesCloses_ReopeningGoesAtOnce)
{
    // The question appears as a surface of an overlay host, so this test needs a window with a
    // host around the page, unlike the tests that use the page alone.
    QWidget window;
    window.resize(800, 900);
    auto *host = new OverlayHost(&window);
    host->setGeometry(0, 0, 800, 900);
    std::unique_ptr<SupportConversationPage> owned = openPage();
    // The page goes into the host's widget tree, so the unique_ptr must let go of it; the raw
    // pointer is only for access.
    SupportConversationPage *page = owned.release();
    host->setContent(page);
    window.show();
    QApplication::processEvents();
    // Clicks the dialog button with the given label, then waits until the surface is gone, so the
    // next step does not find the old dialog still closing. A missing dialog or button fails the
    // test.
    const auto press = [&](const QString &label) {
        AppDialog *dialog = host->topSurface() ? host->topSurface()->findChild<AppDialog *>() : nullptr;
        ASSERT_NE(dialog, nullptr) << label.toStdString();
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            if (samePersianText(button->text(), label)) {
                button->click();
                testing::pumpUntil([&] { return !host->topSurface(); });
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
    };

    page->chooseAction(u"close"_s);
    ASSERT_NO_FATAL_FAILURE(press(u"انصراف"_s));
    EXPECT_TRUE(server->closeCalls.isEmpty()) << "a no sends nothing";

    page->chooseAction(u"close"_s);
    ASSERT_NO_FATAL_FAILURE(press(u"بستن گفتگو"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return !bloc->state().changingTicketState; }));
    EXPECT_EQ(server->closeCalls, QStringList{screenTicketId});
    // The server's answer carries the closed status, and the screen must switch to the read-only
    // bar without being opened again.
    EXPECT_TRUE(page->readOnlyBar()->isVisibleTo(page));

    page->chooseAction(u"reopen"_s);
    // Checked right after the action, before events run, so a dialog would be caught as soon as it
    // was put up.
    EXPECT_EQ(host->topSurface(), nullptr) << "no question before reopening";
    ASSERT_TRUE(testing::pumpUntil([&] { return !bloc->state().changingTicketState; }));
    EXPECT_EQ(server->reopenCalls, QStringList{screenTicketId});
}

TEST_F(SupportConversationPageTest, AClosedTicketShowsTheReadOnlyBar)
{
    answer(SupportTicketStatus::closed);
    auto page = openPage();
    EXPECT_TRUE(page->readOnlyBar()->isVisibleTo(page.get()));
    // The two bars replace each other: a closed ticket must not leave a composer on the screen.
    EXPECT_FALSE(page->composerBar()->isVisibleTo(page.get()));
}

TEST_F(SupportConversationPageTest, ABrokenIdShowsNotFoundWithBack)
{
    auto page = openPage(u"x"_s);
    EXPECT_EQ(page->bodyKey(), u"error"_s);
    // The id is refused before any request, so the error is not the server's answer.
    EXPECT_TRUE(server->detailCalls.isEmpty());
}

// The screen rises in as its ticket's own entrance, named by the route before the machine has
// started; an id the motion keys refuse keeps the feature's.
TEST_F(SupportConversationPageTest, TheEntranceIsTheTicketsOwn_ARefusedIdKeepsTheFeatures)
{
    struct Case {
        QString id;
        QString key;
    };
    // The id a:b contains the colon that separates the parts of a key, and it falls back to the
    // feature's key. The id x is no valid ticket id, yet it is accepted as part of a key.
    for (const Case &c : {Case{screenTicketId, u"support-ticket:"_s + screenTicketId},
                          Case{u"a:b"_s, u"feature:support"_s}, Case{u"x"_s, u"support-ticket:x"_s}}) {
        // Built by hand and not through openPage, since the id has to go into the page's inputs
        // and the key has to be read before the start event.
        bloc = std::make_shared<SupportConversationBloc>(
            SupportConversationBloc::Dependencies{local, server, tracker, uuids, timers, clock});
        auto page = std::make_unique<SupportConversationPage>(
            SupportConversationPage::Inputs{bloc, local, timers, lifecycle, c.id});
        auto *reveal = page->findChild<AppFirstVisibleReveal *>();
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->contextKey(), c.key) << "before the start: " << c.id.toStdString();
        bloc->add(SupportConversationStarted{c.id});
        // The same reveal object is asked again: the start must not rename an entrance that
        // already has its key.
        EXPECT_EQ(reveal->contextKey(), c.key) << "after the start: " << c.id.toStdString();
    }
    auto started = openPage();
    EXPECT_EQ(started->findChild<AppFirstVisibleReveal *>()->contextKey(), u"support-ticket:"_s + screenTicketId)
        << "without the route's id the machine's names it";
}

TEST_F(SupportConversationPageTest, ATypedDraftSurvivesLeavingWithinTheDelay)
{
    auto page = openPage();
    typeIntoComposer(page->composer(), u"نیمه‌کاره"_s);
    // Too short for the delayed save, so the text can be kept only by the page's destruction.
    timers->advance(std::chrono::milliseconds(100));
    page.reset();
    EXPECT_EQ(local->readMessageDraft(screenTicketId), u"نیمه‌کاره"_s);
    // The new page has a new machine, so the text in its composer can come only from the store.
    auto again = openPage();
    EXPECT_EQ(again->composer()->text(), u"نیمه‌کاره"_s);
}

} // namespace
} // namespace vevuvi
