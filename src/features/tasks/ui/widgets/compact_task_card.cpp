/*
 * Builds and updates a small task card in which a state button, title, metadata line and optional
 * checklist are drawn from one task and a set of host callbacks. build() creates the fixed widgets
 * once, render() refills them for the current task, and renderParts() handles the checklist alone,
 * so opening it or ticking a part does not redo the header. The card keeps its own copy of the
 * blocks, which a tick changes and shows before the host is told. Small painted helper widgets
 * animate towards target values, and taps read the stored callbacks when they happen.
 */
#include "features/tasks/ui/widgets/compact_task_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/accented_card_body.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/tasks/presentation/models/task_source_context.h"
#include "features/tasks/ui/widgets/task_chip.h"

#include <QDate>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Shared by the body's painting and by the content margin in build(), so a wider bar pushes the
// content along with it.
constexpr int accentBar = 4;
constexpr double closedOpacity = 0.72;

QColor primaryOf(const QWidget *widget)
{
    return AppTheme::of(widget).colorScheme.primary;
}

// A style of `role` with only the given changes; colour from the theme.
AppTextStyle styleOf(const QWidget *widget, TypeRole role, std::optional<int> weight, bool strikeOut)
{
    // Starts from the theme's complete style for the role, so a missing weight keeps the role's
    // own. strikeOut is always written, which lets a later call with false remove a line drawn
    // earlier.
    AppTextStyle style = AppTheme::of(widget).textTheme.style(role);
    // With no colour of its own the style leaves the choice to the text widget, so setMuted() on
    // the same text is not overridden by a fixed colour.
    style.color.reset();
    if (weight)
        style.weight = *weight;
    style.strikeOut = strikeOut;
    return style;
}

// Empties a flat row: takeAt(0) hands over the item and shifts the rest down until it returns
// null. The layout does not own the widgets, so they are dealt with apart from their items.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once because deleteLater() waits for the event loop; until then the old
            // widget would still show beside its replacement. The delay also lets a widget finish
            // handling an event that led here.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// A widget that reacts to a plain click with `onTap` (when it has one).
class TapRegion : public QWidget {
public:
    using QWidget::QWidget;

