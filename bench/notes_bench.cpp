// The notes box against the engine under it: 5,000 notes of about 2 KB of rich content
// (styles, headings, checklists, Persian and Latin) and one of 50 KB. The engine alone opening
// the box and reading every value, against the notes page shown offscreen at 1100 points until
// its first list is laid out, each from a freshly opened box. Then the content renderer laying
// out the 50 KB note at 1100 points, against the engine reading that record and against a
// QTextDocument laying out the same text and formats at that width. Last, the note editor: one
// keystroke in the middle of a styled note of 10,000, 20,000 and 100,000 characters, and a paste
// of 100,000 characters into a short note, each until the body is laid out again.
// Run: QT_QPA_PLATFORM=offscreen build-rel/bench/notes_bench
#include "bench_store.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/mappers/note_mapper.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/pages/notes_page.h"
#include "features/notes/ui/widgets/note_content_renderer.h"
#include "features/notes/ui/widgets/notes_list.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// One box, seeded in main with 5,001 generated notes, serves these benchmarks, and most of them
// open it again inside the timed part and close it with the clock stopped. The reading benchmarks
// climb from the bare engine through the bloc to the page, so their times can be divided by one
// another. The layout and editor benchmarks force a complete layout on each pass, since Qt would
// otherwise put part of it off. A custom reporter keeps the mean CPU times, from which main prints
// the ratios.
constexpr std::uint32_t kSeed = 20240320;
// The ordinary notes. The big one is added as index 5,000, so the box holds 5,001 records.
constexpr int kNotes = 5000;
const QString kBox = u"vevuvi_notes"_s;
const QString kBigId = u"big-note"_s;

// Made on first use, which is the seed() call in main, after the QApplication has been created.
bench::BenchStore &store()
{
    static bench::BenchStore s(u"notes_bench"_s);
    return s;
}

// The caller closes the box it gets. The benchmarks do so before the next iteration opens the name
// again.
std::shared_ptr<boxstore::Box> openFresh()
{
    return store().openFresh(kBox);
}

// Rich content of about `size` UTF-16 units: headings, checklists, bullets, quotes and styled
// runs in Persian and Latin.
NoteRichDocument richContent(std::mt19937 &rng, int size)
{
    static const QStringList persian = {u"برنامه"_s, u"امروز"_s, u"یادداشت"_s, u"کتاب"_s, u"سفر"_s,
                                        u"جلسه"_s,   u"ایده"_s,  u"خانواده"_s, u"کار"_s,  u"ورزش"_s};
    static const QStringList latin = {u"meeting"_s, u"notes"_s, u"draft"_s, u"plan"_s, u"review"_s};
    NoteRichDocument d;
    int line = 0;
    // Whole lines are added until the size is reached, so the text runs over by part of its last
    // line. Callers that need an exact length must cut it.
    while (d.text.size() < size) {
        // Kinds 1 to 4 put their marker into the text itself, kind 0 may become a heading and kind
        // 5 stays plain. The order of the draws decides the content, so one more or one fewer draw
        // changes everything generated after it.
        const int kind = int(rng() % 6);
        QString text = kind == 1 ? u"☐ "_s : kind == 2 ? u"☑ "_s : kind == 3 ? u"• "_s : kind == 4 ? u"❝ "_s : u""_s;
        const bool useLatin = rng() % 4 == 0;
        const int words = 4 + int(rng() % 10);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += u' ';
            text += useLatin ? latin[rng() % latin.size()] : persian[rng() % persian.size()];
        }
        if (!d.text.isEmpty())
            d.text += u'\n';
        // Taken after the line break is added, so it points at the line's first character: after
        // 40 characters of text the break is at 40 and start is 41.
        const qint64 start = d.text.size();
        d.text += text;
        // Headings are keyed by line number, not by character position, with a level from 1 to 3.
        if (kind == 0 && rng() % 3 == 0)
            d.headings.insert(line, 1 + int(rng() % 3));
        // Ranges count from the start of the whole text and leave out their end: a line starting
        // at 41 is bold over 41 to 46. The shortest possible line, four words of three letters,
        // has 15 characters, so the italic range below, which starts two in, is never empty.
        if (rng() % 2 == 0)
            d.bold.append({start, start + std::min<qint64>(6, text.size())});
        if (rng() % 3 == 0)
            d.italic.append({start + 2, start + std::min<qint64>(10, text.size())});
        if (rng() % 5 == 0)
            d.underline.append({start, start + std::min<qint64>(4, text.size())});
        ++line;
    }
    return d;
}

// Uses a generator of its own, so each call gives the same document. That is why the stored big
// record and the content given to the renderer match.
NoteRichDocument bigDocument()
{
    std::mt19937 rng(kSeed + 1);
    // 25,600 UTF-16 units, which at two bytes each are the 50 KB. The 1,024 units of the ordinary
    // notes make 2 KB in the same way.
    return richContent(rng, 50 * 1024 / 2);
}

