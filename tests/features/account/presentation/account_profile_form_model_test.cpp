/*
 * Tests the profile form and the profile completion screen as plain objects, with no bloc and no
 * event loop. The form part types values through the setters, as a user would, then calls submit
 * with a fixed time and looks at the returned values or the field errors. The screen part feeds
 * hand-made account states to a function that picks the body and to a listener that remembers what
 * it has already shown, so for the listener the order of the states matters.
 */
#include "features/account/account_fakes.h"
#include "features/account/presentation/account_profile_form_model.h"
#include "features/account/presentation/profile_completion_view_model.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The form is given the current time at submit, so this constant alone decides which birth dates
// lie in the future.
const DateTime kNow = DateTime::local(2024, 3, 20, 12);

// Sets all three names, because accountUser brings a display name of its own that would hide the
// joined one.
User namedUser(const QString &first, const QString &last, const QString &display)
{
    User user = accountUser();
    user.firstName = first;
    user.lastName = last;
    user.displayName = display;
    return user;
}

TEST(AccountProfileForm, StartsFromTheUserWithTheJoinedNameWhenNoDisplayName)
{
    // The blank display name is filled from the trimmed first and last names and does not count as
    // edited, so it goes on following them.
    AccountProfileFormModel joined(namedUser(u" سارا "_s, u"رضایی"_s, u"  "_s));
    EXPECT_EQ(joined.firstName(), u"سارا"_s);
    EXPECT_EQ(joined.displayName(), u"سارا رضایی"_s);
    EXPECT_FALSE(joined.displayNameEdited());

    // This display name differs from the joined names, which marks it as the user's own.
    AccountProfileFormModel own(namedUser(u"سارا"_s, u"رضایی"_s, u"سارا جان"_s));
    EXPECT_EQ(own.displayName(), u"سارا جان"_s);
    EXPECT_TRUE(own.displayNameEdited());

    // Equal to the joined names, so it cannot be told from a filled-in one and is treated as such.
    AccountProfileFormModel same(namedUser(u"سارا"_s, u""_s, u"سارا"_s));
    EXPECT_FALSE(same.displayNameEdited());

    AccountProfileFormModel empty;
    EXPECT_EQ(empty.displayName(), QString());
    // A blank part is left out along with its separating space.
    EXPECT_EQ(AccountProfileFormModel::joinName(u"  "_s, u" رضایی "_s), u"رضایی"_s);
}

// The name an account was made with ("Test User") is not the person's choice until the profile is
// complete: typing the names replaces it, as the field's helper text says. A name set beside
// names, or on a completed profile, stays.
TEST(AccountProfileForm, ANameTheAccountWasMadeWithFollowsTheTypedNames)
{
    // In the first row there are no names and the profile is unfinished, so typing replaces the
    // name. The second differs only in being completed, and the name stays. In the third a first
    // name already stands beside the display name, which therefore stays. The fourth starts with
    // nothing and is filled.
    const struct {
        QString first, last, display;
        bool completed;
        QString shownAfterTyping;
    } cases[] = {
        {u""_s, u""_s, u"Test User"_s, false, u"سارا احمدی"_s},
        {u""_s, u""_s, u"Test User"_s, true, u"Test User"_s},
        {u"سارا"_s, u""_s, u"سارا جان"_s, false, u"سارا جان"_s},
        {u""_s, u""_s, u""_s, false, u"سارا احمدی"_s},
    };
    for (const auto &c : cases) {
        User user = namedUser(c.first, c.last, c.display);
        user.profileCompleted = c.completed;
        AccountProfileFormModel form(user);
        // The last name is empty in every row, so the joined name before typing is just the first
        // name.
        EXPECT_EQ(form.displayName(), c.display.isEmpty() ? c.first : c.display);
        form.setFirstName(u"سارا"_s);
        form.setLastName(u"احمدی"_s);
        EXPECT_EQ(form.displayName(), c.shownAfterTyping) << c.display.toStdString() << " " << c.completed;
        // What is sent must be the name that was shown, not one worked out again at submit.
        const std::optional<AccountProfileValues> sent = form.submit(kNow);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->displayName, c.shownAfterTyping);
    }
}

