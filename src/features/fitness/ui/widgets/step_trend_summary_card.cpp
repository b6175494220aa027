/*
 * Shows a step summary as three tiles and, below them, a card that compares today with the user's
 * own past. The constructor does the building from one summary and there is no setter, so new
 * figures need a new card. It keeps pointers to the value texts, the sentence, the last line and
 * the icon, which the read-only accessors query. Later resizes only turn the tiles between a stack
 * and a row.
 */
#include "features/fitness/ui/widgets/step_trend_summary_card.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/fitness/presentation/step_trend_texts.h"

#include <QBoxLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString toneIcon(StepTrendTone tone)
{
    switch (tone) {
    case StepTrendTone::rising:
        return u"trending_up_rounded"_s;
    case StepTrendTone::calm:
        return u"self_improvement_rounded"_s;
    // Balanced leaves the switch and shares the icon that also serves as the fallback.
    case StepTrendTone::balanced:
        break;
    }
    return u"balance_rounded"_s;
}

} // namespace

StepTrendSummaryCard::StepTrendSummaryCard(StepTrendSummary summary, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepTrendSummaryCard"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Stacked at first, in step with _oneRow being false; resizeEvent changes both together.
    _tiles = new QBoxLayout(QBoxLayout::TopToBottom);
    _tiles->setSpacing(10);
    struct Tile {
        QString icon;
        QString label;
        std::optional<qint64> value;
        std::optional<QString> caption;
    };
    // The order here is the index that tileValue takes: 0 for 7 days, 1 for 30 days, 2 for the
    // best day. Only the best day can carry a caption, its date, and only if the summary has one.
    const QList<Tile> tiles{
        {u"calendar_today_rounded"_s, u"میانگین ۷ روز"_s, summary.sevenDayAverage, std::nullopt},
        {u"calendar_month_rounded"_s, u"میانگین ۳۰ روز"_s, summary.thirtyDayAverage, std::nullopt},
        {u"star_rounded"_s, u"بیشترین روز"_s, summary.bestDaySteps,
         summary.bestDay ? std::optional(DateFormatter::format(*summary.bestDay, AppDateFormatStyle::compact))
                         : std::nullopt},
    };
    for (const Tile &tile : tiles) {
        auto *body = new QWidget;
        auto *inner = new QVBoxLayout(body);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(4);
        auto *icon = new AppIconView(tile.icon, 22);
        icon->setColor(schemeOf(this).primary);
        inner->addWidget(icon, 0, Qt::AlignLeading);
        auto *label = new AppText(tile.label, TypeRole::labelMedium);
        label->setMuted(true);
        inner->addWidget(label);
        // A missing value still gets its tile, so the count and the indexes stay the same whatever
        // the summary holds.
        AppText *value = appBoldText(stepCountText(tile.value), TypeRole::titleMedium);
        _values << value;
        inner->addWidget(value);
        if (tile.caption) {
            auto *caption = new AppText(*tile.caption, TypeRole::bodySmall);
            caption->setMuted(true);
            inner->addWidget(caption);
        }
        // Takes up the spare height when a neighbour in the row is taller, as the tile with the
        // date can be, and so keeps the texts at the top.
        inner->addStretch(1);
        auto *card = new AppCard(body);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(14);
        _tiles->addWidget(card, 1);
    }
    column->addLayout(_tiles);

    const StepTrendComparison comparison = stepTrendComparison(summary);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _icon = new AppIconView(toneIcon(comparison.tone), 28);
    _icon->setColor(schemeOf(this).primary);
    row->addWidget(_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(appBoldText(u"امروز در مقایسه با خودت"_s, TypeRole::titleSmall));
    _sentence = appWrappedText(comparison.sentence, TypeRole::bodyMedium);
    _sentence->setObjectName(u"stepTrendSentence"_s);
    texts->addWidget(_sentence);
    // Without a last line the label is still made, but empty and hidden, so that lastLine() has a
    // widget to read.
    _lastLine = new AppText(comparison.lastLine.value_or(QString()), TypeRole::bodySmall);
    _lastLine->setMuted(true);
    _lastLine->setVisible(comparison.lastLine.has_value());
    texts->addWidget(_lastLine);
    row->addLayout(texts, 1);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    column->addWidget(card);
}

QString StepTrendSummaryCard::tileValue(int tile) const
{
    // QList::value returns a null pointer for an index outside the list, negative ones included,
    // so such a tile reads as an empty string.
    return _values.value(tile) ? _values[tile]->text() : QString();
}

QString StepTrendSummaryCard::sentence() const
{
    return _sentence->text();
}

QString StepTrendSummaryCard::lastLine() const
{
    // Reads the same before the card is on screen: a text that is not empty is returned even if
    // the label is not visible.
    return _lastLine->isVisibleTo(this) || !_lastLine->text().isEmpty() ? _lastLine->text() : QString();
}

QString StepTrendSummaryCard::comparisonIcon() const
{
    return _icon->iconName();
}

void StepTrendSummaryCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 520 gives one row, 519 a stack. In the row the equal stretches and two gaps of 10
    // leave about 166 for each tile.
    const bool oneRow = event->size().width() >= 520;
    if (oneRow == _oneRow)
        return;
    _oneRow = oneRow;
    // Mirrored under right-to-left: the first tile stands at the reading start.
    _tiles->setDirection(oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace vevuvi
