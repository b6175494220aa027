// Renders the user services in the light and the dark theme at 390, 1100 and 1500 points, one
// PNG per scene, theme and width:
//
//     services_gallery <output folder> [name filter]
//
// The update banner, details sheet, settings row and required screen; the story viewer (text,
// picture, failed picture, call to action); the backup page's cloud section (loading, failed,
// list, running action) and its restore confirmation; the file sheet (loading, error, empty,
// with a deleted file). Exits with 1 when a picture could not be written.

#include "app/pages/required_update_gate.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/browser_launcher.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/domain/app_update_installer.h"
#include "features/app_updates/ui/app_update_banner.h"
#include "features/app_updates/ui/app_update_details_sheet.h"
#include "features/app_updates/ui/app_update_settings_tile.h"
#include "features/cloud_backup/domain/cloud_backup.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"
#include "features/files/presentation/file_storage_bloc.h"
#include "features/files/ui/file_storage_sheet.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/settings/ui/widgets/cloud_backup_tile.h"
#include "features/stories/domain/story_repository.h"
#include "features/stories/ui/story_viewer_page.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The gallery's clock: 2025-06-15 10:00 in Tehran.
DateTime galleryNow()
{
    // File and backup dates are counted back from here, so they keep the same distance from each
    // other on every run.
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Handling one event often posts another, such as a resumed coroutine that triggers a repaint, so
// a single pass may stop halfway. A fixed number of turns also ends when an animation keeps
// posting events. It does not sleep, so delayed timers need letTimePass() instead.
void pump(int turns = 12)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

// An answer the gallery sets.
class SetUpdates final : public AppUpdateController {
public:
    // The client claims build 41, one below the 42 that updateAnswer() offers, so the two fit
    // together as an available update. Passing std::nullopt gives a controller that has no update
    // to show.
    explicit SetUpdates(std::optional<AppUpdateInfo> info)
        : AppUpdateController(AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s})
    {
        setInstaller(std::make_shared<BrowserAppUpdateInstaller>(std::make_shared<UnavailableBrowserLauncher>()));
        setLatest(std::move(info));
    }
    // Answers with what the constructor stored, so a check started by a widget can't alter the
    // picture.
    QCoro::Task<std::optional<AppUpdateInfo>> check() override
    {
        std::optional<AppUpdateInfo> copy = latest();
        co_return copy;
    }
};

// Only the status varies between callers; version, notes and source are the same in the banner,
// the sheet, the settings row and the required screen.
AppUpdateInfo updateAnswer(AppUpdateStatus status)
{
    AppUpdateInfo info;
    info.status = status;
    info.latestVersion = u"1.2.0"_s;
    info.latestBuild = 42;
    // Six notes of different lengths, enough to show how a longer list is laid out.
    info.releaseNotes = {u"همگام‌سازی سریع‌تر کار‌ها و عادت‌ها"_s,
                         u"رفع خطای یادآور‌های تکراری"_s,
                         u"تقویم تازه با نمای هفته"_s,
                         u"بهبود دسترسی‌پذیری صفحه‌خوان"_s,
                         u"گزارش‌های ماهانه"_s,
                         u"پشتیبان‌گیری ابری"_s};
    // The .test domain is reserved for testing, so this address leads nowhere public.
    info.downloadSources = {AppUpdateDownloadSource{u"direct"_s, u"https://downloads.vevuvi.test/linux"_s, 0}};
    return info;
}

