// The new-ticket form over the real cubit, repository and draft store: validation before any
// request, the draft's restore and save, field errors and the way to the new conversation.
#include "features/support/ui/create_support_ticket_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/shared/json.h"
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/ui/support_feedback_capture.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Types as a person does, so the field reports each change.
void typeIntoField(AppTextField *field, const QString &text)
{
    // The inner editor takes the keys, not the field around it. sendEvent delivers directly, so
    // each character has been handled before the next one is sent.
    QWidget *editor = field->editor();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
    }
}

// Fakes stand only at the edges: the API client, the timers and the uuid service. The store is
// shared between page and test, so a draft the page saves is read back through local.
class CreateSupportTicketPageTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
        auto repository = std::make_shared<SupportRepositoryImpl>(
            std::make_shared<VevuviSupportRemoteDataSource>(client), std::make_shared<testing::FakeUuidService>());
        cubit = std::make_shared<CreateSupportTicketCubit>(repository);
    }

    // The callback captures the fixture and collects the ids of created tickets. The page must
    // therefore die before the fixture, as it does when a test holds it in a local variable.
    std::unique_ptr<CreateSupportTicketPage> makePage()
    {
        return std::make_unique<CreateSupportTicketPage>(
            CreateSupportTicketPage::Inputs{cubit, local, timers, [this](const QString &id) { created.append(id); }});
    }

    // The server's answer to the ticket, held until release() when `hold`.
    void answerCreate(bool hold = false)
    {
        testing::FakeApiClient::Answer answer;
        // A held answer keeps the request open: it shows in heldCount() and ends only with
        // client->release().
        answer.hold = hold;
        // The ticketId here is the value the page must later pass to its created callback.
        answer.body = parseJson(uR"({"ticket": {
            "ticketId": "6f9619ff-8b86-4011-b42d-00c04fc964ff", "subject": "ورود", "category": "general",
            "status": "open", "priority": "normal", "version": 1, "lastMessageAt": "2025-06-15T06:30:00Z",
            "createdAt": "2025-06-15T06:30:00Z", "updatedAt": "2025-06-15T06:30:00Z"},
            "initialMessage": {"messageId": "m1", "senderType": "user", "createdAt": "2025-06-15T06:30:00Z"},
            "created": true})"_s);
        client->script(u"POST"_s, u"/api/v1/support/tickets"_s, std::move(answer));
    }

    // These two are ready before SetUp runs, which already hands the client to the remote data
    // source.
    std::shared_ptr<testing::FakeApiClient> client = std::make_shared<testing::FakeApiClient>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<VorrelSupportLocalDataSource> local;
    std::shared_ptr<CreateSupportTicketCubit> cubit;
    testing::SupportFeedbackCapture feedback;
    QStringList created;
};

// The form rises in under its own entrance, in one glass card at most 760 wide.
TEST_F(CreateSupportTicketPageTest, TheFormSitsInAGlassCardUnderItsOwnEntrance)
{
    auto page = makePage();
    auto *reveal = page->findChild<AppFirstVisibleReveal *>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->contextKey(), u"feature:support-create"_s);
    auto *card = page->findChild<AppCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->variant(), AppCardVariant::glass);
    EXPECT_EQ(card->maximumWidth(), 760);
    // isAncestorOf accepts any depth, so the fields may sit in nested layouts or containers inside
    // the card. The casts give the list one common element type.
    for (QWidget *field : {static_cast<QWidget *>(page->subjectField()), static_cast<QWidget *>(page->messageField()),
                           static_cast<QWidget *>(page->submitButton())})
        EXPECT_TRUE(card->isAncestorOf(field)) << field->objectName().toStdString();
}

TEST_F(CreateSupportTicketPageTest, ABlankSubjectIsRefusedWithoutARequest)
{
    auto page = makePage();
    // Four spaces make the text non-empty but blank. The message is filled in, so the subject
    // alone can be the cause of the refusal.
    page->subjectField()->setText(u"    "_s);
    page->messageField()->setText(u"پیام"_s);
    page->submit();
    EXPECT_EQ(page->subjectField()->errorText(), u"عنوان گفتگو را بنویسید."_s);
    // Gives queued work a chance to run; without it the list could be empty merely because a
    // request had not gone out yet.
    testing::pumpTurns();
    EXPECT_TRUE(client->requests().isEmpty());
}

TEST_F(CreateSupportTicketPageTest, ADraftRestoresAsGeneralWithoutSavingItself)
{
    // The stored category is unknown on purpose: the form must turn it into general. Filling the
    // fields from the draft must not count as typing either, or opening the form would schedule a
    // save.
    wait(local->saveCreateDraft(SupportCreateDraft{u"ورود"_s, SupportTicketCategory::unknown, u"متن"_s}));
    auto page = makePage();
    EXPECT_EQ(page->subjectField()->text(), u"ورود"_s);
    EXPECT_EQ(page->messageField()->text(), u"متن"_s);
    EXPECT_EQ(page->category(), SupportTicketCategory::general);
    EXPECT_FALSE(page->hasPendingDraftSave());
}

