/*
 * Shows the medications page as a function of the cubit's state and turns taps into calls on the
 * cubit or into sheets. The constructor builds the fixed widgets once, connects to the cubit's
 * changed signal and renders the current state; from then on each change runs render(), which
 * picks one of four bodies in _stack and refills what varies. Handlers do not alter the widgets
 * themselves: they start a coroutine through spawnReported(), and the result comes back as a new
 * state. Because the page can be destroyed while a sheet or a write is pending, callbacks hold a
 * QPointer to it, and the longer tasks hold their own share of the cubit.
 */
#include "features/medications/ui/medications_page.h"
#include "features/medications/ui/medications_page_widgets.h"

#include "core/design_system/feedback/app_feedback_host.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace medications_page;

MedicationsPage::MedicationsPage(std::shared_ptr<MedicationsCubit> cubit, MedicationSheetOpeners sheets,
                                 QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _sheets(std::move(sheets))
{
    setObjectName(u"medicationsPage"_s);
    // Becomes null when the page is destroyed, so callbacks that run later can tell; a captured
    // plain this would dangle.
    const QPointer<MedicationsPage> self(this);

    _archiveAction = new AppIconButton(u"archive_rounded"_s, u"داروهای آرشیوشده"_s, [self] {
        // The state is read at the time of the tap, so the busy test and the list of archived
        // plans are current, not those of construction.
        if (self && !self->_cubit->state().isBusy())
            spawnReported(self->openArchive(self->_cubit->state().archivedPlans()));
    });
    _archiveAction->setObjectName(u"medicationsArchiveAction"_s);
    _historyAction = new AppIconButton(u"schedule_rounded"_s, u"سابقه مصرف"_s, [self] {
        if (self && !self->_cubit->state().isBusy())
            spawnReported(self->openHistory());
    });
    _historyAction->setObjectName(u"medicationsHistoryAction"_s);
    _addAction = new AppIconButton(u"add_rounded"_s, u"افزودن دارو"_s, [self] {
        if (self && !self->_cubit->state().isBusy())
            spawnReported(self->openEditor());
    });
    _addAction->setObjectName(u"medicationsAddAction"_s);
    CompactPageAppBarOptions barOptions;
    barOptions.subtitle = u"داروها و زمان‌های مصرف"_s;
    barOptions.icon = u"medication_rounded"_s;
    barOptions.actions = {_archiveAction, _historyAction, _addAction};
    barOptions.helpTopicId = u"topic.medications"_s;
    auto *bar = new CompactPageAppBar(u"دارو"_s, barOptions);

    // All four bodies stay in the stack for the life of the page, and switching only changes the
    // current one. The current widget is also the sole record of which body is shown; see body().
    _stack = new QStackedWidget;
    _loading = new QWidget;
    _loading->setObjectName(u"medicationsLoading"_s);
    auto *loadingLayout = new QVBoxLayout(_loading);
    loadingLayout->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _error = buildError();
    _stack->addWidget(_error);
    // Only an empty holder here; renderEmpty() fills it, because its content depends on the state.
    _empty = new QWidget;
    _empty->setObjectName(u"medicationsEmpty"_s);
    _emptyLayout = new QVBoxLayout(_empty);
    _stack->addWidget(_empty);
    _list = buildList();
    _stack->addWidget(_list);

    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    AppScaffoldOptions options;
    options.topBar = bar;
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:medications"_s, _stack, reveal), options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    connect(_cubit.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // The signal reports later changes only, so the state the cubit already has must be drawn once
    // by hand. Nothing in this constructor starts the cubit.
    render();
}

MedicationsPage::~MedicationsPage() = default;

// Compares calendar days in local time, so the time of day plays no part: 00:00 and 23:59 of one
// local day are equal. The clock is the cubit's, the same one render() uses for the doses.
bool MedicationsPage::isToday(const DateTime &day) const
{
    return medication_days::localDate(day) == medication_days::localDate(_cubit->now());
}

// Derived from the stack instead of kept in a field of its own, so the two cannot disagree.
MedicationsPage::Body MedicationsPage::body() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Body::loading
           : current == _error ? Body::error
           : current == _empty ? Body::empty
                               : Body::list;
}

