/*
 * Builds the shared widgets and lookup texts of the goal editor: small factory helpers, Persian
 * labels and icon names per enum value, the step header, the bottom bar, the validation banner and
 * the draft status badge. The widgets show what is pushed into them through setStep(), render(),
 * setMessage() and setStatus(), and report clicks through the callbacks given to their
 * constructors. Moving between steps therefore takes two moves: a button reports the wish, and the
 * display follows when the owner calls in with the new step. Colours come from the AppTheme found
 * for the widget, and the layout direction decides which side the progress bar and the badge start
 * from.
 */
#include "features/goals/ui/editor/goal_editor_views.h"

#include "core/datetime/time_formatter.h"
#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace goal_editor {

// With the default null parent the label belongs to no widget until it is placed in one, so the
// caller must add it to a layout.
AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted)
{
    auto *label = new AppText(content, role, parent);
    label->setMuted(muted);
    return label;
}

QWidget *card(QWidget *content, bool outlined)
{
    auto *box = new AppCard(content);
    box->setPadding(16);
    if (outlined)
        box->setVariant(AppCardVariant::outlined);
    return box;
}

// The layout is installed on `owner` by its constructor. A QWidget takes one layout, so call this
// once per widget and before adding another layout to it.
QVBoxLayout *column(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

namespace {

// Paints its own rounded background and leaves the icon to a child view, so the tint weakens the
// background while the icon keeps the full colour.
class IconTile final : public QWidget {
public:
    IconTile(const QString &iconName, QColor color, double tint, int size) : _color(color), _tint(tint)
    {
        setFixedSize(size, size);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The icon takes 55% of the tile, so the default 44 pixel tile holds an icon of 24.2.
        auto *icon = new AppIconView(iconName, size * 0.55, this);
        icon->setColor(color);
        layout->addWidget(icon, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The alpha goes on a copy. `_color` stays as given, and repeated paints do not depend on
        // each other.
        QColor fill = _color;
        fill.setAlphaF(float(_tint));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 12, 12);
    }

private:
    QColor _color;
    double _tint;
};

} // namespace

QWidget *iconTile(const QString &iconName, QColor color, double tint, int size)
{
    return new IconTile(iconName, color, tint, size);
}

// Turns the integer stored with a goal into the icon name that AppIconView and the other icon
// calls here work with.
QString goalIconName(int codePoint)
{
    return PersistedMaterialIcon::resolve(codePoint).iconName();
}

void syncText(QLineEdit *edit, const QString &value)
{
    // The comparison keeps a render that follows the user's own typing from touching the field.
    // Without it each keystroke would send the cursor to the end.
    if (!edit || edit->text() == value)
        return;
    // setText() emits textChanged, which would report this programmatic change as if the user had
    // typed it.
    const QSignalBlocker blocker(edit);
    edit->setText(value);
    edit->setCursorPosition(int(value.size()));
}

void syncPlainText(QPlainTextEdit *edit, const QString &value)
{
    // Beyond moving the cursor, setPlainText() also clears the undo history, so equal text must
    // leave the edit alone.
    if (!edit || edit->toPlainText() == value)
        return;
    const QSignalBlocker blocker(edit);
    edit->setPlainText(value);
    edit->moveCursor(QTextCursor::End);
}

// The returned handler keeps the raw `edit` pointer, so it must not be called after the field is
// gone. `onChanged` may be empty, in which case the handler just cleans the field. With a filter
// that drops letters, typing "12a" puts "12" back and passes "12" on.
std::function<void(const QString &)> filtered(QLineEdit *edit, QString (*filter)(const QString &),
                                              std::function<void(const QString &)> onChanged)
{
    return [edit, filter, onChanged = std::move(onChanged)](const QString &typed) {
        const QString kept = filter(typed);
        if (kept != typed) {
            // Writing the filtered text would emit textChanged again and re-enter the handlers.
            // The one call to `onChanged` below already carries the kept text.
            const QSignalBlocker blocker(edit);
            edit->setText(kept);
        }
        if (onChanged)
            onChanged(kept);
    };
}

// The last step leaves the switch and shares the final return, which also gives a value outside
// the enum a title. With no default label, compilers can still warn when a new step is not
// handled. The other lookups below are built the same way.
QString stepTitle(GoalEditorStep step)
{
    switch (step) {
    case GoalEditorStep::identity:
        return u"هدف من"_s;
    case GoalEditorStep::progress:
        return u"روش پیشرفت"_s;
    case GoalEditorStep::review:
        break;
    }
    return u"اولین قدم"_s;
}

// The review step uses the trailing return, so its subtitle must stay in line with the one
// stepTitle() ends on.
QString stepSubtitle(GoalEditorStep step)
{
    switch (step) {
    case GoalEditorStep::identity:
        return u"فقط مقصد و زمان تقریبی را مشخص کن"_s;
    case GoalEditorStep::progress:
        return u"بگو از کجا بفهمیم جلو رفته‌ای"_s;
    case GoalEditorStep::review:
        break;
    }
    return u"بعد از ساخت، انتخاب کن از کجا شروع کنی"_s;
}

// These names are used twice by the step header: for the large icon and for the chips of steps
// that are not completed.
QString stepIcon(GoalEditorStep step)
{
    switch (step) {
    case GoalEditorStep::identity:
        return u"flag_outlined"_s;
    case GoalEditorStep::progress:
        return u"trending_up_rounded"_s;
    case GoalEditorStep::review:
        break;
    }
    return u"checklist_rounded"_s;
}

// `other` doubles as the fallback, so a category without a case of its own reads as the general
// one.
QString categoryLabel(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return u"تحصیلی"_s;
    case GoalCategory::work:
        return u"کاری"_s;
    case GoalCategory::personal:
        return u"شخصی"_s;
    case GoalCategory::financial:
        return u"مالی"_s;
    case GoalCategory::health:
        return u"سلامتی"_s;
    case GoalCategory::other:
        break;
    }
    return u"سایر"_s;
}

