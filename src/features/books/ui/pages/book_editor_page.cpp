/*
 * Runs the form that adds a book by hand or edits a stored one. With a book id the page waits
 * until the library state lists that book, then hydrates from it once; without an id the form is
 * built straight away. Each state change goes through onState, which settles a pending save,
 * hydrates if that is still due, and lets render choose the visible stack page. save turns the
 * field texts into a create or update event and leaves _saving set until a later state confirms or
 * refuses it. The fields, _filled, _hydrated and _seed are shared by these steps, so the form has
 * to exist before any of them reads a field.
 */
#include "features/books/ui/pages/book_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/books_parts.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// These two texts do more than inform: onState compares the state's message with them to recognise
// its own save. They have to equal the message in the library state exactly, or the page stays in
// its saving state instead of closing.
const QString createdMessage = u"کتاب به کتابخانه اضافه شد."_s;
const QString updatedMessage = u"اطلاعات کتاب ذخیره شد."_s;

QString statusLabel(BookStatus status)
{
    switch (status) {
    case BookStatus::wantToRead:
        return u"می‌خواهم بخوانم"_s;
    case BookStatus::reading:
        return u"در حال خواندن"_s;
    case BookStatus::paused:
        return u"مکث کرده‌ام"_s;
    case BookStatus::completed:
        return u"تمام‌شده"_s;
    case BookStatus::abandoned:
        return u"رهاشده"_s;
    }
    // Reached only by a value outside the listed statuses. With no default case, compilers that
    // check enum switches can point out a newly added status here.
    return {};
}

// Text of nothing but whitespace becomes no value, so an optional field left blank is stored as
// absent rather than as an empty string.
std::optional<QString> nullable(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A stored number as its field opens with it: Persian digits, read back by `number`.
QString numberText(const std::optional<int> &value)
{
    return value ? StringX::toPersianDigits(QString::number(*value)) : QString();
}

// A header that shows or hides the optional fields under it.
class DetailsHeader final : public QWidget {
public:
    explicit DetailsHeader(std::function<void()> toggle) : _toggle(std::move(toggle))
    {
        setObjectName(u"bookEditorDetailsHeader"_s);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 6, 4, 6);
        row->setSpacing(10);
        row->addWidget(new AppIconView(u"tune_rounded"_s, 22));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(appBoldText(u"جزئیات اختیاری"_s, TypeRole::titleSmall));
        auto *subtitle = new AppText(u"ناشر، سال انتشار و توضیح کوتاه"_s, TypeRole::bodySmall);
        subtitle->setMuted(true);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        _chevron = new AppIconView(u"expand_more_rounded"_s, 22);
        row->addWidget(_chevron);
    }

    void setExpanded(bool expanded)
    {
        _chevron->setIconName(expanded ? u"expand_less_rounded"_s : u"expand_more_rounded"_s);
    }

protected:
    // Toggles on release, and only if the pointer is still over the header, so pressing and then
    // dragging off cancels the click.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && _toggle)
            _toggle();
    }

private:
    std::function<void()> _toggle;
    AppIconView *_chevron;
};

// Keeps only the digits typed in any digit set.
void digitsOnly(AppTextField *field)
{
    // The hint only influences on-screen keyboards and input methods. The change handler below
    // does the actual filtering, including for pasted text.
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    const QPointer<AppTextField> guarded(field);
    field->setOnChanged([guarded](const QString &text) {
        if (!guarded)
            return;
        // Writing back only when something was removed keeps the cursor undisturbed for plain
        // digits. It also stops any repeat: if setText reports a change, the second pass finds
        // nothing left to strip.
        const QString digits = BookQuickProgressSheet::digitsOnly(text);
        if (digits != text)
            guarded->setText(digits);
    });
}

// A page count's check: a whole number from the minimum up, or blank when allowed.
std::function<std::optional<QString>(const QString &)> validNumber(int minimum, bool blankAllowed)
{
    return [minimum, blankAllowed](const QString &text) -> std::optional<QString> {
        if (blankAllowed && text.trimmed().isEmpty())
            return std::nullopt;
        // Text too large for an int fails to parse and is refused like any other non-number. With
        // a minimum of 1, "0" is refused and "1" passes; with a minimum of 0, both pass.
        const std::optional<int> value = BookEditorPage::number(text);
        return !value || *value < minimum ? std::optional<QString>(u"عدد معتبر"_s) : std::nullopt;
    };
}