TEST(AccountProfileForm, TheDisplayNameFollowsTheNamesUntilTheUserTypesOne)
{
    AccountProfileFormModel form;
    // Each keystroke arrives as a whole new value, and the display name is joined anew each time.
    form.setFirstName(u"س"_s);
    EXPECT_EQ(form.displayName(), u"س"_s);
    form.setFirstName(u"سا"_s);
    form.setLastName(u"ر"_s);
    EXPECT_EQ(form.displayName(), u"سا ر"_s);

    // From here on the name is the user's own, and a change of the last name leaves it alone.
    form.setDisplayName(u"لقب"_s);
    form.setLastName(u"رض"_s);
    EXPECT_EQ(form.displayName(), u"لقب"_s);

    // Emptied by the user: the next name change fills it once, and then it stays.
    form.setDisplayName(QString());
    form.setLastName(u"رضا"_s);
    EXPECT_EQ(form.displayName(), u"سا رضا"_s);
    form.setDisplayName(u"سا رضا!"_s);
    form.setLastName(u"رضایی"_s);
    EXPECT_EQ(form.displayName(), u"سا رضا!"_s);
}

TEST(AccountProfileForm, NameFieldsDropDigitsOfEveryScriptAndStopAt80)
{
    AccountProfileFormModel form;
    // Holds one ASCII, one Persian and one Arabic-Indic digit; all three are dropped and the four
    // letters remain.
    form.setFirstName(u"س1ا۲ر٣ا"_s);
    EXPECT_EQ(form.firstName(), u"سارا"_s);
    form.setLastName(QString(81, u'ر'));
    EXPECT_EQ(form.lastName().size(), 80);
    // The setter cuts the text to the limit, so what it stores passes the length check that submit
    // makes.
    form.setDisplayName(QString(81, u'a'));
    EXPECT_EQ(form.displayName().size(), 80);
    EXPECT_FALSE(AccountProfileFormModel::validateDisplayName(form.displayName()));
}

TEST(AccountProfileForm, ChecksFieldsAndTheBirthDateBeforeSubmitting)
{
    AccountProfileFormModel form;
    // Blank but typed: submit returns no values and leaves one pair of field and message in
    // fieldErrors.
    form.setDisplayName(u"   "_s);
    EXPECT_FALSE(form.submit(kNow));
    ASSERT_EQ(form.fieldErrors().size(), 1);
    EXPECT_PERSIAN_EQ(form.fieldErrors().first().second, u"واردکردن نام نمایشی الزامی است."_s);
    // The second argument is the field's label, which is put at the start of the message so that
    // first and last name can share one check.
    EXPECT_PERSIAN_EQ(AccountProfileFormModel::validatePersonName(u"۱۲"_s, u"نام خانوادگی"_s).value_or(QString()),
                      u"نام خانوادگی نباید شامل عدد باشد."_s);

    form.setDisplayName(u"سارا"_s);
    form.setBirthDate(DateTime::local(2024, 3, 21));
    EXPECT_FALSE(form.submit(kNow));
    EXPECT_PERSIAN_EQ(form.birthDateError().value_or(QString()),
                      u"تاریخ تولد نمی‌تواند در آینده باشد."_s);
    // A new date clears the old error at once, even though this one is invalid as well. The range
    // is checked only at the next submit, so the expectations have to stay in this order.
    form.setBirthDate(DateTime::local(1899, 12, 31));
    EXPECT_FALSE(form.birthDateError());
    EXPECT_FALSE(form.submit(kNow));
    EXPECT_PERSIAN_EQ(form.birthDateError().value_or(QString()),
                      u"تاریخ تولد انتخاب‌شده معتبر نیست."_s);

    // Cleared with the clear button: sent as none.
    form.setBirthDate(std::nullopt);
    const auto values = form.submit(kNow);
    // With the date gone the form is valid. Fields left untouched come back as no value and not as
    // empty text.
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->birthDate);
    EXPECT_FALSE(values->gender);
    EXPECT_FALSE(values->firstName);
    EXPECT_EQ(values->displayName, u"سارا"_s);
}

TEST(AccountProfileForm, SendsTrimmedValuesAndTheChosenGender)
{
    AccountProfileFormModel form;
    form.setFirstName(u" سارا "_s);
    form.setLastName(u"  "_s);
    const auto options = AccountProfileFormModel::genderOptions();
    ASSERT_EQ(options.size(), 4);
    // The first option has no value, which lets the user take back a choice.
    EXPECT_FALSE(options[0].value);
    EXPECT_PERSIAN_EQ(options[3].label, u"ترجیح می‌دهم نگویم"_s);
    form.setGender(options[3].value);
    form.setBirthDate(DateTime::local(1990, 5, 1));
    const auto values = form.submit(kNow);
    ASSERT_TRUE(values);
    // No display name was typed, so the trimmed first name is used; the last name of spaces adds
    // nothing to it.
    EXPECT_EQ(values->displayName, u"سارا"_s);
    EXPECT_EQ(values->firstName, u"سارا"_s);
    EXPECT_FALSE(values->lastName);
    EXPECT_EQ(values->gender, u"prefer_not_to_say"_s);
    EXPECT_EQ(values->birthDate, DateTime::local(1990, 5, 1));
    // 25 years before the given day and without its time: noon on 20 March 2024 gives 20 March
    // 1999.
    EXPECT_EQ(AccountProfileFormModel::suggestedBirthDate(kNow), DateTime::local(1999, 3, 20));
}

