/*
 * Supplies the widgets the task editor page is assembled from. Colour is resolved late: TintedBox
 * and FoldTile read the theme while painting, and themed() pushes a colour into widgets that store
 * one, again on each theme change. SaveButton swaps two faces in one cross-fade stack, both
 * coloured from the button's contentColor(), so a change of the enabled state has to reach
 * whichever face is up. TaskEditorActionBar adopts the two buttons it is given and lays them out
 * again when its width crosses a limit. Children laid over the tile and the save button let mouse
 * events through, so the button beneath receives the clicks.
 */
#pragma once

// The task editor's small pieces: its themed texts, boxes, folding tile, save button and action bar.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/tasks/ui/pages/task_editor_page.h"

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLayout;

namespace vevuvi {
namespace task_editor_parts {

// The groups of the editor are emptied through this and then filled again, so the layout passed in
// must stay usable after the call.
void clearLayout(QLayout *layout);
// Colours `target` from the theme now and on every change of theme.
template <typename Target>
void themed(Target *target, std::function<QColor(const AppColorScheme &)> color)
{
    // Looks the theme up afresh on each run, so one lambda serves the first colouring and the
    // later ones. Both captures are copies because the connection below outlives this call.
    auto apply = [target, color] { target->setColor(color(AppTheme::of(target).colorScheme)); };
    apply();
    // With the target as context object, Qt drops the connection when the target is destroyed, so
    // the raw pointer in the lambda is not used after that.
    QObject::connect(AppTheme::notifier(), &AppTheme::themeChanged, target, apply);
}

QColor primaryOf(const AppColorScheme &c);
// What the estimate's box holds while the estimate is off.
QWidget *emptyBlock();
QFrame *divider(QWidget *parent);
AppText *text(const QString &value, TypeRole role, QWidget *parent, bool muted = false);
// A rounded box filled with one colour of the theme, for the hero, the badge and the source strip.
class TintedBox : public QWidget {
public:
    using Fill = std::function<QColor(const AppColorScheme &)>;

    TintedBox(Fill fill, double radius, QWidget *parent) : QWidget(parent), _fill(std::move(fill)), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill(AppTheme::of(this).colorScheme));
        // The half pixel inset keeps the antialiased edge inside the widget: a 40 by 40 box is
        // filled from 0.5 to 39.5 each way.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    Fill _fill;
    double _radius;
};

// A small pill with a short label.
// A small pill with a short label.
TintedBox *badge(const QString &label, QWidget *parent);

// The folding tile heading the details panel: its icon, title and subtitle and a chevron that
// turns when open.
class FoldTile final : public QAbstractButton {
public:
    FoldTile(const QString &iconName, const QString &title, const QString &subtitle, QWidget *parent)
        : QAbstractButton(parent)
    {
        // The open state is the button's checked state; without this a click would not flip it and
        // the chevron would stay down.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *iconBox = new TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.12); }, 12, this);
        iconBox->setFixedSize(40, 40);
        auto *iconLayout = new QHBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        _icon = new AppIconView(iconName, 22, iconBox);
        _icon->setObjectName(QStringLiteral("taskDetailsIcon"));
        themed(_icon, primaryOf);
        iconLayout->addWidget(_icon, 0, Qt::AlignCenter);
        row->addWidget(iconBox, 0, Qt::AlignVCenter);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(task_editor_parts::text(title, TypeRole::titleSmall, this));
        auto *sub = task_editor_parts::text(subtitle, TypeRole::bodySmall, this, true);
        sub->setWordWrap(true);
        column->addWidget(sub);
        row->addLayout(column, 1);
        _chevron = new AppIconView(QStringLiteral("keyboard_arrow_down_rounded"), 24, this);
        row->addWidget(_chevron, 0, Qt::AlignVCenter);
        // Runs after the children exist, and findChildren searches all depths, so the icon inside
        // its box is covered too. A child added below this loop would take the clicks and the
        // hover meant for the tile.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(shape, c.surfaceContainerLow.value_or(c.surface));
        if (underMouse())
            painter.fillPath(shape, theme.hoverColor);
        if (hasFocus())
            painter.fillPath(shape, theme.focusColor);
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.drawPath(shape);
    }