// Keep the cases in step with categoryLabel(); a category added to one switch alone would get a
// matching label with the general icon, or the reverse.
QString categoryChipIcon(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return u"school_outlined"_s;
    case GoalCategory::work:
        return u"work_outline_rounded"_s;
    case GoalCategory::personal:
        return u"person_outline_rounded"_s;
    case GoalCategory::financial:
        return u"account_balance_wallet_outlined"_s;
    case GoalCategory::health:
        return u"favorite_border_rounded"_s;
    case GoalCategory::other:
        break;
    }
    return u"interests_outlined"_s;
}

// `advanced` is the fallback here and in methodIcon(), so an unhandled method is shown as the
// current advanced setting.
QString methodTitle(GoalProgressMethod method)
{
    switch (method) {
    case GoalProgressMethod::steps:
        return u"با انجام چند قدم"_s;
    case GoalProgressMethod::numeric:
        return u"با رسیدن به یک عدد"_s;
    case GoalProgressMethod::habit:
        return u"با ادامه‌دادن یک عادت"_s;
    case GoalProgressMethod::manual:
        return u"خودم پیشرفت را ثبت می‌کنم"_s;
    case GoalProgressMethod::advanced:
        break;
    }
    return u"تنظیم پیشرفته فعلی"_s;
}

QString methodIcon(GoalProgressMethod method)
{
    switch (method) {
    case GoalProgressMethod::steps:
        return u"account_tree_rounded"_s;
    case GoalProgressMethod::numeric:
        return u"auto_graph_rounded"_s;
    case GoalProgressMethod::habit:
        return u"repeat_rounded"_s;
    case GoalProgressMethod::manual:
        return u"touch_app_rounded"_s;
    case GoalProgressMethod::advanced:
        break;
    }
    return u"tune_rounded"_s;
}

} // namespace goal_editor

