// Renders the task screens in the light and the dark theme at their widths, one PNG per
// scene, theme and width, for a person to look at. Scenes come from the scene files (see
// tasks_gallery.h).
//
//     tasks_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "tasks_gallery.h"

#include "gallery_tasks.h"

#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/enum_names.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace tasks_gallery {

// The list is created on first use, so code that runs during static initialization finds it ready
// whatever order the files are initialized in.
std::vector<SceneSource> &sources()
{
    static std::vector<SceneSource> all;
    return all;
}

} // namespace tasks_gallery

namespace {

// A clock that stands at one instant.
class FixedClock final : public ClockService {
public:
    explicit FixedClock(DateTime at) : _at(at) {}
    DateTime now() const override { return _at.toLocal(); }
    DateTime utcNow() const override { return _at.toUtc(); }

private:
    DateTime _at;
};

// State for the whole run. main sets the clock and the tasks, and the bloc stays empty until a
// scene first asks for it.
struct Shared {
    std::shared_ptr<ClockService> clock;
    QList<Task> tasks;
    std::shared_ptr<TaskBloc> bloc;
};

Shared &shared()
{
    static Shared data;
    return data;
}

// The top surface is fetched again in each pass, because handling events can open or close one,
// and is laid out again in case its content changed size.
void settle(OverlayHost *host = nullptr)
{
    for (int pass = 0; pass < 4; ++pass) {
        QApplication::processEvents();
        if (host) {
            if (OverlaySurface *top = host->topSurface())
                top->relayout();
        }
    }
}

// Draws a scene at a fixed width and lets the height follow the content. The starting height of
// 800 is a first guess that the loop corrects.
QPixmap renderContent(const TasksGalleryScene &scene, TasksGalleryContext &context)
{
    std::unique_ptr<QWidget> root(scene.build(context));
    // Lets show() run the usual show and layout steps without putting a window on the screen.
    root->setAttribute(Qt::WA_DontShowOnScreen);
    root->setAutoFillBackground(true);
    root->setBackgroundRole(QPalette::Window);
    root->resize(context.width, 800);
    root->show();
    QApplication::processEvents();
    // Runs before the measuring, so the height takes in whatever the scene changes here.
    if (scene.afterShown)
        scene.afterShown(root.get(), context);
    // A resize can make the content ask for another height, so the measurement is repeated.
    for (int pass = 0; pass < 4; ++pass) {
        int height = root->height();
        if (QLayout *layout = root->layout()) {
            layout->activate();
            height = root->hasHeightForWidth() ? root->heightForWidth(context.width)
                                               : layout->totalHeightForWidth(context.width);
            // The layout's minimum wins over a smaller computed height: 600 against a minimum of
            // 640 gives 640, so nothing is squeezed.
            height = std::max(height, layout->totalMinimumSize().height());
        } else if (root->hasHeightForWidth()) {
            height = root->heightForWidth(context.width);
        } else {
            // A size hint may be negative when a widget has none; at least 1 keeps the picture
            // from being empty.
            height = std::max(root->sizeHint().height(), 1);
        }
        root->resize(context.width, height);
        QApplication::processEvents();
    }
    return root->grab();
}

// Draws a scene in a window of fixed height, 844 at width 390 and 900 at other widths, so longer
// content does not enlarge the picture.
QPixmap renderWindow(const TasksGalleryScene &scene, TasksGalleryContext &context)
{
    const int height = context.width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(context.width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, context.width, height);
    // Set before the build, so the scene can already reach the overlay host while it makes its
    // widgets.
    context.host = host;
    QWidget *content = scene.build(context);
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Window);
    host->setContent(content);
    window->show();
    QApplication::processEvents();
    if (scene.afterShown)
        scene.afterShown(content, context);
    settle(host);
    QPixmap picture = window->grab();
    // The picture is taken before this, while overlays are still open. They are closed while their
    // window exists, and the events after the reset let leftover work finish before the next
    // scene.
    host->dismissAll();
    window.reset();
    QApplication::processEvents();
    // The host was a child of the window and went with it.
    context.host = nullptr;
    return picture;
}

} // namespace

const QList<Task> &TasksGalleryContext::tasks() const
{
    return shared().tasks;
}

// The reference points into the shared list and holds until that list changes. An unknown id stops
// the run, so a misspelt one is noticed at once.
const Task &TasksGalleryContext::task(const QString &id) const
{
    for (const Task &task : shared().tasks)
        if (task.id() == id)
            return task;
    std::fprintf(stderr, "no gallery task %s\n", qPrintable(id));
    std::abort();
}

