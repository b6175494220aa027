// Pictures of the task editor for a person to look at: new and editing, in the light and the
// dark theme at a phone and a desktop width, written as PNG files into the build tree.
#include "features/tasks/presentation/pages/task_editor_page.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "features/tasks/task_samples.h"
#include "support/fake_clock.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The macro comes from the build and must expand to a quoted string, since QStringLiteral accepts
// nothing else.
const QString folder = QStringLiteral(VEVUVI_TASK_EDITOR_PICTURES);

// Renders the editor with a fixed clock and stub services, so the pictures don't depend on the day
// of the run. The checks cover that each picture exists and could be saved, not how it looks.
class TaskEditorScreenshots : public ::testing::Test {
protected:
    // Layout direction and motion policy apply to the whole process, so the teardown puts them
    // back in reverse order for suites that run later in the same program.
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

    // Fills in the clock, an alarm loader that answers with an empty draft, and a message callback
    // that drops its text. Other members keep their defaults.
    TaskEditorServices services() const
    {
        TaskEditorServices s;
        s.clock = clock;
        s.loadAlarmDraft = [](std::optional<QString>) -> QCoro::Task<LinkedAlarmDraft> {
            co_return LinkedAlarmDraft{};
        };
        s.showMessage = [](QWidget *, QString, std::chrono::milliseconds) {};
        return s;
    }

    // A set task is what separates this scene from the new one, which passes default inputs. It is
    // scheduled for 16 June at 14:30, after the fake clock's 15 June at 10:00.
    static TaskEditorInputs editing()
    {
        TaskFields fields = testing::sampleFields(u"t1"_s, u"نوشتن گزارش هفتگی"_s);
        fields.description =
            u"جمع‌بندی کارهای انجام‌شده و برنامهٔ هفتهٔ بعد"_s;
        fields.status = TaskStatus::planned;
        fields.priority = TaskPriority::high;
        fields.estimatedDuration = std::chrono::duration_cast<Duration>(90min);
        fields.scheduledAt = DateTime::local(2025, 6, 16, 14, 30);
        fields.reminder = TaskReminder{true, 30, 540};
        TaskEditorInputs inputs;
        inputs.task = Task(fields);
        return inputs;
    }

    // The page is shown so that Qt lays it out, while WA_DontShowOnScreen keeps it off the
    // display. Width 390 gives a 390 by 844 page; any other width gets a height of 900.
    QImage render(const TaskEditorInputs &inputs, int width, bool details) const
    {
        auto window = std::make_unique<TaskEditorPage>(inputs, nullptr, services());
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->setDetailsOpen(details);
        window->resize(width, width == 390 ? 844 : 900);
        window->show();
        // Handling one event can queue others, such as a further layout, so the queue is worked
        // through several times before the grab. Four is a fixed count, not a wait for a
        // condition.
        for (int pass = 0; pass < 4; ++pass)
            QApplication::processEvents();
        return window->grab().toImage();
    }

    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10, 0));
};

TEST_F(TaskEditorScreenshots, WritesTheEditorInBothThemesAtBothWidths)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        // Applied before the pages are built, so each one is created under the theme it is
        // pictured in.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        const QString theme = brightness == Brightness::light ? u"light"_s : u"dark"_s;
        for (const int width : {390, 1300}) {
            const struct {
                QString name;
                TaskEditorInputs inputs;
                bool details;
            } scenes[] = {{u"new"_s, {}, false}, {u"editing"_s, editing(), true}};
            for (const auto &scene : scenes) {
                const QImage picture = render(scene.inputs, width, scene.details);
                // Two themes, two widths and two scenes give eight files, with names such as
                // task_editor_new_light_390.png. A later run overwrites them.
                const QString path =
                    QStringLiteral("%1/task_editor_%2_%3_%4.png").arg(folder, scene.name, theme).arg(width);
                EXPECT_FALSE(picture.isNull());
                EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
            }
        }
    }
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
}

} // namespace
} // namespace vevuvi
