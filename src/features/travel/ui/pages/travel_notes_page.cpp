/*
 * Shows the notes tagged for one trip and follows them live. The constructor builds four stacked
 * views and then subscribes through the given watch; each list or failure that arrives is stored
 * and render() picks the view from it. Filtering and sorting happen on every render, so the
 * listener can deliver all notes, whatever trip they belong to. Creating and opening a note are
 * left to the two callbacks.
 */
#include "features/travel/ui/pages/travel_notes_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_parts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Returns a card without a parent; the layout it is put into takes ownership. The title and
// preview are cut to one and two lines, so a long note can't stretch the list.
QWidget *noteCard(const Note &note, std::function<void()> onTap)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *circle = new StateIconCircle(note.isPinned() ? u"push_pin_rounded"_s : u"sticky_note_2_rounded"_s, 40, 20,
                                       StateIconCircle::Tone::primary);
    row->addWidget(circle, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = appBoldText(TravelNotesPage::shownTitle(note), TypeRole::titleSmall);
    title->setObjectName(u"travelNoteTitle"_s);
    title->setMaxLines(1);
    texts->addWidget(title);
    const QString preview = note.preview();
    if (!preview.isEmpty()) {
        auto *text = appWrappedText(preview, TypeRole::bodyMedium);
        text->setObjectName(u"travelNotePreview"_s);
        text->setMaxLines(2);
        texts->addWidget(text);
    }
    // Converted to local time before formatting, so an edit close to midnight shows the reader's
    // own day.
    auto *edited = new AppText(u"ویرایش "_s + TravelFormatters::day(note.updatedAt().toLocal()), TypeRole::labelSmall);
    edited->setMuted(true);
    texts->addWidget(edited);
    row->addLayout(texts, 1);
    row->addWidget(new AppIconView(u"chevron_left_rounded"_s, 22), 0, Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setObjectName(u"travelNoteCard:"_s + note.id());
    card->setVariant(AppCardVariant::glass);
    card->setRadius(18);
    card->setPadding(14);
    card->setSemanticsLabel(TravelNotesPage::shownTitle(note));
    card->setOnTap(std::move(onTap));
    return card;
}

} // namespace

TravelNotesPage::TravelNotesPage(QString tripId, TravelNotesWatch watch, std::function<void()> onCreate,
                                 std::function<void(const QString &)> onOpen, QWidget *parent)
    : QWidget(parent), _tripId(std::move(tripId)), _onCreate(std::move(onCreate)), _onOpen(std::move(onOpen))
{
    setObjectName(u"travelNotesPage"_s);
    // The callbacks below can outlive the page, so they hold a guarded pointer that turns null
    // when the page is destroyed, and check it before each use.
    const QPointer<TravelNotesPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle =
        u"ایده‌ها، آدرس‌ها و اطلاعاتی که می‌خواهی همراه سفر بمانند"_s;
    bar.icon = u"sticky_note_2_rounded"_s;
    auto *appBar = new CompactPageAppBar(u"یادداشت‌های سفر"_s, bar);

    _stack = new QStackedWidget;
    _loading = new QWidget;
    {
        auto *column = new QVBoxLayout(_loading);
        auto *busy = new QProgressBar;
        // An equal minimum and maximum turn the bar into a busy indicator with no progress value.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(140, 4);
        column->addWidget(busy, 0, Qt::AlignCenter);
    }
    // The order of the addWidget calls on the stack matters: loading is 0, error 1, empty 2 and
    // the list 3, and render() selects the list by that number.
    _stack->addWidget(_loading);
    _error = new EmptyState(
        u"یادداشت‌ها بارگذاری نشدند"_s,
        u"یادداشت‌های اصلی تارنل دست‌نخورده‌اند. دوباره صفحه را باز کن."_s,
        u"cloud_off_rounded"_s);
    _error->setObjectName(u"travelNotesError"_s);
    _stack->addWidget(_error);
    auto *empty = new EmptyState(
        u"هنوز یادداشتی برای این سفر نداری"_s,
        u"آدرس هتل، جاهایی که می‌خواهی ببینی یا هر نکته مهمی را اینجا نگه دار."_s,
        u"edit_note_rounded"_s, u"ساخت یادداشت"_s, [self] {
            if (self)
                self->create();
        });
    empty->setMaximumWidth(900);
    _empty = new QWidget;
    _empty->setObjectName(u"travelNotesEmpty"_s);
    (new QHBoxLayout(_empty))->addWidget(empty);
    _stack->addWidget(_empty);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    _listHolder = new QWidget;
    _listHolder->setObjectName(u"travelNotesList"_s);
    _list = new QVBoxLayout(_listHolder);
    _list->setContentsMargins(16, 16, 16, 104);
    AppFeedbackHost::keepBottomClear(_list, 104);
    _list->setSpacing(10);
    scroll->setWidget(_listHolder);
    _stack->addWidget(scroll);

    auto *fab = new AppButton(AppButtonVariant::primary, u"یادداشت جدید"_s, [self] {
        if (self)
            self->create();
    });
    fab->setObjectName(u"travelNotesCreate"_s);
    fab->setIconName(u"note_add_rounded"_s);
    fab->setFullWidth(false);
    fab->setFixedHeight(56);
    AppScaffoldOptions options;
    options.topBar = appBar;
    options.floatingButton = fab;
    options.backgroundColor = Qt::transparent;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    // Comes after all widgets are built, because a listener that is called during watch() goes
    // straight into render(). Without a watch no list would ever arrive, so an empty one is stored
    // and the page shows its empty view instead of loading forever.
    if (watch) {
        _watch = watch(
            [self](const QList<Note> &notes) {
                if (self)
                    self->setNotes(notes);
            },
            [self](std::exception_ptr) {
                if (self)
                    self->showLoadError();
            });
    } else {
        _notes = QList<Note>{};
    }
    render();
}

