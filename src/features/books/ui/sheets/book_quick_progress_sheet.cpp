/*
 * Asks for a reading position and turns the typed number into a page and a record mode. show opens
 * the sheet in a bottom sheet; choosing a mode card runs selectKind, which resets the input and
 * calls refresh to rewrite the widgets from _kind, _error and _chipValues. submit passes the text
 * through evaluate, then either shows the error and stays open or closes the surrounding overlay
 * with the result, which show hands back to its caller. The parsing and checking functions are
 * static and depend on their arguments alone.
 */
#include "features/books/ui/sheets/book_quick_progress_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_formatters.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The wording of one kind: icon, title and description go to its mode card, while label, fieldIcon
// and submit go to the shared field and button in refresh. textsOf fills the struct by position
// and every field is a QString, so a changed order would still compile and show the wrong texts.
struct KindTexts {
    QString icon;
    QString title;
    QString description;
    QString label;
    QString fieldIcon;
    QString submit;
};

KindTexts textsOf(BookQuickProgressKind kind)
{
    switch (kind) {
    case BookQuickProgressKind::today:
        return {
            u"calendar_today_rounded"_s,
            u"ثبت امروز"_s,
            u"فقط صفحه‌هایی که امروز خواندی به آمار امروز اضافه می‌شود."_s,
            u"امروز چند صفحه خواندی؟"_s,
            u"menu_book_rounded"_s,
            u"ثبت امروز"_s};
    case BookQuickProgressKind::currentPage:
        return {
            u"bookmark_added_rounded"_s,
            u"صفحه فعلی"_s,
            u"بگو الان به چه صفحه‌ای رسیدی؛ اختلاف با آخرین ثبت، مطالعه محسوب می‌شود."_s,
            u"الان در صفحه چندی؟"_s,
            u"bookmark_rounded"_s,
            u"ثبت صفحه فعلی"_s};
    // Leaves the switch for the final return, which also gives a value outside the enum a result.
    case BookQuickProgressKind::baseline:
        break;
    }
    return {
        u"flag_rounded"_s,
        u"ثبت تا امروز"_s,
        u"برای مطالعه‌های قبلی؛ صفحه فعلی ثبت می‌شود اما به آمار امروز اضافه نمی‌شود."_s,
        u"تا قبل از امروز به چه صفحه‌ای رسیده بودی؟"_s,
        u"history_rounded"_s,
        u"ثبت تا امروز"_s};
}

// One mode of the sheet: icon, title and description, tinted when chosen.
class ModeCard final : public QWidget {
public:
    // The card has no chosen or unchosen look of its own yet; the sheet's first refresh calls
    // setSelected on it.
    ModeCard(const KindTexts &texts, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Without a focus policy the card could not take keyboard focus, and keyPressEvent would
        // not be reached.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(texts.title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        _icon = new AppIconView(texts.icon, 22);
        row->addWidget(_icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(appBoldText(texts.title, TypeRole::titleSmall));
        auto *description = appWrappedText(texts.description, TypeRole::bodySmall);
        description->setMuted(true);
        column->addWidget(description);
        row->addLayout(column, 1);
        _check = new AppIconView(u"check_circle_rounded"_s, 20);
        row->addWidget(_check, 0, Qt::AlignVCenter);
    }

    void setSelected(bool selected)
    {
        _selected = selected;
        _icon->setColor(selected ? schemeOf(this).primary : mutedColor(this));
        _check->setVisible(selected);
        _check->setColor(schemeOf(this).primary);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        QPainterPath path;
        // The 1-pixel pen is centred on the path, so the half-pixel inset keeps the whole stroke
        // inside the widget. At a width of 100 the path runs from 0.5 to 99.5 and the stroke
        // covers 0 to 100.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(path, _selected ? withOpacity(primaryContainerColor(this), 0.55) : scheme.surface);
        painter.setPen(QPen(_selected ? scheme.primary : scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space and Return act like a click and are consumed; other keys go on to QWidget.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
            if (_onTap)
                _onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
    AppIconView *_icon;
    AppIconView *_check;
    bool _selected = false;
};

// Adapts the static show to the presenter interface, so pages can ask for progress without knowing
// the sheet. One instance serves many calls and shares its covers with each sheet it opens.
class QuickProgressPresenter final : public BookQuickProgressPresenter {
public:
    explicit QuickProgressPresenter(std::shared_ptr<BookCoverImages> covers) : _covers(std::move(covers)) {}
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &book, QWidget *context) override
    {
        return BookQuickProgressSheet::show(context, book, _covers);
    }

private:
    std::shared_ptr<BookCoverImages> _covers;
};

} // namespace

BookQuickProgressSheet::BookQuickProgressSheet(Book book, std::shared_ptr<BookCoverImages> covers, QWidget *parent)
    : QWidget(parent), _book(std::move(book))
{
    setObjectName(u"bookQuickProgressSheet"_s);
    // Becomes null when the sheet is destroyed, so a callback that fires later does nothing.
    const QPointer<BookQuickProgressSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 12);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new BookCover({.title = _book.title,
                                     .coverSeed = _book.coverSeed,
                                     .coverUrl = _book.coverUrl,
                                     .width = 52,
                                     .height = 74,
                                     .radius = 10,
                                     .raised = false},
                                    std::move(covers)));
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    auto *title = new AppText(BookCover::shownTitle(_book.title), TypeRole::bodyMedium);
    title->setMaxLines(1);
    headerTexts->addWidget(title);
    auto *pages = appBoldText(BookFormatters::pages(_book), TypeRole::bodyMedium);
    pages->setObjectName(u"bookQuickProgressPages"_s);
    pages->setColor(schemeOf(this).primary);
    headerTexts->addWidget(pages);
    headerTexts->addStretch(1);
    header->addLayout(headerTexts, 1);
    column->addLayout(header);