namespace {

using namespace goal_editor;

// The order must match the numeric values of the enum: setStep() turns a step into a position with
// a cast and then reads this array by chip position.
constexpr std::array<GoalEditorStep, 3> allSteps{GoalEditorStep::identity, GoalEditorStep::progress,
                                                 GoalEditorStep::review};

// Draws a value it does not own. It reads the double through the pointer at paint time, so the
// owner must keep that double alive and call update() after changing it.
class ProgressBar final : public QWidget {
public:
    explicit ProgressBar(const double *progress) : _progress(progress) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &colors = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The container colour is optional in the scheme, so the outline colour stands in when a
        // theme leaves it out.
        painter.setBrush(colors.surfaceContainerHighest.value_or(colors.outlineVariant));
        painter.drawRoundedRect(rect(), 3, 3);
        QRectF filled(rect());
        // The fraction scales the full width: a bar 300 wide at 2/3 is filled for 200. The value
        // is not clamped here, so it must lie between 0 and 1.
        filled.setWidth(filled.width() * *_progress);
        // In a right-to-left layout the fill grows from the right edge. QRect::right() is one less
        // than the true edge, hence the added 1: for a width of 300 it gives 299, the fill ends at
        // 300 and starts at 100.
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(rect().right() + 1);
        painter.setBrush(colors.primary);
        painter.drawRoundedRect(filled, 3, 3);
    }

private:
    const double *_progress;
};

} // namespace

// Builds the fixed structure with empty texts and lets the closing setStep() fill it. That call
// must stay last, because it touches the icon, the labels, the bar and the chips.
GoalEditorStepHeader::GoalEditorStepHeader(std::function<void(GoalEditorStep)> onStep, QWidget *parent)
    : QWidget(parent), _onStep(std::move(onStep))
{
    QVBoxLayout *layout = column(this, 12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _icon = new QWidget;
    _icon->setFixedSize(48, 48);
    // The rounded-icon area has no paint code; this flag makes Qt fill it with the palette's
    // Window colour, which setStep() sets.
    _icon->setAutoFillBackground(true);
    auto *iconLayout = new QHBoxLayout(_icon);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    _iconView = new AppIconView(QString(), 26);
    iconLayout->addWidget(_iconView, 0, Qt::AlignCenter);
    top->addWidget(_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = text(QString(), TypeRole::titleLarge);
    _subtitle = text(QString(), TypeRole::bodyMedium, nullptr, true);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    top->addLayout(texts, 1);
    _counter = text(QString(), TypeRole::labelLarge, nullptr, true);
    top->addWidget(_counter, 0, Qt::AlignTop);
    layout->addLayout(top);
    // The bar gets the address of the member, so later changes to `_progress` reach it without a
    // setter.
    _bar = new ProgressBar(&_progress);
    layout->addWidget(_bar);
    auto *chipRow = new QWidget;
    auto *chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (const GoalEditorStep step : allSteps) {
        // A chip just reports its step. The header does not move by itself; it waits for
        // setStep(), so the owner can refuse the jump.
        auto *chip = new AppButton(AppButtonVariant::secondary, stepTitle(step), [this, step] {
            if (_onStep)
                _onStep(step);
        });
        chip->setFullWidth(false);
        chips->addWidget(chip);
        _chips.append(chip);
    }
    chips->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(chipRow);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is fixed from the chip row plus 14 pixels, which leaves space for the horizontal
    // scroll bar when the chips do not fit.
    scroll->setFixedHeight(chipRow->sizeHint().height() + 14);
    scroll->viewport()->setAutoFillBackground(false);
    // This must come after setWidget(), which switches the widget's background filling on. Set
    // earlier, it would be undone and the row would cover what lies behind it.
    chipRow->setAutoFillBackground(false);
    layout->addWidget(scroll);
    setStep(GoalEditorStep::identity);
}

// The enum's numeric value serves as the zero-based position. At position 1 the counter reads 2 of
// 3, the progress is 2/3, chip 0 is completed, chip 1 is current and chip 2 is still to come.
void GoalEditorStepHeader::setStep(GoalEditorStep step)
{
    const int position = int(step);
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    QPalette palette = _icon->palette();
    // The colour is set on a copy of the icon box's own palette, which keeps its other roles as
    // they were.
    palette.setColor(QPalette::Window, primaryContainerColor(this));
    _icon->setPalette(palette);
    _iconView->setIconName(stepIcon(step));
    _iconView->setColor(colors.onPrimaryContainer);
    _title->setText(stepTitle(step));
    _subtitle->setText(stepSubtitle(step));
    _counter->setText(StringX::toPersianDigits(QString::number(position + 1)) + u" از "_s
                      + StringX::toPersianDigits(QString::number(3)));
    _progress = double(position + 1) / 3.0;
    // The bar cannot notice that the double behind its pointer changed, so it has to be asked to
    // repaint.
    _bar->update();
    for (int k = 0; k < _chips.size(); ++k) {
        AppButton *chip = _chips[k];
        const bool current = k == position;
        const bool completed = k < position;
        chip->setIconName(completed ? u"check_rounded"_s : stepIcon(allSteps[size_t(k)]));
        // The width is measured after the icon is set, so the hint counts it. As a minimum it
        // keeps the layout from squeezing the chips; a narrow header scrolls instead.
        chip->setMinimumWidth(chip->sizeHint().width());
        if (current)
            chip->setColors(primaryContainerColor(this), colors.primary);
        else if (completed)
            chip->setColors(withOpacity(colors.secondaryContainer, 0.7),
                            colors.onSurfaceVariant.value_or(colors.onSurface));
        else
            chip->setColors(colors.surfaceContainerLow.value_or(colors.surface),
                            colors.onSurfaceVariant.value_or(colors.onSurface));
    }
}

// The primary button starts with no label and no action, so render() has to run before the bar is
// of use. The actions are copied into the button by render() and may be empty for `previous`,
// which is checked on click.
GoalEditorBottomBar::GoalEditorBottomBar(Actions actions, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions))
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    auto *inner = new QWidget;
    inner->setMaximumWidth(900);
    outer->addWidget(inner);
    _row = new QHBoxLayout(inner);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(10);
    _back = new AppButton(AppButtonVariant::secondary, u"قبلی"_s, [this] {
        if (_actions.previous)
            _actions.previous();
    });
    _back->setFullWidth(false);
    // Right-to-left is just the starting value; render() resolves the arrow again for the bar's
    // actual direction.
    _back->setIconName(
        AppDirectionalIcon::resolve(Qt::RightToLeft, AppDirectionalIconKind::back, AppDirectionalIconStyle::arrow));
    // Both back buttons exist from the start and do the same thing. arrange() shows at most one of
    // them.
    _backIcon = new AppIconButton(
        AppDirectionalIcon::resolve(Qt::RightToLeft, AppDirectionalIconKind::back, AppDirectionalIconStyle::arrow),
        u"مرحله قبلی"_s, [this] {
            if (_actions.previous && !_busy)
                _actions.previous();
        });
    _primary = new AppButton(AppButtonVariant::primary, QString());
    _row->addWidget(_back);
    _row->addWidget(_backIcon);
    // The layout owns the spacer once it is added. The pointer is kept so that arrange() can
    // switch it between stretching and taking no space.
    _gap = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    _row->addItem(_gap);
    _row->addWidget(_primary);
}

