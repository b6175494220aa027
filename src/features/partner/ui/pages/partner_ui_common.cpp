/*
 * Building blocks the pages share: text helpers, readers that pull progress and status out of an
 * item's projection, layout builders and a few hand-painted widgets. The readers return nothing
 * when a value has no usable form, so the caller decides what to leave out. Both scroll builders
 * first make room at the bottom of the content's own layout, then wrap it in an area, then flag
 * the area's widget as having a height for its width. The painted widgets scale their drawing to
 * their current size and cache nothing between paints.
 */
#include "features/partner/ui/pages/partner_ui_common.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/plain_value.h"
#include "core/shared/value.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::partner_ui {

QString digits(qint64 value)
{
    return StringX::toPersianDigits(QString::number(value));
}

QString partnerName(const std::optional<QString> &displayName)
{
    // A missing name, an empty one and one of blanks alone all end up empty here, so they share
    // the fallback below.
    const QString name = displayName.value_or(QString()).trimmed();
    return name.isEmpty() ? u"همراهت"_s : name;
}

QString initialOf(const QString &name, const QString &fallback)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    // A surrogate pair stays whole.
    return trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? trimmed.left(2) : trimmed.left(1);
}

// A key whose value is null, not finite or not a whole-number text falls through to the next key
// instead of ending the search. With "progress" as "abc" and "progressPercent" as 42.5 the result
// is 43. The number is not limited to 0..100: 140 comes back as 140, so a caller that needs a
// range must clamp it.
std::optional<int> itemProgress(const PartnerShareItem &item)
{
    static const QStringList keys{u"progress"_s, u"progressPercent"_s, u"completionPercent"_s, u"percentage"_s};
    for (const QString &key : keys) {
        const Value *value = item.projection.find(Value(key));
        if (!value || value->isNull())
            continue;
        if (value->isInt())
            return int(value->toInt());
        if (value->isDouble()) {
            const double number = value->toDouble();
            // lround has no meaningful result for NaN or infinity, so those move on to the next
            // key.
            if (std::isfinite(number))
                return int(std::lround(number));
            continue;
        }
        bool ok = false;
        // The whole text must be an integer: " 75 " gives 75 once trimmed, while "75%" and "7.5"
        // leave ok false and the search goes on.
        const int whole = plainText(*value).trimmed().toInt(&ok);
        if (ok)
            return whole;
    }
    return std::nullopt;
}

std::optional<QString> itemStatusLabel(const PartnerShareItem &item)
{
    const Value *value = item.projection.find(Value(u"status"_s));
    if (!value || value->isNull())
        return std::nullopt;
    // Trimming and lower-casing come before the comparisons, so " Done " and "done" get the same
    // label.
    const QString status = plainText(*value).trimmed().toLower();
    if (status == u"completed" || status == u"done")
        return u"انجام شده"_s;
    if (status == u"open" || status == u"active" || status == u"in_progress")
        return u"در حال انجام"_s;
    if (status == u"cancelled" || status == u"canceled")
        return u"لغوشده"_s;
    return std::nullopt;
}

bool isShownFeature(const QString &featureId)
{
    return !featureId.trimmed().isEmpty();
}

QWidget *cardColumns(const QList<QWidget *> &cards, int columns, int hgap, int vgap)
{
    // Zero or fewer columns become one; otherwise there would be no stack to add to and i %
    // columns would divide by zero.
    columns = std::max(1, columns);
    auto *box = new QWidget;
    box->setObjectName(u"partner-cards"_s);
    box->setProperty("columns", columns);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(hgap);
    QList<QVBoxLayout *> stacks;
    for (int c = 0; c < columns; ++c) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(vgap);
        row->addLayout(stack, 1);
        stacks.append(stack);
    }
    // With five cards and two columns, cards 0, 2 and 4 go to the first stack and 1 and 3 to the
    // second. The stacks already belong to the box's layout, so adding a card also makes it a
    // child of the box.
    for (int i = 0; i < cards.size(); ++i)
        stacks[i % columns]->addWidget(cards[i]);
    // The stretch at the end takes the spare height, so the cards of a shorter column stay at the
    // top instead of spreading out.
    for (QVBoxLayout *stack : std::as_const(stacks))
        stack->addStretch(1);
    return box;
}