// Centres the form and gives it the side padding of the width it gets.
class FormColumn final : public QWidget {
public:
    explicit FormColumn(QWidget *inner) : _inner(inner)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 40);
        row->addStretch(0);
        row->addWidget(inner, 1);
        row->addStretch(0);
        inner->setMaximumWidth(900);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The padding follows the width this column really gets, not the window's. At 899 the form
        // has 899 - 32 = 867 to fill, at 900 it has 900 - 56 = 844, and from 956 on it stays at
        // its 900 maximum.
        const int side = event->size().width() >= 900 ? 28 : 16;
        layout()->setContentsMargins(side, 16, side, 40);
    }

private:
    QWidget *_inner;
};

} // namespace

BookEditorPage::BookEditorPage(std::shared_ptr<BooksBlocPort> books, std::optional<QString> bookId,
                               std::function<void()> close, QWidget *parent)
    : QWidget(parent), _books(std::move(books)), _bookId(std::move(bookId)), _close(std::move(close))
{
    setObjectName(u"bookEditorPage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"اطلاعات کتاب را خودت وارد کن"_s;
    bar.icon = u"menu_book_rounded"_s;
    auto *appBar = new CompactPageAppBar(isEditing() ? u"ویرایش کتاب"_s : u"افزودن کتاب"_s, bar);
    _barTitle = appBar->titleText();

    _stack = new QStackedWidget;
    _loading = new QWidget;
    _loading->setObjectName(u"bookEditorLoading"_s);
    (new QVBoxLayout(_loading))->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _missing = new QWidget;
    _missing->setObjectName(u"bookEditorMissing"_s);
    auto *missingText = appWrappedText(u"این کتاب دیگر در کتابخانه وجود ندارد."_s, TypeRole::bodyLarge);
    missingText->setAlignment(Qt::AlignHCenter);
    (new QVBoxLayout(_missing))->addWidget(missingText, 0, Qt::AlignCenter);
    _stack->addWidget(_missing);

    AppScaffoldOptions options;
    options.topBar = appBar;
    options.backgroundColor = Qt::transparent;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    const QPointer<BookEditorPage> self(this);
    // Passing this as context ends the connection when the page is destroyed, so the shared
    // machine can outlive it.
    connect(_books.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->onState();
    });
    // The stack has to exist by now because buildForm adds its page to it. A book already in the
    // library state is hydrated here, since no further state change may come to trigger it.
    if (!isEditing())
        buildForm();
    else if (const std::optional<Book> book = storedBook())
        hydrate(*book);
    render();
}

BookEditorPage::~BookEditorPage() = default;

// Hashes the UTF-16 units of the title followed by "|". For "A" the seed goes 17 * 37 + 65 = 694,
// then 694 * 37 + 124 = 25802. An empty title still hashes the "|" and gives 753, not the starting
// 17. Masking to 31 bits at each step keeps the 64-bit product from overflowing and the returned
// int from being negative.
int BookEditorPage::previewSeed(const QString &title)
{
    quint64 seed = 17;
    for (const QChar unit : title + u"|"_s)
        seed = (seed * 37 + unit.unicode()) & 0x7fffffffULL;
    return int(seed);
}

QStringList BookEditorPage::splitAuthors(const QString &text)
{
    // Built once and reused by later calls. The last two code points are Unicode's line and
    // paragraph separators, which pasted text can contain.
    static const QRegularExpression separators(u"[,،\\n\\r\\x{2028}\\x{2029}]"_s);
    QStringList authors;
    // "A، B,, C" gives A, B and C: the empty piece between the two commas is dropped, while order
    // and repeated names are kept.
    for (const QString &piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            authors.append(trimmed);
    }
    return authors;
}