// Derives everything from the state and the busy flag, so calling it again with the same values
// gives the same bar. The current step picks label, icon and action of the primary button
// together.
void GoalEditorBottomBar::render(const GoalEditorState &state, bool busy)
{
    _busy = busy;
    _showBack = state.currentStep != GoalEditorStep::identity;
    const QString forward = AppDirectionalIcon::resolve(layoutDirection(), AppDirectionalIconKind::disclosure,
                                                        AppDirectionalIconStyle::arrow);
    const QString backIcon =
        AppDirectionalIcon::resolve(layoutDirection(), AppDirectionalIconKind::back, AppDirectionalIconStyle::arrow);
    _back->setIconName(backIcon);
    _backIcon->setIconName(backIcon);
    _primary->setLoading(busy);
    // Busy wins over the step. The action is replaced by an empty one in addition to the disabling
    // below, so a second save has nothing to trigger.
    if (busy) {
        _primary->setLabel(u"در حال ذخیره..."_s);
        _primary->setIconName(std::nullopt);
        _primary->setAction({});
    } else if (state.currentStep == GoalEditorStep::review) {
        // A state that holds a goal is editing an existing one, so the button offers to save
        // changes; otherwise it offers to create the goal.
        _primary->setLabel(state.goal ? u"ذخیره تغییرات"_s : u"ساخت هدف"_s);
        _primary->setIconName(u"check_rounded"_s);
        _primary->setAction(_actions.submit);
    } else {
        _primary->setLabel(state.currentStep == GoalEditorStep::identity ? u"ادامه؛ روش پیشرفت"_s
                                                                         : u"ادامه؛ اولین قدم"_s);
        _primary->setIconName(forward);
        _primary->setAction(_actions.next);
    }
    _primary->setEnabled(!busy);
    _back->setEnabled(!busy);
    _backIcon->setEnabled(!busy);
    // `_showBack` may have changed above, and the visibility of the back buttons is worked out in
    // arrange() alone.
    arrange();
}