// Built once, since nothing on it depends on the state. Retry runs the cubit's start() again, and
// the page leaves this body when render() sees a state that no longer calls for it.
QWidget *MedicationsPage::buildError()
{
    auto *holder = new QWidget;
    holder->setObjectName(u"medicationsError"_s);
    auto *outer = new QVBoxLayout(holder);
    auto *card = surfacePanel(22);
    card->setMaximumWidth(480);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 40);
    icon->setColor(schemeOf(this).error);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = appBoldText(u"اطلاعات داروها باز نشد"_s, TypeRole::titleMedium);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = appWrappedText(u"اطلاعاتی حذف نشده. دوباره تلاش کن."_s);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    const QPointer<MedicationsPage> self(this);
    auto *retry = new PrimaryButton(u"تلاش دوباره"_s, [self] {
        if (self)
            spawnReported(self->_cubit->start());
    });
    retry->setObjectName(u"medicationsRetry"_s);
    retry->setIconName(u"refresh_rounded"_s);
    // Colours are looked up through the widget they are given to, here before the button is put
    // into the page.
    makeTonal(retry);
    retry->setFullWidth(false);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return holder;
}

// Rebuilt on every render that shows it: title, text and buttons all depend on the two arguments.
// hasArchived separates a user who has put every plan away from one who has none yet.
void MedicationsPage::renderEmpty(bool hasArchived, bool busy)
{
    // Without this each render would add another card and two more stretches below the earlier
    // ones.
    clearLayout(_emptyLayout);
    auto *card = surfacePanel(24);
    card->setObjectName(u"medicationsEmptyCard"_s);
    card->setMaximumWidth(520);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(12);
    auto *icon = new AppIconView(u"medication_rounded"_s, 54);
    icon->setColor(schemeOf(this).primary);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title =
        appBoldText(hasArchived ? u"فعلاً داروی فعالی نداری"_s : u"هنوز دارویی اضافه نکردی"_s, TypeRole::titleMedium);
    title->setObjectName(u"medicationsEmptyTitle"_s);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = appWrappedText(
        hasArchived ? u"می‌تونی یک داروی جدید اضافه کنی یا آرشیو را ببینی."_s
                    : u"اولین دارو و زمان مصرفش را ثبت کن."_s);
    text->setMuted(true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    const QPointer<MedicationsPage> self(this);
    // Left empty while busy, so the button gets no action; a new render after the work is done
    // builds it with one.
    std::function<void()> add;
    if (!busy) {
        add = [self] {
            if (self)
                spawnReported(self->openEditor());
        };
    }
    auto *addButton = new PrimaryButton(hasArchived ? u"افزودن دارو"_s : u"افزودن اولین دارو"_s, std::move(add));
    addButton->setObjectName(u"medicationsEmptyAdd"_s);
    addButton->setIconName(u"add_rounded"_s);
    addButton->setFullWidth(false);
    column->addWidget(addButton, 0, Qt::AlignHCenter);
    if (hasArchived) {
        auto *archive = new AppTextButton(u"دیدن داروهای آرشیوشده"_s, [self] {
            if (self)
                spawnReported(self->openArchive(self->_cubit->state().archivedPlans()));
        });
        archive->setObjectName(u"medicationsEmptyArchive"_s);
        archive->setIconName(u"archive_rounded"_s);
        archive->setFullWidth(false);
        column->addWidget(archive, 0, Qt::AlignHCenter);
    }
    // Equal stretches above and below keep the card in the middle of the height.
    _emptyLayout->addStretch(1);
    _emptyLayout->addWidget(card, 0, Qt::AlignHCenter);
    _emptyLayout->addStretch(1);
}

// Builds the frame of the list body once and keeps the parts that change in members; render()
// fills in the count, day, doses, plans and archive button. The count and the archive label
// therefore start as empty strings.
QWidget *MedicationsPage::buildList()
{
    const QPointer<MedicationsPage> self(this);
    auto *content = new QWidget;
    content->setObjectName(u"medicationsContent"_s);
    content->setMaximumWidth(1180);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(14);

    auto *hero = new Panel([](const QWidget *w) { return primaryContainerColor(w); }, {}, 26);
    hero->setObjectName(u"medicationsHero"_s);
    auto *heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(20, 18, 20, 18);
    heroRow->setSpacing(14);
    auto *heroIcon = new AppIconView(u"medication_rounded"_s, 30);
    heroIcon->setColor(schemeOf(this).primary);
    heroRow->addWidget(heroIcon, 0, Qt::AlignVCenter);
    auto *heroTexts = new QVBoxLayout;
    heroTexts->setSpacing(2);
    heroTexts->addWidget(appBoldText(u"برنامه داروها"_s, TypeRole::titleMedium));
    _heroCount = new AppText(QString(), TypeRole::bodyMedium);
    _heroCount->setObjectName(u"medicationsHeroCount"_s);
    heroTexts->addWidget(_heroCount);
    heroRow->addLayout(heroTexts, 1);
    column->addWidget(new AppGuideAnchor(u"medications.today"_s, nullptr, hero));

    _navigator = new DayNavigator(
        [self](int days) {
            // The step is added to the day selected at the time of the tap, not the day when the
            // navigator was built.
            if (self)
                spawnReported(
                    self->_cubit->selectDay(medication_days::addDays(self->_cubit->state().selectedDay, days)));
        },
        [self] {
            if (self)
                spawnReported(self->_cubit->goToToday());
        });
    column->addWidget(_navigator);
    _schedule = new TodayScheduleCard;
    column->addWidget(new AppGuideAnchor(u"medications.schedule"_s, nullptr, _schedule));
    column->addWidget(appBoldText(u"داروهای من"_s, TypeRole::titleMedium));
    // The grid asks this with its own width, which is smaller than the page's by the margins, so
    // the plans may still be in one column when the page itself has passed the threshold.
    _grid = new MedicationPlanGrid({}, 10, [](int width) { return width >= twoColumnWidth ? 2 : 1; });
    _grid->setObjectName(u"medicationsPlanGrid"_s);
    column->addWidget(new AppGuideAnchor(u"medications.plans"_s, nullptr, _grid));
    _archivedButton = new SecondaryButton(QString(), [self] {
        if (self && !self->_cubit->state().isBusy())
            spawnReported(self->openArchive(self->_cubit->state().archivedPlans()));
    });
    _archivedButton->setObjectName(u"medicationsArchivedButton"_s);
    _archivedButton->setIconName(u"archive_rounded"_s);
    _archivedButton->setFullWidth(false);
    column->addWidget(_archivedButton, 0, Qt::AlignLeading);
    column->addStretch(1);

    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(16, 8, 16, 16);
    AppFeedbackHost::keepBottomClear(centring, 16);
    // The content takes all the width up to its maximum of 1180 and is centred beyond that. In a
    // viewport of 1400 with side margins of 28, 1344 is free, so 82 more stays empty on each side.
    centring->addWidget(content, 1, Qt::AlignTop);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"medicationsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the viewport, so it is meant to wrap, not to scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    auto *holder = new QWidget;
    holder->setObjectName(u"medicationsList"_s);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    auto *refresh = new AppPullToRefresh(scroll, [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        // After the first wait the coroutine must not rely on the lambda's capture or on the page.
        // This copy lives in the coroutine's frame and keeps the cubit alive until start() has
        // finished, even if the page is closed meanwhile.
        const std::shared_ptr<MedicationsCubit> cubit = self->_cubit;
        QCoro::Task<void> starting = cubit->start();
        co_await starting;
    });
    holderLayout->addWidget(refresh);
    holderLayout->addWidget(scroll, 1);
    // The side margin follows the width: 28 from 900 on, else 16.
    scroll->viewport()->installEventFilter(this);
    // Set after the filter is installed; eventFilter() ignores a resize that comes before the
    // layout is known.
    _marginTarget = centring;
    return holder;
}

bool MedicationsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && _marginTarget) {
        // The cast holds because the filter is installed on the scroll area's viewport alone,
        // which is a widget. An object added to this filter later must be one too.
        const int side = static_cast<QWidget *>(watched)->width() >= twoColumnWidth ? 28 : 16;
        _marginTarget->setContentsMargins(side, 8, side, 16);
        // setContentsMargins() has just overwritten the bottom margin, so keepBottomClear() has to
        // be called again after it, with the same base of 16.
        AppFeedbackHost::keepBottomClear(_marginTarget, 16);
    }
    // The event is only observed here: the base class lets it pass, so the viewport still gets its
    // resize.
    return QWidget::eventFilter(watched, event);
}

