/*
 * Wraps a one-line editor, and on demand a multi-line one, behind a single text with a label, a
 * supporting line and a length limit. _edit lives as long as the field, while _multi exists just
 * in multi-line use and then holds the text. What the user types passes through keepWithinLimit()
 * and edited(), which reports it and checks a shown error again; setText() skips the report.
 * Changes of state end in refresh(), which derives the clear button, the colours and the
 * supporting line from the fields.
 */
#include "core/design_system/inputs/app_text_field.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppTextField::AppTextField(const QString &initialValue, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _label = new AppText(QString(), TypeRole::labelLarge, this);
    _label->setMuted(true);
    _label->hide();
    column->addWidget(_label);
    _edit = new QLineEdit(initialValue, this);
    // The one extra character lets an overflow arrive at keepWithinLimit(). With the exact limit
    // QLineEdit would drop it silently and no notice could be shown.
    _edit->setMaxLength(_maxLength + 1);
    _edit->setMinimumHeight(44);
    column->addWidget(_edit);
    _supporting = new AppText(QString(), TypeRole::bodySmall, this);
    _supporting->hide();
    column->addWidget(_supporting);
    const QColor muted =
        AppTheme::of(this).colorScheme.onSurfaceVariant.value_or(AppTheme::of(this).colorScheme.onSurface);
    _clear = new QAction(AppIcons::icon(u"close_rounded"_s, muted, 20), QString(), _edit);
    _clear->setToolTip(u"پاک‌کردن"_s);
    _clear->setObjectName(u"clearText"_s);
    _edit->addAction(_clear, QLineEdit::TrailingPosition);
    connect(_clear, &QAction::triggered, this, [this] {
        _edit->clear();
        // clear() does not emit textEdited, so the change is reported by hand.
        edited(QString());
    });
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString typed = text;
        keepWithinLimit(typed);
        edited(typed);
    });
    // Submitting belongs to the one-line editor; in the multi-line one Enter starts a new line.
    connect(_edit, &QLineEdit::returnPressed, this, [this] {
        if (_onSubmitted)
            _onSubmitted(_edit->text());
    });
    refresh();
}

QString AppTextField::text() const
{
    return _multi ? _multi->toPlainText() : _edit->text();
}

void AppTextField::setText(const QString &text)
{
    const bool cut = text.size() > _maxLength;
    if (_multi) {
        // setPlainText() emits textChanged, which for this editor also stands for typing. The flag
        // keeps the owner's text from being reported back; QLineEdit needs none here, as setText()
        // does not emit textEdited.
        _settingText = true;
        _multi->setPlainText(_maxLength < text.size() ? text.left(_maxLength) : text);
        _multi->moveCursor(QTextCursor::End);
        _settingText = false;
    } else {
        _edit->setText(text.left(_maxLength));
    }
    // A stored text longer than the limit is told like a paste that went past it: the page
    // sees it before it saves the shorter text.
    _cutNotice = cut ? std::optional(cutNoticeText(_maxLength)) : std::nullopt;
    refresh();
}

QWidget *AppTextField::editor() const
{
    return _multi ? static_cast<QWidget *>(_multi) : _edit;
}

QString AppTextField::cutNoticeText(int maxLength)
{
    return StringX::toPersianDigits(u"متن از حداکثر %1 نویسه بیشتر است و کوتاه شد."_s.arg(maxLength));
}

// Cuts both `typed` and the editor to the limit and returns whether it had to. The caller reports
// `typed` afterwards, so the owner gets the shortened text.
bool AppTextField::keepWithinLimit(QString &typed)
{
    if (typed.size() <= _maxLength) {
        _cutNotice.reset();
        return false;
    }
    // What went past the limit is taken off just before the cursor, where the paste or the
    // typing ended: the text around it stays, and a long text is not laid out again.
    const int excess = int(typed.size()) - _maxLength;
    const int end = _multi ? _multi->textCursor().position() : _edit->cursorPosition();
    // With a limit of 10, 12 characters and the cursor at 8, the excess is 2 and characters 6 and
    // 7 go. If fewer characters than the excess stand before the cursor, the end of the text is
    // cut instead.
    const int start = end >= excess ? end - excess : int(typed.size()) - excess;
    typed.remove(start, excess);
    // The removal below emits textChanged again, and the flag stops that from entering this method
    // a second time.
    _settingText = true;
    if (_multi) {
        QTextCursor cursor = _multi->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + excess, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        _multi->setTextCursor(cursor);
    } else {
        _edit->setText(typed);
        // setText() moves the cursor to the end, so it is put back where the cut was made.
        _edit->setCursorPosition(std::min(start, _maxLength));
    }
    _settingText = false;
    _cutNotice = cutNoticeText(_maxLength);
    return true;
}

// Swaps the editor when crossing between one line and several, carrying over text and focus.
// Between two multi-line counts the editor stays and just its height changes.
void AppTextField::setMaxLines(int lines)
{
    lines = std::max(1, lines);
    if (lines == _maxLines)
        return;
    // Read before the swap, since text() answers from whichever editor is current.
    const QString current = text();
    _maxLines = lines;
    if (lines == 1) {
        const bool focused = _multi && _multi->hasFocus();
        delete _multi;
        // Must be null before setText(), which would otherwise write to the deleted editor.
        _multi = nullptr;
        _edit->show();
        setText(QString(current).replace(u'\n', u' '));
        if (focused)
            _edit->setFocus();
        return;
    }
    if (!_multi) {
        _multi = new QPlainTextEdit(this);
        _multi->setTabChangesFocus(true);
        _multi->setPlaceholderText(_edit->placeholderText());
        _multi->setAccessibleName(_edit->accessibleName());
        // refresh() restyles an editor whose mark differs from the error state, so the new one
        // starts with the mark of the old.
        _multi->setProperty("error", _edit->property("error"));
        // Placed right after the one-line editor, which keeps the supporting line below it. The
        // cast relies on the column made in the constructor.
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(_edit) + 1, _multi);
        alignMultiLine();
        _multi->show();
        connect(_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (_settingText)
                return;
            QString typed = _multi->toPlainText();
            keepWithinLimit(typed);
            edited(typed);
        });
        // Focus is read before hiding, because a hidden widget loses it.
        const bool focused = _edit->hasFocus();
        _edit->hide();
        setText(current);
        if (focused)
            _multi->setFocus();
    }
    fitMultiLineHeight();
    refresh();
}