    // Qt calls this for setChecked() from code, but not while a click is being handled.
    void checkStateSet() override { refreshChevron(); }
    // The click path: the base call flips the checked state, so the chevron has to be refreshed
    // after it, not before.
    void nextCheckState() override
    {
        QAbstractButton::nextCheckState();
        refreshChevron();
    }
    bool event(QEvent *event) override
    {
        // paintEvent() tints by underMouse(), so the tile has to be repainted when the pointer
        // enters or leaves.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            update();
        return QAbstractButton::event(event);
    }

private:
    void refreshChevron()
    {
        _chevron->setIconName(isChecked() ? QStringLiteral("keyboard_arrow_up_rounded")
                                          : QStringLiteral("keyboard_arrow_down_rounded"));
    }

    AppIconView *_icon;
    AppIconView *_chevron;
};

// The save button's face: its check icon and label, painted in the button's content colour.
class SaveFace final : public QWidget {
public:
    // Holds the button without owning it and reads its label and colour at each paint, so a face
    // needs only an update() to show a change.
    SaveFace(AppButton *button, QWidget *parent) : QWidget(parent), _button(button)
    {
        setObjectName(QStringLiteral("taskEditorSaveFace"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return {int(AppButton::iconSize), int(AppButton::spinnerSize)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = _button->contentColor();
        AppTextStyle style = AppTextStyles::labelLarge(this);
        style.weight = 600;
        const QFont font = style.toFont();
        const QFontMetricsF metrics(font);
        const double iconPart = AppButton::iconSize + AppButton::iconGap;
        // Clamped at zero because a face narrower than the icon and its gap would otherwise pass a
        // negative width.
        const QString shown = metrics.elidedText(_button->label(), Qt::ElideRight, std::max(0.0, width() - iconPart));
        const double textWidth = metrics.horizontalAdvance(shown);
        // Centres icon, gap and text as one block. With a width of 200, an icon of 18, a gap of 8
        // and 74 of text, start is (200 - 26 - 74) / 2 = 50: left to right puts the icon at 50 and
        // the text at 76, right to left the text at 50 and the icon at 50 + 74 + 8 = 132.
        const double start = (width() - iconPart - textWidth) / 2;
        const double middle = height() / 2.0;
        // The icon first in reading order: at the right under right-to-left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF iconBox(rtl ? start + textWidth + AppButton::iconGap : start, middle - AppButton::iconSize / 2,
                             AppButton::iconSize, AppButton::iconSize);
        const QRectF textBox(rtl ? start : start + iconPart, 0, textWidth, height());
        AppIcons::paint(painter, iconBox, QStringLiteral("check_rounded"), color);
        painter.setFont(font);
        painter.setPen(color);
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        // The box is one pixel wider than the measured text at each side, which leaves room for
        // rounding; being even, it does not shift the centred text.
        painter.drawText(textBox.adjusted(-1, 0, 1, 0), shown, option);
    }

private:
    AppButton *_button;
};

// The save button: its two faces, the check with the label and the 18 ring while saving,
// cross-fade over the button's own frame.
class SaveButton final : public AppButton {
public:
    static constexpr int ringSize = 18;

    SaveButton(const QString &label, std::function<void()> action)
        : AppButton(AppButtonVariant::primary, label, std::move(action))
    {
        setPaintsContent(false);
        _faces = new AppCrossFadeStack(this);
        _faces->setObjectName(QStringLiteral("taskEditorSaveFaces"));
        _faces->setAttribute(Qt::WA_TransparentForMouseEvents);
        _faces->replace(new SaveFace(this, nullptr));
    }

    AppCrossFadeStack *faces() const noexcept { return _faces; }

    void showSaving(bool saving)
    {
        // A repeated call with the same state must not build a new face, which would start another
        // cross-fade.
        if (saving == _saving)
            return;
        _saving = saving;
        QWidget *next = nullptr;
        if (saving) {
            auto *busy = new QWidget;
            busy->setObjectName(QStringLiteral("taskEditorSaveBusy"));
            busy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            auto *centre = new QHBoxLayout(busy);
            centre->setContentsMargins(0, 0, 0, 0);
            auto *ring = new AppProgressRing(ringSize, 2.2, busy);
            ring->setObjectName(QStringLiteral("taskEditorSaveRing"));
            // The ring stores its colour, unlike SaveFace, which asks at each paint; changeEvent()
            // renews it when the button is enabled or disabled while saving.
            ring->setColor(contentColor());
            ring->setFixedSize(ringSize, ringSize);
            ring->setAttribute(Qt::WA_TransparentForMouseEvents);
            centre->addWidget(ring, 0, Qt::AlignCenter);
            next = busy;
        } else {
            next = new SaveFace(this, nullptr);
        }
        next->setAttribute(Qt::WA_TransparentForMouseEvents);
        _faces->switchTo(next, AppCrossFadeStack::Transition{
                                   .duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::quick),
                                   .enterCurve = AppMotionCurves::emphasizedDecelerate(),
                                   .leaveCurve = AppMotionCurves::emphasizedAccelerate(),
                                   .beginScale = 0.96,
                               });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        AppButton::resizeEvent(event);
        // The stack sits in no layout, so it is placed by hand, inside the button's padding, on
        // each resize.
        _faces->setGeometry(rect().adjusted(int(horizontalPadding), int(verticalPadding), -int(horizontalPadding),
                                            -int(verticalPadding)));
    }
    void changeEvent(QEvent *event) override
    {
        AppButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            // Finds no ring while the check face is up; that face needs only the repaint below to
            // fetch the new colour.
            if (auto *ring = _faces->findChild<AppProgressRing *>())
                ring->setColor(contentColor());
            _faces->update();
        }
    }

private:
    AppCrossFadeStack *_faces;
    bool _saving = false;
};

// Cancel and save: side by side at the ends from 560, else cancel compact and save filling at 44.
class TaskEditorActionBar final : public QWidget {
public:
    TaskEditorActionBar(AppButton *cancel, AppButton *save, QWidget *parent)
        : QWidget(parent), _cancel(cancel), _save(save)
    {
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(0, 8, 0, 0);
        // The buttons become children of the bar, which deletes them with itself from here on.
        _cancel->setParent(this);
        _save->setParent(this);
        // The final width is not known yet, so the wide form is a starting guess that
        // resizeEvent() corrects.
        arrange(true);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange(width() >= TaskEditorPage::wideActionsWidth);
    }

private:
    void arrange(bool wide)
    {
        // The item count lets the constructor's call through: _wide starts as true, and comparing
        // it alone would leave the row empty.
        if (_wide == wide && _row->count() > 0)
            return;
        _wide = wide;
        // takeAt() hands over the layout item, and deleting that leaves the button itself alive as
        // a child of the bar, ready to be added again.
        while (_row->count() > 0)
            delete _row->takeAt(0);
        _cancel->setFullWidth(false);
        if (wide) {
            _save->setFullWidth(false);
            _save->setMinimumHeight(0);
            _save->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            _row->setSpacing(12);
            _row->addWidget(_cancel);
            _row->addStretch(1);
            _row->addWidget(_save);
        } else {
            _save->setFullWidth(true);
            _save->setFixedHeight(44);
            _save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            _row->setSpacing(8);
            _row->addWidget(_cancel);
            _row->addWidget(_save, 1);
        }
    }

    AppButton *_cancel;
    AppButton *_save;
    QHBoxLayout *_row;
    bool _wide = true;
};

} // namespace task_editor_parts
} // namespace vevuvi