    auto *modes = new QVBoxLayout;
    modes->setSpacing(8);
    // This order must match the enum values, because refresh selects the card whose index equals
    // int(_kind): today 0, currentPage 1, baseline 2.
    for (const BookQuickProgressKind kind :
         {BookQuickProgressKind::today, BookQuickProgressKind::currentPage, BookQuickProgressKind::baseline}) {
        auto *card = new ModeCard(textsOf(kind), [self, kind] {
            if (self)
                self->selectKind(kind);
        });
        card->setObjectName(u"bookQuickProgressMode:"_s + QString::number(int(kind)));
        _modeCards.append(card);
        modes->addWidget(card);
    }
    column->addLayout(modes);

    _field = new AppTextField;
    _field->setObjectName(u"bookQuickProgressField"_s);
    // This is a hint to the input method and does not stop pasted text or a hardware keyboard,
    // hence the filter below.
    _field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited reports the user's edits but not setText, so writing the filtered text back does
    // not run this handler again. Typing 12a leaves 12.
    connect(_field->lineEdit(), &QLineEdit::textEdited, this, [self](const QString &text) {
        if (!self)
            return;
        const QString digits = digitsOnly(text);
        // Writing back unchanged text would move the cursor to the end while the user edits in the
        // middle.
        if (digits != text)
            self->_field->setText(digits);
    });
    _field->setOnSubmitted([self](const QString &) {
        if (self)
            self->submit();
    });
    column->addWidget(_field);

    _chips = new QWidget;
    auto *chipRow = new QHBoxLayout(_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    column->addWidget(_chips);

    _submit = new PrimaryButton(QString(), [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"bookQuickProgressSubmit"_s);
    _submit->setIconName(u"check_rounded"_s);
    column->addWidget(_submit);
    // Comes last because it writes to the cards, field, chip row and button created above.
    refresh();
}

QCoro::Task<std::optional<BookQuickProgressResult>>
BookQuickProgressSheet::show(QWidget *context, Book book, std::shared_ptr<BookCoverImages> covers)
{
    // The closure owns the book and covers and copies them into each sheet it builds, so it does
    // not depend on the caller's objects.
    auto builder = [book = std::move(book), covers = std::move(covers)]() -> QWidget * {
        return new KeyboardInsetPadding(new BookQuickProgressSheet(book, covers));
    };
    co_return co_await BottomSheetContainer::show<BookQuickProgressResult>(context, u"ثبت مطالعه"_s,
                                                                           std::move(builder));
}

// Keeps the digits as typed without converting them: ۱۲ p. 3 becomes ۱۲3, which parseValue then
// reads as 123.
QString BookQuickProgressSheet::digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'۰' && u <= u'۹') || (u >= u'٠' && u <= u'٩'))
            digits.append(c);
    }
    return digits;
}

