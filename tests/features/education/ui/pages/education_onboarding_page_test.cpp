// The onboarding: its three steps and what each needs to go on, the texts that follow the
// track, the layout at the wide threshold, the one event it sends, and a failed submit.
#include "features/education/ui/pages/education_onboarding_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The fixture is started before each test, and the test then opens the page itself, so it can
// first prepare the state or choose a width. `page` belongs to this class and is therefore
// destroyed before the base fixture's members, such as the bloc it uses.
class EducationOnboardingPageTest : public testing::EducationUiFixture {
protected:
    void SetUp() override { start(); }
    // Replaces the page of an earlier call, so a test can open several in turn; pointers to the
    // old page are then invalid. `leaves` keeps counting across calls.
    EducationOnboardingPage *open(int width = 390)
    {
        page = std::make_unique<EducationOnboardingPage>(bloc, [this] { ++leaves; });
        page->resize(width, 844);
        page->show();
        // Lets the events posted by showing the page run before a test reads its state or
        // geometry.
        testing::pumpTurns(10, 5);
        return page.get();
    }
    // Clears the field and then inserts through the line edit, so the field's own length limit
    // applies: 81 letters leave 80.
    static void type(AppTextField *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        field->lineEdit()->del();
        field->lineEdit()->insert(text);
    }

    // The caption above a field.
    static QString labelOf(AppTextField *field)
    {
        // Relies on the caption being the first AppText among the field's children, so adding a
        // text before it would change the result. A field without texts gives an empty string,
        // which fails the comparison instead of crashing.
        const QList<AppText *> texts = field->findChildren<AppText *>();
        return texts.isEmpty() ? QString() : texts.first()->text();
    }

    std::unique_ptr<EducationOnboardingPage> page;
    int leaves = 0;
};

// On step 0 the secondary and the header button both leave the section; from step 1 on, their
// texts show that they lead back to the step before.
TEST_F(EducationOnboardingPageTest, TheFirstStepWaitsForATrackAndItsButtonsLeaveTheSection)
{
    open();
    EXPECT_EQ(page->step(), 0);
    EXPECT_FALSE(page->primaryButton()->isEnabled());
    EXPECT_EQ(page->secondaryButton()->label(), u"فعلاً نه"_s);
    EXPECT_EQ(page->headerButton()->toolTip(), u"بستن"_s);
    EXPECT_EQ(page->stepIndicator()->accessibleName(), u"مرحله ۱ از ۳"_s);
    // A direct call does not pass through the disabled button, so this checks that the page itself
    // refuses to go on without a track.
    page->next();
    EXPECT_EQ(page->step(), 0);

    page->secondaryButton()->click();
    EXPECT_EQ(leaves, 1);
    static_cast<QAbstractButton *>(page->headerButton())->click();
    EXPECT_EQ(leaves, 2);

    page->trackCards()[1]->tap();
    EXPECT_EQ(page->track(), EducationTrack::school);
    // A second tap on the same card must not undo the choice: tapping selects, it does not toggle.
    page->trackCards()[1]->tap();
    EXPECT_EQ(page->track(), EducationTrack::school);
    EXPECT_TRUE(page->trackCards()[1]->isSelected());
    EXPECT_TRUE(page->primaryButton()->isEnabled());
    page->primaryButton()->click();
    EXPECT_EQ(page->step(), 1);
    EXPECT_EQ(page->headerButton()->toolTip(), u"مرحله قبل"_s);
    EXPECT_EQ(page->secondaryButton()->label(), u"قبلی"_s);
    EXPECT_TRUE(page->stepIndicator()->isFilled(1));
    EXPECT_FALSE(page->stepIndicator()->isFilled(2));
}

// The page is built without a leave callback, so its secondary button has to pop the route it is
// shown in: the depth goes from 2, the root and this page, back to 1.
TEST_F(EducationOnboardingPageTest, WithoutALeaveActionTheFirstStepGoesBackOnItsNavigator)
{
    QWidget window;
    auto *stack = new testing::TestPageStack(&window);
    stack->setRoot(new QWidget);
    window.resize(390, 844);
    window.show();
    // The push is not awaited, because the test has to go on while the route is open. The cast
    // gives the builder lambda the QWidget pointer as its return type.
    spawnReported(stack->push(std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([this] { return static_cast<QWidget *>(new EducationOnboardingPage(bloc)); }))));
    stack->finishTransitions();
    ASSERT_EQ(stack->depth(), 2);
    auto *shown = stack->topPage()->findChild<EducationOnboardingPage *>();
    // findChild() searches below a widget and not the widget itself, so the case where the route's
    // page is the onboarding page needs its own cast.
    if (!shown)
        shown = qobject_cast<EducationOnboardingPage *>(stack->topPage());
    ASSERT_NE(shown, nullptr);
    shown->secondaryButton()->click();
    stack->finishTransitions();
    EXPECT_TRUE(testing::pumpUntil([&] { return stack->depth() == 1; }));
}