// Leaves everything else in the state at its default, so a test sets only the failure or message
// it is about.
AccountState stateOf(AccountStatusView status, std::optional<User> user = std::nullopt)
{
    AccountState state;
    state.status = status;
    state.user = std::move(user);
    return state;
}

TEST(ProfileCompletionView, ChoosesTheBodyFromTheState)
{
    using Body = ProfileCompletionView::Body;
    EXPECT_EQ(profileCompletionView(stateOf(AccountStatusView::initial)).body, Body::progress);
    EXPECT_EQ(profileCompletionView(stateOf(AccountStatusView::loading)).body, Body::progress);
    // With a user already known, loading keeps the form on screen and only marks it busy.
    const auto loadingWithUser = profileCompletionView(stateOf(AccountStatusView::loading, accountUser()));
    EXPECT_EQ(loadingWithUser.body, Body::content);
    EXPECT_TRUE(loadingWithUser.busy);

    // The state carries no failure object here, yet the view must still have a text to show.
    const auto failed = profileCompletionView(stateOf(AccountStatusView::failure));
    EXPECT_EQ(failed.body, Body::loadFailure);
    EXPECT_PERSIAN_EQ(failed.failureMessage, u"دریافت اطلاعات حساب ناموفق بود."_s);

    User completed = accountUser();
    completed.profileCompleted = true;
    // A finished profile shows progress instead of the form, since there is nothing left to fill
    // in.
    EXPECT_EQ(profileCompletionView(stateOf(AccountStatusView::ready, completed)).body, Body::progress);
    const auto ready = profileCompletionView(stateOf(AccountStatusView::ready, accountUser()));
    EXPECT_EQ(ready.body, Body::content);
    EXPECT_FALSE(ready.busy);
}

TEST(ProfileCompletionView, ShowsEachNewTextOnceAndHandsOverOnce)
{
    // One listener takes all the states below in turn, so moving a step changes what the later
    // ones should answer.
    ProfileCompletionListener listener;
    EXPECT_FALSE(listener.onState(stateOf(AccountStatusView::loading)).feedback);

    // The failure view shows a load failure itself.
    AccountState failed = stateOf(AccountStatusView::failure);
    failed.failure = ConflictFailure(u"تأیید نشد"_s, u"profile_completion_not_confirmed"_s);
    EXPECT_FALSE(listener.onState(failed).feedback);

    AccountState conflict = stateOf(AccountStatusView::ready, accountUser());
    conflict.failure = failed.failure;
    // The failure's text wins over the message.
    conflict.message = u"پیام"_s;
    // The same failure text was passed over in the failure status, and that did not count as
    // shown: it is reported now that the form is visible.
    EXPECT_EQ(listener.onState(conflict).feedback, u"تأیید نشد"_s);
    AccountState ready = stateOf(AccountStatusView::ready, accountUser());
    EXPECT_FALSE(listener.onState(ready).feedback);

    User completed = accountUser();
    completed.profileCompleted = true;
    AccountState done = stateOf(AccountStatusView::ready, completed);
    done.message = u"پروفایل کامل شد."_s;
    const auto first = listener.onState(done);
    EXPECT_EQ(first.feedback, u"پروفایل کامل شد."_s);
    // Handing over needs the completed flag; the ready state before it had an unfinished user.
    EXPECT_TRUE(first.handOver);
    const auto repeat = listener.onState(done);
    EXPECT_FALSE(repeat.feedback);
    EXPECT_FALSE(repeat.handOver);
    // A new message on a completed profile must not start a second handover, because the listener
    // remembers the first.
    AccountState again = done;
    again.message = u"دوباره"_s;
    EXPECT_FALSE(listener.onState(again).handOver);
    EXPECT_TRUE(listener.handedOver());
}

} // namespace
} // namespace vevuvi::testing
