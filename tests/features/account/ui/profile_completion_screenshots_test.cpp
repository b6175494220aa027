// Pictures of the profile completion page for a person to look at, in the light and the dark
// theme at the narrow and the wide window, written as PNG files into the build tree.
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/theme/app_theme.h"
#include "features/account/account_fakes.h"
#include "features/account/ui/account_profile_form.h"
#include "features/account/ui/profile_completion_page.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The macro has to expand to a string literal, since QStringLiteral builds its data at compile
// time.
const QString folder = QStringLiteral(VEVUVI_ACCOUNT_PICTURES);

AccountState stateOf(AccountStatusView status, std::optional<User> user)
{
    AccountState state;
    state.status = status;
    state.user = std::move(user);
    return state;
}

// Names and date are fixed, so the pictures differ between runs only when the page itself changes.
User filledUser()
{
    User user = accountUser();
    user.firstName = u"سارا"_s;
    user.lastName = u"رضایی"_s;
    user.displayName = u"سارا رضایی"_s;
    user.birthDate = DateTime::local(1995, 6, 12);
    user.gender = u"female"_s;
    return user;
}

// One picture subject: the name goes into the file name, the state is shown first, and an empty
// `after` means nothing more is done.
struct Scene {
    QString name;
    AccountState state;
    std::function<void(ProfileCompletionPage &)> after;
};

using ProfileCompletionScreenshots = ScreenshotTest;

TEST_F(ProfileCompletionScreenshots, WritesEveryStateInBothThemesAtBothWidths)
{
    PictureFolder pictures(folder, u"profile_completion_"_s);
    ASSERT_TRUE(pictures.ok());
    // With the display name cleared, this user serves both the untouched form and the one with
    // errors.
    User empty = accountUser();
    empty.displayName.clear();
    const QList<Scene> scenes = {
        {u"empty"_s, stateOf(AccountStatusView::ready, empty), {}},
        {u"filled"_s, stateOf(AccountStatusView::ready, filledUser()), {}},
        {u"errors"_s, stateOf(AccountStatusView::ready, empty),
         [](ProfileCompletionPage &page) {
             // The fields are filled before the submit so that it judges these texts: a name of 81
             // letters and a display name of spaces only.
             page.form()->firstNameField()->setText(QString(81, u'س'));
             page.form()->displayNameField()->setText(u"   "_s);
             page.form()->submit();
         }},
        {u"submitting"_s, stateOf(AccountStatusView::submitting, filledUser()), {}},
    };
    forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        for (const Scene &scene : scenes) {
            // A new page for each picture keeps the texts typed by the errors scene out of the
            // next one.
            ProfileCompletionPage page(nullptr, {});
            page.showState(scene.state);
            RenderSteps steps;
            // Calling an empty std::function throws, so the step is set only for scenes that have
            // one.
            if (scene.after)
                steps.afterShown = [&scene](QWidget &shown) {
                    // The cast relies on renderWindow handing back the page it was given.
                    scene.after(static_cast<ProfileCompletionPage &>(shown));
                };
            EXPECT_TRUE(pictures.save(renderWindow(page, width, steps), scene.name, theme.brightness(), width))
                << scene.name.toStdString() << " " << width;
        }
    });
    // Four scenes in two themes at two widths make 4 x 2 x 2 = 16 files.
    EXPECT_EQ(pictures.written().size(), 16);
    pictures.expectAllOnDisk();
}

} // namespace
} // namespace vevuvi::testing