// One page goes through all four tracks, which also shows that texts set for one track are
// replaced when another is chosen.
TEST_F(EducationOnboardingPageTest, TheTrackSetsTheDetailAndCourseTexts)
{
    open();
    const struct {
        int card;
        QString detailsTitle;
        QString firstField;
        QString secondField;
        QString courseTitle;
        QString nameLabel;
        QString instructorLabel;
    } cases[] = {
        {0, u"کمی درباره مسیرت"_s, u"رشته"_s, u"ترم فعلی"_s, u"اولین درس را اضافه کن"_s, u"نام اولین درس *"_s,
         u"استاد (اختیاری)"_s},
        {1, u"کمی درباره مسیرت"_s, u"رشته یا شاخه"_s, u"پایه"_s, u"اولین درس را اضافه کن"_s, u"نام اولین درس *"_s,
         u"معلم (اختیاری)"_s},
        {2, u"هدفت را کوتاه مشخص کن"_s, u"گروه یا رشته هدف"_s, u"آزمون"_s, u"اولین درس را اضافه کن"_s,
         u"نام اولین درس *"_s, u"مدرس (اختیاری)"_s},
        {3, u"چه چیزی را دنبال می‌کنی؟"_s, u"حوزه مطالعه"_s, u"هدف کوتاه"_s,
         u"موضوع اول را اضافه کن"_s, u"نام موضوع اول *"_s, u"منبع یا مدرس (اختیاری)"_s},
    };
    // Each round starts and ends on step 0, where the cards are. Two next() calls reach the course
    // step and two previous() calls undo them; the check at the end of the round guards the next
    // one.
    for (const auto &c : cases) {
        page->trackCards()[c.card]->tap();
        page->next();
        EXPECT_PERSIAN_EQ(page->stepTitle(), c.detailsTitle);
        EXPECT_EQ(labelOf(page->studyFieldInput()), c.firstField);
        EXPECT_EQ(labelOf(page->stageInput()), c.secondField);
        page->next();
        EXPECT_PERSIAN_EQ(page->stepTitle(), c.courseTitle);
        EXPECT_EQ(labelOf(page->courseNameInput()), c.nameLabel);
        EXPECT_EQ(labelOf(page->instructorInput()), c.instructorLabel);
        // The track can be dereferenced because a card was tapped at the start of the round.
        EXPECT_EQ(page->previewTitle(), EducationOnboardingPage::courseWord(*page->track()));
        page->previous();
        page->previous();
        EXPECT_EQ(page->step(), 0);
    }
    // The labels themselves, for the last track chosen.
    page->next();
    page->next();
    // Card 3 is still chosen from the last round, so two next() calls were enough to get here. The
    // loop compares the preview with the page class's own word; this literal also pins that word.
    EXPECT_EQ(page->previewTitle(), u"موضوع اول"_s);
}

// The name is judged and previewed without its outer spaces, while the field keeps exactly what
// was typed, also after going back a step and returning.
TEST_F(EducationOnboardingPageTest, TheCourseNameGatesTheSubmitAndIsKeptAcrossSteps)
{
    open();
    page->trackCards()[0]->tap();
    page->next();
    page->next();
    ASSERT_EQ(page->step(), 2);
    EXPECT_EQ(page->primaryButton()->label(), u"ساخت فضای تحصیلی"_s);
    // Three spaces count as no name: the button stays disabled and the preview falls back to the
    // track's word.
    type(page->courseNameInput(), u"   "_s);
    EXPECT_FALSE(page->primaryButton()->isEnabled());
    EXPECT_EQ(page->previewTitle(), u"اولین درس"_s);
    // Calling next() past the disabled button shows the error and must not write anything to the
    // repository.
    page->next();
    EXPECT_EQ(page->courseNameError(), u"نام درس را وارد کن."_s);
    EXPECT_TRUE(repository->changes.isEmpty());

    // One letter over the limit of 80 is cut off. The entry also clears the error left by the
    // blank name.
    type(page->courseNameInput(), QString(81, u'ب'));
    EXPECT_EQ(page->courseNameInput()->text().size(), 80);
    EXPECT_FALSE(page->courseNameError().has_value());
    type(page->courseNameInput(), u"  آمار استنباطی "_s);
    EXPECT_EQ(page->previewTitle(), u"آمار استنباطی"_s);
    type(page->instructorInput(), u"دکتر رضایی"_s);
    // Index 3 is the colour 0xFFD09B73 that is expected after the return to this step.
    page->chooseColor(EducationOnboardingPage::courseColors()[3]);

    page->previous();
    EXPECT_EQ(page->step(), 1);
    page->next();
    EXPECT_EQ(page->courseNameInput()->text(), u"  آمار استنباطی "_s);
    EXPECT_EQ(page->instructorInput()->text(), u"دکتر رضایی"_s);
    EXPECT_EQ(page->colorValue(), 0xFFD09B73);
    EXPECT_TRUE(page->primaryButton()->isEnabled());

    // Every colour is laid out on screen at its full size.
    QCoreApplication::processEvents();
    // The swatches share one accessible name, which picks them out from the page's other buttons.
    // Counting them also catches a colour that got no button.
    int swatches = 0;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->accessibleName() != u"انتخاب رنگ درس"_s)
            continue;
        ++swatches;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->size(), QSize(46, 46));
        // Both rectangles are in the parent's coordinates, so this fails if the parent would clip
        // a swatch, as when a row is too narrow for it.
        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));
    }
    EXPECT_EQ(swatches, EducationOnboardingPage::courseColors().size());
}