void seed()
{
    std::mt19937 rng(kSeed);
    ValueMap entries;
    const auto uuids = DefaultUuidService::shared();
    // Runs up to and including kNotes; the last round writes the big note under its fixed id, so
    // that it can be fetched by key.
    for (int i = 0; i <= kNotes; ++i) {
        NoteFields f;
        f.id = i == kNotes ? kBigId : uuids->generateSortable();
        f.title = u"یادداشت "_s + QString::number(i);
        f.content = NoteRichDocumentCodec::encode(i == kNotes ? bigDocument() : richContent(rng, 1024));
        f.tags = {i % 7 == 0 ? u"travel"_s : u"کار"_s};
        f.isPinned = i % 50 == 0;
        f.createdAt = DateTime::utc(2024, 1, 1);
        // One minute later for each note, so no two share an update time and the order by date is
        // definite. The big note is the newest, at 11:20 on January 4.
        f.updatedAt = DateTime::utc(2024, 1, 1).add(std::chrono::minutes(i));
        const Note note(std::move(f));
        entries.insert(Value(note.id()), Value(NoteMapper::toModel(note).toMap()));
    }
    const auto box = openFresh();
    box->putAllFromMap(entries);
    box->flush();
    box->close();
}

void BM_EngineReadAll(benchmark::State &state)
{
    qint64 maps = 0;
    for (auto _ : state) {
        const auto box = openFresh();
        // Looking at each value keeps the read from being skipped. Opening the box is part of the
        // time, as in the benchmarks compared with this one.
        for (const Value &value : box->values())
            maps += value.isMap() ? 1 : 0;
        benchmark::DoNotOptimize(maps);
        state.PauseTiming();
        box->close();
        state.ResumeTiming();
    }
}

// Builds a new database, repository and bloc on each call, so an iteration doesn't reuse the
// objects of the one before. The store's scopes and registry are shared.
std::shared_ptr<NoteBloc> makeBloc()
{
    auto database = std::make_shared<AppDatabase>(store().scopes(), store().registry());
    auto repository = std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                           std::make_shared<DisabledNoteRemoteDataSource>());
    const auto clock = SystemClockService::shared();
    return std::make_shared<NoteBloc>(
        NoteBloc::UseCases{std::make_shared<GetNotes>(repository), std::make_shared<SearchNotes>(repository),
                           std::make_shared<CreateNote>(repository, DefaultUuidService::shared(), clock),
                           std::make_shared<UpdateNote>(repository, clock), std::make_shared<DeleteNote>(repository),
                           std::make_shared<RestoreNote>(repository)});
}

// The page's data alone: the machine's first load (every record read and decoded, then sorted).
void BM_MachineFirstLoad(benchmark::State &state)
{
    for (auto _ : state) {
        const auto box = openFresh();
        const auto bloc = makeBloc();
        bloc->add(NoteStarted{});
        // The bloc works through the event loop, so the load is finished when it has no events
        // pending.
        while (bloc->pendingEvents() > 0)
            QApplication::processEvents();
        benchmark::DoNotOptimize(bloc->state().notes.size());
        state.PauseTiming();
        box->close();
        state.ResumeTiming();
    }
}

void BM_NotesPageFirstList(benchmark::State &state)
{
    const auto timers = std::make_shared<QtTimerSource>();
    for (auto _ : state) {
        const auto box = openFresh();
        const auto bloc = makeBloc();
        auto page = std::make_unique<NotesPage>(NotesPage::Inputs{bloc, timers, {}, {}, nullptr});
        // Lets the page be shown and laid out as usual without a window appearing on the screen.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1100, 900);
        page->show();
        // Both conditions are needed: the bloc may be done before the list has taken its entries.
        // With an empty box this would not end, so the seeding must come first.
        while (bloc->pendingEvents() > 0 || page->list()->entries().isEmpty())
            QApplication::processEvents();
        // One more pass for the work that was posted when the entries arrived.
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->list()->entries().size());
        state.PauseTiming();
        // The page goes first and its posted events run while the box is still open. Only then is
        // the box closed.
        page.reset();
        QApplication::processEvents();
        box->close();
        state.ResumeTiming();
    }
}

void BM_EngineReadBigRecord(benchmark::State &state)
{
    for (auto _ : state) {
        const auto box = openFresh();
        benchmark::DoNotOptimize(box->get(boxstore::FrameKey(kBigId)));
        state.PauseTiming();
        box->close();
        state.ResumeTiming();
    }
}