std::optional<int> BookEditorPage::number(const QString &text)
{
    const QString ascii = StringX::toAsciiDigits(text.trimmed());
    bool ok = false;
    // toInt refuses empty text, letters and values beyond the int range. It does accept a sign, so
    // ruling out negative numbers is left to validNumber's minimum.
    const int value = ascii.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<Book> BookEditorPage::storedBook() const
{
    if (!_bookId)
        return std::nullopt;
    // Searches the current state on every call and returns a copy, so the result stays valid after
    // the machine moves to another state.
    for (const Book &book : _books->state().books) {
        if (book.id == *_bookId)
            return book;
    }
    return std::nullopt;
}

BookEditorPage::View BookEditorPage::view() const
{
    QWidget *current = _stack->currentWidget();
    // While no form has been built _form is null and can't match, because the stack has held its
    // loading and missing pages since construction.
    return current == _form ? View::form : current == _missing ? View::missing : View::loading;
}

AppTextField *BookEditorPage::field(Field which) const
{
    // Gives null for a field that hasn't been built yet, which is the case for all of them until
    // buildForm has run.
    return _fields.value(which);
}

void BookEditorPage::onState()
{
    const BooksState &state = _books->state();
    // The message is checked along with the status because the library can become ready for
    // reasons other than this page's save. Until the right message or a failure arrives, the page
    // keeps waiting.
    if (_saving && state.status == BooksStatus::ready
        && state.message == (isEditing() ? updatedMessage : createdMessage)) {
        _saving = false;
        if (_close)
            _close();
        // The close callback may destroy the page, so nothing after it touches a member. _saving
        // is cleared beforehand for the same reason.
        return;
    }
    // A refusal leaves the form and its inputs alone. Clearing _saving lets the render below
    // enable the button again, provided the library itself isn't busy.
    if (_saving && state.status == BooksStatus::failure) {
        _saving = false;
        showFeedback(state.message.value_or(u"ذخیره کتاب انجام نشد."_s));
    }
    // Hydrates at most once. Later library changes therefore can't overwrite what the user has
    // typed, and a page that showed the book as missing still turns into the form if the book
    // appears.
    if (isEditing() && !_hydrated) {
        if (const std::optional<Book> book = storedBook())
            hydrate(*book);
    }
    render();
}

void BookEditorPage::render()
{
    const BooksState &state = _books->state();
    // Once built, the form stays in front whatever the library reports, even if the book leaves
    // the list. States then affect only the save button.
    if (_form) {
        _stack->setCurrentWidget(_form);
        const bool busy = state.status == BooksStatus::loading || state.status == BooksStatus::saving || _saving;
        _save->setEnabled(!busy);
        _save->setLoading(busy);
        return;
    }
    // Reached only while editing a book that hasn't been found. It counts as missing only after
    // the library has finished loading, successfully or not; before that, its absence from the
    // list proves nothing.
    const bool settled = state.status == BooksStatus::ready || state.status == BooksStatus::failure;
    _stack->setCurrentWidget(settled ? _missing : _loading);
}

void BookEditorPage::hydrate(const Book &book)
{
    _hydrated = book;
    // Creates the fields that the loop below fills, so it has to run first.
    buildForm();
    _filled.insert(Field::title, book.title);
    _filled.insert(Field::authors, book.authors.join(u"، "_s));
    _filled.insert(Field::totalPages, numberText(book.totalPages));
    _filled.insert(Field::currentPage, numberText(book.currentPage));
    _filled.insert(Field::publisher, book.publisher.value_or(QString()));
    _filled.insert(Field::publishedYear, numberText(book.publishedYear));
    _filled.insert(Field::description, book.description.value_or(QString()));
    // _filled keeps the exact texts put in the fields, and save compares against them to tell
    // which ones the user changed.
    for (auto it = _filled.cbegin(); it != _filled.cend(); ++it)
        _fields.value(it.key())->setText(it.value());
    selectStatus(book.status);
    // Set after the title text, because the title's change handler derives _seed from the text. In
    // the other order that handler could replace the stored cover seed with a computed one.
    _seed = book.coverSeed;
    _preview->setSpec({book.title, _seed, std::nullopt, 62, 88, 13, true});
    setDetailsExpanded(true);
}

void BookEditorPage::buildForm()
{
    // The form is built only once, so a second call can't add duplicate fields or lose typed text.
    if (_form)
        return;
    const QPointer<BookEditorPage> self(this);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // The cover the title gives, before the book exists.
    column->addWidget(buildIdentityPreview());

    column->addWidget(appBoldText(u"اطلاعات اصلی"_s, TypeRole::titleMedium));
    // Must come before buildOptionalFields, which looks up the authors field created here to link
    // it to the publisher.
    column->addWidget(buildMainFields());
    column->addWidget(buildOptionalFields());

    _save = new PrimaryButton(isEditing() ? u"ذخیره تغییرات"_s : u"افزودن به کتابخانه"_s, [self] {
        if (self)
            self->save();
    });
    _save->setObjectName(u"bookEditorSave"_s);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"bookEditorScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *centred = new FormColumn(inner);
    centred->setAutoFillBackground(false);
    scroll->setWidget(centred);
    _form = scroll;
    _stack->addWidget(_form);
    // Needs both the details widget and its header, so it follows buildOptionalFields. A new book
    // starts with the details folded, an edited one with them open.
    setDetailsExpanded(isEditing());
}

QWidget *BookEditorPage::buildIdentityPreview()
{
    auto *identity = new BooksPanel(BooksPanel::Tone::glass, 22);
    identity->setObjectName(u"bookIdentityPreview"_s);
    auto *identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(16, 14, 16, 14);
    identityRow->setSpacing(14);
    _preview = new BookCover({QString(), _seed, std::nullopt, 62, 88, 13, true});
    _preview->setObjectName(u"bookEditorCover"_s);
    identityRow->addWidget(_preview, 0, Qt::AlignTop);
    auto *identityTexts = new QVBoxLayout;
    identityTexts->setSpacing(6);
    identityTexts->addWidget(appBoldText(u"پیش‌نمایش جلد"_s, TypeRole::titleSmall));
    auto *identityText = appWrappedText(u"نام کتاب برای ثبت کافی است؛ جزئیات را هر وقت خواستی کامل کن."_s);
    identityText->setMuted(true);
    identityText->setMaxLines(2);
    identityTexts->addWidget(identityText);
    identityTexts->addStretch(1);
    identityRow->addLayout(identityTexts, 1);
    return new BooksEntrance(identity, 80);
}

AppTextField *BookEditorPage::makeField(Field which, const QString &name, const QString &label)
{
    auto *edit = new AppTextField;
    edit->setObjectName(name);
    edit->setLabel(label);
    _fields.insert(which, edit);
    return edit;
}

QWidget *BookEditorPage::buildMainFields()
{
    const QPointer<BookEditorPage> self(this);
    auto *main = new BooksPanel(BooksPanel::Tone::surface, 22);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(16, 16, 16, 16);
    mainColumn->setSpacing(12);
    AppTextField *title = makeField(Field::title, u"bookEditorTitle"_s, u"نام کتاب *"_s);
    title->setMaxLength(180);
    title->setValidator([](const QString &text) -> std::optional<QString> {
        return text.trimmed().isEmpty() ? std::optional<QString>(u"نام کتاب را وارد کن."_s) : std::nullopt;
    });
    // Each edit of the title recomputes the seed and redraws the preview with it. The preview
    // already exists, since buildForm creates it before these fields.
    title->setOnChanged([self](const QString &text) {
        if (!self)
            return;
        self->_seed = previewSeed(text);
        self->_preview->setSpec({text, self->_seed, std::nullopt, 62, 88, 13, true});
    });
    mainColumn->addWidget(title);
    AppTextField *authors = makeField(Field::authors, u"bookEditorAuthors"_s, u"نویسنده"_s);
    authors->setHint(u"برای چند نویسنده با «،» جدا کن"_s);
    mainColumn->addWidget(authors);
    title->setOnSubmitted([authors](const QString &) { authors->editor()->setFocus(); });

    auto *pagesRow = new QHBoxLayout;
    pagesRow->setSpacing(12);
    AppTextField *total = makeField(Field::totalPages, u"bookEditorTotalPages"_s, u"تعداد صفحات"_s);
    digitsOnly(total);
    total->setValidator(validNumber(1, true));
    pagesRow->addWidget(total, 1, Qt::AlignTop);
    AppTextField *current = makeField(Field::currentPage, u"bookEditorCurrentPage"_s, u"صفحه فعلی"_s);
    digitsOnly(current);
    // A blank current page fails validation, so a new book starts at zero and can be saved without
    // touching this field. The total may stay blank.
    current->setText(numberText(0));
    current->setValidator(validNumber(0, false));
    // When editing, save takes the page from the stored book and ignores this text, so making the
    // field writable would not be enough to change progress here.
    if (isEditing()) {
        current->lineEdit()->setReadOnly(true);
        current->setSupportingText(u"پیشرفت را از دکمه «ثبت پیشرفت» تغییر بده."_s);
    }
    pagesRow->addWidget(current, 1, Qt::AlignTop);
    mainColumn->addLayout(pagesRow);

    std::vector<BookStatus> statuses{BookStatus::wantToRead, BookStatus::reading, BookStatus::paused,
                                     BookStatus::completed, BookStatus::abandoned};
    auto *statusChoice = new AppDropdown<BookStatus>(statuses, statusLabel, _status, [self](const BookStatus &status) {
        if (self)
            self->selectStatus(status);
    });
    statusChoice->setObjectName(u"bookEditorStatus"_s);
    statusChoice->setLabel(u"وضعیت مطالعه"_s);
    // Kept through its non-template base, so selectStatus has to cast it back. Its option type and
    // that cast must change together.
    _statusChoice = statusChoice;
    mainColumn->addWidget(statusChoice);
    return main;
}

QWidget *BookEditorPage::buildOptionalFields()
{
    const QPointer<BookEditorPage> self(this);
    auto *optional = new BooksPanel(BooksPanel::Tone::surface, 22);
    auto *optionalColumn = new QVBoxLayout(optional);
    optionalColumn->setContentsMargins(12, 8, 12, 8);
    optionalColumn->setSpacing(8);
    auto *header = new DetailsHeader([self] {
        if (self)
            self->setDetailsExpanded(!self->detailsExpanded());
    });
    _detailsChevron = header;
    optionalColumn->addWidget(header);
    _details = new QWidget;
    _details->setObjectName(u"bookEditorDetails"_s);
    auto *detailsColumn = new QVBoxLayout(_details);
    detailsColumn->setContentsMargins(4, 0, 4, 8);
    detailsColumn->setSpacing(12);
    AppTextField *authors = _fields.value(Field::authors);
    AppTextField *publisher = makeField(Field::publisher, u"bookEditorPublisher"_s, u"ناشر"_s);
    publisher->setMaxLength(160);
    detailsColumn->addWidget(publisher);
    // Submitting moves the focus from title to authors, publisher and year. The publisher sits in
    // the folding part, so that part is opened first; otherwise the focus would go to a field the
    // user can't see.
    authors->setOnSubmitted([publisher, self](const QString &) {
        if (self && !self->detailsExpanded())
            self->setDetailsExpanded(true);
        publisher->editor()->setFocus();
    });
    AppTextField *year = makeField(Field::publishedYear, u"bookEditorPublishedYear"_s, u"سال انتشار"_s);
    digitsOnly(year);
    detailsColumn->addWidget(year);
    publisher->setOnSubmitted([year](const QString &) { year->editor()->setFocus(); });
    AppTextField *description = makeField(Field::description, u"bookEditorDescription"_s, u"توضیح کوتاه"_s);
    description->setMaxLines(5);
    description->setMaxLength(4000);
    detailsColumn->addWidget(description);
    optionalColumn->addWidget(_details);
    return optional;
}

void BookEditorPage::selectStatus(BookStatus status)
{
    // Stored even when there is no dropdown yet, as buildMainFields uses _status for its initial
    // value.
    _status = status;
    // The dropdown's own callback leads back here, so setting it only when the value differs keeps
    // the two from calling each other without end.
    if (auto *choice = static_cast<AppDropdown<BookStatus> *>(_statusChoice); choice && choice->value() != status)
        choice->setValue(status);
}

bool BookEditorPage::detailsExpanded() const
{
    // isHidden looks at the widget's own flag, whereas isVisible would also be false while the
    // page or a parent isn't on screen, making open details look folded.
    return _details && !_details->isHidden();
}

void BookEditorPage::setDetailsExpanded(bool expanded)
{
    if (!_details)
        return;
    _details->setVisible(expanded);
    // _detailsChevron holds the whole header, not just its icon. It is declared as a QWidget
    // because DetailsHeader is local to this source, so only a DetailsHeader may be assigned to
    // it.
    static_cast<DetailsHeader *>(_detailsChevron)->setExpanded(expanded);
}

void BookEditorPage::showFeedback(const QString &text)
{
    // Remembered so that feedback() can still report the text after the message has left the
    // screen.
    _feedback = text;
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = text, .duration = std::chrono::milliseconds(4000)});
}