// Runs on every change of state and must be repeatable: it sets every varying widget of the chosen
// body from the state alone. Bodies that are not shown keep their old content, which is refreshed
// before they appear again.
void MedicationsPage::render()
{
    const MedicationsState &state = _cubit->state();
    const bool busy = state.isBusy();
    const QList<MedicationPlan> active = state.activePlans();
    const QList<MedicationPlan> archived = state.archivedPlans();

    _archiveAction->setVisible(!archived.isEmpty());
    for (AppIconButton *action : {_archiveAction, _historyAction, _addAction})
        action->setEnabled(!busy);

    const bool noPlans = state.plans.isEmpty();
    // The loading and error bodies are for a page with nothing to show. With plans at hand a
    // reload or a failure leaves them on screen, so three active plans and the status failure
    // still give the list.
    if (noPlans && (state.status == MedicationsStatus::loading || state.status == MedicationsStatus::initial)) {
        _stack->setCurrentWidget(_loading);
    } else if (noPlans && state.status == MedicationsStatus::failure) {
        // Tested before the empty case below: there are no active plans here either, and the user
        // would be told there are no medications when reading them had failed.
        _stack->setCurrentWidget(_error);
    } else if (active.isEmpty()) {
        // Also reached when there are only archived plans, in any status, and when a first plan is
        // being saved; busy then takes the action off the add button.
        renderEmpty(!archived.isEmpty(), busy);
        _stack->setCurrentWidget(_empty);
    } else {
        _stack->setCurrentWidget(_list);
        _heroCount->setText(StringX::persianNumber(active.size()) + u" داروی فعال"_s);
        _navigator->setDay(state.selectedDay, isToday(state.selectedDay));

        const QPointer<MedicationsPage> self(this);
        // Reading another day's logs blocks the dose rows, whose marks are about to change, but
        // not the app bar or the archive button.
        const bool rowsBusy = busy || state.isDayLoading;
        // Read once, so that all rows are judged against the same moment.
        const DateTime present = _cubit->now();
        const QDate today = medication_days::localDate(present);
        const bool selectedIsToday = isToday(state.selectedDay);
        // This function refers to locals of render(), so it may be called only while present()
        // runs. The handlers it stores in the row inputs outlive that, which is why they copy the
        // page pointer and the occurrence.
        _schedule->present(state, [&](const MedicationDoseOccurrence &occurrence) {
            RowInputs in;
            in.occurrence = occurrence;
            in.log = state.logForOccurrence(occurrence.id);
            in.busy = rowsBusy;
            // Goes by the day, not the hour: at 10:00 on the 5th a dose due at 22:00 that day can
            // be recorded, one on the 6th cannot, and one on the 4th still can.
            in.canRecord = medication_days::localDate(occurrence.scheduledAt) <= today;
            // Needs the day shown to be today, a dose already due and a reminder by notification.
            // At 10:00 a dose of 08:00 can be snoozed and one of 12:00 cannot; with an alarm or no
            // reminder neither can.
            in.canSnooze =
                selectedIsToday && !occurrence.scheduledAt.isAfter(present)
                && state.reminderSettingsFor(occurrence.medicationId()).mode == MedicationReminderMode::notification;
            in.setStatus = [self, occurrence](MedicationDoseStatus status) {
                if (!self)
                    return;
                const std::shared_ptr<MedicationsCubit> cubit = self->_cubit;
                // The inner lambda is a temporary that is destroyed at the end of this statement,
                // while its coroutine goes on. It therefore captures nothing and takes all it
                // needs as parameters, which are copied into the coroutine's frame.
                spawnReported([](QPointer<MedicationsPage> page, std::shared_ptr<MedicationsCubit> machine,
                                 MedicationDoseOccurrence dose, MedicationDoseStatus chosen) -> QCoro::Task<void> {
                    QCoro::Task<bool> setting = machine->setDoseStatus(dose, chosen);
                    const bool written = co_await setting;
                    // The success haptic comes only after the write has succeeded, only for a dose
                    // taken, and not if the page was closed while waiting.
                    if (written && page && chosen == MedicationDoseStatus::taken)
                        AppHaptics::play(AppHapticKind::success);
                }(self, cubit, occurrence, status));
            };
            in.clear = [self, occurrence] {
                if (self)
                    spawnReported(self->_cubit->clearDoseStatus(occurrence));
            };
            in.snooze = [self, occurrence] {
                if (self)
                    spawnReported(self->_cubit->snoozeOccurrence(occurrence));
            };
            return in;
        });

        QList<MedicationPlanGridItem> items;
        // Logging an as-needed dose is offered only with today selected, so it is not tapped while
        // another day is in view.
        const bool canLogNow = !busy && selectedIsToday;
        for (const MedicationPlan &plan : active) {
            MedicationPlanCard::Actions actions;
            // Each handler keeps its own copy of the plan, since the loop variable and the list
            // are gone when render() returns. The tap therefore acts on the plan as it was drawn.
            actions.onEdit = [self, plan] {
                if (self)
                    spawnReported(self->openEditor(plan));
            };
            // An as-needed plan gets no reminder callback, and the card then leaves out both the
            // chip and the menu entry.
            if (plan.schedule.type() != MedicationScheduleType::asNeeded) {
                actions.onReminder = [self, plan] {
                    if (self)
                        spawnReported(self->openReminderSettings(plan));
                };
            }
            actions.onArchive = [self, plan] {
                if (self)
                    spawnReported(self->archive(plan));
            };
            actions.onDelete = [self, plan] {
                if (self)
                    spawnReported(self->deleteMedication(plan));
            };
            // Set for all kinds of plan, as the card reads it only for as-needed ones. If it is
            // missing, the card still shows the button, but disabled.
            if (canLogNow) {
                actions.onLogAsNeeded = [self, plan] {
                    if (self)
                        spawnReported(self->_cubit->logAsNeeded(plan));
                };
            }
            // Cards are never updated in place: each render makes new ones, and the grid swaps
            // them in by medication id without animation. An id not seen before expands in, and
            // one no longer listed collapses, as when a plan is archived.
            items.append({plan.medication.id,
                          new MedicationPlanCard(plan, state.reminderSettingsFor(plan.medication.id).mode, actions)});
        }
        _grid->setItems(items);

        _archivedButton->setVisible(!archived.isEmpty());
        _archivedButton->setLabel(u"آرشیوشده‌ها · "_s + StringX::persianNumber(archived.size()));
        _archivedButton->setEnabled(!busy);
    }
    // Comes after all branches, so a message is told whichever body is shown.
    showMessageOnce();
}