void AppTextField::alignMultiLine()
{
    if (!_multi)
        return;
    // The plain text layout draws every line at the left unless told: lines start at the
    // field's leading edge, as in the one-line editor.
    QTextOption option = _multi->document()->defaultTextOption();
    // visualAlignment() turns leading into left or right for the field's direction, and
    // AlignAbsolute keeps the text layout from mirroring the result again.
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) | Qt::AlignAbsolute);
    _multi->document()->setDefaultTextOption(option);
}

void AppTextField::fitMultiLineHeight()
{
    if (!_multi)
        return;
    // The font and margins may come from the style, so it must be applied before they are
    // measured. Three lines of 20, a document margin of 4 and a frame of 10 above and below give
    // 60 + 8 + 20 = 88.
    _multi->ensurePolished();
    // The lines, the document's margin and the outline with its padding.
    const QMargins frame = _multi->contentsMargins();
    const double margin = _multi->document()->documentMargin();
    const int lines = _multi->fontMetrics().lineSpacing() * _maxLines;
    _multi->setFixedHeight(lines + int(std::ceil(2 * margin)) + frame.top() + frame.bottom());
}

void AppTextField::setLabel(const QString &label)
{
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
    _edit->setAccessibleName(label);
    if (_multi)
        _multi->setAccessibleName(label);
}

void AppTextField::setHint(const QString &hint)
{
    _edit->setPlaceholderText(hint);
    if (_multi)
        _multi->setPlaceholderText(hint);
}

void AppTextField::setSupportingText(const QString &text)
{
    _supportingText = text;
    refresh();
}

void AppTextField::setErrorText(std::optional<QString> text)
{
    _error = std::move(text);
    // Marks the message as the owner's, so edited() leaves it alone; validate() sets the flag
    // again after this call.
    _errorFromValidator = false;
    refresh();
}

void AppTextField::setPrefixIcon(const QString &iconName)
{
    if (_prefix) {
        _edit->removeAction(_prefix);
        delete _prefix;
        _prefix = nullptr;
    }
    if (iconName.isEmpty())
        return;
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    _prefix = new QAction(AppIcons::icon(iconName, c.onSurfaceVariant.value_or(c.onSurface), 20), QString(), _edit);
    _edit->addAction(_prefix, QLineEdit::LeadingPosition);
}

void AppTextField::setMaxLength(int length)
{
    // The top of 32766 leaves room for the extra character within 32767, QLineEdit's default
    // limit.
    _maxLength = std::clamp(length, 1, 32766);
    _edit->setMaxLength(_maxLength + 1);
    // Lowering the limit to 10 on a one-line text of 20 makes QLineEdit keep 11, which is still
    // too long here, so setText() cuts it to 10 and sets the notice.
    if (text().size() > _maxLength)
        setText(text());
}

void AppTextField::setShowClearButton(bool on)
{
    _showClear = on;
    refresh();
}

void AppTextField::edited(const QString &text)
{
    if (_onChanged)
        _onChanged(text);
    // An error on show is checked again at each change, so it goes once the text is fine.
    // A message the owner set itself is the owner's to change.
    if (_validator && _error && _errorFromValidator)
        _error = _validator(text);
    refresh();
}

// Without a validator the text passes, whatever message the owner has set. With one, its answer
// replaces the shown message, and no answer clears it.
bool AppTextField::validate()
{
    if (!_validator)
        return true;
    setErrorText(_validator(text()));
    _errorFromValidator = true;
    return !_error;
}

bool AppTextField::isClearButtonVisible() const
{
    return _clear->isVisible();
}

void AppTextField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitMultiLineHeight();
    if (event->type() == QEvent::LayoutDirectionChange)
        alignMultiLine();
}

void AppTextField::refresh()
{
    // The clear action sits in the one-line editor, so it is off while the multi-line one is in
    // use.
    _clear->setVisible(_showClear && isEnabled() && !_multi && !_edit->text().isEmpty());
    const bool error = _error.has_value();
    for (QWidget *edit : {static_cast<QWidget *>(_edit), static_cast<QWidget *>(_multi)}) {
        if (!edit || edit->property("error").toBool() == error)
            continue;
        edit->setProperty("error", error);
        // A style sheet rule on a property is not evaluated again when the property changes;
        // unpolish and polish force it. Editors already in the right state are skipped above to
        // save that work.
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
    }
    const bool notice = !error && _cutNotice.has_value();
    // One line serves three texts: an error hides the cut notice, and either hides the supporting
    // text, which returns once both are gone.
    const QString line = error ? *_error : notice ? *_cutNotice : _supportingText;
    _supporting->setText(line);
    _supporting->setVisible(!line.isEmpty());
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    _supporting->setColor(error || notice ? std::optional<QColor>(c.error) : std::nullopt);
    _supporting->setMuted(!error && !notice);
    _label->setColor(error ? std::optional<QColor>(c.error) : std::nullopt);
}

} // namespace vevuvi