void BookEditorPage::save()
{
    // Ignores a second request while one is pending, so a repeated click can't create the book
    // twice.
    if (!_form || _saving)
        return;
    // Takes the focus away before the texts are read, so whatever the field does on losing focus
    // has already happened.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    bool valid = true;
    // validate() stands to the left of && so that it runs for every field. The other way round,
    // the first failure would skip the rest and their errors would not show.
    for (AppTextField *edit : std::as_const(_fields))
        valid = edit->validate() && valid;
    if (!valid)
        return;
    // A field still holding what it was filled with gives back the stored value.
    const auto untouched = [this](Field which) {
        // Always false for a new book, so the uses of _hydrated that depend on it are reached only
        // when it holds a value. Keeping the stored value matters where text can't reproduce it:
        // an author stored as "Smith, John" would otherwise be split into two.
        return _hydrated && _filled.contains(which) && _fields.value(which)->text() == _filled.value(which);
    };
    std::optional<int> total = number(_fields.value(Field::totalPages)->text());
    if (untouched(Field::totalPages))
        total = _hydrated->totalPages;
    int current = number(_fields.value(Field::currentPage)->text()).value_or(0);
    if (_hydrated)
        current = _hydrated->currentPage;
    BookStatus status = _status;
    // Checked before the status adjusts the page, so a total of 200 with page 250 is refused even
    // for a completed book. Without a total there is no upper limit.
    if (total && *total < current) {
        showFeedback(u"صفحه فعلی نمی‌تواند از تعداد کل صفحات بیشتر باشد."_s);
        return;
    }
    // Brings page and status into line. A completed book of 300 pages at page 120 is saved at page
    // 300, and without a total it keeps its page. A book still marked as wanted but at page 12 is
    // saved as being read.
    if (status == BookStatus::completed && total)
        current = *total;
    else if (status == BookStatus::wantToRead && current > 0)
        status = BookStatus::reading;
    const QString titleText = _fields.value(Field::title)->text();
    const QString title = untouched(Field::title) ? _hydrated->title : titleText.trimmed();
    const QStringList authors =
        untouched(Field::authors) ? _hydrated->authors : splitAuthors(_fields.value(Field::authors)->text());
    const std::optional<QString> description =
        untouched(Field::description) ? _hydrated->description : nullable(_fields.value(Field::description)->text());
    const std::optional<QString> publisher =
        untouched(Field::publisher) ? _hydrated->publisher : nullable(_fields.value(Field::publisher)->text());
    const std::optional<int> year = untouched(Field::publishedYear)
                                        ? _hydrated->publishedYear
                                        : number(_fields.value(Field::publishedYear)->text());
    if (!isEditing()) {
        CreateBookInput input;
        input.title = title;
        input.authors = authors;
        input.totalPages = total;
        input.currentPage = current;
        input.status = status;
        input.description = description;
        input.publisher = publisher;
        input.publishedYear = year;
        // Set before the event is sent, because the machine may answer during add, and onState
        // reacts to the outcome only while _saving is set. Rendering now disables the button at
        // once.
        _saving = true;
        render();
        _books->add(BookCreated{std::move(input)});
        return;
    }
    if (!_hydrated)
        return;
    // Starting from the hydrated book carries over everything the form doesn't edit, such as the
    // id that tells which book to update.
    Book book = *_hydrated;
    book.title = title;
    book.authors = authors;
    book.status = status;
    book.currentPage = current;
    book.totalPages = total;
    book.description = description;
    book.publisher = publisher;
    book.publishedYear = year;
    // Compares with the adjusted status. A completed book at page 300 switched back to wanted has
    // become reading by now, so its finish date is dropped. One that stays completed keeps its
    // date, and one newly completed is given none here.
    if (_hydrated->status == BookStatus::completed && status != BookStatus::completed)
        book.finishedAt.reset();
    // Still the stored seed unless the title's change handler has run since hydration, so edits to
    // other fields leave the cover as it was.
    book.coverSeed = _seed;
    _saving = true;
    render();
    _books->add(BookUpdated{std::move(book)});
}

} // namespace vevuvi
