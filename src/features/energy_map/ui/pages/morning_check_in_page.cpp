/*
 * Takes the morning's sleep, scores and note, sends them to the shared EnergyBloc and shows the
 * plan that comes back. The sliders and the sleep input write straight into `_form`, and submit()
 * turns that form into one event for the bloc. Each change of the bloc's state passes through
 * onState(), which compares it with the `_last…` fields to tell news from repeats, and ends in
 * refresh(), which puts the form or the result on top of the stack. `_editing` holds the form in
 * front although a plan exists, and `_copiedId` names the check-in already copied into the form,
 * so later state changes don't overwrite what the user has typed since.
 */
#include "features/energy_map/ui/pages/morning_check_in_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/widgets/energy_slider.h"
#include "features/energy_map/ui/widgets/sleep_input.h"
#include "features/goals/ui/goal_widgets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QScrollArea *scrolling(QWidget *body)
{
    auto *scroll = makeScrollColumn(body, ScrollColumnBackground::transparent);
    return scroll;
}

// The body centred at most `maxWidth` wide.
QWidget *limited(QWidget *content, int maxWidth)
{
    // AlignTop has no horizontal part, so Qt splits the spare width evenly on both sides of the
    // content: in a holder 1000 wide, a limit of 820 leaves 90 left and right. Adding AlignLeft
    // here would end the centring.
    content->setMaximumWidth(maxWidth);
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 1, Qt::AlignTop);
    return holder;
}

// Drops the zero-width non-joiner (U+200C), which Persian text may or may not carry inside a word,
// so that two spellings of one sentence compare equal. It works on its own copy, as remove()
// changes the string in place.
QString withoutJoiners(QString text)
{
    return text.remove(QChar(0x200C));
}

QString levelTitle(DailyCapacityLevel level)
{
    // Without a default label a compiler can warn when a level is added and not handled here; such
    // a level would get the empty title below.
    switch (level) {
    case DailyCapacityLevel::low:
        return u"ظرفیت پایین"_s;
    case DailyCapacityLevel::moderate:
        return u"ظرفیت متوسط"_s;
    case DailyCapacityLevel::good:
        return u"ظرفیت خوب"_s;
    case DailyCapacityLevel::high:
        return u"ظرفیت بالا"_s;
    }
    return {};
}

AppCard *infoTile(const QString &icon, const QString &title, const QString &value)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new AppIconView(icon, 22));
    auto *t = new AppText(title, TypeRole::bodySmall);
    t->setMuted(true);
    column->addWidget(t);
    column->addWidget(new AppText(value, TypeRole::titleSmall));
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

} // namespace

MorningCheckInPage::MorningCheckInPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc))
{
    setObjectName(u"morning-check-in-page"_s);
    auto *body = new QWidget;
    _stack = new QStackedLayout(body);
    // The form has to be built before the refresh() at the end of the constructor, which writes to
    // its title, subtitle and button.
    _formView = scrolling(limited(buildForm(), 820));
    auto *result = new QWidget;
    _resultHolder = new QVBoxLayout(result);
    _resultHolder->setContentsMargins(0, 0, 0, 0);
    _resultView = scrolling(limited(result, 900));
    _stack->addWidget(_formView);
    _stack->addWidget(_resultView);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"چک‌این صبحگاهی"_s);
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:morning-check-in"_s, body), options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    // The present state is noted before connecting. The bloc is shared and may still hold a
    // message or check-in from earlier, and without these values the first change would tell that
    // old failure as a new one.
    if (_bloc) {
        const EnergyState &state = _bloc->state();
        _lastStatus = int(state.status);
        _lastFailure = state.failure ? std::optional<QString>(state.failure->message()) : std::nullopt;
        _lastCheckInId = state.lastCheckIn ? std::optional<QString>(state.lastCheckIn->id) : std::nullopt;
        _lastMessageNumber = state.messageNumber;
        // With `this` as context the connection ends with the page, although the bloc may live on
        // through its other owners.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
        // Sent after connecting, so that changes it causes reach onState().
        _bloc->add(EnergyStarted{_inputs.userId});
    }
    refresh();
}

MorningCheckInPage::~MorningCheckInPage() = default;

