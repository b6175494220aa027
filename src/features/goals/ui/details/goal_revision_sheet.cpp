/*
 * Lists the saved versions of one goal and lets the user put one back. The sheet keeps no copy of
 * the list: it asks GoalBloc for the revisions, and showState() rebuilds the rows from the bloc's
 * state at opening and after every change signal. A row's button starts restore(), which confirms
 * with the user, posts the restore request to the bloc and closes the sheet. The button's index
 * refers to the bloc's current list, so restore() checks it again.
 */
#include "features/goals/ui/details/goal_revision_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/details/goal_history_values.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

GoalRevisionSheet::GoalRevisionSheet(std::shared_ptr<GoalBloc> bloc, QString goalId, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _goalId(std::move(goalId))
{
    setObjectName(u"goal-revision-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(goal_details::text(
        u"پیش از هر تغییر، یک نسخه محلی نگه داشته می‌شود. بازیابی نیز نسخه فعلی را از بین نمی‌برد."_s,
        TypeRole::bodySmall, this, true));
    // The rows have a layout of their own, so showState() can empty it without touching the
    // introductory text above.
    _content = new QVBoxLayout;
    _content->setSpacing(6);
    column->addLayout(_content);
    column->addStretch(1);
    // Connected before the request below is added, so a state change it causes cannot be missed.
    // Passing `this` as context ends the connection when the sheet is destroyed.
    connect(_bloc.get(), &StateMachineBase::changed, this, [this] { showState(_bloc->state()); });
    // Asked once, when the sheet opens.
    _bloc->add(GoalRevisionsRequested{_goalId});
    // The signal reports later changes only; this call draws what the bloc holds right now, so the
    // sheet does not open blank.
    showState(_bloc->state());
}

QCoro::Task<> GoalRevisionSheet::show(QWidget *context, std::shared_ptr<GoalBloc> bloc, QString goalId)
{
    QCoro::Task<std::any> shown =
        BottomSheetContainer::showAny(context, u"نسخه‌های قبلی هدف"_s,
                                      [bloc = std::move(bloc), goalId = std::move(goalId)]() -> QWidget * {
                                          return new GoalRevisionSheet(bloc, goalId);
                                      });
    co_await std::move(shown);
}

// Asks for confirmation, then requests the restore. It does not wait for the bloc to carry it out:
// the sheet closes as soon as the event is added.
QCoro::Task<> GoalRevisionSheet::restore(int index)
{
    const QList<GoalRevision> revisions = _bloc->state().revisions;
    // The index was captured when the row was built and the list may have changed since. With 3
    // revisions, 0 to 2 pass; -1 and 3 end here without a dialog.
    if (index < 0 || index >= revisions.size())
        co_return;
    // Copied before the await, so the id sent below belongs to the version named in the dialog
    // even if the bloc loads another list meanwhile.
    const GoalRevision revision = revisions[index];
    // The sheet can be destroyed while the dialog is open; the guarded pointer then becomes null,
    // and no member may be touched after the await.
    QPointer<GoalRevisionSheet> self(this);
    const QString number = StringX::toPersianDigits(QString::number(revision.sourceRevision));
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"بازیابی این نسخه؟"_s,
        u"نسخه "_s + number
            + u" جایگزین وضعیت فعلی می‌شود؛ نسخه فعلی نیز در تاریخچه باقی می‌ماند."_s,
        u"بازیابی"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !self)
        co_return;
    _bloc->add(GoalRevisionRestoreRequested{_goalId, revision.id});
    goal_details::closeSurface(this, std::any(true));
}

// Rebuilds the area from scratch and ends in one of three forms: spinner, empty hint or rows.
void GoalRevisionSheet::showState(const GoalState &state)
{
    goal_details::clearLayout(_content);
    // Cleared together with the rows, so that button i matches revision i and both early returns
    // leave the list empty.
    _restoreButtons.clear();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // The spinner needs both conditions: a reload with 3 revisions already held skips it and draws
    // those 3 rows.
    if (state.revisionsLoading && state.revisions.isEmpty()) {
        auto *spinner = AppLinearProgress::indeterminate(4, this);
        spinner->setObjectName(u"revisions-loading"_s);
        spinner->setFixedWidth(120);
        spinner->setAccessibleName(u"در حال بارگیری"_s);
        _content->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (state.revisions.isEmpty()) {
        auto *empty = new QHBoxLayout;
        auto *icon = new AppIconView(u"replay_rounded"_s, 20, this);
        icon->setColor(scheme.onSurfaceVariant.value_or(scheme.outline));
        empty->addWidget(icon);
        empty->addWidget(goal_details::text(u"هنوز نسخه قبلی ثبت نشده است."_s, TypeRole::bodyMedium, this, true), 1);
        _content->addLayout(empty);
        return;
    }
    // Held revisions stay on screen while a newer list loads, but cannot be restored then.
    const bool busy =
        state.status == GoalViewStatus::loading || state.status == GoalViewStatus::saving || state.revisionsLoading;
    for (qsizetype i = 0; i < state.revisions.size(); ++i) {
        const GoalRevision &revision = state.revisions[i];
        auto *tile = new QHBoxLayout;
        tile->setContentsMargins(4, 6, 4, 6);
        tile->setSpacing(10);
        auto *icon = new AppIconView(u"replay_rounded"_s, 22, this);
        icon->setColor(scheme.primary);
        tile->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            goal_details::text(u"نسخه "_s + StringX::toPersianDigits(QString::number(revision.sourceRevision)),
                               TypeRole::bodyLarge, this));
        texts->addWidget(goal_details::text(revision.label, TypeRole::bodySmall, this, true));
        texts->addWidget(
            goal_details::text(goal_history::dateTimeText(revision.savedAt, u" "_s), TypeRole::bodySmall, this, true));
        tile->addLayout(texts, 1);
        const int index = int(i);
        // While busy the button gets an empty function, so there is no restore action behind it.
        // The next state rebuilds the row with a fresh value of `busy`.
        auto *restoreButton = new AppButton(
            AppButtonVariant::text, u"بازیابی"_s,
            busy ? std::function<void()>() : std::function<void()>([this, index] { spawnReported(restore(index)); }),
            this);
        restoreButton->setFullWidth(false);
        _restoreButtons.append(restoreButton);
        tile->addWidget(restoreButton, 0, Qt::AlignVCenter);
        _content->addLayout(tile);
    }
}

} // namespace vevuvi