namespace {

// Keeps the content's last row scrollable clear of the feedback pill; its own bottom margin
// stays where it is more.
QWidget *clearOfPill(QWidget *content)
{
    // Content without a layout has no margin to adjust and passes through unchanged.
    if (QLayout *layout = content->layout())
        AppFeedbackHost::keepBottomClear(layout, layout->contentsMargins().bottom());
    return content;
}

// Expects an area that already holds its widget, since the widget is used without a null check.
QScrollArea *followingHeight(QScrollArea *area)
{
    // A resizable area gives its widget the height for its width only when the size policy says
    // the widget has one.
    QWidget *widget = area->widget();
    // sizePolicy() returns a copy, so the flag takes effect only once the policy is set back on
    // the widget.
    QSizePolicy policy = widget->sizePolicy();
    policy.setHeightForWidth(true);
    widget->setSizePolicy(policy);
    return area;
}

} // namespace

QScrollArea *scrollColumn(QWidget *content, double maxWidth, std::optional<QMargins> padding)
{
    // The bottom room goes to the caller's own layout, while the height flag goes to the widget
    // the area holds, which need not be `content`.
    return followingHeight(makeScrollColumn(new ConstrainedContent(clearOfPill(content), maxWidth, padding),
                                            ScrollColumnBackground::transparent));
}

QScrollArea *plainScrollColumn(QWidget *content)
{
    return followingHeight(makeScrollColumn(clearOfPill(content), ScrollColumnBackground::transparent));
}

AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    // Starting from the label's effective style keeps what the role gives and changes just the
    // weight and the colour.
    AppTextStyle style = label->effectiveStyle();
    style.weight = 700;
    style.color = std::nullopt;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

AppText *mutedText(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::bodyMedium, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

IconSquare::IconSquare(QString icon, QColor tint, int side, bool round, QWidget *parent)
    : QWidget(parent), _icon(std::move(icon)), _tint(std::move(tint)), _round(round)
{
    setFixedSize(side, side);
}

void IconSquare::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = _tint;
    // This replaces the alpha of the copy alone; the icon is drawn with the tint as given. The
    // measures follow the side: 50 gives a corner radius of 15 and an icon 28 across, placed 11
    // from each edge.
    fill.setAlphaF(0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF area(rect());
    if (_round)
        p.drawEllipse(area);
    else
        p.drawRoundedRect(area, width() * 0.3, width() * 0.3);
    const double icon = width() * 0.56;
    AppIcons::paint(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), _icon, _tint);
}

InitialCircle::InitialCircle(QString text, QColor tint, int side, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _tint(std::move(tint))
{
    setFixedSize(side, side);
}

void InitialCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = _tint;
    fill.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect()));
    QFont font = this->font();
    font.setBold(true);
    // The cast cuts the fraction off, so a side of 40 gives 16 pixels. A side of at least 3 keeps
    // the size above zero, which setPixelSize requires.
    font.setPixelSize(int(height() * 0.42));
    p.setFont(font);
    p.setPen(_tint);
    p.drawText(QRectF(rect()), Qt::AlignCenter, _text);
}

GradientPage::GradientPage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    // Child widgets take over this direction unless they set their own.
    setLayoutDirection(Qt::RightToLeft);
}

void GradientPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DideroZeduPalette::of(this).backgroundGradient(QRectF(rect())));
}

RoundedBar::RoundedBar(double value, QColor color, QWidget *parent)
    : QWidget(parent), _value(std::clamp(value, 0.0, 1.0)), _color(std::move(color))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RoundedBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor track = _color;
    track.setAlphaF(0.16);
    p.setBrush(track);
    const QRectF area(rect());
    p.drawRoundedRect(area, 3, 3);
    if (_value <= 0)
        return;
    // A bar 200 wide with value 0.25 fills 50: from 150 to 200 when reading right to left, from 0
    // to 50 otherwise.
    const double filled = area.width() * _value;
    // Filled from the start side of the reading direction.
    const QRectF part = layoutDirection() == Qt::RightToLeft
                            ? QRectF(area.right() - filled, area.top(), filled, area.height())
                            : QRectF(area.left(), area.top(), filled, area.height());
    p.setBrush(_color);
    p.drawRoundedRect(part, 3, 3);
}

} // namespace vevuvi::partner_ui