// Title, subtitle and button label start empty because renderForm() sets them on each pass. The
// controls write to `_form` through callbacks; the note is the exception and is read from its
// field when needed.
QWidget *MorningCheckInPage::buildForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 32);
    column->setSpacing(14);
    _title = new AppText(QString(), TypeRole::titleLarge);
    column->addWidget(_title);
    _subtitle = new AppText(QString(), TypeRole::bodyMedium);
    _subtitle->setMuted(true);
    column->addWidget(_subtitle);
    _sleep = new SleepInput(_form.sleepMinutes, [this](int m) { _form.sleepMinutes = m; });
    column->addWidget(_sleep);
    // The order of these rows is also the order of `_sliders`, and fillFrom() relies on it. A row
    // added or moved here needs the same change in its `values` array.
    const struct {
        QString label;
        QString low;
        int Form::*field;
    } sliders[] = {
        {u"کیفیت خواب"_s, u"کم"_s, &Form::sleepQuality},
        {u"خلق‌وخو"_s, u"کم"_s, &Form::mood},
        {u"انرژی فعلی"_s, u"کم"_s, &Form::energy},
        {u"تمرکز ذهنی"_s, u"کم"_s, &Form::focus},
        {u"اضطراب یا فشار ذهنی"_s, u"آرام"_s, &Form::stress},
    };
    for (const auto &s : sliders) {
        // Copied to a local for the callback to capture by value: the `sliders` table is gone once
        // buildForm() returns, while the callback lives as long as its slider.
        int Form::*field = s.field;
        auto *slider =
            new EnergySlider(s.label, s.low, u"زیاد"_s, _form.*field, [this, field](int v) { _form.*field = v; });
        // Read before the slider is appended, so the first gets 0 and the last of the five gets 4.
        slider->setProperty("formField", int(_sliders.size()));
        _sliders << slider;
        column->addWidget(slider);
    }
    _noteField = new AppTextField;
    _noteField->setLabel(u"یادداشت کوتاه امروز"_s);
    _noteField->setMaxLines(3);
    column->addWidget(_noteField);
    _submit = new PrimaryButton(QString(), [this] { submit(); });
    _submit->setIconName(u"auto_awesome_rounded"_s);
    _submit->setObjectName(u"check-in-submit"_s);
    column->addWidget(_submit);
    column->addStretch(1);
    return form;
}

QString MorningCheckInPage::note() const
{
    return _noteField->text();
}

// Copies a stored check-in over the form and the controls, replacing what was entered there, then
// records its id in `_copiedId`. onState() and refresh() check that id before calling; edit()
// doesn't, as it means to start again from the stored values.
void MorningCheckInPage::fillFrom(const MorningCheckIn &checkIn)
{
    // Sleep minutes and quality are optional in a check-in. A missing one keeps the form's present
    // value, such as the initial 420 minutes or quality 6.
    if (checkIn.sleepMinutes)
        _form.sleepMinutes = *checkIn.sleepMinutes;
    if (checkIn.sleepQuality)
        _form.sleepQuality = *checkIn.sleepQuality;
    _form.mood = checkIn.moodScore;
    _form.energy = checkIn.energyScore;
    _form.stress = checkIn.stressScore;
    _form.focus = checkIn.focusScore;
    _sleep->setMinutes(_form.sleepMinutes);
    // What the drop-downs show is what a save sends.
    _form.sleepMinutes = _sleep->minutes();
    // Same order as the rows in buildForm(), which is not the order of the fields in Form: focus
    // comes before stress.
    const int values[] = {_form.sleepQuality, _form.mood, _form.energy, _form.focus, _form.stress};
    for (int i = 0; i < _sliders.size(); ++i)
        _sliders[i]->setValue(values[i]);
    _noteField->setText(checkIn.note);
    _copiedId = checkIn.id;
}

