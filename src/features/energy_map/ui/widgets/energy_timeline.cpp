/*
 * Builds its whole view in the constructor: it walks the profile's blocks once and makes a card
 * for each, with score, label and clock range in a row. Range texts go through one helper, which
 * turns minutes of the day into padded Persian clock text.
 */
#include "features/energy_map/ui/widgets/energy_timeline.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/energy_map/domain/entities/energy_profile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Splits minutes since midnight into hour and minute, each padded to two places: 75 gives 01:15
// and 1440 gives 24:00, with no wrap to 00:00. Digits are converted last, after the padding zeros
// are in place.
QString clock(int minute)
{
    return StringX::toPersianDigits(
        u"%1:%2"_s.arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0')));
}

} // namespace

QString EnergyTimeline::rangeText(const EnergyTimeBlock &block)
{
    return clock(block.startMinute) + u" تا "_s + clock(block.endMinute);
}

EnergyTimeline::EnergyTimeline(const EnergyProfile &profile, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const AppColorScheme &scheme = schemeOf(this);
    for (const EnergyTimeBlock &block : profile.timeBlocks()) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto *score = new AppText(StringX::toPersianDigits(QString::number(block.energyScore)), TypeRole::titleMedium);
        score->setObjectName(u"energy-score"_s);
        score->setAlignment(Qt::AlignCenter);
        // A 40 by 40 box with a radius of 20, half its side, draws as a circle; changing one
        // number means changing the other.
        score->setFixedSize(40, 40);
        score->setColor(scheme.onPrimaryContainer);
        // Lets a QWidget subclass paint a style sheet background. The rule below selects by object
        // name, so it needs the name set above.
        score->setAttribute(Qt::WA_StyledBackground);
        score->setStyleSheet(u"#energy-score { background: %1; border-radius: 20px; }"_s.arg(
            scheme.primaryContainer.value_or(scheme.secondaryContainer).name()));
        row->addWidget(score);
        // The stretch of 1 gives the label the spare width and pushes the range to the far end. A
        // block without a label gets a general title here, but its card name below keeps the empty
        // label.
        row->addWidget(new AppText(block.label.isEmpty() ? u"بازهٔ انرژی"_s : block.label, TypeRole::titleSmall), 1);
        // The clock times read left to right within the Persian line.
        auto *range = new AppText(u"\u2066"_s + clock(block.startMinute) + u"\u2069 تا \u2066"_s
                                      + clock(block.endMinute) + u"\u2069"_s,
                                  TypeRole::bodyMedium);
        range->setMuted(true);
        range->setWordWrap(false);
        row->addWidget(range);
        auto *card = new AppCard(content);
        card->setVariant(AppCardVariant::outlined);
        card->setObjectName(u"energy-block:%1:%2:%3"_s.arg(block.startMinute).arg(block.endMinute).arg(block.label));
        // The list only refers to the cards: adding a card to the column makes this widget its
        // parent and so its owner.
        _cards << card;
        column->addWidget(card);
    }
}

} // namespace vevuvi