// The first submit fails and the second, with the same inputs, succeeds, so the user can retry
// without typing again.
TEST_F(EducationOnboardingPageTest, ASubmitSendsEverythingAndAFailureKeepsTheInputsWithTheMessage)
{
    open();
    page->trackCards()[3]->tap();
    page->next();
    page->next();
    type(page->courseNameInput(), u" روانکاوی "_s);
    // The hook applies to one write: the second submit goes through without it being removed.
    repository->failNextWrite = [] { throw ValidationException(u"نام درس تکراری است."_s); };
    page->next();
    // This waits for the bloc; the turns after it let the page take over the new state before its
    // error text is read.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().failure.has_value(); }));
    testing::pumpTurns(10, 5);
    EXPECT_FALSE(bloc->state().isOnboarded());
    EXPECT_EQ(page->step(), 2);
    EXPECT_EQ(page->inlineError(), u"نام درس تکراری است."_s);
    EXPECT_EQ(page->courseNameInput()->text(), u" روانکاوی "_s);
    EXPECT_TRUE(page->primaryButton()->isEnabled());

    page->next();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().isOnboarded(); }));
    ASSERT_TRUE(repository->setup.profile.has_value());
    EXPECT_EQ(repository->setup.profile->track, EducationTrack::selfStudy);
    // The details step was passed without typing, so the study field has to be stored as absent
    // and not as an empty string.
    EXPECT_FALSE(repository->setup.profile->studyField.has_value());
    ASSERT_EQ(repository->setup.courses.size(), 1);
    // The title is stored without the spaces typed around it, and the colour is the default
    // because none was chosen.
    EXPECT_EQ(repository->setup.courses[0].title, u"روانکاوی"_s);
    EXPECT_EQ(repository->setup.courses[0].colorValue, 0xFF6FA7A2);
}

// The failure is in the state before the page exists, so no change follows that could announce it:
// the page has to read the current state when it is built. The failing course request is just a
// way to get a failure there.
TEST_F(EducationOnboardingPageTest, AFailureAlreadyInTheStateShowsFromTheFirstStep)
{
    repository->failNextWrite = [] { throw ValidationException(u"خطای قبلی"_s); };
    bloc->add(EducationCourseCreateRequested{CreateEducationCourseInput{u"x"_s, {}, 0}});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().failure.has_value(); }));
    open();
    EXPECT_EQ(page->inlineError(), u"خطای قبلی"_s);
}

// Each threshold is tried at its edge and one pixel below: 1024 against 1023 for the columns and
// the content width, 460 against 459 for the row of buttons.
TEST_F(EducationOnboardingPageTest, AWideWindowGivesTwoColumnsAndAWiderColumn)
{
    const struct {
        int width;
        bool two;
        int maxWidth;
        bool oneRow;
    } cases[] = {{1023, false, 680, true}, {1024, true, 880, true}, {460, false, 680, true}, {459, false, 680, false}};
    for (const auto &c : cases) {
        // Each width gets a page of its own, so a result does not depend on the width before it.
        open(c.width);
        EXPECT_EQ(page->tracksInTwoColumns(), c.two) << c.width;
        EXPECT_EQ(page->contentMaxWidth(), c.maxWidth) << c.width;
        EXPECT_EQ(page->actionsInOneRow(), c.oneRow) << c.width;
        // Equal y values mean one row. When the buttons are stacked, the primary one has to be on
        // top.
        if (c.oneRow)
            EXPECT_EQ(page->primaryButton()->y(), page->secondaryButton()->y()) << c.width;
        else
            EXPECT_LT(page->primaryButton()->y(), page->secondaryButton()->y()) << c.width;
        if (c.two)
            EXPECT_EQ(page->trackCards()[0]->y(), page->trackCards()[1]->y()) << c.width;
        else
            EXPECT_LT(page->trackCards()[0]->y(), page->trackCards()[1]->y()) << c.width;
    }
}

} // namespace
} // namespace vevuvi
