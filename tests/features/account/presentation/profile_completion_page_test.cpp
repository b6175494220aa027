/*
 * Drives the profile form by itself and then the completion page that hosts it, with fakes in
 * place of the clock, the timers, the sign-in and the account data. The page tests share one
 * fixture: open() builds the bloc on the fakes and gives the page callbacks bound to the fixture's
 * flag and counters, settle() pumps until the bloc is idle, and only then are the body and the
 * counters read. A fake's answer has to be set before the step that uses it, such as before
 * submit() or retry().
 */
#include "../account_fakes.h"
#include "account_ui_fixture.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/account/presentation/account_bloc.h"
#include "features/account/presentation/account_profile_form.h"
#include "features/account/presentation/profile_completion_page.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <QResizeEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

TEST(AccountProfileFormWidget, DropsDigitsFollowsTheNamesAndCutsAt80)
{
    AccountProfileForm form(std::nullopt, u"ذخیره"_s);
    form.resize(500, 600);
    form.show();
    // A Latin, a Persian and an Arabic digit stand between the letters, so a filter that knows
    // only one digit set fails here.
    typeInto(form.firstNameField()->lineEdit(), u"س1ا۲ر٣ا"_s);
    EXPECT_EQ(form.firstNameField()->text(), u"سارا"_s);
    EXPECT_EQ(form.displayNameField()->text(), u"سارا"_s);
    typeInto(form.lastNameField()->lineEdit(), u"رضا"_s);
    EXPECT_EQ(form.displayNameField()->text(), u"سارا رضا"_s);

    // The field already holds 8 characters, so 98 would stand there without the cut. After this
    // edit by hand the display name no longer follows the names: copying the longer last name in
    // would leave 10 characters, not 80.
    typeInto(form.displayNameField()->lineEdit(), QString(90, u'a'));
    EXPECT_EQ(form.displayNameField()->text().size(), 80);
    typeInto(form.lastNameField()->lineEdit(), u"یی"_s);
    EXPECT_EQ(form.displayNameField()->text().size(), 80);
}

TEST(AccountProfileFormWidget, StacksTheNamesUnder430AndSubmitsOnlyValidValues)
{
    AccountProfileForm form(std::nullopt, u"ذخیره"_s);
    // The form decides by the size in the event, so it needs neither showing nor a real resize.
    // The limit itself counts as wide: 429 stacks, 430 does not.
    QResizeEvent narrow(QSize(429, 600), QSize(500, 600));
    QCoreApplication::sendEvent(&form, &narrow);
    EXPECT_TRUE(form.namesStacked());
    QResizeEvent wide(QSize(430, 600), QSize(429, 600));
    QCoreApplication::sendEvent(&form, &wide);
    EXPECT_FALSE(form.namesStacked());

    int sent = 0;
    form.setOnSubmit([&](const AccountProfileValues &) { ++sent; });
    form.submit();
    EXPECT_EQ(sent, 0);
    typeInto(form.displayNameField()->lineEdit(), u"سارا"_s);
    form.chooseGender(3);
    std::optional<QString> gender;
    // Replaces the first callback instead of joining it: were both called, sent would end at 2.
    form.setOnSubmit([&](const AccountProfileValues &values) {
        ++sent;
        gender = values.gender;
    });
    form.submit();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(gender, u"prefer_not_to_say"_s);

    form.setBusy(true);
    EXPECT_FALSE(form.firstNameField()->isEnabled());
    EXPECT_FALSE(form.submitButton()->isEnabled());
}

class ProfileCompletionPageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The page goes first because its callbacks point into this fixture; the extra turns then
        // let leftover work run while the fakes still exist.
        page.reset();
        pumpTurns();
    }
    void open()
    {
        bloc = std::make_shared<AccountBloc>(auth, account, clock, timers);
        page = std::make_unique<ProfileCompletionPage>(bloc, ProfileCompletionAppLink{[this] { return stillRequired; },
                                                                                      [this] { ++refreshes; },
                                                                                      [this] { ++signOuts; }});
        page->resize(800, 900);
        page->show();
    }
    void settle()
    {
        // Both counts are needed, as an event may be waiting in the queue or its handler may be
        // suspended. A failed ASSERT leaves only settle(), not the calling test.
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->runningHandlers() == 0; }));
        pumpTurns();
    }

    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 12));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeAccountAuthRepository> auth = std::make_shared<FakeAccountAuthRepository>();
    std::shared_ptr<FakeAccountRepository> account = std::make_shared<FakeAccountRepository>();
    std::shared_ptr<AccountBloc> bloc;
    std::unique_ptr<ProfileCompletionPage> page;
    // Read through the callback at the moment the page asks, not copied when the page is built.
    bool stillRequired = true;
    int refreshes = 0;
    int signOuts = 0;
};

TEST_F(ProfileCompletionPageTest, LoadsTheAccountAndHandsOverOnceWhenTheProfileIsComplete)
{
    open();
    ASSERT_TRUE(pumpUntil([&] { return account->calls.contains(u"getAccount"_s); }));
    settle();
    EXPECT_EQ(page->body(), ProfileCompletionView::Body::content);

    auth->refreshes = {FakeAccountAuthRepository::sessionWith(true)};
    page->form()->submit();
    settle();
    EXPECT_TRUE(account->calls.contains(u"completeProfile"_s));
    EXPECT_EQ(page->body(), ProfileCompletionView::Body::progress);
    EXPECT_EQ(refreshes, 1);

    // A later state with the completed profile hands over no second time.
    page->retry();
    settle();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ProfileCompletionPageTest, SendsNoRefreshOnceTheApplicationHasMovedOn)
{
    // The steps below match those of the completed case above, so the zero at the end comes from
    // this answer alone.
    stillRequired = false;
    open();
    ASSERT_TRUE(pumpUntil([&] { return account->calls.contains(u"getAccount"_s); }));
    settle();
    auth->refreshes = {FakeAccountAuthRepository::sessionWith(true)};
    page->form()->submit();
    settle();
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ProfileCompletionPageTest, AFailedLoadShowsTheFailureViewAndRetries)
{
    account->accountError = std::make_exception_ptr(NotFoundException(u"پیدا نشد"_s, u"not_found"_s));
    open();
    ASSERT_TRUE(pumpUntil([&] { return account->calls.contains(u"getAccount"_s); }));
    settle();
    EXPECT_EQ(page->body(), ProfileCompletionView::Body::loadFailure);
    account->accountError = nullptr;
    page->retry();
    settle();
    EXPECT_EQ(page->body(), ProfileCompletionView::Body::content);
}

} // namespace
} // namespace vevuvi::testing
