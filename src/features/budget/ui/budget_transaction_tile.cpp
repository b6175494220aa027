/*
 * Shows one transaction as a tappable row of icon badge, title, subtitle, signed amount and date.
 * The static helpers derive icon, tone, subtitle and sign from the transaction and the category
 * list without needing a widget. The constructor calls them once and stores the visual, so later
 * changes to the categories do not reach an existing tile. applyColors() turns the stored tone
 * into theme colours, at the end of construction and after each palette change. Hovering only
 * toggles a flag that paintEvent() reads.
 */
#include "features/budget/ui/budget_transaction_tile.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/budget/presentation/budget_formatters.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QColor toneColor(const QWidget *context, BudgetVisualTone tone)
{
    const AppColorScheme &scheme = schemeOf(context);
    switch (tone) {
    case BudgetVisualTone::primary:
        return scheme.primary;
    case BudgetVisualTone::secondary:
        return scheme.secondary;
    case BudgetVisualTone::tertiary:
        // Falls back to the secondary colour in themes without a valid tertiary one.
        return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    }
    // Reached only by a value outside the listed tones.
    return scheme.primary;
}

class Badge : public QWidget {
public:
    explicit Badge(QWidget *parent) : QWidget(parent) { setFixedSize(46, 46); }
    QColor fill;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 14, 14);
    }
};

} // namespace

std::optional<QString> knownBudgetCategoryIcon(const QString &name)
{
    static const QList<std::pair<QString, QString>> icons{
        {u"خوراک"_s, u"restaurant_rounded"_s},
        {u"حمل‌ونقل"_s, u"directions_car_rounded"_s},
        {u"خرید"_s, u"shopping_bag_rounded"_s},
        {u"تفریح"_s, u"sports_esports_rounded"_s},
        {u"مسکن"_s, u"home_rounded"_s},
        {u"قبوض و خدمات"_s, u"bolt_rounded"_s},
        {u"سلامت"_s, u"favorite_border_rounded"_s},
        {u"آموزش"_s, u"school_rounded"_s},
        {u"حقوق"_s, u"badge_rounded"_s},
        {u"درآمد آزاد"_s, u"work_outline_rounded"_s},
    };
    for (const auto &[known, icon] : icons) {
        if (known == name)
            return icon;
    }
    return std::nullopt;
}

// The type is decided first, and the category matters for the remaining case only. An income in
// "حقوق" therefore gets south_west_rounded, not the badge_rounded of the table. An expense in
// "خوراک" gets restaurant_rounded, and one with an unknown or absent category gets
// receipt_long_rounded.
BudgetTransactionVisual BudgetTransactionTile::visualFor(BudgetTransactionType type,
                                                         const std::optional<QString> &categoryName)
{
    if (type == BudgetTransactionType::income)
        return {u"south_west_rounded"_s, BudgetVisualTone::primary};
    if (type == BudgetTransactionType::transfer)
        return {u"swap_horiz_rounded"_s, BudgetVisualTone::secondary};
    const std::optional<QString> icon = categoryName ? knownBudgetCategoryIcon(*categoryName) : std::nullopt;
    return {icon.value_or(u"receipt_long_rounded"_s), BudgetVisualTone::tertiary};
}

// Gives nullopt both for a transaction without a category and for an id that is not in the list,
// so callers treat the two alike. If an id occurs twice, the first entry wins.
std::optional<BudgetCategory> BudgetTransactionTile::categoryOf(const BudgetTransaction &transaction,
                                                                const QList<BudgetCategory> &categories)
{
    if (!transaction.categoryId)
        return std::nullopt;
    for (const BudgetCategory &category : categories) {
        if (category.id == *transaction.categoryId)
            return category;
    }
    return std::nullopt;
}

QString BudgetTransactionTile::subtitleFor(const BudgetTransaction &transaction,
                                           const QList<BudgetCategory> &categories)
{
    // A category that is found takes precedence; the word for the type stands in only when there
    // is none.
    if (const auto category = categoryOf(transaction, categories))
        return category->name;
    switch (transaction.type) {
    case BudgetTransactionType::expense:
        return u"هزینه"_s;
    case BudgetTransactionType::income:
        return u"درآمد"_s;
    case BudgetTransactionType::transfer:
        return u"انتقال"_s;
    }
    return {};
}