// Stories in memory: `failPictures` makes every picture fail.
class GalleryStories final : public StoryRepository {
public:
    // Has to be set before the viewer asks for a picture, as storyScene() does.
    bool failPictures = false;
    // Left empty because storyScene() hands the viewer its feed directly.
    QCoro::Task<VevuviStoryFeed> fetchActive(int, QString) override { co_return VevuviStoryFeed{}; }
    QCoro::Task<void> markViewed(QString, QString, int) override { co_return; }
    QCoro::Task<void> markCompleted(QString, QString, int) override { co_return; }
    // Draws the picture in memory instead of reading a file, then encodes it as PNG so that the
    // viewer receives bytes to decode, as from a server. The story is ignored: every image story
    // gets the same picture.
    QCoro::Task<QByteArray> fetchMedia(VevuviStory) override
    {
        // Thrown inside a coroutine, so the exception is kept in the task and surfaces where the
        // viewer awaits it.
        if (failPictures)
            throw std::runtime_error("no picture");
        // A new QImage has undefined pixels; the gradient fill below covers the whole rectangle,
        // so none of them show.
        QImage image(360, 640, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 640);
        sky.setColorAt(0, QColor(0xFF2B5876));
        sky.setColorAt(1, QColor(0xFFE8A87C));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(0xFFFFE29A));
        painter.setPen(Qt::NoPen);
        // Centred across the 360 pixel width, with a radius of 70: it spans x from 110 to 250 and
        // y from 310 to 450.
        painter.drawEllipse(QPointF(180, 380), 70, 70);
        // The painter must let go of the image before the image is saved.
        painter.end();
        QByteArray bytes;
        // Writes straight into bytes, which is declared first so that it outlives the buffer.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        co_return bytes;
    }
};

// The type decides whether there is a picture: "image" sets a media address, while "text" leaves
// it unset and relies on the background key.
VevuviStory galleryStory(const QString &id, const QString &type)
{
    VevuviStory story;
    story.storyId = id;
    story.type = type;
    story.durationSeconds = 8;
    story.title = u"به تارنل خوش آمدی"_s;
    story.body =
        u"کار‌ها، عادت‌ها و برنامهٔ روزت همه در یک جا؛ با یک نگاه بدان امروز چه در انتظار توست."_s;
    story.backgroundKey = u"ocean"_s;
    if (type == u"image")
        story.mediaUrl = u"/media/story.png"_s;
    return story;
}

// Snapshots in memory; `hold` keeps every call waiting.
class GalleryBackups final : public CloudBackupRepository {
public:
    CloudBackupList listed;
    bool failList = false;
    // Read by list() alone. remove() waits on the gate whatever this says, and create() and
    // restore() answer at once.
    bool hold = false;
    // Copies share one completion, so completing this member also releases calls that wait on
    // their own local copy.
    SharedFuture<void> gate;
    QCoro::Task<CloudBackupList> list() override
    {
        if (hold) {
            const SharedFuture<void> waiting = gate;
            co_await waiting;
        }
        // Checked after the wait, so a held load can still fail once released.
        if (failList)
            throw std::runtime_error("offline");
        CloudBackupList copy = listed;
        co_return copy;
    }
    QCoro::Task<CloudBackup> create() override { co_return CloudBackup{}; }
    // Stays pending until the gate completes, which keeps the deletion visibly running in the
    // backup_running scene. The teardown in backupScene() releases it.
    QCoro::Task<CloudBackup> remove(QString id) override
    {
        const SharedFuture<void> waiting = gate;
        co_await waiting;
        co_return CloudBackup{id};
    }
    QCoro::Task<CloudBackup> restore(QString id) override { co_return CloudBackup{id}; }
};

// Turns days into hours before the gallery's time: 0 gives 15 June 10:00, and 6 gives 144 hours
// earlier, 9 June 10:00.
CloudBackup galleryBackup(const QString &id, int daysAgo, qint64 records, qint64 files, qint64 bytes)
{
    CloudBackup backup{id, records, files, bytes, galleryNow().add(std::chrono::hours(-24 * daysAgo))};
    return backup;
}