// Picks the form from the bar's own width. From 520 up, the gap stretches and pushes a fixed
// primary button to the far end; at 519 the gap collapses and the button takes the row beside the
// icon.
void GoalEditorBottomBar::arrange()
{
    const bool wide = width() >= wideFrom;
    _back->setVisible(_showBack && wide);
    _backIcon->setVisible(_showBack && !wide);
    _primary->setFullWidth(!wide);
    _primary->setSizePolicy(wide ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    _gap->changeSize(0, 0, wide ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    // QSpacerItem::changeSize() does not tell the layout anything, so without this the row could
    // keep using the old gap.
    _row->invalidate();
}

void GoalEditorBottomBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing the width limit needs no new state: the last rendered `_showBack` is enough to
    // choose the form again.
    arrange();
}

void GoalEditorBottomBar::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surface);
    // Drawn after the surface, or the fill would cover this one pixel line along the top edge.
    painter.fillRect(QRect(0, 0, width(), 1), theme.colorScheme.outlineVariant);
}

// The close button owns the dismiss callback and the banner does not hide itself, so the callback
// has to take it away.
GoalEditorValidationBanner::GoalEditorValidationBanner(std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(10);
    auto *icon = new AppIconView(u"info_outline_rounded"_s, 22);
    row->addWidget(icon, 0, Qt::AlignTop);
    _message = text(QString(), TypeRole::bodyMedium);
    // Lets a long message grow downwards; icon and close button are aligned to the top so they
    // stay beside its first line.
    _message->setWordWrap(true);
    row->addWidget(_message, 1);
    _close = new AppIconButton(u"close_rounded"_s, u"بستن پیام"_s, std::move(onDismiss));
    row->addWidget(_close, 0, Qt::AlignTop);
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    icon->setColor(colors.onErrorContainer);
    _message->setColor(colors.onErrorContainer);
    _close->setColor(colors.onErrorContainer);
}

void GoalEditorValidationBanner::setMessage(const QString &message)
{
    _message->setText(message);
}

void GoalEditorValidationBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::of(this).colorScheme.errorContainer);
    painter.drawRoundedRect(rect(), 14, 14);
}

// A fixed size policy makes layouts use sizeHint() as it is, so the hint has to follow the status.
// The badge starts hidden because the initial status is idle.
GoalDraftStatusBadge::GoalDraftStatusBadge(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(false);
}

QString GoalDraftStatusBadge::label() const
{
    switch (_status) {
    case GoalDraftSaveStatus::idle:
        return {};
    case GoalDraftSaveStatus::pending:
        return u"در انتظار ذخیره"_s;
    case GoalDraftSaveStatus::saving:
        return u"در حال ذخیره"_s;
    case GoalDraftSaveStatus::saved:
        return u"ذخیره شد"_s;
    case GoalDraftSaveStatus::failed:
        break;
    }
    return u"ذخیره نشد"_s;
}

// Asks for the window's width, not the badge's. The badge's own width depends on this answer, so
// using it would be circular.
bool GoalDraftStatusBadge::showsLabel() const
{
    return AppBreakpoints::windowWidth(this) >= labelFrom;
}