TravelNotesPage::~TravelNotesPage() = default;

// The one place that forms the tag: trip "42" gives "travel:42". Code that writes a note for a
// trip has to use the same form, or tripNotes() won't find it.
QString TravelNotesPage::tripTag(const QString &tripId)
{
    return u"travel:"_s + tripId;
}

QList<Note> TravelNotesPage::tripNotes(const QList<Note> &notes, const QString &tripId)
{
    const QString tag = tripTag(tripId);
    QList<Note> kept;
    for (const Note &note : notes) {
        if (!note.isArchived() && note.tags().contains(tag))
            kept.append(note);
    }
    // Pinned state is compared first, so a pinned note edited last week still precedes an unpinned
    // one edited today. Notes equal in both keep their incoming order.
    std::stable_sort(kept.begin(), kept.end(), [](const Note &a, const Note &b) {
        if (a.isPinned() != b.isPinned())
            return a.isPinned();
        return a.updatedAt().isAfter(b.updatedAt());
    });
    return kept;
}

// Trimming only decides whether the title counts as blank; a title with text is returned with its
// spaces.
QString TravelNotesPage::shownTitle(const Note &note)
{
    return note.title().trimmed().isEmpty() ? u"بدون عنوان"_s : note.title();
}

// A list that arrives after a failure also clears the failure, so the page recovers without being
// reopened.
void TravelNotesPage::setNotes(const QList<Note> &notes)
{
    _failed = false;
    _notes = notes;
    render();
}

// Keeps the notes already received, but the error view hides them until the next setNotes().
void TravelNotesPage::showLoadError()
{
    _failed = true;
    render();
}

// Read from the stack itself, so it reports what is displayed. The scroll area isn't kept as a
// member, so whatever isn't one of the other three counts as the list.
TravelNotesPage::View TravelNotesPage::view() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? View::loading
           : current == _error ? View::error
           : current == _empty ? View::empty
                               : View::list;
}

// An empty callback is skipped, since calling an empty std::function throws; open() does the same.
void TravelNotesPage::create()
{
    if (_onCreate)
        _onCreate();
}

void TravelNotesPage::open(const QString &noteId)
{
    if (_onOpen)
        _onOpen(noteId);
}

// Failure wins over loading, and loading over the lists. The two early returns leave the old cards
// and _shownIds untouched.
void TravelNotesPage::render()
{
    if (_failed) {
        _stack->setCurrentWidget(_error);
        return;
    }
    // No value means no list has arrived yet, which is different from a list that arrived empty.
    if (!_notes) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    const QList<Note> notes = tripNotes(*_notes, _tripId);
    // A layout item doesn't own its widget, so both are removed. The widget is hidden at once but
    // deleted later, because this can run from inside the tap handler of that very card. The
    // stretch at the end has no widget and only its item goes.
    while (QLayoutItem *item = _list->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared before the empty check, so shownIds() is empty in the empty view too.
    _shownIds.clear();
    if (notes.isEmpty()) {
        _stack->setCurrentWidget(_empty);
        return;
    }
    const QPointer<TravelNotesPage> self(this);
    for (const Note &note : notes) {
        // Copied for the tap handler, which runs long after the loop's note reference is gone.
        const QString id = note.id();
        _shownIds.append(id);
        _list->addWidget(new TravelEntrance(noteCard(note, [self, id] {
            if (self)
                self->open(id);
        })));
    }
    // Takes the spare height, so a few cards stay at the top instead of spreading out.
    _list->addStretch(1);
    _stack->setCurrentIndex(3);
}

} // namespace vevuvi