// Files in memory; `hold` keeps every load waiting, `fail` fails them.
class GalleryFiles final : public RemoteFileRepository {
public:
    QList<RemoteFile> files;
    // Fails both list() and getState(), so the sheet gets neither files nor storage figures.
    bool fail = false;
    bool hold = false;
    SharedFuture<void> gate;
    // Ignores the flag for deleted files and returns the whole list, deleted ones included.
    QCoro::Task<QList<RemoteFile>> list(bool) override
    {
        if (hold) {
            const SharedFuture<void> waiting = gate;
            co_await waiting;
        }
        if (fail)
            throw std::runtime_error("offline");
        QList<RemoteFile> copy = files;
        co_return copy;
    }
    QCoro::Task<FileStorageState> getState() override
    {
        if (hold) {
            const SharedFuture<void> waiting = gate;
            co_await waiting;
        }
        if (fail)
            throw std::runtime_error("offline");
        // Fixed figures, not summed from files, so the empty scene reports the same state as the
        // full one. The first two are 3 × 1024 × 1024 and 100 × 1024 × 1024.
        co_return FileStorageState{3145728, 104857600, 2, 30};
    }
    QCoro::Task<RemoteFile> restore(QString id) override { co_return RemoteFile{id}; }
    QCoro::Task<RemoteFile> remove(QString id) override { co_return RemoteFile{id}; }
};

// The deleted flag sets the status and the deletion time together, so a file never has one without
// the other.
RemoteFile galleryFile(const QString &id, const QString &name, const QString &type, qint64 bytes, bool deleted)
{
    RemoteFile file;
    file.fileId = id;
    file.originalName = name;
    file.contentType = type;
    file.sizeBytes = bytes;
    file.status = deleted ? u"deleted"_s : u"active"_s;
    // 30 hours back is 14 June 04:00, which puts the creation on the day before.
    file.createdAt = galleryNow().add(std::chrono::hours(-30));
    if (deleted)
        file.deletedAt = galleryNow();
    return file;
}

// A column with the widget at the top, as a page would hold it.
QWidget *framed(QWidget *child)
{
    // Has no parent yet. Adding the child to the layout makes page its parent, so deleting the
    // page deletes the child too.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(child);
    // The stretch takes the spare height; without it the child could be spread over the whole
    // window.
    column->addStretch(1);
    return page;
}

struct Scene {
    QString name;
    // Builds the scene in the window; the returned function ends its machines after the picture.
    std::function<std::function<void()>(gallery::PictureWindow &window)> build;
};

// Puts the given story between two plain text stories, so the viewer has neighbours on both sides,
// and freezes it partway through for the picture.
std::function<void()> storyScene(gallery::PictureWindow &window, VevuviStory story, bool failPictures)
{
    auto stories = std::make_shared<GalleryStories>();
    stories->failPictures = failPictures;
    auto *page = new StoryViewerPage(
        VevuviStoryFeed{{galleryStory(u"a"_s, u"text"_s), story, galleryStory(u"c"_s, u"text"_s)}, 2}, stories,
        u"linux"_s, 41, 1, StoryViewerLinks{});
    window.show(page);
    // Lets the picture arrive, or fail, before the viewer is paused.
    pump();
    page->pause();
    // Set after pausing, so the bar can't move on before the grab. Multiplying first keeps the
    // integer division exact enough: a duration of 8000 gives 3200, whereas 2 / 5 on its own would
    // be 0.
    page->progress()->setCurrentTime(page->progress()->duration() * 2 / 5);
    return [] {};
}

// Callers set the repository's flags and list beforehand, because loading starts in here. The
// optional step runs on the loaded page, and the returned function must be called once the picture
// is taken.
std::function<void()> backupScene(gallery::PictureWindow &window, std::shared_ptr<GalleryBackups> backups,
                                  std::function<void(CloudBackupBloc &, BackupSettingsPage &)> after = {})
{
    auto bloc = std::make_shared<CloudBackupBloc>(backups, [] {});
    auto files = std::make_shared<FileStorageBloc>(std::make_shared<GalleryFiles>());
    bloc->add(CloudBackupStarted{});
    auto *page = new BackupSettingsPage(nullptr, BackupSettingsPage::Sync{}, bloc, files);
    window.show(page);
    // Gives the list time to arrive, so that the extra step finds the backup rows in place.
    pump();
    if (after)
        after(*bloc, *page);
    pump();
    // The captures keep the blocs and the repository alive until the teardown has run.
    return [bloc, files, backups] {
        // Cleared before the gate opens, so a list() started by the released work does not stop to
        // wait again.
        backups->hold = false;
        backups->gate.complete();
        // Lets the released calls finish while the blocs are still open; closing first would leave
        // them to resume on closed ones.
        pump();
        bloc->close();
        files->close();
    };
}

