// Renders the notes screens (the list, the wide list with a note previewed, the empty list, the
// error view and the editor with headings, a checklist and a quote) in the light and the dark
// theme at 390, 1100 and 1500 points, one PNG per scene, theme and width.
//
//     notes_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/pages/notes_page.h"
#include "features/notes/ui/widgets/notes_list.h"
#include "tools/gallery_support/gallery_main.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Draws every notes picture from a fixed clock, counted ids and notes held in memory, so the
// result does not depend on the day or on stored data. main turns each Scene into a gallery
// picture whose callback calls render with a width. render creates a fresh World, lets the scene
// seed its repository, builds the widget on the World's bloc, pumps events until it settles and
// grabs the window. The order matters: a scene's build may read the seeded notes, and the window
// has to be gone before the World is.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    DateTime utcNow() const override { return now().toUtc(); }
};

class GalleryUuid final : public UuidService {
public:
    // The counter is mutable because the interface is const. Each World makes its own generator,
    // so ids start again at g-1 in every picture.
    QString generate() const override { return u"g-%1"_s.arg(++_n); }
    QString generateSortable() const override { return generate(); }

private:
    mutable int _n = 0;
};

// Notes in memory; `fail` makes every read fail.
class MemoryNotes final : public NoteRepository {
public:
    QList<Note> notes;
    bool fail = false;

    QList<Note> getNotes(bool includeArchived = false) const override
    {
        // Reads go through here, including search and the first delivery of watchNotes, so this
        // one throw covers them all.
        if (fail)
            throw CacheException(u"فرمت یادداشت معتبر نیست."_s);
        QList<Note> out;
        for (const Note &note : notes) {
            if (includeArchived || !note.isArchived())
                out.append(note);
        }
        // Sorts the filtered copy. `notes` itself keeps the order in which it was seeded, which
        // the editor scene relies on.
        NoteRepositoryImpl::sortNotes(out);
        return out;
    }
    WatchHandle watchNotes(NotesListener onData, NotesErrorListener) override
    {
        // The listener is called once, before this method returns, with the unarchived notes.
        // Later create, update and remove calls are not announced to it.
        onData(getNotes());
        return {};
    }
    QList<Note> search(const QString &) const override { return getNotes(); }
    Note create(const Note &note) override
    {
        notes.append(note);
        return note;
    }
    Note update(const Note &note) override
    {
        // An unknown id changes nothing, and the note is handed back all the same.
        for (Note &n : notes) {
            if (n.id() == note.id())
                n = note;
        }
        return note;
    }
    void remove(const QString &id) override
    {
        notes.removeIf([&](const Note &n) { return n.id() == id; });
    }
};

using R = NoteFormatRange;

// `hour` sets both times: with 9 the note is created on 14 June at 09:00 and updated on 15 June at
// 09:00. Keep it below 10 so that no note is newer than GalleryClock.
Note make(const QString &id, const QString &title, const NoteRichDocument &document, int hour, bool pinned = false,
          QStringList tags = {}, bool everyDay = false)
{
    NoteFields f;
    f.id = id;
    f.title = title;
    f.content = NoteRichDocumentCodec::encode(document);
    f.tags = std::move(tags);
    f.isPinned = pinned;
    f.showEveryDay = everyDay;
    f.createdAt = DateTime::local(2025, 6, 14, hour);
    f.updatedAt = DateTime::local(2025, 6, 15, hour);
    return Note(std::move(f));
}

NoteRichDocument richDocument()
{
    const QString text = u"برنامهٔ سفر شمال\n"
                         u"رزرو اقامتگاه و بلیت قطار تا آخر هفته. حتماً با خانواده هماهنگ شود.\n"
                         u"\n"
                         u"وسایل\n"
                         u"☑ کیسه‌خواب\n"
                         u"☐ چراغ‌قوه و باتری\n"
                         u"  ☐ Power bank\n"
                         u"• جاده چالوس صبح زود خلوت‌تر است\n"
                         u"❝ سفر، بهترین کتاب زندگی است.\n"
                         u"Packing list in English stays left to right."_s;
    // The last list pairs a line with a heading level. Lines count from zero and the empty one
    // counts too, so 0 is the first line and 3 is the one after the blank.
    NoteRichDocument d{text, {}, {}, {}, {{0, 1}, {3, 2}}};
    // Ranges are found by searching the text, so editing other words does not shift them. The
    // lengths are fixed: changing a marked word means changing its 5 or 7 as well, and the
    // zero-width joiner in the italic word counts as one character.
    const qsizetype bold = text.indexOf(u"حتماً"_s);
    d.bold = {R{bold, bold + 5}};
    const qsizetype italic = text.indexOf(u"خلوت‌تر"_s);
    d.italic = {R{italic, italic + 7}};
    const qsizetype under = text.indexOf(u"Packing"_s);
    d.underline = {R{under, under + 7}};
    return d;
}