std::optional<qint64> BookQuickProgressSheet::parseValue(const QString &text)
{
    const QString ascii = StringX::toAsciiDigits(text.trimmed());
    if (ascii.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Fails on anything that is not a whole number or does not fit 64 bits. A sign is accepted by
    // toLongLong, so negative values are left for evaluate to reject.
    const qint64 value = ascii.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The checks run from unreadable input to range, and the first failure decides the message. With
// currentPage 40 and totalPages 200, entering 15 for today gives page 55, while entering 15 for
// the other two kinds gives page 15. A page below currentPage is accepted for those two.
std::variant<BookQuickProgressResult, QString>
BookQuickProgressSheet::evaluate(const Book &book, BookQuickProgressKind kind, const QString &text)
{
    const bool today = kind == BookQuickProgressKind::today;
    const std::optional<qint64> value = parseValue(text);
    if (!value || *value < 0)
        return today ? u"تعداد صفحه‌ای که امروز خواندی را وارد کن."_s
                     : u"شماره صفحه معتبر وارد کن."_s;
    // Zero is refused for today alone; as a page number it is valid and means nothing read yet.
    if (today && *value == 0)
        return u"برای ثبت امروز، تعداد صفحه باید بیشتر از صفر باشد."_s;
    const qint64 page = today ? book.currentPage + *value : *value;
    // The last page itself passes, which the last-page chip relies on. Without a total there is no
    // upper bound here.
    if (book.totalPages && page > *book.totalPages) {
        const QString total = StringX::persianNumber(*book.totalPages);
        return today ? u"با این مقدار از صفحه %1 عبور می‌کنی."_s.arg(total)
                     : u"شماره صفحه نمی‌تواند از %1 بیشتر باشد."_s.arg(total);
    }
    // The result stores an int. For a book with no total, 3000000000 gets this far and would not
    // survive the conversion below.
    if (page > std::numeric_limits<int>::max())
        return u"شماره صفحه معتبر وارد کن."_s;
    // Today and currentPage both record as reading; they differ just in how the page was worked
    // out.
    return BookQuickProgressResult{int(page), kind == BookQuickProgressKind::baseline
                                                  ? BookProgressRecordMode::baseline
                                                  : BookProgressRecordMode::reading};
}

QString BookQuickProgressSheet::hint(const Book &book, BookQuickProgressKind kind)
{
    if (kind == BookQuickProgressKind::today)
        return u"مثلاً ۱۵"_s;
    if (!book.totalPages)
        return u"مثلاً ۸۵"_s;
    return u"از %1 صفحه"_s.arg(StringX::persianNumber(*book.totalPages));
}

// The typed number is dropped because its meaning changes with the kind: 15 is a page count for
// today but a position for the others. _error must be reset before refresh, which copies it to the
// field.
void BookQuickProgressSheet::selectKind(BookQuickProgressKind kind)
{
    _kind = kind;
    _field->setText(QString());
    _error.reset();
    refresh();
}

QStringList BookQuickProgressSheet::chipLabels() const
{
    QStringList labels;
    for (const auto &chip : _chipValues)
        labels.append(chip.first);
    return labels;
}

// Replaces the field's text rather than adding to it: index 1 under today enters 10. An index
// outside the current chips is ignored. The error is cleared directly, as a full refresh would
// also rebuild the chip row.
void BookQuickProgressSheet::pressChip(int index)
{
    if (index < 0 || index >= _chipValues.size())
        return;
    _field->setText(QString::number(_chipValues[index].second));
    _error.reset();
    _field->setErrorText(std::nullopt);
}

// On an error nothing closes, and _error keeps the message so that error() can report it.
std::optional<BookQuickProgressResult> BookQuickProgressSheet::submit()
{
    auto outcome = evaluate(_book, _kind, _field->text());
    if (const QString *message = std::get_if<QString>(&outcome)) {
        _error = *message;
        _field->setErrorText(_error);
        return std::nullopt;
    }
    const BookQuickProgressResult result = std::get<BookQuickProgressResult>(outcome);
    // The any must hold exactly a BookQuickProgressResult, the type show asks BottomSheetContainer
    // for. When the sheet is not inside an overlay, the result is just returned.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(result));
    return result;
}

// Brings every widget that depends on the kind in line with _kind and _error. It leaves the
// field's text alone; selectKind clears that.
void BookQuickProgressSheet::refresh()
{
    const KindTexts texts = textsOf(_kind);
    // The cast relies on _modeCards holding nothing but ModeCard objects, as the constructor fills
    // it.
    for (int i = 0; i < _modeCards.size(); ++i)
        static_cast<ModeCard *>(_modeCards[i])->setSelected(i == int(_kind));
    _field->setLabel(texts.label);
    _field->setPrefixIcon(texts.fieldIcon);
    _field->setHint(hint(_book, _kind));
    _field->setErrorText(_error);
    _submit->setLabel(texts.submit);

    // Today offers three page counts. The other kinds offer the last page when the total is known,
    // and otherwise no chip at all.
    _chipValues.clear();
    if (_kind == BookQuickProgressKind::today)
        _chipValues = {{u"۵ صفحه"_s, 5}, {u"۱۰ صفحه"_s, 10}, {u"۲۵ صفحه"_s, 25}};
    else if (_book.totalPages)
        _chipValues = {{u"صفحه آخر"_s, *_book.totalPages}};
    QLayout *row = _chips->layout();
    // takeAt hands over the layout item, and deleting that does not delete its widget, so the old
    // chip is released separately. The trailing stretch comes back as an item without a widget.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QPointer<BookQuickProgressSheet> self(this);
    for (int i = 0; i < _chipValues.size(); ++i) {
        // The chip remembers its index, not its value. That stays correct because _chipValues
        // changes only here, where the chips are rebuilt with it.
        auto *chip = new AppTextButton(_chipValues[i].first, [self, i] {
            if (self)
                self->pressChip(i);
        });
        chip->setIconName(_kind == BookQuickProgressKind::today ? u"add_rounded"_s : u"flag_rounded"_s);
        chip->setFullWidth(false);
        row->addWidget(chip);
    }
    // QLayout has no addStretch; the cast holds because the constructor gave _chips a QHBoxLayout.
    // The stretch has to be added again each time, since the loop above removed it.
    static_cast<QHBoxLayout *>(row)->addStretch(1);
    // An empty row is hidden so that the column leaves no gap for it.
    _chips->setVisible(!_chipValues.isEmpty());
}

std::shared_ptr<BookQuickProgressPresenter> makeBookQuickProgressPresenter(std::shared_ptr<BookCoverImages> covers)
{
    return std::make_shared<QuickProgressPresenter>(std::move(covers));
}

} // namespace vevuvi
