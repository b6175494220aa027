/*
 * Lays out three equally wide items in a glass card, each with an icon, a label, a bold value and
 * a caption. The constructor builds them in one loop and appends their value and caption labels to
 * two parallel lists. setData then writes to those lists by position, so the order of the items
 * table and the indices in setData have to agree. The goal item alone is wrapped in a card of its
 * own that reacts to a tap.
 */
#include "features/water_weight/ui/weight_summary_strip.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/water_weight/ui/weight_display.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace weight_summary {

QString goalText(const WeightSettings &settings)
{
    // A range needs both ends, so one bound alone counts as no goal. goalCaption tests the same
    // condition, which keeps the value and its caption in agreement.
    if (!settings.targetMinKg || !settings.targetMaxKg)
        return u"تنظیم نشده"_s;
    // Both bounds go through the same conversion and rounding, joined by an en dash: 60 and 65.5
    // in kilograms give ۶۰.۰–۶۵.۵.
    return weight_display::value(settings.targetMinKg, settings.unit) + QChar(0x2013)
           + weight_display::value(settings.targetMaxKg, settings.unit);
}

QString goalCaption(const WeightSettings &settings)
{
    if (!settings.targetMinKg || !settings.targetMaxKg)
        return u"اختیاری"_s;
    return weight_display::longUnit(settings.unit);
}

} // namespace weight_summary

namespace {

// A faint vertical line between two items.
class SoftDivider final : public QWidget {
public:
    SoftDivider() { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The line leaves 15 percent free at the top and at the bottom: at a height of 100 it runs
        // from 15 to 85.
        const QRectF r(0, height() * 0.15, 1, height() * 0.7);
        painter.fillRect(r, withOpacity(schemeOf(this).outlineVariant, 0.6));
    }
};

} // namespace

WeightSummaryStrip::WeightSummaryStrip(std::function<void()> editGoal, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"weightSummaryStrip"_s);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The position in this table is the index into _values and _captions. The loop also treats
    // index 2 as the goal, so moving a row means changing the loop and setData as well.
    const struct {
        const char16_t *icon;
        const char16_t *label;
    } items[] = {{u"flag_rounded", u"وزن شروع"},
                 {u"spa_rounded", u"کمترین وزن"},
                 {u"center_focus_strong_rounded", u"محدوده هدف"}};
    const AppColorScheme &scheme = schemeOf(this);
    for (int i = 0; i < 3; ++i) {
        // Dividers go before the second and third items only, so there is none at the outer edges.
        if (i > 0)
            row->addWidget(new SoftDivider);
        auto *item = new QWidget;
        auto *column = new QVBoxLayout(item);
        column->setContentsMargins(4, 2, 4, 2);
        column->setSpacing(2);
        auto *icon = new AppIconView(QString::fromUtf16(items[i].icon), 20);
        icon->setColor(scheme.primary);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto *label = new AppText(QString::fromUtf16(items[i].label), TypeRole::labelMedium);
        label->setMuted(true);
        label->setMaxLines(1);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        // The dash stands until the first setData; the caption starts out empty.
        auto *value = appBoldText(u"—"_s, TypeRole::titleMedium);
        // In a right-to-left layout the two numbers around the en dash would swap places; a
        // left-to-right label keeps the lower bound on the left.
        value->setLayoutDirection(Qt::LeftToRight);
        value->setWordWrap(false);
        value->setMaxLines(1);
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        auto *caption = new AppText(QString(), TypeRole::labelSmall);
        caption->setMuted(true);
        caption->setMaxLines(1);
        caption->setAlignment(Qt::AlignHCenter);
        column->addWidget(caption);
        _values.append(value);
        _captions.append(caption);
        if (i == 2) {
            auto *tappable = new AppCard(item);
            tappable->setObjectName(u"weightGoalItem"_s);
            tappable->setVariant(AppCardVariant::surface);
            // A transparent background and no padding keep the inner card from standing out, so
            // this item lines up with the other two.
            tappable->setBackgroundColor(QColor(Qt::transparent));
            tappable->setPadding(0);
            tappable->setSemanticsLabel(u"محدوده هدف"_s);
            // The callback is copied into the card, so the strip does not need to store it.
            tappable->setOnTap(editGoal);
            _goalItem = tappable;
            row->addWidget(tappable, 1);
        } else {
            row->addWidget(item, 1);
        }
    }
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(QMargins(10, 14, 10, 14));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

void WeightSummaryStrip::setData(std::optional<double> startingKg, std::optional<double> lowestKg,
                                 const WeightSettings &settings)
{
    // A missing weight turns into a dash, while its caption still names the unit. All six labels
    // are written on each call, so a change of unit leaves no label in the old one.
    _values[0]->setText(weight_display::value(startingKg, settings.unit));
    _values[1]->setText(weight_display::value(lowestKg, settings.unit));
    _values[2]->setText(weight_summary::goalText(settings));
    _captions[0]->setText(weight_display::longUnit(settings.unit));
    _captions[1]->setText(weight_display::longUnit(settings.unit));
    _captions[2]->setText(weight_summary::goalCaption(settings));
}

QStringList WeightSummaryStrip::values() const
{
    QStringList texts;
    for (const AppText *value : _values)
        texts << value->text();
    return texts;
}

QStringList WeightSummaryStrip::captions() const
{
    QStringList texts;
    for (const AppText *caption : _captions)
        texts << caption->text();
    return texts;
}

} // namespace vevuvi