// The notes differ on purpose: pinned with rich text, shown every day, without a title, and
// left-to-right English. Their hours 9, 8, 7 and 6 give each a distinct update time.
QList<Note> sampleNotes()
{
    return {
        make(u"n1"_s, u"برنامهٔ سفر شمال"_s, richDocument(), 9, true, {u"travel"_s, u"travel:t1"_s}),
        make(
            u"n2"_s, u"ایده‌های جلسهٔ فردا"_s,
            {u"• مرور اهداف فصل\n• تقسیم کارهای تیم\n☐ ارسال صورت‌جلسه"_s,
             {},
             {},
             {},
             {}},
            8, false, {u"کار"_s}, true),
        make(u"n3"_s, QString(),
             {u"یک فکر کوتاه بدون عنوان که بعداً کامل می‌شود."_s, {}, {}, {}, {}},
             7),
        make(u"n4"_s, u"Reading list"_s,
             {u"Dune, Foundation and a long line that should wrap nicely"_s, {}, {}, {}, {}}, 6, false,
             {u"book"_s, u"book:b1"_s}),
    };
}

struct World {
    std::shared_ptr<MemoryNotes> repository = std::make_shared<MemoryNotes>();
    std::shared_ptr<QtTimerSource> timers = std::make_shared<QtTimerSource>();
    std::shared_ptr<NoteBloc> bloc;

    // The bloc and its use cases share the one repository, so a scene can still fill
    // `repository->notes` after the bloc exists.
    World()
    {
        auto clock = std::make_shared<GalleryClock>();
        bloc = std::make_shared<NoteBloc>(
            NoteBloc::UseCases{std::make_shared<GetNotes>(repository), std::make_shared<SearchNotes>(repository),
                               std::make_shared<CreateNote>(repository, std::make_shared<GalleryUuid>(), clock),
                               std::make_shared<UpdateNote>(repository, clock),
                               std::make_shared<DeleteNote>(repository), std::make_shared<RestoreNote>(repository)});
    }
    void idle()
    {
        // Stops as soon as the bloc has no pending events. The limit of 50 turns keeps a bloc that
        // never drains from hanging the run.
        for (int i = 0; i < 50 && bloc->pendingEvents() > 0; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
    }
};

struct Scene {
    QString name;
    std::function<void(World &)> seed;
    std::function<QWidget *(World &)> build;
    // Runs after the first layout (a tap on a card).
    std::function<void(QWidget *)> after;
};

QWidget *notesPage(World &w)
{
    return new NotesPage(NotesPage::Inputs{w.bloc, w.timers, [](const QString &) {}, [] {}, nullptr});
}

QList<Scene> scenes()
{
    return {
        {u"list"_s, [](World &w) { w.repository->notes = sampleNotes(); }, notesPage, {}},
        {u"list_preview"_s, [](World &w) { w.repository->notes = sampleNotes(); }, notesPage,
         [](QWidget *content) {
             auto *page = qobject_cast<NotesPage *>(content);
             // At narrow widths the hook does nothing, so that picture shows the plain list.
             if (!page || !page->isWide())
                 return;
             // A copy: tapping a note hands the list a new state.
             const QList<Note> entries = page->list()->entries();
             for (const Note &note : entries) {
                 if (note.id() == u"n1"_s) {
                     page->tapNote(note);
                     break;
                 }
             }
         }},
        {u"empty"_s, [](World &) {}, notesPage, {}},
        {u"error"_s, [](World &w) { w.repository->fail = true; }, notesPage, {}},
        {u"editor"_s,
         [](World &w) { w.repository->notes = sampleNotes(); },
         [](World &w) -> QWidget * {
             // Takes n1, the first seeded note. The seed must have run by now, because front() on
             // an empty list is undefined.
             return new NoteEditorPage(NoteEditorPage::Inputs{
                 w.bloc, w.timers, w.repository->notes.front(), std::nullopt, std::nullopt, {}, [] {}, nullptr});
         },
         {}},
    };
}

void settle(int turns = 8)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

QPixmap render(const Scene &scene, int width)
{
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    // The window gets real show and layout handling without appearing on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    QPixmap picture;
    {
        World world;
        scene.seed(world);
        QWidget *content = scene.build(world);
        content->setAutoFillBackground(true);
        content->setBackgroundRole(QPalette::Window);
        host->setContent(content);
        // These turns let the page start loading, idle() drains the bloc, and the next turns lay
        // out what it delivered. Grabbing earlier could catch a half-loaded page.
        settle();
        world.idle();
        settle();
        // Scenes without a hook hold an empty std::function, and calling that would throw.
        if (scene.after)
            scene.after(content);
        settle();
        picture = window->grab();
        host->dismissAll();
        settle(2);
        // Destroys the host and the page inside this block, while the World with the bloc and
        // timers they use is still alive.
        window.reset();
        QApplication::processEvents();
        // Without a running event loop, widgets handed to deleteLater wait for one forever.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"notes_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // The callback copies the scene because the list from scenes() is gone once the loop ends,
        // while the pictures are returned.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