// The sign comes from the type alone, not from the value of the amount, and a transfer gets none.
// U+2212 is the true minus sign rather than the hyphen.
QString BudgetTransactionTile::signedAmount(const BudgetTransaction &transaction)
{
    const QString amount = BudgetFormatters::money(transaction.amount, transaction.currencyCode);
    switch (transaction.type) {
    case BudgetTransactionType::expense:
        return QChar(0x2212) + amount;
    case BudgetTransactionType::income:
        return u'+' + amount;
    case BudgetTransactionType::transfer:
        break;
    }
    return amount;
}

BudgetTransactionTile::BudgetTransactionTile(BudgetTransaction transaction, const QList<BudgetCategory> &categories,
                                             std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _transaction(std::move(transaction)), _onTap(std::move(onTap))
{
    // Reads the member, because the parameter of nearly the same name has already been moved from.
    const std::optional<BudgetCategory> category = categoryOf(_transaction, categories);
    _visual = visualFor(_transaction.type, category ? std::optional(category->name) : std::nullopt);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 9, 6, 9);
    row->setSpacing(12);

    auto *badge = new Badge(this);
    _badge = badge;
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    _icon = new AppIconView(_visual.iconName, 22, badge);
    badgeLayout->addWidget(_icon, 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto *main = new QVBoxLayout;
    main->setSpacing(2);
    _title = new AppText(_transaction.title, TypeRole::titleSmall, this);
    _title->setMaxLines(1);
    // With its width hint ignored, a long title takes the space that is left and cannot push the
    // amount out of the row.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _subtitle = new AppText(subtitleFor(_transaction, categories), TypeRole::bodySmall, this);
    _subtitle->setMuted(true);
    _subtitle->setMaxLines(1);
    _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    main->addWidget(_title);
    main->addWidget(_subtitle);
    row->addLayout(main, 1);

    auto *end = new QVBoxLayout;
    end->setSpacing(2);
    // The sign is added before isolated() is applied, so sign and number are handled as one piece
    // of text.
    _amount = new AppText(BudgetFormatters::isolated(signedAmount(_transaction)), TypeRole::titleSmall, this);
    _amount->setLayoutDirection(Qt::RightToLeft);
    _amount->setMaxLines(1);
    _amount->setAlignment(Qt::AlignTrailing);
    _date = new AppText(DateFormatter::format(_transaction.occurredAt, AppDateFormatStyle::compact),
                        TypeRole::bodySmall, this);
    _date->setMuted(true);
    _date->setMaxLines(1);
    // Both lines keep to the end edge (left under right-to-left).
    _date->setAlignment(Qt::AlignTrailing);
    end->addWidget(_amount, 0, Qt::AlignTrailing);
    end->addWidget(_date, 0, Qt::AlignTrailing);
    row->addLayout(end, 0);
    // Has to come last, since it uses the badge, icon, title and amount created above.
    applyColors();
}

void BudgetTransactionTile::applyColors()
{
    const QColor tone = toneColor(this, _visual.tone);
    static_cast<Badge *>(_badge)->fill = withOpacity(tone, 0.12);
    _icon->setColor(tone);
    // Expenses keep the normal text colour here although their badge uses the tertiary tone;
    // income and transfers match their badge.
    QColor amountColor = schemeOf(this).onSurface;
    if (_transaction.type == BudgetTransactionType::income)
        amountColor = schemeOf(this).primary;
    else if (_transaction.type == BudgetTransactionType::transfer)
        amountColor = schemeOf(this).secondary;
    _amount->setColor(amountColor);
    // Starts from the effective style so that only the weight changes and the rest of the text
    // role is kept.
    AppTextStyle style = _amount->effectiveStyle();
    style.weight = 700;
    _amount->setTextStyle(style);
    AppTextStyle titleStyle = _title->effectiveStyle();
    titleStyle.weight = 700;
    _title->setTextStyle(titleStyle);
    _badge->update();
}

void BudgetTransactionTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

void BudgetTransactionTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the tile cancels the tap. The test of _onTap matters because calling an
    // empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QWidget::mouseReleaseEvent(event);
}

void BudgetTransactionTile::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void BudgetTransactionTile::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void BudgetTransactionTile::paintEvent(QPaintEvent *)
{
    // Paints nothing of its own at rest. Child widgets are drawn after their parent, so the hover
    // fill lies beneath the badge and texts.
    if (!_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::of(this).hoverColor);
    painter.drawRoundedRect(rect(), 12, 12);
}

} // namespace vevuvi
