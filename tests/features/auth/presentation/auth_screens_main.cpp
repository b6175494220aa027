// Renders the sign-in screens in each state, light and dark, narrow and wide, as PNG files.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "fake_auth_state_host.h"
#include "features/auth/presentation/widgets/auth_controls.h"
#include "features/auth/presentation/widgets/login_page.h"
#include "features/auth/presentation/widgets/signup_page.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using vevuvi::testing::FakeAuthStateHost;

namespace {

// One picture's recipe. The state is built anew for each picture, page returns a widget that the
// caller must delete, and prepare, which may be empty, acts on the page once it is shown.
struct Scene {
    QString name;
    std::function<AuthState()> state;
    std::function<QWidget *(FakeAuthStateHost *)> page;
    std::function<void(QWidget *)> prepare;
};

// Handling one event can post others, such as a layout request after a resize, so a few rounds are
// run. The fixed number keeps the wait bounded.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

AuthState unauthenticated()
{
    AuthState s;
    s.status = AuthStatus::unauthenticated;
    return s;
}

// The resend countdown is fixed at 42 seconds. The scenes vary the rest: code(0) is an expired
// code and code(50, 0) one with time left but no attempts.
AuthState code(int expires, std::optional<int> attempts = 5)
{
    AuthState s = testing::otpState(testing::phoneChallenge(u"screen"_s), expires, 42);
    s.phoneOtpAttemptsRemaining = attempts;
    return s;
}

// Has no parent widget, so main() owns the page and deletes it after its picture.
QWidget *login(FakeAuthStateHost *host)
{
    return new LoginPage(host);
}

QWidget *signup(FakeAuthStateHost *host)
{
    return new SignupPage(host, [] {});
}

} // namespace

// Returns 1 when the folder cannot be made or a picture cannot be saved, and 0 when all were
// written.
int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when it is built. A platform
    // already set by the caller is kept; otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // With reduced motion, controls go straight to their end values, so no picture catches an
    // animation half way. The application's own state is kept out of that choice.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(true);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"auth_screens"_s;
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return 1;

    // The cast is unchecked, so this may only be paired with scenes whose page is login.
    auto openPhone = [](QWidget *w) { static_cast<LoginPage *>(w)->model().openPhone(); };
    // Each name becomes part of a file name, so names must differ or a later scene would overwrite
    // an earlier picture.
    const std::vector<Scene> scenes = {
        {u"login_methods"_s, unauthenticated, login, {}},
        {u"login_phone_error"_s,
         [] {
             AuthState s = unauthenticated();
             s.fieldErrors.insert(u"phone"_s, u"شماره موبایل معتبر نیست."_s);
             return s;
         },
         login, openPhone},
        {u"login_code_countdown"_s, [] { return code(75); }, login,
         [](QWidget *w) { static_cast<LoginPage *>(w)->codeField()->setText(u"123"_s); }},
        {u"login_code_expired"_s, [] { return code(0); }, login, {}},
        {u"login_code_exhausted"_s,
         [] {
             AuthState s = code(50, 0);
             s.failure = UnknownFailure(u"تعداد تلاش‌ها تمام شد. کد جدید بگیرید."_s,
                                        u"otp_attempts_exhausted"_s);
             return s;
         },
         login,
         {}},
        {u"login_google_in_progress"_s,
         [] {
             // The status is the same as in login_submitting; the extra flag is what marks Google
             // as the method in progress.
             AuthState s = unauthenticated();
             s.status = AuthStatus::submitting;
             s.googleSignInInProgress = true;
             return s;
         },
         login,
         {}},
        {u"login_submitting"_s,
         [] {
             AuthState s = code(60);
             s.status = AuthStatus::submitting;
             return s;
         },
         login,
         {}},
        {u"signup_email"_s, unauthenticated, signup, {}},
        {u"signup_username_errors"_s,
         [] {
             AuthState s = unauthenticated();
             s.fieldErrors.insert(u"displayName"_s,
                                  u"نام نمایشی باید دست‌کم ۲ نویسه باشد."_s);
             s.fieldErrors.insert(u"username"_s,
                                  u"نام کاربری باید دست‌کم ۳ نویسه باشد."_s);
             s.fieldErrors.insert(u"password"_s, u"رمز عبور باید دست‌کم ۱۵ نویسه باشد."_s);
             return s;
         },
         signup,
         [](QWidget *w) {
             // The click moves the page to its username form, where these errors belong. The
             // unchecked cast holds because this scene builds a SignupPage.
             auto *page = static_cast<SignupPage *>(w);
             page->usernameSegment()->click();
         }},
        {u"signup_code"_s,
         [] {
             AuthState s;
             s.status = AuthStatus::emailVerificationRequired;
             s.pendingChallenge = testing::emailChallenge(u"screen"_s, u"sara@example.com"_s, 599);
             return s;
         },
         signup,
         {}},
        {u"reset_password"_s,
         unauthenticated,
         [](FakeAuthStateHost *host) -> QWidget * { return new ResetPasswordPage(host, [] {}); },
         {}},
    };

    int written = 0;
    // Two brightnesses, two sizes and eleven scenes give 44 pictures.
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        // Applied before the pages of this round are built, so they start out with the right
        // theme.
        AppTheme::apply(buildAppTheme(AppPalette{}, brightness));
        // The widths lie on either side of 1160, where the login page changes from one column to
        // two.
        for (const QSize size : {QSize(390, 844), QSize(1300, 860)}) {
            for (const Scene &scene : scenes) {
                // Declared before the page, so it is destroyed after it and the page never holds a
                // dead host.
                FakeAuthStateHost host;
                host.current = scene.state();
                std::unique_ptr<QWidget> page(scene.page(&host));
                page->resize(size);
                page->show();
                // The page is laid out before prepare touches it, and prepare's own changes are
                // handled by the next call.
                settle();
                if (scene.prepare)
                    scene.prepare(page.get());
                settle();
                // Only login pages are refreshed; for the others the cast gives null and the step
                // is skipped.
                if (auto *login = dynamic_cast<LoginPage *>(page.get()))
                    login->refresh();
                settle();
                // The first arg() fills three places and the second the width, giving for example
                // auth_screens/login_methods_light_390.png.
                const QString file =
                    u"%1/%2_%3_%4.png"_s
                        .arg(folder, scene.name, brightness == Brightness::dark ? u"dark"_s : u"light"_s)
                        .arg(size.width());
                if (!page->grab().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("%d pictures in %s\n", written, qPrintable(folder));
    return 0;
}
