/*
 * Shows the latest weigh-ins in a glass card whose header carries a button for the whole log. The
 * constructor builds the fixed frame once, and each call of setEntries picks the newest entries,
 * throws away the old rows and builds new ones. The weight labels of the current rows are also
 * kept in a list, which rowTexts reads back, so that list has to change together with the rows.
 */
#include "features/water_weight/ui/weight_recent_history_card.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/water_weight/ui/weight_display.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

WeightRecentHistoryCard::WeightRecentHistoryCard(std::function<void()> viewAll, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"weightRecentHistory"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"آخرین وزن‌ها"_s, TypeRole::titleSmall), 1);
    _all = new AppTextButton(u"همه"_s, std::move(viewAll));
    _all->setObjectName(u"weightHistoryAll"_s);
    _all->setIconName(u"history_rounded"_s);
    _all->setFullWidth(false);
    header->addWidget(_all);
    column->addLayout(header);
    _rows = new QWidget;
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    column->addWidget(_rows);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Comes last because it fills the layout of _rows made above; until real data arrives the card
    // shows its empty text.
    setEntries({}, WeightUnit::kilogram);
}

void WeightRecentHistoryCard::setEntries(const QList<WeightEntry> &entries, WeightUnit unit)
{
    // The newest three, found without sorting the whole log.
    QList<WeightEntry> newest;
    for (const WeightEntry &entry : entries) {
        // Finds the first kept entry that is older than this one, so the list stays newest first
        // and entries with equal times keep their input order.
        const auto at = std::find_if(newest.begin(), newest.end(), [&](const WeightEntry &shown) {
            return shown.recordedAt.isBefore(entry.recordedAt);
        });
        // A place at index 3 means three newer or equally old entries are already kept. With times
        // 5, 9, 7 and then 8, the list 9, 7, 5 becomes 9, 8, 7, 5 and the 5 is dropped below.
        if (at - newest.begin() < 3)
            newest.insert(at, entry);
        if (newest.size() > 3)
            newest.removeLast();
    }
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    // takeAt hands over the layout item without deleting it or its widget, so both are deleted
    // here, the widget first because its pointer is read from the item.
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old labels died with their rows; clearing before the early return keeps rowTexts from
    // reading deleted widgets.
    _weights.clear();
    if (newest.isEmpty()) {
        auto *empty = new AppText(u"هنوز ثبت وزنی وجود ندارد."_s, TypeRole::bodyMedium);
        empty->setObjectName(u"weightRecentEmpty"_s);
        empty->setMuted(true);
        rows->addWidget(empty);
        return;
    }
    const AppColorScheme &scheme = schemeOf(this);
    for (const WeightEntry &entry : newest) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(10);
        auto *icon = new AppIconView(u"monitor_weight_rounded"_s, 20);
        icon->setColor(scheme.primary);
        line->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *weight = appBoldText(weight_display::measurement(entry.weightKg, unit), TypeRole::bodyMedium);
        texts->addWidget(weight);
        auto *when = new AppText(DateFormatter::format(entry.recordedAt.toLocal(), AppDateFormatStyle::compact),
                                 TypeRole::bodySmall);
        when->setMuted(true);
        texts->addWidget(when);
        line->addLayout(texts, 1);
        rows->addWidget(row);
        _weights.append(weight);
    }
}

QStringList WeightRecentHistoryCard::rowTexts() const
{
    QStringList texts;
    for (const AppText *weight : _weights)
        texts << weight->text();
    return texts;
}

} // namespace vevuvi