void MedicationsPage::showMessageOnce()
{
    // Each message is told once by its number, also one the same as the last.
    const MedicationsState &state = _cubit->state();
    // If number 4 has been shown, another render with number 4 is silent, while number 5 is shown
    // even with the same text.
    if (!state.message || state.messageNumber == _lastMessageNumber) {
        _lastMessageNumber = state.messageNumber;
        return;
    }
    // Noted before the snack bar is shown, so a render set off by showing it would find the
    // message already told.
    _lastMessageNumber = state.messageNumber;
    AppFeedbackMessenger::of(this).showSnackBar(
        {.text = *state.message, .duration = std::chrono::milliseconds(4000), .messageNumber = state.messageNumber});
}

// Without a plan the editor opens for a new medication, and no settings go with it. The task ends
// when the sheet closes; saving is done through the cubit handed to the sheet.
QCoro::Task<void> MedicationsPage::openEditor(std::optional<MedicationPlan> existing)
{
    if (!_sheets.editor)
        co_return;
    std::optional<MedicationReminderSettings> settings;
    // Must be read before the plan is moved into the opener below. A plan with no stored settings
    // gets the defaults for its id.
    if (existing)
        settings = _cubit->state().reminderSettingsFor(existing->medication.id);
    QCoro::Task<void> showing = _sheets.editor(this, _cubit, std::move(existing), std::move(settings));
    co_await showing;
}