// Made on the first call from the tasks present at that moment; tasks added later do not reach it.
// Scenes share this one bloc, so a change made through it in one scene is there in the next.
TaskBloc *TasksGalleryContext::bloc() const
{
    Shared &data = shared();
    if (!data.bloc)
        data.bloc = makeGalleryBloc(data.tasks, data.clock);
    return data.bloc.get();
}

void TasksGallery::content(QString name, TasksGalleryBuild build, QList<int> widths)
{
    add({std::move(name), TasksGalleryScene::Kind::content, std::move(build), {}, std::move(widths)});
}

void TasksGallery::window(QString name, TasksGalleryBuild build, TasksGalleryAfterShown afterShown, QList<int> widths)
{
    add({std::move(name), TasksGalleryScene::Kind::window, std::move(build), std::move(afterShown), std::move(widths)});
}

void TasksGallery::add(TasksGalleryScene scene)
{
    _scenes.push_back(std::move(scene));
}

// main must have filled the shared list before this is called, since its assignment replaces the
// whole list.
void TasksGallery::addTask(Task task)
{
    shared().tasks.append(std::move(task));
}

// The root has no parent and outlives this object: scene functions return it after their local
// page is gone, and the renderer takes it over.
TasksGalleryPage::TasksGalleryPage(int width) : _root(new QWidget)
{
    auto *column = new QVBoxLayout(_root);
    const int margin = int(AppBreakpoints::horizontalPagePadding(width));
    column->setContentsMargins(margin, 20, margin, 24);
    column->setSpacing(16);
}

void TasksGalleryPage::heading(const QString &text)
{
    _root->layout()->addWidget(new AppText(text, TypeRole::headlineSmall));
}

void TasksGalleryPage::block(const QString &caption, QWidget *content)
{
    auto *text = new AppText(caption, TypeRole::labelLarge);
    text->setMuted(true);
    _root->layout()->addWidget(text);
    _root->layout()->addWidget(content);
}

} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Must happen before QApplication is constructed, which is when the platform is chosen. A
    // value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"tasks_gallery"_s;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // Still pictures: nothing runs by itself.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(true);

    // Clock and tasks are set before the scene sources run, because a source may add tasks to the
    // list and the bloc is later built from both.
    shared().clock = std::make_shared<FixedClock>(DateTime::local(2025, 6, 15, 10, 0));
    shared().tasks = galleryTasks();

    TasksGallery gallery;
    for (tasks_gallery::SceneSource source : tasks_gallery::sources())
        source(gallery);
    std::vector<TasksGalleryScene> scenes = gallery.scenes();
    // Sorting by name makes a scene's position independent of the order in which the sources
    // registered. Scenes with equal names keep their registration order.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const TasksGalleryScene &a, const TasksGalleryScene &b) { return a.name < b.name; });

    const gallery::GalleryShard shard = gallery::galleryShard();
    QStringList written;
    int failures = 0;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        // Starts again for each theme, so a scene has the same position in both and falls to the
        // same shard.
        int position = 0;
        for (const TasksGalleryScene &scene : scenes) {
            // The position is counted before the name filter is looked at, so a filter does not
            // move scenes between shards. The filter is a case-sensitive part of the name:
            // "list_all" takes task_list_all and task_list_all_urgent.
            if (!shard.takes(position++) || (!only.isEmpty() && !scene.name.contains(only)))
                continue;
            for (int width : scene.widths) {
                TasksGalleryContext context;
                context.width = width;
                context.brightness = brightness;
                context.clock = shared().clock;
                const QPixmap picture = scene.kind == TasksGalleryScene::Kind::window ? renderWindow(scene, context)
                                                                                      : renderContent(scene, context);
                const QString path = gallery::picturePath(folder, scene.name, brightness, width);
                written.append(path);
                // A failed picture is counted and the run goes on, so the other pictures are still
                // made.
                if (!gallery::writePicture(picture, path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ++failures;
                }
            }
        }
    }
    // The bloc is held by a static that outlives the application object, so it is closed and
    // released here while events can still be handled.
    if (shared().bloc) {
        shared().bloc->close();
        QApplication::processEvents();
        shared().bloc.reset();
    }
    // Looks at the files on disk as well. A picture that failed to write may be counted twice,
    // which does not matter because the exit code depends on zero or not.
    for (const QString &path : std::as_const(written)) {
        const QFileInfo info(path);
        if (!info.exists() || info.size() == 0) {
            std::fprintf(stderr, "missing %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    // Covers a name filter that matches no scene: a run without pictures ends as a failure.
    if (written.isEmpty()) {
        std::fprintf(stderr, "no scenes\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
