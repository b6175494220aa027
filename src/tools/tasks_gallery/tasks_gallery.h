#pragma once

// The task screens' picture gallery. A scene file adds its scenes with one line at namespace
// scope:
//
//     VEVUVI_TASKS_GALLERY_SCENES(boardScenes)
//
// where `boardScenes` is a `void(TasksGallery &)` that calls `content` or `window` once per
// scene (and `addTask` for tasks of its own), and the file is listed in CMakeLists.txt. Every scene is pictured in the
// light and the dark theme at each of its widths and saved as <name>_<light|dark>_<width>.png.

#include "core/design_system/theme/app_theme.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace vevuvi {

class ClockService;
class OverlayHost;
class TaskBloc;

// What a scene is built with. The clock stands at 2025-06-15 10:00 local time.
struct TasksGalleryContext {
    int width = 0;
    Brightness brightness = Brightness::light;
    std::shared_ptr<ClockService> clock;
    // The window's overlay host (window scenes only).
    OverlayHost *host = nullptr;

    // The seeded tasks, one per state worth seeing (see gallery_tasks.cpp).
    const QList<Task> &tasks() const;
    // The seeded task of `id`; aborts the gallery when there is none.
    const Task &task(const QString &id) const;
    // A loaded state machine over the seeded tasks, made on first use and shared by every
    // scene of the run: a scene that changes tasks makes its own with makeGalleryBloc
    // (gallery_tasks.h).
    TaskBloc *bloc() const;
};

using TasksGalleryBuild = std::function<QWidget *(TasksGalleryContext &)>;
using TasksGalleryAfterShown = std::function<void(QWidget *, TasksGalleryContext &)>;

struct TasksGalleryScene {
    enum class Kind {
        // The widget at the width, as tall as its layout asks (a list of cards, a form).
        content,
        // A window of the width and 844 (at 390) or 900 points, the widget filling its
        // overlay host; `afterShown` may open surfaces on `context.host`.
        window,
    };

    QString name;
    Kind kind = Kind::content;
    TasksGalleryBuild build;
    TasksGalleryAfterShown afterShown;
    QList<int> widths = {390, 1100, 1500};
};

class TasksGallery {
public:
    // A widget at its layout's height for the width.
    void content(QString name, TasksGalleryBuild build, QList<int> widths = {390, 1100, 1500});
    // A widget filling a window; `afterShown` runs once the window is shown.
    void window(QString name, TasksGalleryBuild build, TasksGalleryAfterShown afterShown = {},
                QList<int> widths = {390, 1100, 1500});
    void add(TasksGalleryScene scene);
    // One more seeded task, for every scene and the state machine; call it from a scene
    // source (scenes are built after every source has run).
    void addTask(Task task);

    const std::vector<TasksGalleryScene> &scenes() const noexcept { return _scenes; }

private:
    std::vector<TasksGalleryScene> _scenes;
};

// A column of captioned widgets with the page's margins, for content scenes.
class TasksGalleryPage {
public:
    explicit TasksGalleryPage(int width);

    QWidget *root() const noexcept { return _root; }
    void heading(const QString &text);
    // `content` under a muted caption.
    void block(const QString &caption, QWidget *content);

private:
    QWidget *_root;
};

namespace tasks_gallery {

using SceneSource = void (*)(TasksGallery &);
// Every source added so far; filled before main by the registration macro.
std::vector<SceneSource> &sources();

struct Registration {
    explicit Registration(SceneSource source) { sources().push_back(source); }
};

} // namespace tasks_gallery
} // namespace vevuvi

#define VEVUVI_TASKS_GALLERY_SCENES(function)                                                                          \
    namespace {                                                                                                        \
    const ::vevuvi::tasks_gallery::Registration galleryRegistration_##function{&function};                             \
    }