QCoro::Task<void> MedicationsPage::openReminderSettings(MedicationPlan plan)
{
    if (!_sheets.reminder)
        co_return;
    // A copy, taken while the plan still holds its id, since the plan is moved in the next
    // statement.
    const MedicationReminderSettings settings = _cubit->state().reminderSettingsFor(plan.medication.id);
    QCoro::Task<void> showing = _sheets.reminder(this, _cubit, settings, std::move(plan));
    co_await showing;
}

// The list is the one at the time of opening, passed by value, so later changes of the cubit's
// state do not alter it.
QCoro::Task<void> MedicationsPage::openArchive(QList<MedicationPlan> plans)
{
    if (!_sheets.archive)
        co_return;
    const std::shared_ptr<MedicationsCubit> cubit = _cubit;
    // The actions hold the cubit, not the page, so they still work if the page goes while the
    // sheet is open. They only pass on the cubit's task and are no coroutines themselves, so their
    // captures are not needed after the call.
    MedicationPlanAction onDelete = [cubit](MedicationPlan plan) { return cubit->deleteMedication(std::move(plan)); };
    MedicationPlanAction onRestore = [cubit](MedicationPlan plan) {
        // False takes the plan out of the archive; archive() passes true to the same method.
        return cubit->setArchived(std::move(plan), false);
    };
    QCoro::Task<void> showing = _sheets.archive(this, std::move(onDelete), std::move(onRestore), std::move(plans));
    co_await showing;
}

