/*
 * Shows one routine as a card with its title, summary, note, next session, menu and start button.
 * The texts are worked out once, in the constructor, from the routine and the time passed in, so a
 * card does not follow later changes and has to be replaced by a new one. It changes no data
 * itself: edit, delete and start go to the callbacks of its owner.
 */
#include "features/fitness/ui/routines/routine_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString RoutineCard::originLabel(RoutineOrigin origin)
{
    switch (origin) {
    case RoutineOrigin::userEntered:
        return u"ثبت‌شده توسط شما"_s;
    case RoutineOrigin::trainerProvided:
        return u"برنامه مربی"_s;
    case RoutineOrigin::imported:
        return u"واردشده"_s;
    }
    // Reached only by a value outside the enumerators. With no default case, compilers that check
    // switches can point out an origin added later without a label.
    return {};
}

// Joins the exercise count and the origin label: a trainer's routine with five exercises reads as
// five, the word for exercises, a dot and "برنامه مربی".
QString RoutineCard::summaryLine(const Routine &routine)
{
    return StringX::persianNumber(routine.exercises.size()) + u" حرکت • "_s + originLabel(routine.origin);
}

QString RoutineCard::scheduleLine(const Routine &routine, const DateTime &now)
{
    const RoutineScheduleResolver resolver;
    if (const std::optional<RoutineOccurrence> next = resolver.nextOccurrence(now, routine)) {
        return u"نوبت بعد: "_s + DateFormatter::format(next->startsAt, AppDateFormatStyle::compact) + u" • "_s
               + TimeFormatter::formatClock(next->startsAt);
    }
    // Reached only when the resolver found no next session. The test separates a routine that was
    // never scheduled from one whose schedule has nothing left after now, and each gets its own
    // text.
    if (!routine.schedule)
        return u"بدون زمان‌بندی؛ هر زمان خواستی اجرا کن"_s;
    return u"زمان‌بندی فعالی در آینده پیدا نشد"_s;
}

RoutineCard::RoutineCard(Routine routine, DateTime now, std::function<void()> onStart, std::function<void()> onEdit,
                         std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), _routine(std::move(routine))
{
    setObjectName(u"routineCard"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(fitnessIconTile(u"fitness_center_rounded"_s, schemeOf(this).primary, 44), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *title = appBoldText(_routine.title, TypeRole::titleSmall);
    title->setObjectName(u"routineCardTitle"_s);
    title->setMaxLines(2);
    texts->addWidget(title);
    auto *summary = new AppText(summaryLine(_routine), TypeRole::bodySmall);
    summary->setMuted(true);
    texts->addWidget(summary);
    head->addLayout(texts, 1);
    // The menu is a child of the card and is deleted with it. The data strings identify the
    // actions independently of their visible labels.
    _menu = new QMenu(this);
    _menu
        ->addAction(u"ویرایش"_s, this,
                    [onEdit] {
                        if (onEdit)
                            onEdit();
                    })
        ->setData(u"edit"_s);
    _menu->addSeparator();
    _menu
        ->addAction(u"حذف"_s, this,
                    [onDelete] {
                        if (onDelete)
                            onDelete();
                    })
        ->setData(u"delete"_s);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های برنامه"_s, {});
    const QPointer<RoutineCard> self(this);
    // Set after construction because the callback needs the button's own pointer. The point (0,
    // height) is the button's lower left corner, so with a button 40 high the menu opens 40 below
    // its top edge. popup returns at once and does not block as exec would.
    menuButton->setOnTap([self, menuButton] {
        if (self)
            self->_menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    head->addWidget(menuButton, 0, Qt::AlignTop);
    column->addLayout(head);
    // A note of nothing but spaces adds no line, which would otherwise leave a gap in the card.
    // The trimming is for this test only; the text is shown as stored.
    if (!_routine.note.trimmed().isEmpty()) {
        AppText *note = appWrappedText(_routine.note, TypeRole::bodyMedium);
        note->setMaxLines(2);
        column->addWidget(note);
    }
    auto *strip = new QWidget;
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(8);
    // The icon tells whether a schedule exists, not whether a session is still to come. A schedule
    // with no session left keeps the event_available icon beside the text that none was found.
    auto *icon = new AppIconView(_routine.schedule ? u"event_available_rounded"_s : u"event_busy_rounded"_s, 18);
    icon->setColor(schemeOf(this).secondary);
    stripRow->addWidget(icon);
    _schedule = new AppText(scheduleLine(_routine, now), TypeRole::bodySmall);
    _schedule->setObjectName(u"routineCardSchedule"_s);
    stripRow->addWidget(_schedule, 1);
    column->addWidget(strip);
    _start = new PrimaryButton(u"شروع این جلسه"_s, std::move(onStart));
    _start->setObjectName(u"routineStartButton"_s);
    _start->setIconName(u"play_arrow_rounded"_s);
    _start->setFullWidth(true);
    column->addWidget(_start);
    auto *card = new AppCard(body);
    card->setPadding(16);
    card->setMaximumWidth(900);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card, 1);
}

// Returns what the label shows, fixed when the card was built; it does not compute the next
// session again.
QString RoutineCard::scheduleText() const
{
    return _schedule->text();
}

} // namespace vevuvi
