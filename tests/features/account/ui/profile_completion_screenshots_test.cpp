// Pictures of the profile completion page for a person to look at, in the light and the dark
// theme at the narrow and the wide window, written as PNG files into the build tree.
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "features/account/account_fakes.h"
#include "features/account/ui/account_profile_form.h"
#include "features/account/ui/profile_completion_page.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

const QString folder = QStringLiteral(VEVUVI_ACCOUNT_PICTURES);

AccountState stateOf(AccountStatusView status, std::optional<User> user)
{
    AccountState state;
    state.status = status;
    state.user = std::move(user);
    return state;
}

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

struct Scene {
    QString name;
    AccountState state;
    std::function<void(ProfileCompletionPage &)> after;
};

class ProfileCompletionScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    static void TearDownTestSuite()
    {
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

TEST_F(ProfileCompletionScreenshots, WritesEveryStateInBothThemesAtBothWidths)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    User empty = accountUser();
    empty.displayName.clear();
    const QList<Scene> scenes = {
        {u"empty"_s, stateOf(AccountStatusView::ready, empty), {}},
        {u"filled"_s, stateOf(AccountStatusView::ready, filledUser()), {}},
        {u"errors"_s, stateOf(AccountStatusView::ready, empty),
         [](ProfileCompletionPage &page) {
             page.form()->firstNameField()->setText(QString(81, u'س'));
             page.form()->displayNameField()->setText(u"   "_s);
             page.form()->submit();
         }},
        {u"submitting"_s, stateOf(AccountStatusView::submitting, filledUser()), {}},
    };
    QStringList written;
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        for (const int width : {390, 1300}) {
            for (const Scene &scene : scenes) {
                ProfileCompletionPage page(nullptr, {});
                page.setAttribute(Qt::WA_DontShowOnScreen);
                page.resize(width, width == 390 ? 844 : 900);
                page.showState(scene.state);
                page.show();
                QApplication::processEvents();
                if (scene.after)
                    scene.after(page);
                for (int pass = 0; pass < 3; ++pass)
                    QApplication::processEvents();
                const QImage picture = page.grab().toImage();
                const QString path = u"%1/profile_completion_%2_%3_%4.png"_s.arg(
                    folder, scene.name, brightness == Brightness::dark ? u"dark"_s : u"light"_s,
                    QString::number(width));
                EXPECT_FALSE(picture.isNull());
                EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
                written << path;
            }
        }
    }
    EXPECT_EQ(written.size(), 16);
}

} // namespace
} // namespace vevuvi::testing