// Updates what is derived from the status in one go: tooltip, accessible name, visibility, size
// and drawing. `_status` must be set first, because label() and sizeHint() read it.
void GoalDraftStatusBadge::setStatus(GoalDraftSaveStatus status, std::optional<DateTime> lastSavedAt)
{
    _status = status;
    QString tip = label();
    // The time is added for failed and running saves too, so the tooltip can say that saving
    // failed and when it last worked. Without a known time the tooltip is the label alone.
    if (lastSavedAt && status != GoalDraftSaveStatus::idle) {
        const DateTime local = lastSavedAt->toLocal();
        tip += u"؛ آخرین ذخیره "_s + TimeFormatter::formatTimeOfDay(TimeOfDay{local.hour(), local.minute()});
    }
    setToolTip(tip);
    // Set regardless of the width, so the status still has a name when just the icon is drawn.
    setAccessibleName(label());
    setVisible(status != GoalDraftSaveStatus::idle);
    // A different status means a different label width, and the layout has to ask for the hint
    // again.
    updateGeometry();
    update();
}

QSize GoalDraftStatusBadge::sizeHint() const
{
    if (_status == GoalDraftSaveStatus::idle)
        return {0, 0};
    // Margin, icon and margin give 42. A label 50 pixels wide adds a gap of 6, for 98 in all.
    int width = 12 + 18 + 12;
    if (showsLabel()) {
        // This font must stay the same as the one in paintEvent(), or the measured width would not
        // fit the drawn label.
        QFont bold = font();
        bold.setBold(true);
        bold.setPixelSize(12);
        width += 6 + QFontMetrics(bold).horizontalAdvance(label());
    }
    return {width, 32};
}

bool GoalDraftStatusBadge::event(QEvent *event)
{
    // Before it is shown, the badge may have been measured against another window width, so the
    // layout is asked to measure again once it appears.
    if (event->type() == QEvent::Show)
        updateGeometry();
    return QWidget::event(event);
}

// Starts from the pending look and lets the other states replace fill, ink and icon. An empty icon
// name stands for the arc drawn below.
void GoalDraftStatusBadge::paintEvent(QPaintEvent *)
{
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    QColor fill = colors.surfaceContainerHighest.value_or(colors.surface);
    QColor ink = colors.onSurfaceVariant.value_or(colors.onSurface);
    QString icon = u"schedule_rounded"_s;
    switch (_status) {
    case GoalDraftSaveStatus::idle:
        return;
    case GoalDraftSaveStatus::pending:
        break;
    case GoalDraftSaveStatus::saving:
        fill = colors.secondaryContainer;
        ink = colors.onSecondaryContainer;
        icon.clear();
        break;
    case GoalDraftSaveStatus::saved:
        fill = primaryContainerColor(this);
        ink = colors.onPrimaryContainer;
        icon = u"cloud_done_rounded"_s;
        break;
    case GoalDraftSaveStatus::failed:
        fill = colors.errorContainer;
        ink = colors.onErrorContainer;
        icon = u"cloud_off_rounded"_s;
        break;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height rounds the ends fully: at height 32 the corners get 16.
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon sits 12 from the leading edge. In a right-to-left badge 98 wide that is x = 68,
    // otherwise x = 12.
    const QRectF iconRect(rtl ? width() - 12 - 18 : 12, (height() - 18) / 2.0, 18, 18);
    if (icon.isEmpty()) {
        painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at the top and sweeping 270 degrees leaves the upper right quarter open. The 2
        // pixel inset keeps the pen's width inside the icon box.
        painter.drawArc(iconRect.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    } else {
        AppIcons::paint(painter, iconRect, icon, ink);
    }
    if (showsLabel()) {
        QFont bold = font();
        bold.setBold(true);
        bold.setPixelSize(12);
        painter.setFont(bold);
        painter.setPen(ink);
        // Both forms leave the label's measured width. For a badge 98 wide with the icon at 68,
        // the text runs from 12 for 68 - 6 - 12 = 50; left to right it starts at 36 for 98 - 30 -
        // 18 = 50.
        const QRectF textRect = rtl ? QRectF(12, 0, iconRect.left() - 6 - 12, height())
                                    : QRectF(iconRect.right() + 6, 0, width() - iconRect.right() - 18, height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter, label());
    }
}

} // namespace vevuvi