void MorningCheckInPage::onState()
{
    const EnergyState &state = _bloc->state();
    const int status = int(state.status);
    const std::optional<QString> failure =
        state.failure ? std::optional<QString>(state.failure->message()) : std::nullopt;
    const std::optional<QString> checkInId =
        state.lastCheckIn ? std::optional<QString>(state.lastCheckIn->id) : std::nullopt;
    // Has to be worked out before the exchange below overwrites `_lastMessageNumber`; afterwards a
    // change in the number alone would go unseen.
    const bool changed = status != _lastStatus || failure != _lastFailure || checkInId != _lastCheckInId
                         || state.messageNumber != _lastMessageNumber;
    // Each failure is told once by its number, also one the same as the last.
    const bool newMessage = state.messageNumber != std::exchange(_lastMessageNumber, state.messageNumber);
    _lastStatus = status;
    _lastFailure = failure;
    _lastCheckInId = checkInId;
    if (changed) {
        // A state that repeats the id already copied leaves the form alone, so a status change in
        // the middle of typing loses nothing.
        if (state.lastCheckIn && state.lastCheckIn->id != _copiedId)
            fillFrom(*state.lastCheckIn);
        // Both conditions count. If the number goes from 3 to 4 with a failure, the bar appears;
        // if the status later changes while the number is still 4, it doesn't appear again.
        if (state.status == EnergyViewStatus::failure && newMessage) {
            const QString message = failure ? *failure : u"ثبت چک‌این ناموفق بود."_s;
            AppFeedbackMessenger::of(this).showSnackBar({.text = message, .messageNumber = state.messageNumber});
        } else if (state.status == EnergyViewStatus::ready && state.message
                   && withoutJoiners(*state.message)
                          == withoutJoiners(u"چک‌این صبحگاهی ثبت شد."_s)) {
            // A finished save is recognised by its message text, so this wording has to match the
            // bloc's apart from the joiners. Clearing `_editing` is what lets the refresh() below
            // move on to the result.
            AppHaptics::play(AppHapticKind::success);
            _editing = false;
        }
    }
    // Runs even when `changed` is false, because the plan and the recommended tasks are not part
    // of that comparison.
    refresh();
}

// Brings the page in line with the bloc's state and is the one place that switches the stack.
// Without a bloc it works on a default EnergyState.
void MorningCheckInPage::refresh()
{
    const EnergyState state = _bloc ? _bloc->state() : EnergyState{};
    if (state.lastCheckIn && state.lastCheckIn->id != _copiedId) {
        // Filled once the frame is drawn, as the page is built with it.
        QPointer<MorningCheckInPage> self(this);
        // Taken by value, as the bloc may hold another state by the time the timer fires.
        const MorningCheckIn checkIn = *state.lastCheckIn;
        QTimer::singleShot(0, this, [self, checkIn] {
            // The id is tested again because onState() or an earlier queued call may have filled
            // the form meanwhile; a second fill would undo edits.
            if (self && checkIn.id != self->_copiedId)
                self->fillFrom(checkIn);
        });
    }
    // The result needs the plan and the check-in together. A plan without a check-in shows the
    // form, and so does edit mode with both present.
    const bool result = !_editing && state.planRecommendation && state.lastCheckIn;
    if (result)
        renderResult();
    else
        renderForm();
    _showsResult = result;
    _stack->setCurrentWidget(result ? _resultView : _formView);
}

void MorningCheckInPage::renderForm()
{
    const EnergyState state = _bloc ? _bloc->state() : EnergyState{};
    _title->setText(_editing ? u"چک‌این امروزت را ویرایش کن"_s
                             : u"امروز واقعاً چقدر ظرفیت داری؟"_s);
    _subtitle->setText(
        _editing
            ? u"مقادیر ثبت‌شده را اصلاح کن؛ نتیجه و پیشنهادهای امروز بلافاصله دوباره محاسبه می‌شوند."_s
            : u"این اطلاعات برای سبک یا سنگین‌کردن برنامه امروز، پیشنهاد فوکوس و انتخاب کارهای "
              u"مناسب استفاده می‌شود."_s);
    _submit->setLabel(_editing ? u"ذخیره و محاسبه دوباره"_s : u"تحلیل وضعیت امروز"_s);
    // Loading and saving both take the action off the button, but the loading look is for saving
    // alone. submit() tests the same two states itself, since it is public and can be reached
    // without the button.
    const bool busy = state.status == EnergyViewStatus::loading || state.status == EnergyViewStatus::saving;
    _submit->setLoading(state.status == EnergyViewStatus::saving);
    _submit->setAction(busy ? std::function<void()>() : std::function<void()>([this] { submit(); }));
}

