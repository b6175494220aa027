/*
 * Shows one recorded activity as a tappable card with an icon, a title, the start time and a line
 * of details. The texts are built once in the constructor from the card's own copy of the
 * activity, so a changed activity needs a new card. A tap on the card and the menu's first entry
 * both lead to the edit callback, and the second entry leads to the delete callback. The card
 * changes no data itself.
 */
#include "features/fitness/ui/widgets/activity_history_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Date and clock time come from the same start value, joined by a bullet.
QString ActivityHistoryCard::startLine(const FitnessActivity &activity)
{
    return DateFormatter::format(activity.startedAt, AppDateFormatStyle::long_) + u" • "_s
           + TimeFormatter::formatClock(activity.startedAt);
}

// Only known values become parts, so no bullet is left dangling: an activity with neither distance
// nor intensity gives just its duration.
QString ActivityHistoryCard::detailsLine(const FitnessActivity &activity)
{
    QStringList parts{FitnessActivityUi::durationLabel(activity.duration)};
    if (activity.distanceMeters)
        parts << FitnessActivityUi::distanceLabel(*activity.distanceMeters);
    if (activity.intensity != FitnessActivityIntensity::notTracked)
        parts << FitnessActivityUi::intensityLabel(activity.intensity);
    return parts.join(u" • "_s);
}

// Takes over both callbacks, either of which may be empty.
ActivityHistoryCard::ActivityHistoryCard(FitnessActivity activity, std::function<void()> onEdit,
                                         std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), _activity(std::move(activity)), _onEdit(std::move(onEdit)), _onDelete(std::move(onDelete))
{
    setObjectName(u"activityHistoryCard"_s);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(fitnessIconTile(fitnessActivityIconName(_activity.type), schemeOf(this).primary, 44), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString title = FitnessActivityUi::activityTitle(_activity);
    AppText *titleText = appBoldText(title, TypeRole::titleSmall);
    titleText->setMaxLines(1);
    texts->addWidget(titleText);
    auto *start = new AppText(startLine(_activity), TypeRole::bodySmall);
    start->setMuted(true);
    texts->addWidget(start);
    const QString details = detailsLine(_activity);
    auto *detailText = new AppText(details, TypeRole::bodyMedium);
    detailText->setMaxLines(1);
    texts->addWidget(detailText);
    row->addLayout(texts, 1);

    _menu = new QMenu(this);
    // The data strings identify the entries apart from their translated labels.
    _menu->addAction(u"ویرایش"_s, this, [this] { edit(); })->setData(u"edit"_s);
    _menu->addAction(u"حذف"_s, this, [this] { remove(); })->setData(u"delete"_s);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های فعالیت"_s, {});
    // The tap handlers live in child widgets, so they hold a guarded pointer, which turns null
    // once the card is destroyed.
    const QPointer<ActivityHistoryCard> self(this);
    _menuButton->setOnTap([self] {
        // The menu opens at the button's lower left corner; popup() expects screen coordinates,
        // hence the mapping.
        if (self)
            self->_menu->popup(self->_menuButton->mapToGlobal(QPoint(0, self->_menuButton->height())));
    });
    row->addWidget(_menuButton, 0, Qt::AlignTop);

    auto *card = new AppCard(body);
    card->setPadding(14);
    card->setOnTap([self] {
        if (self)
            self->edit();
    });
    // The same parts as the visible details line, but joined with a Persian comma so that a screen
    // reader gets a list without bullets. The start time is left out.
    QStringList spoken{FitnessActivityUi::durationLabel(_activity.duration)};
    if (_activity.distanceMeters)
        spoken << FitnessActivityUi::distanceLabel(*_activity.distanceMeters);
    if (_activity.intensity != FitnessActivityIntensity::notTracked)
        spoken << FitnessActivityUi::intensityLabel(_activity.intensity);
    card->setAccessibleName(title + u"، "_s + spoken.join(u"، "_s));
    // At most 900 wide, standing at the reading start.
    card->setMaximumWidth(900);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(card, 1);
    layout->addStretch(0);
}

// Shared by the card tap and the menu; without a callback it does nothing.
void ActivityHistoryCard::edit()
{
    if (_onEdit)
        _onEdit();
}

// Only reports the wish to delete. The card stays as it is until its owner removes it.
void ActivityHistoryCard::remove()
{
    if (_onDelete)
        _onDelete();
}

} // namespace vevuvi