// Works like backupScene() for the file sheet: the repository must be set up before the call, and
// the returned function releases held loads and then closes the bloc.
std::function<void()> fileScene(gallery::PictureWindow &window, std::shared_ptr<GalleryFiles> repository)
{
    auto files = std::make_shared<FileStorageBloc>(repository);
    files->add(FileStorageStarted{});
    // Asks for deleted files from the start, so the list scene can show its deleted entry without
    // a tap on the switch.
    files->add(FileStorageIncludeDeletedChanged{true});
    window.show(framed(new QWidget));
    // Not awaited, as this function has to return while the sheet is still open.
    spawnReported(FileStorageSheet::show(window.host(), files));
    pump();
    return [files, repository] {
        repository->hold = false;
        repository->gate.complete();
        pump();
        files->close();
    };
}

// The builders capture nothing and make their data when called, so each width starts from new
// repositories and controllers.
QList<Scene> scenes()
{
    return {
        {u"update_banner"_s,
         [](gallery::PictureWindow &window) {
             auto updates = std::make_shared<SetUpdates>(updateAnswer(AppUpdateStatus::optionalUpdate));
             window.show(framed(new AppUpdateBanner(updates)));
             // The body is empty on purpose; the capture keeps the controller alive until the
             // picture is done.
             return std::function<void()>([updates] {});
         }},
        {u"update_sheet"_s,
         [](gallery::PictureWindow &window) {
             window.show(framed(new QWidget));
             spawnReported(showAppUpdateDetails(
                 window.host(), updateAnswer(AppUpdateStatus::optionalUpdate),
                 std::make_shared<BrowserAppUpdateInstaller>(std::make_shared<UnavailableBrowserLauncher>())));
             return std::function<void()>([] {});
         }},
        {u"update_settings_row"_s,
         [](gallery::PictureWindow &window) {
             // Two rows in one picture: one with an optional update, the other with no update at
             // all.
             auto updates = std::make_shared<SetUpdates>(updateAnswer(AppUpdateStatus::optionalUpdate));
             auto *rows = new QWidget;
             auto *column = new QVBoxLayout(rows);
             column->addWidget(new AppUpdateSettingsTile(updates, true));
             column->addWidget(new AppUpdateSettingsTile(std::make_shared<SetUpdates>(std::nullopt), false));
             window.show(framed(rows));
             return std::function<void()>([updates] {});
         }},
        {u"update_required"_s,
         [](gallery::PictureWindow &window) {
             auto updates = std::make_shared<SetUpdates>(updateAnswer(AppUpdateStatus::requiredUpdate));
             // The gate wraps a blank widget, which stands for the app it holds back.
             window.show(new RequiredUpdateGate(updates, new QWidget));
             return std::function<void()>([updates] {});
         }},
        {u"story_text"_s,
         [](gallery::PictureWindow &window) { return storyScene(window, galleryStory(u"b"_s, u"text"_s), false); }},
        {u"story_picture"_s,
         [](gallery::PictureWindow &window) { return storyScene(window, galleryStory(u"b"_s, u"image"_s), false); }},
        {u"story_failed"_s,
         [](gallery::PictureWindow &window) { return storyScene(window, galleryStory(u"b"_s, u"image"_s), true); }},
        {u"story_cta"_s,
         [](gallery::PictureWindow &window) {
             VevuviStory story = galleryStory(u"b"_s, u"text"_s);
             // Takes a different background from the other story scenes, so a second one gets
             // drawn as well.
             story.backgroundKey = u"sunset"_s;
             story.title = u"تازه‌های این نسخه"_s;
             story.cta = VevuviStoryCta{u"external_url"_s, u"بیشتر بخوانید"_s, u"https://vevuvi.test/news"_s};
             return storyScene(window, story, false);
         }},
        {u"backup_loading"_s,
         [](gallery::PictureWindow &window) {
             auto backups = std::make_shared<GalleryBackups>();
             // The load never answers before the grab, so the page is caught loading; the teardown
             // lets it finish.
             backups->hold = true;
             return backupScene(window, backups);
         }},
        {u"backup_failed"_s,
         [](gallery::PictureWindow &window) {
             auto backups = std::make_shared<GalleryBackups>();
             backups->failList = true;
             return backupScene(window, backups);
         }},
        {u"backup_list"_s,
         [](gallery::PictureWindow &window) {
             auto backups = std::make_shared<GalleryBackups>();
             // Backups from 15 June and 9 June, so the rows show two different ages.
             backups->listed = {
                 {galleryBackup(u"b1"_s, 0, 1284, 3, 482304), galleryBackup(u"b2"_s, 6, 1190, 2, 451000)}, 3};
             return backupScene(window, backups);
         }},
        {u"backup_running"_s,
         [](gallery::PictureWindow &window) {
             auto backups = std::make_shared<GalleryBackups>();
             backups->listed = {
                 {galleryBackup(u"b1"_s, 0, 1284, 3, 482304), galleryBackup(u"b2"_s, 6, 1190, 2, 451000)}, 3};
             return backupScene(window, backups, [](CloudBackupBloc &bloc, BackupSettingsPage &) {
                 // The repository leaves this call waiting, so b2 is still being deleted when the
                 // picture is taken.
                 bloc.add(CloudBackupDeleteRequested{u"b2"_s});
                 // The row's indicator shows after its delay.
                 gallery::letTimePass(260);
             });
         }},
        {u"backup_confirm_restore"_s,
         [](gallery::PictureWindow &window) {
             auto backups = std::make_shared<GalleryBackups>();
             backups->listed = {{galleryBackup(u"b1"_s, 0, 1284, 3, 482304)}, 3};
             return backupScene(window, backups, [](CloudBackupBloc &, BackupSettingsPage &page) {
                 const QList<CloudBackupTile *> tiles = page.cloudTiles();
                 // Calling first() on an empty list is invalid. Should no row have loaded, the
                 // scene shows the page without the dialog.
                 if (!tiles.isEmpty())
                     spawnReported(page.confirmRestore(tiles.first()));
             });
         }},
        {u"files_loading"_s,
         [](gallery::PictureWindow &window) {
             auto repository = std::make_shared<GalleryFiles>();
             repository->hold = true;
             return fileScene(window, repository);
         }},
        {u"files_error"_s,
         [](gallery::PictureWindow &window) {
             auto repository = std::make_shared<GalleryFiles>();
             // Nothing waits here: both requests fail as soon as they are made, and the sheet is
             // caught in its error state.
             repository->fail = true;
             return fileScene(window, repository);
         }},
        {u"files_empty"_s,
         [](gallery::PictureWindow &window) { return fileScene(window, std::make_shared<GalleryFiles>()); }},
        {u"files_list"_s,
         [](gallery::PictureWindow &window) {
             auto repository = std::make_shared<GalleryFiles>();
             // The names mix Persian text, a space and a plus sign, and the sizes are 48, 1.5 and
             // 2 times 1024 bytes. The last file is the deleted one.
             repository->files = {galleryFile(u"f1"_s, u"avatar.webp"_s, u"image/webp"_s, 49152, false),
                                  galleryFile(u"f2"_s, u"گزارش سالانه.pdf"_s, u"application/pdf"_s, 1536, false),
                                  galleryFile(u"f3"_s, u"notes+ideas.txt"_s, u"text/plain"_s, 2048, true)};
             return fileScene(window, repository);
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    // Declared outside the inner block so that it survives the window, which is destroyed at the
    // block's end.
    QPixmap picture;
    {
        gallery::PictureWindow window(width);
        std::function<void()> done = scene.build(window);
        picture = window.grab(12);
        window.close();
        // The teardown runs after the grab, because releasing held calls earlier would replace the
        // loading or running state being pictured.
        if (done)
            done();
    }
    // processEvents() does not deliver deferred deletions here, so they are sent by hand.
    // Otherwise widgets given to deleteLater() would pile up from picture to picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"services_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // Copies the scene into the closure, since the list it comes from is gone by the time a
        // width is rendered.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