// refresh() calls this after finding a plan in the state, so the bloc and the plan are used here
// without a check. Any new caller has to make sure of the same.
void MorningCheckInPage::renderResult()
{
    // A copy, which keeps the `plan` reference below valid until the view is built.
    const EnergyState state = _bloc->state();
    const MorningPlanRecommendation &plan = *state.planRecommendation;
    // Built anew in a fresh holder each time: rows inside nested layouts go with their holder.
    while (QLayoutItem *item = _resultHolder->takeAt(0)) {
        // Deleting a layout item doesn't delete its widget, so the widget is released separately;
        // deleteLater() keeps it alive until control is back in the event loop.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    auto *content = new QWidget;
    _resultColumn = new QVBoxLayout(content);
    _resultColumn->setContentsMargins(16, 12, 16, 32);
    _resultColumn->setSpacing(14);
    _resultHolder->addWidget(content);
    // Cleared with the old view: the buttons in `_resultActions` belong to the content just
    // released, and readers would be left with dangling pointers.
    _resultTexts.clear();
    _resultActions.clear();
    const AppColorScheme &scheme = schemeOf(this);

    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(14);
    auto *sun = new AppIconView(u"wb_sunny_rounded"_s, 36);
    sun->setColor(scheme.tertiary);
    headRow->addWidget(sun, 0, Qt::AlignTop);
    auto *headTexts = new QVBoxLayout;
    const QString score =
        u"امتیاز ظرفیت "_s + StringX::toPersianDigits(QString::number(plan.capacityScore)) + u" از ۱۰"_s;
    // Level and score come first and each task adds one line further down, so the first task is at
    // index 2.
    _resultTexts << levelTitle(plan.level) << score;
    headTexts->addWidget(new AppText(levelTitle(plan.level), TypeRole::titleLarge));
    auto *scoreText = new AppText(score, TypeRole::labelLarge);
    scoreText->setColor(scheme.primary);
    headTexts->addWidget(scoreText);
    headTexts->addWidget(new AppText(plan.headline, TypeRole::titleSmall));
    auto *summary = new AppText(plan.summary, TypeRole::bodyMedium);
    summary->setMuted(true);
    headTexts->addWidget(summary);
    headRow->addLayout(headTexts, 1);
    auto *headCard = new AppCard(head);
    headCard->setVariant(AppCardVariant::glass);
    headCard->setPadding(16);
    _resultColumn->addWidget(headCard);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->addWidget(infoTile(u"checklist_rounded"_s, u"تعداد مناسب کارهای اصلی"_s,
                              StringX::toPersianDigits(QString::number(plan.mainTaskCount)) + u" کار"_s),
                     1);
    tiles->addWidget(infoTile(u"timer_rounded"_s, u"فوکوس پیشنهادی"_s, plan.focusLabel()), 1);
    tiles->addWidget(infoTile(u"self_improvement_rounded"_s, u"عادت‌های امروز"_s,
                              plan.useMinimumHabits ? u"نسخه حداقلی پیشنهاد می‌شود"_s
                                                    : u"نسخه معمول عادت‌ها مناسب است"_s),
                     1);
    _resultColumn->addLayout(tiles);

    _resultColumn->addWidget(new AppText(u"پیشنهادهای امروز"_s, TypeRole::titleMedium));
    for (const QString &tip : plan.tips) {
        auto *row = new QHBoxLayout;
        auto *check = new AppIconView(u"check_rounded"_s, 18);
        check->setColor(scheme.primary);
        row->addWidget(check, 0, Qt::AlignTop);
        row->addWidget(new AppText(tip, TypeRole::bodyMedium), 1);
        _resultColumn->addLayout(row);
    }

    // The max() matters because mid() takes a negative length as "all the rest". With five tasks,
    // a count of 3 gives the first three, while a count of -1 becomes 0 and leaves out the heading
    // and card.
    const QList<Task> tasks = state.recommendedTasks.mid(0, std::max(0, plan.mainTaskCount));
    if (!tasks.isEmpty()) {
        _resultColumn->addWidget(new AppText(u"کارهای سازگار با انرژی امروز"_s, TypeRole::titleMedium));
        auto *list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        listColumn->setContentsMargins(0, 0, 0, 0);
        listColumn->setSpacing(10);
        std::shared_ptr<GoalWidgets> goals = GoalWidgets::current();
        for (const Task &task : tasks) {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            auto *bolt = new AppIconView(u"bolt_rounded"_s, 20);
            bolt->setColor(scheme.tertiary);
            row->addWidget(bolt, 0, Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(new AppText(task.title(), TypeRole::titleSmall));
            // The goal line needs both registered goal widgets and a non-empty goal id; otherwise
            // the task shows its title and energy line alone.
            if (goals && task.goalId() && !task.goalId()->isEmpty())
                texts->addWidget(goals->referenceLabel(task.goalId(), task.milestoneId(), true, 1, nullptr));
            // The energy label stands alone when there is no estimate. With one, whole minutes go
            // in front, and duration_cast drops the remainder, so 25 minutes and 40 seconds reads
            // as 25.
            const QString requirement = taskEnergyLabel(task.energyRequirement());
            const QString line =
                task.estimatedDuration()
                    ? StringX::persianNumber(
                          std::chrono::duration_cast<std::chrono::minutes>(*task.estimatedDuration()).count())
                          + u" دقیقه · "_s + requirement
                    : requirement;
            _resultTexts << task.title() + u" | "_s + line;
            auto *lineText = new AppText(line, TypeRole::bodySmall);
            lineText->setMuted(true);
            texts->addWidget(lineText);
            row->addLayout(texts, 1);
            listColumn->addLayout(row);
        }
        auto *card = new AppCard(list);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(16);
        _resultColumn->addWidget(card);
    }

    auto *editButton = new SecondaryButton(u"ویرایش چک‌این امروز"_s, [this] { edit(); });
    editButton->setObjectName(u"check-in-edit"_s);
    auto *apply = new PrimaryButton(u"اعمال پیشنهادها"_s, [this] { close(true); });
    apply->setObjectName(u"check-in-apply"_s);
    auto *today = new SecondaryButton(u"مشاهده برنامه امروز"_s, [this] { close(true); });
    today->setObjectName(u"check-in-open-today"_s);
    auto *keep = new AppTextButton(u"فعلاً تغییر نده"_s, [this] { close(false); });
    keep->setObjectName(u"check-in-keep"_s);
    // The order here is the order on the page. The two middle buttons both close with true, the
    // last with false, and the first stays on the page.
    _resultActions = {editButton, apply, today, keep};
    for (AppButton *b : _resultActions)
        _resultColumn->addWidget(b);
    _resultColumn->addStretch(1);
}

// Sends the form as one event and leaves `_editing` as it is. onState() clears that after success,
// so a failed save keeps the form open with its values.
void MorningCheckInPage::submit()
{
    if (!_bloc)
        return;
    const EnergyViewStatus status = _bloc->state().status;
    if (status == EnergyViewStatus::loading || status == EnergyViewStatus::saving)
        return;
    MorningCheckInRequested request;
    request.sleepMinutes = _form.sleepMinutes;
    request.sleepQuality = _form.sleepQuality;
    request.moodScore = _form.mood;
    request.energyScore = _form.energy;
    request.stressScore = _form.stress;
    request.focusScore = _form.focus;
    request.note = note().trimmed();
    _bloc->add(request);
}

// Returns to the form with the stored values, dropping unsaved changes. `_editing` is set before
// refresh(), which would otherwise choose the result again.
void MorningCheckInPage::edit()
{
    if (_bloc && _bloc->state().lastCheckIn)
        fillFrom(*_bloc->state().lastCheckIn);
    _editing = true;
    refresh();
}

// A given onClose takes the place of the navigator. Without either a callback or a navigator that
// can pop, the page stays open.
void MorningCheckInPage::close(bool result)
{
    if (_inputs.onClose) {
        _inputs.onClose(result);
        return;
    }
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop())
        navigator->pop(result);
}

} // namespace vevuvi
