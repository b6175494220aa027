// Pictures of the task editor for a person to look at: new and editing, in the light and the
// dark theme at a phone and a desktop width, written as PNG files into the build tree.
#include "features/tasks/ui/pages/task_editor_page.h"

#include "core/design_system/theme/app_theme.h"
#include "features/tasks/task_samples.h"
#include "support/fake_clock.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// QStringLiteral needs a literal, so the build has to define the macro as a quoted path.
const QString folder = QStringLiteral(VEVUVI_TASK_EDITOR_PICTURES);

class TaskEditorScreenshots : public testing::ScreenshotTest {
protected:
    TaskEditorServices services() const
    {
        // The pickers and notification services stay empty; a scene must not use a control that
        // calls them.
        TaskEditorServices s;
        s.clock = clock;
        s.loadAlarmDraft = [](std::optional<QString>) -> QCoro::Task<LinkedAlarmDraft> {
            co_return LinkedAlarmDraft{};
        };
        s.showMessage = [](QWidget *, QString, std::chrono::milliseconds) {};
        return s;
    }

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

    QImage render(const TaskEditorInputs &inputs, int width, bool details) const
    {
        // The page itself is the window, and its bloc is null.
        auto window = std::make_unique<TaskEditorPage>(inputs, nullptr, services());
        window->setDetailsOpen(details);
        return testing::renderWindow(*window, width, {.passes = 4});
    }

    // A fixed time keeps the pictures alike from run to run, and it lies before the sample task's
    // schedule.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10, 0));
};

TEST_F(TaskEditorScreenshots, WritesTheEditorInBothThemesAtBothWidths)
{
    testing::PictureFolder pictures(folder, u"task_editor_"_s);
    ASSERT_TRUE(pictures.ok());
    // The new task is shown with its details closed and the edited one with them open, so the two
    // scenes cover both layouts.
    const struct {
        QString name;
        TaskEditorInputs inputs;
        bool details;
    } scenes[] = {{u"new"_s, {}, false}, {u"editing"_s, editing(), true}};
    testing::forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        // EXPECT lets the remaining pictures be written when one fails, and the message names its
        // scene and width.
        for (const auto &scene : scenes)
            EXPECT_TRUE(
                pictures.save(render(scene.inputs, width, scene.details), scene.name, theme.brightness(), width))
                << scene.name.toStdString() << " " << width;
    });
    pictures.expectAllOnDisk();
    // The loop changes the application's theme, so the light one is put back for tests that
    // follow.
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
}

} // namespace
} // namespace vevuvi