QCoro::Task<void> MedicationsPage::openHistory()
{
    if (!_sheets.history)
        co_return;
    const std::shared_ptr<MedicationsCubit> cubit = _cubit;
    MedicationLogAction onDelete = [cubit](MedicationDoseLog log) { return cubit->deleteHistoryLog(std::move(log)); };
    // The sheet gets a copy of the recent logs, not only those of the selected day; deleting one
    // goes through the cubit.
    QCoro::Task<void> showing = _sheets.history(this, _cubit->state().recentLogs, std::move(onDelete));
    co_await showing;
}

// Asks in a bottom sheet first and archives only on a clear yes. The plan is taken by value
// because it must live in the coroutine's frame across the wait for the answer.
QCoro::Task<void> MedicationsPage::archive(MedicationPlan plan)
{
    const QPointer<MedicationsPage> self(this);
    // The builder gets its own copy of the name and so depends on neither the page nor the plan.
    const QString name = plan.medication.name;
    std::function<QWidget *()> builder = [name]() -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(u"medicationArchiveConfirm"_s);
        auto *column = new QVBoxLayout(content);
        column->setSpacing(12);
        column->addWidget(appBoldText(u"آرشیو "_s + name + u"؟"_s, TypeRole::titleMedium));
        column->addWidget(appWrappedText(
            u"از فهرست فعال کنار می‌رود و اطلاعاتش حفظ می‌شود."_s));
        const QPointer<QWidget> holder(content);
        auto *yes = new PrimaryButton(u"آرشیو شود"_s, [holder] {
            // The surface is looked up at the tap, because the content is not yet inside one while
            // it is being built. The value given to close() becomes the answer awaited below.
            if (OverlaySurface *surface = holder ? OverlaySurface::of(holder) : nullptr)
                surface->close(true);
        });
        makeTonal(yes);
        yes->setObjectName(u"medicationArchiveYes"_s);
        column->addWidget(yes);
        auto *no = new AppTextButton(u"انصراف"_s, [holder] {
            if (OverlaySurface *surface = holder ? OverlaySurface::of(holder) : nullptr)
                surface->close(false);
        });
        no->setObjectName(u"medicationArchiveNo"_s);
        column->addWidget(no);
        return content;
    };
    QCoro::Task<std::optional<bool>> asking = BottomSheetContainer::show<bool>(this, QString(), std::move(builder));
    const std::optional<bool> answer = co_await asking;
    // A sheet closed without a choice gives no value and counts as no. The page is tested before
    // _cubit is touched, as it may have been destroyed during the wait.
    if (!answer.value_or(false) || !self)
        co_return;
    const std::shared_ptr<MedicationsCubit> cubit = _cubit;
    QCoro::Task<bool> archiving = cubit->setArchived(std::move(plan), true);
    // The returned bool is not used.
    co_await archiving;
}

// The same course as archive(), but with a dialog that answers with a plain bool. Its text says
// that the schedule, the reminders and the recorded history go too, so the question must come
// before the cubit is called.
QCoro::Task<void> MedicationsPage::deleteMedication(MedicationPlan plan)
{
    const QPointer<MedicationsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف "_s + plan.medication.name + u"؟"_s,
        u"خود دارو، برنامه مصرف، یادآوری‌ها و سابقه ثبت‌شدهٔ آن برای همیشه حذف می‌شوند."_s,
        u"حذف دارو"_s, u"انصراف"_s);
    const bool confirmed = co_await asking;
    // The order matters as in archive(): the answer first, then the page, and only then its
    // member.
    if (!confirmed || !self)
        co_return;
    // Own share of the cubit, so the deletion can finish even if the page is closed while it runs.
    const std::shared_ptr<MedicationsCubit> cubit = _cubit;
    QCoro::Task<bool> deleting = cubit->deleteMedication(std::move(plan));
    co_await deleting;
}

} // namespace vevuvi