TEST_F(CreateSupportTicketPageTest, ATypedDraftIsSavedAfterTheDelay_OrAtOnceWhenTheScreenGoes)
{
    auto page = makePage();
    typeIntoField(page->subjectField(), u"عنوان"_s);
    // Nothing is stored yet, because the save waits for a timer that moves only when the test
    // advances it.
    EXPECT_EQ(local->readCreateDraft(), std::nullopt);
    timers->advance(std::chrono::milliseconds(CreateSupportTicketPage::draftDelayMs));
    ASSERT_TRUE(local->readCreateDraft());
    EXPECT_EQ(local->readCreateDraft()->subject, u"عنوان"_s);

    page->chooseCategory(SupportTicketCategory::billing);
    typeIntoField(page->messageField(), u"آخرین کلمه"_s);
    // Stops short of the delay, so the timer has not saved this text and only the destruction of
    // the page in the next step can write it.
    timers->advance(std::chrono::milliseconds(100));
    page.reset();
    const std::optional<SupportCreateDraft> kept = local->readCreateDraft();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->message, u"آخرین کلمه"_s) << "leaving within the delay keeps the last keystrokes";
    EXPECT_EQ(kept->category, SupportTicketCategory::billing);
}

TEST_F(CreateSupportTicketPageTest, AskedWhetherItMayLeave_TheScreenWritesAWaitingDraftBeforeItsExitMotion)
{
    auto page = makePage();
    typeIntoField(page->subjectField(), u"پیش از رفتن"_s);
    EXPECT_EQ(local->readCreateDraft(), std::nullopt);
    // The question itself has an effect here: asking whether the page may go makes it write the
    // waiting draft. The page is still alive when the draft is read below, so the destructor
    // cannot be what saved it.
    EXPECT_EQ(PopGuard::holdingBack(page.get()), nullptr);
    const std::optional<SupportCreateDraft> kept = local->readCreateDraft();
    ASSERT_TRUE(kept) << "the form opened again during the exit motion reads it";
    EXPECT_EQ(kept->subject, u"پیش از رفتن"_s);
    EXPECT_FALSE(page->hasPendingDraftSave());
}

TEST_F(CreateSupportTicketPageTest, ASentTicketDeletesTheDraftAndOpensItsConversation)
{
    answerCreate();
    auto page = makePage();
    page->subjectField()->setText(u"ورود"_s);
    page->messageField()->setText(u"نمی‌توانم وارد شوم"_s);
    page->submit();
    // The created callback marks the end of the whole send, so the draft is checked only after it
    // has been called.
    ASSERT_TRUE(testing::pumpUntil([&] { return !created.isEmpty(); }));
    EXPECT_EQ(created, QStringList{u"6f9619ff-8b86-4011-b42d-00c04fc964ff"_s});
    EXPECT_EQ(local->readCreateDraft(), std::nullopt);
    EXPECT_FALSE(page->hasPendingDraftSave()) << "a save that would come later is dropped";
}

// Goes through three states of one page: idle with no guard, sending with a guard that refuses,
// and sent with no guard again.
TEST_F(CreateSupportTicketPageTest, WhileSendingTheScreenRefusesToBeLeft)
{
    answerCreate(true);
    auto page = makePage();
    PopGuard *guard = PopGuard::holdingBack(page.get());
    EXPECT_EQ(guard, nullptr) << "an idle form may be left";
    page->subjectField()->setText(u"ورود"_s);
    page->messageField()->setText(u"نمی‌توانم وارد شوم"_s);
    page->submit();
    // One held request proves that the send is under way. Asking for the guard earlier could find
    // the form still idle.
    ASSERT_TRUE(testing::pumpUntil([&] { return client->heldCount() == 1; }));
    guard = PopGuard::holdingBack(page.get());
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(wait(guard->confirmLeave()));
    client->release();
    ASSERT_TRUE(testing::pumpUntil([&] { return !created.isEmpty(); }));
    EXPECT_EQ(PopGuard::holdingBack(page.get()), nullptr);
}

TEST_F(CreateSupportTicketPageTest, FieldErrorsShowUnderTheirFieldUntilTyping)
{
    auto page = makePage();
    // The same 161 characters go into the field and into the direct submit below, so the error
    // belongs to the text on show. The cubit takes the message before the subject.
    page->subjectField()->setText(QString(161, u'س'));
    page->messageField()->setText(u"پیام"_s);
    // Past the form's own check (it counts the same) the repository names the field too.
    wait(cubit->submit(SupportTicketCategory::general, u"پیام"_s, QString(161, u'س')));
    EXPECT_TRUE(page->subjectField()->errorText().has_value());
    // The failure is told in both places: under the field and once as feedback.
    EXPECT_EQ(feedback.shown.size(), 1);
    // The typing happens in the message field while the error sits under the subject, so a change
    // in either field has to clear it.
    typeIntoField(page->messageField(), u" دیگر"_s);
    EXPECT_FALSE(page->subjectField()->errorText().has_value());
}

} // namespace
} // namespace vevuvi
