/*
 * Lays out an optional icon, a title over a subtitle, and a text, a chevron or nothing at the end.
 * The structure is fixed at construction, and the setters later change just the subtitle and the
 * end text. Mouse and key events both lead to click(), which decides whether the action may run.
 */
#include "features/cycle_tracker/ui/cycle_entry_row.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

AppText *boldLine(const QString &text, const QWidget *context)
{
    auto *label = new AppText(text, TypeRole::bodyMedium);
    AppTextStyle style = AppTextStyles::role(context, TypeRole::bodyMedium);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

} // namespace

CycleEntryRow::CycleEntryRow(const QString &icon, const QColor &iconColor, const QString &title,
                             const QString &subtitle, End end, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap))
{
    // Without an action the row gets neither the hand cursor nor keyboard focus, so Tab passes
    // over it.
    if (_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setAccessibleName(title);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(4, 8, 4, 8);
    line->setSpacing(10);
    if (!icon.isEmpty()) {
        auto *glyph = new QLabel;
        glyph->setPixmap(AppIcons::pixmap(icon, 22, iconColor, devicePixelRatioF()));
        line->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldLine(title, this));
    _subtitle = new AppText(subtitle, TypeRole::bodySmall);
    _subtitle->setMuted(true);
    _subtitle->setWordWrap(true);
    _subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(_subtitle);
    line->addLayout(texts, 1);
    if (end == End::text) {
        _endText = boldLine({}, this);
        // boldLine() turns wrapping on; the end text is put back on one line, while the title
        // takes the stretch and wraps.
        _endText->setWordWrap(false);
        line->addWidget(_endText, 0, Qt::AlignVCenter);
    } else if (end == End::chevron) {
        line->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20), 0,
            Qt::AlignVCenter);
    }
}

// An empty subtitle is hidden so that it takes up no height.
void CycleEntryRow::setSubtitle(const QString &text)
{
    _subtitle->setText(text);
    _subtitle->setVisible(!text.isEmpty());
}

// Does nothing unless the row was built with End::text.
void CycleEntryRow::setEndText(const QString &text)
{
    if (_endText)
        _endText->setText(text);
}

void CycleEntryRow::click()
{
    if (isEnabled() && _onTap) {
        // A copy: the action may rebuild the page that holds this row.
        const auto run = _onTap;
        run();
    }
}

void CycleEntryRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the row before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()))
        click();
}

void CycleEntryRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        click();
        // The key counts as handled even if click() had nothing to run.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vevuvi