    void setOnTap(std::function<void()> onTap)
    {
        _onTap = std::move(onTap);
        // The cursor follows the callback, so an empty function both turns the tap off and takes
        // away the pointing hand.
        setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    bool isTappable() const noexcept { return bool(_onTap); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (_onTap && event->button() == Qt::LeftButton) {
            // Accepting the press makes this widget the one that receives the release, and stops
            // the press from reaching the parent. Without a callback the base class ignores the
            // press, so it travels up and a tap on the card behind can still work.
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the widget, so pressing, dragging away and letting go
        // cancels the tap.
        if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            // Calls a copy, since the callback may lead to setOnTap() on this same widget, which
            // would destroy the function while it is running.
            const std::function<void()> tap = _onTap;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

// A thin rounded bar whose fill glides to each new value; it fills from the start edge.
class ProgressLine final : public QWidget {
public:
    explicit ProgressLine(double value, QWidget *parent = nullptr)
        : QWidget(parent),
          _value(new AppAnimatedDouble(value, AppMotionDurations::standard, AppMotionCurves::standard(), this))
    {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(_value, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }

    // Sets the target only; painting follows the animated value, so the bar moves there over
    // several repaints while target() already gives the final share.
    void setValue(double value) { _value->setTarget(value); }
    double target() const { return _value->target(); }
    void setColor(QColor color)
    {
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track = rect();
        const double radius = track.height() / 2;
        painter.setBrush(withOpacity(_color, 0.16));
        painter.drawRoundedRect(track, radius, radius);
        // Keeps the fill within the track whatever the value. On a 200 px track a share of 0.4
        // fills 80 px: from 0 to 80 left to right, or from 120 to 200 right to left, where the
        // fill is moved to the right edge.
        const double share = std::clamp(_value->value(), 0.0, 1.0);
        // The track is already drawn here, so an empty bar still shows its faint groove.
        if (share <= 0)
            return;
        QRectF fill = track;
        fill.setWidth(track.width() * share);
        if (isRightToLeft())
            fill.moveRight(track.right());
        painter.setBrush(_color);
        painter.drawRoundedRect(fill, radius, radius);
    }

private:
    AppAnimatedDouble *_value;
    QColor _color;
};

// A chevron that turns half a turn when open.
class Chevron final : public QWidget {
public:
    explicit Chevron(bool open, QWidget *parent = nullptr)
        : QWidget(parent),
          _turn(new AppAnimatedDouble(open ? 1 : 0, AppMotionDurations::selection, AppMotionCurves::standard(), this))
    {
        setFixedSize(20, 20);
        connect(_turn, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setOpen(bool open) { _turn->setTarget(open ? 1 : 0); }
    // Reads the target, not the current turn, so the answer is right while the chevron is still
    // moving.
    bool isOpen() const { return _turn->target() >= 1; }
    void setColor(QColor color)
    {
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre first, so the rotation turns the glyph about its own
        // middle; the glyph's rectangle runs from -10 to 10 for that reason. A value of 0.5 gives
        // 90 degrees.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(180.0 * _turn->value());
        AppIcons::paint(painter, QRectF(-10, -10, 20, 20), u"keyboard_arrow_down_rounded"_s, _color);
    }

private:
    AppAnimatedDouble *_turn;
    QColor _color;
};

// A round 42 target holding a completion indicator of 23.
class StepTick final : public QAbstractButton {
public:
    explicit StepTick(bool done, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(42, 42);
        setCheckable(true);
        setChecked(done);
        _indicator = new AppCompletionIndicator(done, AppCompletionIndicator::Options{.size = 23}, this);
        // The indicator covers the middle of the button, so clicks there must pass through it to
        // reach the button.
        _indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        _indicator->setGeometry(
            QRect(QPoint(0, 0), _indicator->sizeHint())
                .translated((42 - _indicator->sizeHint().width()) / 2, (42 - _indicator->sizeHint().height()) / 2));
    }

    AppCompletionIndicator *indicator() const noexcept { return _indicator; }

    // Sets the checked state, the indicator and the spoken label together, so they cannot
    // disagree. The label names what a click would do, not the present state.
    void setDone(bool done)
    {
        setChecked(done);
        _indicator->setCompleted(done);
        setAccessibleName(done ? u"بازگردانی بخش"_s : u"انجام این بخش"_s);
        setToolTip(accessibleName());
    }

protected:
    // A click does not toggle the button by itself. The checked state comes from setDone(), after
    // the block list has changed, so the tick cannot run ahead of the data.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        // Draws just the hover disc, and none when disabled; the indicator is a child widget and
        // paints itself on top. enterEvent() and leaveEvent() ask for a repaint because this test
        // depends on the mouse.
        if (!underMouse() || !isEnabled())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::of(this).hoverColor);
        painter.drawEllipse(rect());
    }
    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    AppCompletionIndicator *_indicator;
};

// The partner-visibility eye: open in the primary colour while shared, crossed out otherwise,
// cross-fading between the two.
class PartnerEye final : public AppIconButton {
public:
    explicit PartnerEye(QWidget *parent = nullptr)
        : AppIconButton(u"visibility_off_rounded"_s, QString(), {}, parent),
          _shared(new AppMotionSelection(false, this))
    {
        // The base draws the hover layer only; the two eyes are drawn here.
        setColor(QColor(Qt::transparent));
        // The selection object animates between 0 and 1, and each change repaints, which is what
        // produces the cross-fade in paintEvent().
        connect(_shared, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setShared(bool shared)
    {
        _shared->setSelected(shared);
        setToolTip(shared ? u"توقف نمایش این کار به همراه"_s : u"نمایش این کار به همراه"_s);
        setAccessibleName(toolTip());
        update();
    }
    bool isShared() const { return _shared->isSelected(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        AppIconButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The two opacities add up to 1: at t = 0.25 the crossed-out eye is drawn at 0.75 and the
        // open eye at 0.25. At either end the invisible glyph is skipped.
        const double t = std::clamp(_shared->progress(), 0.0, 1.0);
        const QRectF glyph(QPointF(rect().center()) - QPointF(glyphSize() / 2 - 0.5, glyphSize() / 2 - 0.5),
                           QSizeF(glyphSize(), glyphSize()));
        if (t < 1) {
            painter.setOpacity(1 - t);
            AppIcons::paint(painter, glyph, u"visibility_off_rounded"_s, mutedColor(this));
        }
        if (t > 0) {
            painter.setOpacity(t);
            AppIcons::paint(painter, glyph, u"visibility_rounded"_s, primaryOf(this));
        }
    }

private:
    AppMotionSelection *_shared;
};

} // namespace

// The tinted content of the card with the accent bar along its start edge.
class CompactTaskCard::Body final : public QWidget {
public:
    using QWidget::QWidget;

    void setAccent(QColor accent, bool closed)
    {
        _accent = accent;
        _closed = closed;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A closed task gets a tint of 2.5 % in place of 5.5 %. This comes on top of the fading of
        // the whole body done by the opacity effect.
        paintAccentedCardBody(painter, *this, 18, accentBar, _accent, withOpacity(_accent, _closed ? 0.025 : 0.055));
    }

private:
    QColor _accent;
    bool _closed = false;
};

// The state button: done-check, restart or archive on a 10 % accent disc.
class CompactTaskCard::StateButton final : public QAbstractButton {
public:
    enum class Kind { open, completed, cancelled, archived };

    explicit StateButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(44, 44);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // The haptic is chosen from the kind shown at the moment of the click, before the callback
        // runs, because the callback may lead to present() with another kind. Reopening a
        // completed task gives the lighter selection feedback, the other kinds give success.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (!_onTap)
                return;
            AppHaptics::play(_kind == Kind::completed ? AppHapticKind::selection : AppHapticKind::success);
            // The copy keeps the function alive if the tap re-renders the card and present()
            // replaces _onTap.
            const std::function<void()> tap = _onTap;
            tap();
        });
    }

    Kind kind() const noexcept { return _kind; }
    AppCompletionIndicator *indicator() const noexcept { return _indicator; }

    // Puts the button into a state in one call: content, colours, callback, enabled flag and
    // labels. An empty onTap disables the button, which is how an archived task becomes a plain
    // sign.
    void present(Kind kind, QColor accent, std::function<void()> onTap)
    {
        _accent = accent;
        _onTap = std::move(onTap);
        const bool check = kind == Kind::open || kind == Kind::completed;
        const bool wasCheck = _indicator != nullptr;
        // Going between open and completed keeps the same indicator and just changes its completed
        // flag below. Anything else replaces the content: open to cancelled swaps the indicator
        // for an icon, and cancelled to open swaps it back. The first call has no content and
        // builds it.
        if (!check || !wasCheck || _content == nullptr) {
            delete _content;
            _content = nullptr;
            // _indicator points to the same object as _content while a check is shown, so both
            // must be cleared with the delete.
            _indicator = nullptr;
            if (check) {
                _indicator = new AppCompletionIndicator(kind == Kind::completed,
                                                        AppCompletionIndicator::Options{.size = 24}, this);
                _content = _indicator;
            } else {
                auto *icon = new AppIconView(kind == Kind::cancelled ? u"restart_alt_rounded"_s : u"archive_rounded"_s,
                                             22, this);
                icon->setColor(accent);
                _content = icon;
            }
            _content->setAttribute(Qt::WA_TransparentForMouseEvents);
            const QSize size = _content->sizeHint();
            _content->setGeometry((44 - size.width()) / 2, (44 - size.height()) / 2, size.width(), size.height());
            // A child created after its parent has become visible stays hidden until it is shown,
            // and this branch can run long after the card first appeared.
            _content->QWidget::show();
        }
        if (_indicator) {
            _indicator->setColors(std::nullopt, accent, withOpacity(accent, 0.56));
            _indicator->setCompleted(kind == Kind::completed);
        } else if (auto *icon = dynamic_cast<AppIconView *>(_content)) {
            icon->setIconName(kind == Kind::cancelled ? u"restart_alt_rounded"_s : u"archive_rounded"_s);
            icon->setColor(accent);
        }
        _kind = kind;
        setChecked(kind == Kind::completed);
        // Tests the member, as the parameter has been moved from above.
        setEnabled(bool(_onTap));
        QString label;
        switch (kind) {
        case Kind::completed:
            label = u"بازگردانی کار"_s;
            break;
        case Kind::cancelled:
            label = u"فعال‌سازی دوباره"_s;
            break;
        case Kind::archived:
            label = u"بایگانی‌شده"_s;
            break;
        case Kind::open:
            label = u"علامت‌گذاری به‌عنوان انجام‌شده"_s;
            break;
        }
        setToolTip(label);
        setAccessibleName(label);
        update();
    }

protected:
    // As with the step ticks, the checked state is set from the task by present(), never by the
    // click itself.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(_accent, underMouse() && isEnabled() ? 0.18 : 0.10));
        // The half pixel inset keeps the smoothed edge of the disc inside the widget instead of
        // being cut off at its border.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    Kind _kind = Kind::open;
    QColor _accent;
    std::function<void()> _onTap;
    QWidget *_content = nullptr;
    AppCompletionIndicator *_indicator = nullptr;
};

// One part of the checklist: its tick, its title and its estimate.
class CompactTaskCard::StepRow final : public QWidget {
public:
    // Fixes the block id for the life of the row; renderParts() compares these ids to decide
    // whether rows can be reused. The first present() is a neutral one, not interactive and
    // without accent, and the card presents the row again with the real values.
    StepRow(const TaskBlock &block, int position, QWidget *parent = nullptr) : QWidget(parent), _id(block.id)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(8);
        _tick = new StepTick(block.isCompleted, this);
        row->addWidget(_tick, 0, Qt::AlignTop);
        _title = new AppText(QString(), TypeRole::bodyMedium, this);
        _title->setMaxLines(2);
        row->addWidget(_title, 1, Qt::AlignVCenter);
        _estimate = new AppText(QString(), TypeRole::labelSmall, this);
        _estimate->setWordWrap(false);
        _estimate->setMuted(true);
        row->addWidget(_estimate, 0, Qt::AlignVCenter);
        present(block, position, false, std::nullopt);
    }

    const QString &id() const noexcept { return _id; }
    StepTick *tick() const noexcept { return _tick; }
    AppText *title() const noexcept { return _title; }

    void present(const TaskBlock &block, int position, bool interactive, std::optional<QColor> accent)
    {
        _tick->indicator()->setColors(std::nullopt, accent, std::nullopt);
        const QString trimmed = block.title.trimmed();
        // A blank title falls back to a numbered name. Positions count from 0 and the number from
        // 1, so an untitled first part is shown with number 1.
        _title->setText(trimmed.isEmpty() ? u"بخش "_s + persianStepNumber(position + 1) : trimmed);
        _title->setTextStyle(styleOf(this, TypeRole::bodyMedium, std::nullopt, block.isCompleted));
        _title->setMuted(block.isCompleted);
        _tick->setDone(block.isCompleted);
        _tick->setEnabled(interactive);
        _tick->setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
        _estimate->setVisible(block.estimatedDuration.has_value());
        if (block.estimatedDuration)
            _estimate->setText(durationLabel(*block.estimatedDuration));
    }

private:
    QString _id;
    StepTick *_tick;
    AppText *_title;
    AppText *_estimate;
};

// The blocks are read from the member because the parameter is already moved from. Members are
// initialised in the order the class declares them, so _task must be declared before _blocks.
// build() has to come before render(), which uses its widgets unchecked.
CompactTaskCard::CompactTaskCard(Task task, CompactTaskCardInputs inputs, QWidget *parent)
    : QWidget(parent), _task(std::move(task)), _inputs(std::move(inputs)), _blocks(_task.blocks())
{
    build();
    render();
}

CompactTaskCard::~CompactTaskCard() = default;

// Local ticks survive a task with the same id and revision. If the card shows revision 5 with a
// part just ticked and gets revision 5 again, its own blocks stay; revision 6, or another id,
// replaces them.
void CompactTaskCard::setTask(Task task)
{
    // Must be worked out before the move on the next line, which overwrites the old id and
    // revision.
    const bool other = task.id() != _task.id() || task.revision() != _task.revision();
    _task = std::move(task);
    if (other)
        _blocks = _task.blocks();
    if (_blocks.isEmpty())
        _expanded = false;
    render();
}

void CompactTaskCard::setExpanded(bool expanded)
{
    // A task without parts cannot be expanded, so the request becomes false. An unchanged result
    // returns early and leaves the panel alone.
    const bool next = expanded && !_blocks.isEmpty();
    if (next == _expanded)
        return;
    _expanded = next;
    renderParts();
}

QAbstractButton *CompactTaskCard::stateButton() const noexcept
{
    return _stateButton;
}

double CompactTaskCard::bodyOpacity() const
{
    // The effect is switched off near full opacity, and then its stored value no longer describes
    // what is on screen.
    return _fade->isEnabled() ? _fade->opacity() : 1.0;
}

DateTime CompactTaskCard::now() const
{
    return _inputs.clock ? _inputs.clock->now() : SystemClockService::shared()->now();
}

void CompactTaskCard::build()
{
    setObjectName(u"compactTaskCard"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _card = new AppCard(nullptr, this);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(0);
    _card->setRadius(18);
    outer->addWidget(_card);

    _body = new Body;
    _fade = new QGraphicsOpacityEffect(_body);
    _fade->setOpacity(1);
    _fade->setEnabled(false);
    _body->setGraphicsEffect(_fade);
    _opacity = new AppAnimatedDouble(_task.isClosed() ? closedOpacity : 1.0, AppMotionDurations::selection,
                                     AppMotionCurves::standard(), this);
    // Near 1 the effect is disabled, because an enabled graphics effect has the whole body drawn
    // to a pixmap first. At 0.72 it stays on; at 1.0 it is off and the body paints directly.
    const auto fadeTo = [this](double value) {
        _fade->setOpacity(value);
        _fade->setEnabled(value < 0.999);
    };
    connect(_opacity, &AppAnimatedDouble::valueChanged, this, fadeTo);
    // Applies the starting value by hand, so a card made for a closed task begins faded instead of
    // waiting for the first change.
    fadeTo(_opacity->value());
    auto *column = new QVBoxLayout(_body);
    // The start side gets 4 + 8 = 12 px, which leaves the usual 8 px between the accent bar and
    // the content. The start side is the right one in a right-to-left layout.
    if (layoutDirection() == Qt::RightToLeft)
        column->setContentsMargins(8, 8, accentBar + 8, 8);
    else
        column->setContentsMargins(accentBar + 8, 8, 8, 8);
    column->setSpacing(6);

    auto *header = new TapRegion(_body);
    _header = header;
    header->setObjectName(u"compactTaskCardHeader"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _stateButton = new StateButton(header);
    row->addWidget(_stateButton, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _badge = new QWidget(header);
    // render() casts this layout back to QHBoxLayout without a check, so the type has to stay the
    // same in both places.
    auto *badgeRow = new QHBoxLayout(_badge);
    badgeRow->setContentsMargins(0, 0, 0, 2);
    badgeRow->setSpacing(0);
    texts->addWidget(_badge);
    _title = new AppText(QString(), TypeRole::titleSmall, header);
    _title->setObjectName(u"compactTaskCardTitle"_s);
    _title->setMaxLines(1);
    texts->addWidget(_title);
    auto *meta = new QHBoxLayout;
    meta->setSpacing(4);
    auto *metaIcon = new AppIconView(QString(), 14, header);
    _metadataIcon = metaIcon;
    meta->addWidget(metaIcon, 0, Qt::AlignVCenter);
    _metadata = new AppText(QString(), TypeRole::bodySmall, header);
    _metadata->setObjectName(u"compactTaskCardMetadata"_s);
    _metadata->setMaxLines(1);
    _metadata->setMuted(true);
    meta->addWidget(_metadata, 1);
    texts->addLayout(meta);
    row->addLayout(texts, 1);

    _partner = new PartnerEye(header);
    _partner->setObjectName(u"compactTaskCardPartner"_s);
    // The callback is looked up at tap time, so the eye needs no new handler when the inputs
    // change. render() hides the eye while there is no callback.
    _partner->setOnTap([this] {
        if (_inputs.onTogglePartnerVisibility)
            _inputs.onTogglePartnerVisibility();
    });
    row->addWidget(_partner, 0, Qt::AlignVCenter);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های بیشتر"_s, {}, header);
    _menuButton->setObjectName(u"compactTaskCardMenuButton"_s);
    _menuButton->setOnTap([this] {
        QMenu *menu = this->menu();
        const QPoint corner =
            layoutDirection() == Qt::RightToLeft ? _menuButton->rect().bottomRight() : _menuButton->rect().bottomLeft();
        menu->popup(_menuButton->mapToGlobal(corner));
    });
    row->addWidget(_menuButton, 0, Qt::AlignVCenter);
    column->addWidget(header);

    _partsBox = new QWidget(_body);
    auto *parts = new QVBoxLayout(_partsBox);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(4);
    auto *summary = new TapRegion(_partsBox);
    _summary = summary;
    summary->setObjectName(u"compactTaskCardStepsSummary"_s);
    summary->setOnTap([this] { setExpanded(!_expanded); });
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(4, 2, 4, 4);
    summaryColumn->setSpacing(6);
    auto *summaryRow = new QHBoxLayout;
    summaryRow->setSpacing(6);
    auto *tree = new AppIconView(u"account_tree_rounded"_s, 16, summary);
    // This name and those of the count, chevron and progress below are the keys by which
    // renderParts() finds the widgets again. It uses the results without a null check, so a name
    // must be changed in both places.
    tree->setObjectName(u"stepsIcon"_s);
    summaryRow->addWidget(tree);
    auto *count = new AppText(QString(), TypeRole::labelMedium, summary);
    count->setObjectName(u"stepsCount"_s);
    count->setWordWrap(false);
    summaryRow->addWidget(count, 1);
    auto *chevron = new Chevron(false, summary);
    chevron->setObjectName(u"stepsChevron"_s);
    summaryRow->addWidget(chevron);
    summaryColumn->addLayout(summaryRow);
    auto *progress = new ProgressLine(0, summary);
    progress->setObjectName(u"stepsProgress"_s);
    summaryColumn->addWidget(progress);
    parts->addWidget(summary);
    _panelBox = new AppMotionSize(nullptr, Qt::AlignTop | Qt::AlignHCenter, _partsBox);
    _panelBox->setObjectName(u"compactTaskCardStepsBox"_s);
    parts->addWidget(_panelBox);
    column->addWidget(_partsBox);

    _card->setChild(_body);
}

// Brings the whole card in line with the task and the inputs. It may run any number of times: the
// widgets from build() are reused, while the source pill is made anew.
void CompactTaskCard::render()
{
    const TaskVisualStyle style = TaskVisualStyle::of(_task);
    const bool closed = _task.isClosed();
    _body->setAccent(style.accent, closed);
    _opacity->setTarget(closed ? closedOpacity : 1.0);
    _card->setSemanticsLabel(_task.title());

    // A task starts out as open with onComplete, and the three statuses below override that.
    // Completed and cancelled share onReopen; archived has no action, which disables the button.
    StateButton::Kind kind = StateButton::Kind::open;
    std::function<void()> stateTap = _inputs.onComplete;
    if (_task.status() == TaskStatus::completed) {
        kind = StateButton::Kind::completed;
        stateTap = _inputs.onReopen;
    } else if (_task.status() == TaskStatus::cancelled) {
        kind = StateButton::Kind::cancelled;
        stateTap = _inputs.onReopen;
    } else if (_task.status() == TaskStatus::archived) {
        kind = StateButton::Kind::archived;
        stateTap = {};
    }
    _stateButton->present(kind, style.accent, stateTap);

    clearLayout(_badge->layout());
    const std::optional<TaskSourceContext> source = TaskSourceContext::fromTask(_task);
    if (source) {
        auto *pill = new TaskChip(
            source->label, source->icon,
            [](const AppThemeData &theme) {
                return std::pair{withOpacity(theme.colorScheme.primary, 0.12), theme.colorScheme.primary};
            },
            _badge);
        pill->setObjectName(u"compactTaskCardSource"_s);
        static_cast<QHBoxLayout *>(_badge->layout())->addWidget(pill);
        static_cast<QHBoxLayout *>(_badge->layout())->addStretch(1);
    }
    // An empty badge is hidden, so it takes no space above the title.
    _badge->setVisible(source.has_value());

    _title->setText(_task.title());
    // The line through the title is kept for completed tasks, while muting applies to every closed
    // one.
    _title->setTextStyle(styleOf(this, TypeRole::titleSmall, 700, _task.status() == TaskStatus::completed));
    _title->setMuted(closed);
    static_cast<AppIconView *>(_metadataIcon)->setIconName(style.icon);
    static_cast<AppIconView *>(_metadataIcon)->setColor(style.accent);
    // The time is read once per render, so the text stays as it was until the next one.
    _metadata->setText(metadataText(_task, style, now()));

    _partner->setVisible(bool(_inputs.onTogglePartnerVisibility));
    // An unknown sharing state is shown as not shared.
    static_cast<PartnerEye *>(_partner)->setShared(_inputs.sharedWithPartner.value_or(false));

    // The menu of the new state is made when it is asked for.
    if (_menu) {
        // Deleted later, since a render can be set off by an action of this very menu.
        _menu->deleteLater();
        _menu = nullptr;
    }

    auto *header = static_cast<TapRegion *>(_header);
    // Without parts the whole card opens the task. With parts only the header does, because the
    // area below has controls of its own and a click between them should not open the task.
    if (_blocks.isEmpty()) {
        header->setOnTap({});
        // Installed once; the function reads _inputs when tapped, so it does not need replacing at
        // later renders.
        if (!_card->isTappable() && _inputs.onTap)
            _card->setOnTap([this] {
                if (_inputs.onTap)
                    _inputs.onTap();
            });
    } else {
        if (_card->isTappable())
            _card->setOnTap({});
        header->setOnTap(_inputs.onTap ? std::function<void()>([this] {
            if (_inputs.onTap)
                _inputs.onTap();
        })
                                       : std::function<void()>{});
    }
    renderParts();
}

// Updates the summary line, then leaves the panel closed, reuses it or builds it. It is called for
// a new task, for opening and closing, and after a tick.
void CompactTaskCard::renderParts()
{
    _partsBox->setVisible(!_blocks.isEmpty());
    if (_blocks.isEmpty()) {
        _expanded = false;
        // The rows belong to the panel, so the pointers are dropped before the panel box is given
        // another child.
        _rows.clear();
        _panel = nullptr;
        _panelBox->setChild(new QWidget, u"collapsed"_s);
        return;
    }
    const TaskVisualStyle style = TaskVisualStyle::of(_task);
    int done = 0;
    for (const TaskBlock &block : std::as_const(_blocks))
        done += block.isCompleted ? 1 : 0;
    const int total = int(_blocks.size());
    auto *count = _summary->findChild<AppText *>(u"stepsCount"_s);
    count->setText(StringX::persianNumber(done) + u" از "_s + StringX::persianNumber(total) + u" بخش"_s);
    _summary->findChild<AppIconView *>(u"stepsIcon"_s)->setColor(style.accent);
    auto *chevron = static_cast<Chevron *>(_summary->findChild<QWidget *>(u"stepsChevron"_s));
    chevron->setColor(mutedColor(this));
    chevron->setOpen(_expanded);
    auto *progress = static_cast<ProgressLine *>(_summary->findChild<QWidget *>(u"stepsProgress"_s));
    progress->setColor(style.accent);
    // The total is at least 1 here because the empty list has returned above. With 2 of 5 parts
    // done the bar is sent to 0.4.
    progress->setValue(double(done) / double(total));

    if (!_expanded) {
        // A closed checklist keeps no panel. The test avoids replacing the placeholder again when
        // it was closed already.
        if (_panel) {
            _rows.clear();
            _panel = nullptr;
            _panelBox->setChild(new QWidget, u"collapsed"_s);
        }
        return;
    }

    const bool interactive = bool(_inputs.onBlocksChanged);
    // Rows are reused when the ids match in number and order. A tick changes no id, so the rows
    // stay, and so does the tick button whose click is still being handled. Ids a, b, c against a,
    // c, b differ at index 1 and cause a rebuild. The size test comes first so that at(i) stays
    // within both lists.
    bool same = _panel != nullptr && _rows.size() == _blocks.size();
    for (int i = 0; same && i < _rows.size(); ++i)
        same = _rows.at(i)->id() == _blocks.at(i).id;
    if (!same) {
        _rows.clear();
        auto *panel = new QWidget;
        panel->setObjectName(u"task-steps-"_s + _task.id());
        auto *list = new QVBoxLayout(panel);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        for (int i = 0; i < _blocks.size(); ++i) {
            if (i > 0) {
                auto *divider = new QFrame(panel);
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(1);
                auto *indented = new QHBoxLayout;
                // 50 is the tick's 42 px plus the row's spacing of 8, so the divider starts where
                // the titles start.
                if (layoutDirection() == Qt::RightToLeft)
                    indented->setContentsMargins(0, 0, 50, 0);
                else
                    indented->setContentsMargins(50, 0, 0, 0);
                indented->addWidget(divider);
                list->addLayout(indented);
            }
            auto *row = new StepRow(_blocks.at(i), i, panel);
            const int position = i;
            // Uses clicked, not toggled: presenting a row calls setChecked(), which emits toggled
            // and would be taken for a user's tick. The position stays valid because a change of
            // order or number builds new rows.
            connect(row->tick(), &QAbstractButton::clicked, this, [this, position] { tickBlock(position); });
            _rows << row;
            list->addWidget(row);
        }
        auto *strip = new QWidget(panel);
        strip->setObjectName(u"stepsDoneStrip"_s);
        strip->setAttribute(Qt::WA_StyledBackground);
        const QColor tint = withOpacity(style.accent, 0.12);
        // The selector names the strip, so the tint and rounding do not spread to the icon, text
        // and button inside it. alpha() runs from 0 to 255, like the colour parts.
        strip->setStyleSheet(
            u"#stepsDoneStrip { background: rgba(%1,%2,%3,%4); border-radius: 12px; }"_s.arg(tint.red())
                .arg(tint.green())
                .arg(tint.blue())
                .arg(tint.alpha()));
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(10, 4, 10, 4);
        stripRow->setSpacing(8);
        auto *ticks = new AppIconView(u"done_all_rounded"_s, 18, strip);
        ticks->setColor(style.accent);
        stripRow->addWidget(ticks, 0, Qt::AlignVCenter);
        auto *allDone = new AppText(u"همه بخش‌ها انجام شدند."_s, TypeRole::bodySmall, strip);
        allDone->setWordWrap(false);
        stripRow->addWidget(allDone, 1, Qt::AlignVCenter);
        auto *record = new AppButton(
            AppButtonVariant::text, u"ثبت انجام کار"_s,
            [this] {
                if (_inputs.onComplete)
                    _inputs.onComplete();
            },
            strip);
        record->setObjectName(u"stepsRecordDone"_s);
        stripRow->addWidget(record);
        list->addSpacing(4);
        list->addWidget(strip);
        if (_inputs.onDecompose) {
            auto *add = new AppButton(
                AppButtonVariant::text, u"افزودن یا ویرایش بخش‌ها"_s,
                [this] {
                    if (_inputs.onDecompose)
                        _inputs.onDecompose();
                },
                panel);
            add->setObjectName(u"stepsEdit"_s);
            add->setIconName(u"add_rounded"_s);
            list->addWidget(add, 0, Qt::AlignLeading);
        }
        _panel = panel;
        // The rows were built in their neutral state, so this second pass gives them the accent
        // and turns the ticks on if the host accepts changes.
        for (int i = 0; i < _rows.size(); ++i)
            _rows.at(i)->present(_blocks.at(i), i, interactive, style.accent);
        // Offers to record the whole task once all parts are done, since ticking the last part
        // does not complete the task itself. With 3 of 3 done on an open task it shows; once the
        // task is completed it goes.
        _panel->findChild<QWidget *>(u"stepsDoneStrip"_s)
            ->setVisible(done == total && _task.status() != TaskStatus::completed);
        _panelBox->setChild(panel, u"task-steps-"_s + _task.id());
        return;
    }
    for (int i = 0; i < _rows.size(); ++i)
        _rows.at(i)->present(_blocks.at(i), i, interactive, style.accent);
    _panel->findChild<QWidget *>(u"stepsDoneStrip"_s)
        ->setVisible(done == total && _task.status() != TaskStatus::completed);
    // The strip may just have appeared or gone and titles may have changed height, so the reused
    // panel is fitted to its contents again.
    _panel->adjustSize();
}

void CompactTaskCard::tickBlock(int position)
{
    // Does nothing without a listener, as the change could not be passed on, and checks the
    // position before it is used as an index.
    if (!_inputs.onBlocksChanged || position < 0 || position >= _blocks.size())
        return;
    // Works on a copy, so _blocks keeps the old state until changeBlocks() puts the new list in
    // place.
    QList<TaskBlock> list = _blocks;
    const bool wasDone = list.at(position).isCompleted;
    AppHaptics::play(wasDone ? AppHapticKind::selection : AppHapticKind::success);
    list[position] = list.at(position).copyWith({.isCompleted = !wasDone});
    changeBlocks(std::move(list));
}

void CompactTaskCard::changeBlocks(QList<TaskBlock> list)
{
    // Makes order match the place in the list, so orders 0, 2, 5 become 0, 1, 2.
    for (int i = 0; i < list.size(); ++i)
        list[i] = list.at(i).copyWith({.order = i});
    // Stored and drawn before the host hears of it, so the tick shows at once. If the host answers
    // with setTask() at the same revision, these blocks are kept. The host is given the local
    // list, which stays unchanged even if that call replaces _blocks.
    _blocks = list;
    renderParts();
    if (_inputs.onBlocksChanged)
        _inputs.onBlocksChanged(list);
}

} // namespace vevuvi
