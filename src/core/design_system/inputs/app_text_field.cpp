#include "core/design_system/inputs/app_text_field.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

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
        if (_onChanged)
            _onChanged(QString());
        refresh();
    });
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (_onChanged)
            _onChanged(text);
        refresh();
    });
    connect(_edit, &QLineEdit::returnPressed, this, [this] {
        if (_onSubmitted)
            _onSubmitted(_edit->text());
    });
    refresh();
}

QString AppTextField::text() const
{
    return _edit->text();
}

void AppTextField::setText(const QString &text)
{
    _edit->setText(text);
    refresh();
}

void AppTextField::setLabel(const QString &label)
{
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
    _edit->setAccessibleName(label);
}

void AppTextField::setHint(const QString &hint)
{
    _edit->setPlaceholderText(hint);
}

void AppTextField::setSupportingText(const QString &text)
{
    _supportingText = text;
    refresh();
}

void AppTextField::setErrorText(std::optional<QString> text)
{
    _error = std::move(text);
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
    _edit->setMaxLength(length);
}

void AppTextField::setShowClearButton(bool on)
{
    _showClear = on;
    refresh();
}

bool AppTextField::validate()
{
    if (!_validator)
        return true;
    setErrorText(_validator(_edit->text()));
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
}

void AppTextField::refresh()
{
    _clear->setVisible(_showClear && isEnabled() && !_edit->text().isEmpty());
    const bool error = _error.has_value();
    if (_edit->property("error").toBool() != error) {
        _edit->setProperty("error", error);
        _edit->style()->unpolish(_edit);
        _edit->style()->polish(_edit);
    }
    const QString line = error ? *_error : _supportingText;
    _supporting->setText(line);
    _supporting->setVisible(!line.isEmpty());
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    _supporting->setColor(error ? std::optional<QColor>(c.error) : std::nullopt);
    _supporting->setMuted(!error);
    _label->setColor(error ? std::optional<QColor>(c.error) : std::nullopt);
}

} // namespace vevuvi
