/*
 * Builds a card showing how many sections are active in total, one chip per domain with a positive
 * count, and a manage button. The constructor only sets up the card and hands over to setCounts,
 * which also serves later updates. A change in the counts or the layout class builds a whole new
 * body and swaps it in as the card's child, while the card itself stays in place.
 */
#include "features/life_os/ui/widgets/life_overview_strip.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A chip: the domain's icon, then its label, a space and the count.
QWidget *chip(const QString &icon, const QString &text)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *glyph = new AppIconView(icon, 16);
    glyph->setColor(schemeOf(content).primary);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto *label = new AppText(text, TypeRole::labelMedium);
    label->setWordWrap(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    auto *card = new AppCard(content);
    card->setObjectName(u"life-overview-chip"_s);
    card->setVariant(AppCardVariant::outlined);
    card->setRadius(14);
    card->setPadding(QMargins(10, 5, 10, 5));
    // Fixed in both directions, so the chip stays at its size hint rather than growing with the
    // space it is given.
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return card;
}

} // namespace

// The card starts with no child, and setCounts puts the first body in. The callback has to be
// stored before that call, because the button is built from it.
LifeOverviewStrip::LifeOverviewStrip(Counts counts, bool desktop, std::function<void()> onManage, QWidget *parent)
    : AppCard(nullptr, parent), _onManage(std::move(onManage))
{
    setObjectName(u"life-overview"_s);
    setRadius(18);
    setCounts(counts, desktop);
}

void LifeOverviewStrip::setCounts(Counts counts, bool desktop)
{
    // The _built flag lets the first call through. Without it, a strip created with zero counts
    // and desktop false would equal the default fields and stay empty.
    if (_built && counts.health == _counts.health && counts.growth == _counts.growth
        && counts.personal == _counts.personal && desktop == _desktop)
        return;
    _built = true;
    _counts = counts;
    _desktop = desktop;
    setPadding(desktop ? QMargins(16, 12, 16, 12) : QMargins(12, 10, 12, 10));
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto *wrap = new WrappingRow(desktop ? 10 : 7);
    wrap->setPackedAtStart(true);
    const int total = counts.health + counts.growth + counts.personal;
    // Each rebuild makes a new total text and a new manage button, so pointers taken earlier from
    // totalText() or manageButton() no longer point to what is shown.
    _total = new AppText(StringX::toPersianDigits(QString::number(total)) + u" بخش فعال"_s, TypeRole::titleSmall);
    _total->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleSmall));
    _total->setWordWrap(false);
    wrap->addWidget(_total);
    const struct {
        int count;
        QString icon;
        QString label;
    } domains[] = {
        {counts.health, u"health_and_safety_rounded"_s, u"سلامت"_s},
        {counts.growth, u"school_rounded"_s, u"رشد"_s},
        {counts.personal, u"folder_special_rounded"_s, u"شخصی"_s},
    };
    _chips.clear();
    for (const auto &domain : domains) {
        // Counts of 3, 0 and 2 give a total of 5 and two chips, health with 3 and personal with 2.
        // The growth chip is left out, and chipTexts() has no entry for it.
        if (domain.count <= 0)
            continue;
        const QString text = domain.label + u' ' + StringX::toPersianDigits(QString::number(domain.count));
        _chips.append(text);
        wrap->addWidget(chip(domain.icon, text));
    }
    row->addWidget(wrap, 1, Qt::AlignVCenter);

    // The button gets its own copy of the callback and does not reach back into the strip. An
    // empty callback makes the tap do nothing.
    const std::function<void()> onManage = _onManage;
    _manage = new AppTextButton(u"مدیریت"_s, [onManage] {
        if (onManage)
            onManage();
    });
    _manage->setObjectName(u"life-overview-manage"_s);
    _manage->setIconName(u"tune_rounded"_s);
    _manage->setFullWidth(false);
    row->addWidget(_manage, 0, Qt::AlignVCenter);
    // The chips of the last counts go with the old body, out of sight at once.
    if (QWidget *old = child())
        old->hide();
    setChild(body);
}

} // namespace vevuvi