QString bigContent()
{
    // Encoded once and kept. Callers fetch it before their loop, so the encoding isn't timed.
    static const QString content = NoteRichDocumentCodec::encode(bigDocument());
    return content;
}

void BM_RendererLayoutBig(benchmark::State &state)
{
    const QString content = bigContent();
    for (auto _ : state) {
        // A new renderer on each pass, so nothing laid out earlier is reused. Asking for the
        // height is what makes it lay out the note.
        NoteContentRenderer renderer(content, u"-"_s);
        benchmark::DoNotOptimize(renderer.heightForWidth(1100));
    }
}

// The peer: one QTextDocument with the same text and character formats at the same width.
void BM_TextDocumentLayoutBig(benchmark::State &state)
{
    const QString content = bigContent();
    for (auto _ : state) {
        // Decoded inside the loop, because the renderer also starts from the encoded content.
        const NoteRichDocument d = NoteRichDocumentCodec::decode(content);
        QTextDocument document;
        document.setPlainText(d.text);
        QTextCursor cursor(&document);
        // Sets one property on each range. Merging keeps the properties already there, so text
        // that is both bold and italic keeps both. The text must be in the document first, as the
        // ranges are positions in it.
        auto apply = [&](const QList<NoteFormatRange> &ranges, auto set) {
            for (const NoteFormatRange &r : ranges) {
                cursor.setPosition(int(r.start));
                cursor.setPosition(int(r.end), QTextCursor::KeepAnchor);
                QTextCharFormat format;
                set(format);
                cursor.mergeCharFormat(format);
            }
        };
        apply(d.bold, [](QTextCharFormat &f) { f.setFontWeight(700); });
        apply(d.italic, [](QTextCharFormat &f) { f.setFontItalic(true); });
        apply(d.underline, [](QTextCharFormat &f) { f.setFontUnderline(true); });
        document.setTextWidth(1100);
        // Asking for the size makes Qt finish the layout of the whole document, beyond the part
        // that a view would show.
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

constexpr int kEditorChars = 100'000;

// A stored note of the given content, with its editor shown offscreen at 1100 points.
struct OpenEditor {
    explicit OpenEditor(const NoteRichDocument &content)
    {
        NoteFields f;
        f.id = u"editor-note"_s;
        f.title = u"یادداشت بلند"_s;
        f.content = NoteRichDocumentCodec::encode(content);
        f.createdAt = DateTime::utc(2024, 1, 1);
        f.updatedAt = f.createdAt;
        const Note note(std::move(f));
        // Stored under one fixed id, so opening another editor replaces this record. It goes into
        // the box that the reading benchmarks use; those are registered earlier and run before it
        // is there.
        box->putAllFromMap({{Value(note.id()), Value(NoteMapper::toModel(note).toMap())}});
        page = std::make_unique<NoteEditorPage>(
            NoteEditorPage::Inputs{makeBloc(), std::make_shared<QtTimerSource>(), note, {}, {}, {}, [] {}, nullptr});
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1100, 900);
        page->show();
        body()->setFocus();
        // Finishes the opening work here, so that the first measured edit doesn't pay for it.
        settle();
    }
    ~OpenEditor()
    {
        // The editor is destroyed and its posted events are run before the box under it is closed.
        page.reset();
        QApplication::processEvents();
        box->close();
    }
    RichNoteTextEdit *body() const { return page->bodyField(); }
    // Posted work done and the whole body laid out.
    void settle() const
    {
        // Events come first, since they may still change the body. The size is asked for
        // afterwards and so covers the final text.
        QApplication::processEvents();
        benchmark::DoNotOptimize(body()->document()->documentLayout()->documentSize());
    }

    // Opened by its initializer, before the constructor body writes the note into it.
    std::shared_ptr<boxstore::Box> box = openFresh();
    std::unique_ptr<NoteEditorPage> page;
};

// One letter typed in the middle of a styled note of the given size (target at 100,000
// characters: 30 ms CPU); the smaller sizes show how the cost grows.
void BM_EditorKeystroke(benchmark::State &state)
{
    std::mt19937 rng(kSeed + 2);
    // One editor serves the whole loop, so the note grows by a letter with each iteration, which
    // is small beside its size.
    OpenEditor editor(richContent(rng, int(state.range(0))));
    QTextCursor caret = editor.body()->textCursor();
    // Half of the character count, about 50,000 in the largest note. The caret then moves on with
    // each typed letter.
    caret.setPosition(int(editor.body()->document()->characterCount() / 2));
    editor.body()->setTextCursor(caret);
    for (auto _ : state) {
        // The event's text carries the letter and the key code is left unknown. sendEvent delivers
        // it at once, without the queue, so the edit is made before settle is called.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"ب"_s);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, u"ب"_s);
        QApplication::sendEvent(editor.body(), &press);
        QApplication::sendEvent(editor.body(), &release);
        editor.settle();
    }
    state.counters["chars"] = double(editor.body()->document()->characterCount());
}

// 100,000 characters of plain lines pasted at the end of a one-line note (target 1 s).
void BM_EditorPaste100k(benchmark::State &state)
{
    std::mt19937 rng(kSeed + 3);
    // Cut to exactly 100,000 characters, as the generator finishes its last line past the size
    // asked for.
    const QString pasted = richContent(rng, kEditorChars).text.left(kEditorChars);
    for (auto _ : state) {
        state.PauseTiming();
        // A new editor for each pass, built with the clock stopped, so that the paste meets a
        // one-line note and not the result of the last paste.
        auto editor = std::make_unique<OpenEditor>(NoteRichDocument{u"خرید"_s, {}, {}, {}, {}});
        QApplication::clipboard()->setText(pasted);
        editor->body()->moveCursor(QTextCursor::End);
        state.ResumeTiming();
        editor->body()->paste();
        editor->settle();
        state.PauseTiming();
        benchmark::DoNotOptimize(editor->page->isDirty());
        editor.reset();
        state.ResumeTiming();
    }
}

// One letter typed into a multi-line text field already holding its longest text (32,766
// characters): refused at the limit, the field must answer within a keystroke's time (target 100 ms).
void BM_TextFieldKeystrokeAtLimit(benchmark::State &state)
{
    AppTextField field;
    field.setMaxLines(6);
    field.resize(400, 200);
    field.show();
    field.setText(QString(32'766, u'ب'));
    QApplication::processEvents();
    for (auto _ : state) {
        // A different character from the one that fills the field, so it would stand out in the
        // text if it were let in.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"!"_s);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, u"!"_s);
        QApplication::sendEvent(field.editor(), &press);
        QApplication::sendEvent(field.editor(), &release);
        QApplication::processEvents();
    }
    // Stays at 32,766 as long as the field refuses the letters.
    state.counters["chars"] = double(field.text().size());
}

// The fastest and the slowest repetition beside the mean and the median.
void withMinMax(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

// The repetitions are required, not just a matter of steadier numbers: without them the library
// reports no mean, and the ratios that use this benchmark print as 0.
BENCHMARK(BM_EngineReadAll)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MachineFirstLoad)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesPageFirstList)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineReadBigRecord)->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererLayoutBig)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDocumentLayoutBig)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorKeystroke)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(kEditorChars)
    ->Repetitions(5)
    ->Apply(withMinMax)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPaste100k)->Iterations(1)->Repetitions(5)->Apply(withMinMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFieldKeystrokeAtLimit)->Repetitions(5)->Apply(withMinMax)->Unit(benchmark::kMillisecond);

// Keeps the mean CPU time of each benchmark for the ratios printed at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class prints the console table. Without this call the results would be gathered
        // but not shown.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                const std::string &args = run.run_name.args;
                // The key is the function name with its argument, leaving out the iteration and
                // repetition suffixes of the full name. The time is in the benchmark's own unit,
                // milliseconds for all those registered here.
                cpu[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> cpu;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Must come before the benchmarks are run, since the reading ones expect a full box.
    seed();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark left out by a filter has no entry, and the lookup then gives 0. The check on y
    // prints 0.00 in that case instead of dividing by zero. With 900 ms over 300 ms the result is
    // 3.00.
    const auto ratio = [&](const char *a, const char *b) {
        const double x = reporter.cpu[a];
        const double y = reporter.cpu[b];
        return y > 0 ? x / y : 0.0;
    };
    std::printf("page first list / engine read all: %.2fx (target 3x)\n",
                ratio("BM_NotesPageFirstList", "BM_EngineReadAll"));
    std::printf("machine first load / engine read all: %.2fx\n", ratio("BM_MachineFirstLoad", "BM_EngineReadAll"));
    std::printf("renderer 50 KB / engine read of that record: %.2fx\n",
                ratio("BM_RendererLayoutBig", "BM_EngineReadBigRecord"));
    std::printf("renderer 50 KB / QTextDocument: %.2fx (target 1.5x; renderer %.1f ms CPU, target 50 ms)\n",
                ratio("BM_RendererLayoutBig", "BM_TextDocumentLayoutBig"), reporter.cpu["BM_RendererLayoutBig"]);
    // Printed as it was kept, with no conversion, so this benchmark has to stay registered in
    // milliseconds.
    std::printf("editor keystroke in 100,000 characters: %.1f ms CPU (target 30 ms)\n",
                reporter.cpu["BM_EditorKeystroke/100000"]);
    std::printf("editor paste of 100,000 characters: %.1f ms CPU (target 1000 ms)\n",
                reporter.cpu["BM_EditorPaste100k"]);
    return 0;
}
