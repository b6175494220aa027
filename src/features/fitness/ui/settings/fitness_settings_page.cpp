/*
 * Shows the fitness settings as one of three stacked views: loading, unavailable or the content
 * with its switches and dropdown. State flows one way: a change in the machine runs render(),
 * which draws it, and then feedback(), which shows a new message. The controls send events to the
 * machine and do not change the settings themselves. The content is built when settings first
 * arrive and is reused from then on.
 */
#include "features/fitness/ui/settings/fitness_settings_page.h"
#include "core/extensions/string_x.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"

#include <QBoxLayout>
#include <QFrame>
#include <QScrollArea>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// In ascending order, with 0 standing for a reminder at the planned time itself. render() adds a
// stored value that is not listed here.
const std::vector<int> minuteChoices{0, 15, 30, 60, 120};

// Returns a card without a parent; the caller has to put it in a layout, which gives it one. The
// icon takes the scheme's primary colour once, while the card is built.
QWidget *sectionCard(const QString &icon, const QString &title, QWidget *content)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *glyph = new AppIconView(icon, 22);
    glyph->setColor(schemeOf(body).primary);
    head->addWidget(glyph);
    head->addWidget(appBoldText(title, TypeRole::titleSmall), 1);
    column->addLayout(head);
    column->addWidget(content);
    auto *card = new AppCard(body);
    card->setPadding(16);
    return card;
}

// A switch beside its title and explaining line.
QWidget *switchRow(AppSwitch *toggle, const QString &title, const QString &line)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(title, TypeRole::bodyLarge));
    AppText *explain = appWrappedText(line, TypeRole::bodySmall);
    explain->setMuted(true);
    texts->addWidget(explain);
    layout->addLayout(texts, 1);
    // The title is a separate label that the switch has no link to, so a screen reader gets the
    // same text as the switch's own name.
    toggle->setAccessibleName(title);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Zero gets wording of its own instead of "0 minutes before"; 30 gives the number in Persian form
// followed by the words for "minutes before".
QString FitnessSettingsPage::minutesLabel(int minutes)
{
    return minutes == 0 ? u"همان زمان"_s : StringX::persianNumber(minutes) + u" دقیقه قبل"_s;
}

// Builds the loading and unavailable views at once and leaves the content to render(). With a null
// machine nothing is connected or rendered, and the stack stays on the loading view, the first one
// added.
FitnessSettingsPage::FitnessSettingsPage(std::shared_ptr<FitnessSettingsBloc> settings, QWidget *parent)
    : QWidget(parent), _bloc(std::move(settings))
{
    setObjectName(u"fitnessSettingsPage"_s);
    _stack = new QStackedWidget;
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner);
    _stack->addWidget(_loading);
    _unavailableView = new QWidget;
    auto *centre = new QVBoxLayout(_unavailableView);
    _unavailable = appWrappedText({}, TypeRole::bodyLarge);
    _unavailable->setObjectName(u"fitnessSettingsUnavailable"_s);
    _unavailable->setAlignment(Qt::AlignCenter);
    centre->addStretch(1);
    centre->addWidget(_unavailable);
    centre->addStretch(1);
    _stack->addWidget(_unavailableView);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"یادآوری و حریم خصوصی"_s;
    bar.icon = u"tune_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تنظیمات فعالیت بدنی"_s, bar);
    auto *scaffold = new AppScaffold(_stack, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    if (_bloc) {
        // Taken before the connection is made, so a message already in the state when the page
        // opens counts as seen. Only a later change of the token brings up a snack bar.
        _lastToken = _bloc->state().messageToken;
        // Passing this as the context ends the connection with the page. The state is drawn before
        // its message is shown.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] {
            const FitnessSettingsState &state = _bloc->state();
            render(state);
            feedback(state);
        });
        // The first drawing leaves out feedback(), since no change has happened yet.
        render(_bloc->state());
    }
}

FitnessSettingsPage::~FitnessSettingsPage() = default;

// Worked out from the stack's current widget and not from a field of its own, so it cannot drift
// from what is shown. Whatever is neither the loading nor the unavailable view counts as content.
FitnessSettingsPage::Body FitnessSettingsPage::body() const
{
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    return _stack->currentWidget() == _unavailableView ? Body::unavailable : Body::content;
}

// Holds the text last set by render(), also while another view is showing; it is empty until the
// settings have once been unavailable.
QString FitnessSettingsPage::unavailableText() const
{
    return _unavailable->text();
}

// Called once, from render(), which adds the returned scroll area to the stack and fills in the
// real values straight after. The starting positions of the two switches are therefore
// placeholders. The minutes dropdown is not made here, just the holder for it.
QWidget *FitnessSettingsPage::buildContent()
{
    // The controls keep a weak pointer, so they do not prolong the machine's life. An event is
    // dropped if the machine is gone or closed.
    const std::weak_ptr<FitnessSettingsBloc> bloc = _bloc;
    const auto send = [bloc](auto event) {
        if (const auto machine = bloc.lock(); machine && !machine->isClosed())
            machine->add(std::move(event));
    };

    auto *reminderBody = new QWidget;
    auto *reminderColumn = new QVBoxLayout(reminderBody);
    reminderColumn->setContentsMargins(0, 0, 0, 0);
    reminderColumn->setSpacing(12);
    _reminder = new AppSwitch(false);
    _reminder->setObjectName(u"fitnessReminderSwitch"_s);
    // clicked comes from the user, while setChecked() in render() emits toggled and no clicked.
    // Connecting to toggled would send an event back for changes that came from the state.
    connect(_reminder, &QAbstractButton::clicked, this, [send](bool on) { send(FitnessRoutineReminderToggled{on}); });
    reminderColumn->addWidget(switchRow(
        _reminder, u"یادآوری برنامه‌های زمان‌بندی‌شده"_s,
        u"فقط برای زمان‌هایی که خودت یا مربی‌ات داخل «برنامه من» ثبت کرده‌اید."_s));
    _minutesRow = new QWidget;
    auto *minutesColumn = new QVBoxLayout(_minutesRow);
    minutesColumn->setContentsMargins(0, 0, 0, 0);
    minutesColumn->setSpacing(12);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    minutesColumn->addWidget(divider);
    // A fixed place for the dropdown, which render() replaces when the stored minutes change.
    _minutesHolder = new QWidget;
    new QVBoxLayout(_minutesHolder);
    _minutesHolder->layout()->setContentsMargins(0, 0, 0, 0);
    minutesColumn->addWidget(_minutesHolder);
    reminderColumn->addWidget(_minutesRow);

    _privacy = new AppSwitch(true);
    _privacy->setObjectName(u"fitnessPrivacySwitch"_s);
    connect(_privacy, &QAbstractButton::clicked, this,
            [send](bool on) { send(FitnessNotificationPrivacyChanged{on}); });
    QWidget *privacy = switchRow(
        _privacy, u"محتوای خصوصی اعلان"_s,
        u"وقتی روشن باشد، نام برنامه تمرینی روی صفحه قفل نمایش داده نمی‌شود."_s);

    AppText *backup = appWrappedText(
        u"داده‌های فعالیت بدنی داخل همان پشتیبان‌گیری مرکزی و رمزنگاری‌شده تارنل قرار دارند؛ Backup جداگانه‌ای برای Fitness ساخته نمی‌شود."_s,
        TypeRole::bodyMedium);

    auto *column = new QWidget;
    column->setObjectName(u"fitnessSettingsColumn"_s);
    // Together with the stretch factors below this centres the column on wide windows. Up to 840
    // the factor of 1000 against 1 and 1 gives it nearly the whole width; at 1200 the remaining
    // 360 is split into 180 on each side.
    column->setMaximumWidth(840);
    auto *cards = new QVBoxLayout(column);
    cards->setContentsMargins(16, 12, 16, 32);
    AppFeedbackHost::keepBottomClear(cards, 32);
    cards->setSpacing(14);
    cards->addWidget(sectionCard(u"notifications_rounded"_s, u"یادآوری برنامه من"_s, reminderBody));
    cards->addWidget(sectionCard(u"lock_rounded"_s, u"حریم خصوصی"_s, privacy));
    cards->addWidget(sectionCard(u"cloud_done_rounded"_s, u"پشتیبان‌گیری"_s, backup));
    cards->addStretch(1);
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(centred, ScrollColumnBackground::transparent);
    scroll->setObjectName(u"fitnessSettingsScroll"_s);
    return scroll;
}

// Draws the whole state and can run any number of times. Whether settings are present decides
// first: once there, they are shown even if the status reports a failure, and the status matters
// only while they are missing.
void FitnessSettingsPage::render(const FitnessSettingsState &state)
{
    if (!state.settings) {
        if (state.status == FitnessSettingsStatus::initial || state.status == FitnessSettingsStatus::loading) {
            _stack->setCurrentWidget(_loading);
        } else {
            // A missing and an empty error text are treated alike, and both fall back to the
            // general sentence.
            _unavailable->setText(state.errorMessage && !state.errorMessage->isEmpty() ? *state.errorMessage
                                                                                       : u"تنظیمات در دسترس نیست."_s);
            _stack->setCurrentWidget(_unavailableView);
        }
        return;
    }
    // Built on the first state that has settings. If they go missing later, just the current view
    // changes, and the same widgets come back when they return.
    if (!_content) {
        _content = buildContent();
        _stack->addWidget(_content);
    }
    _stack->setCurrentWidget(_content);
    const FitnessSettings &s = *state.settings;
    // While the machine is busy the controls are locked, so no second change can be started from
    // them before the first is done.
    const bool enabled = !state.busy();
    // A click has already flipped the switch by itself; setting it from the settings here also
    // puts it back if they did not take the change.
    _reminder->setChecked(s.routineReminderEnabled);
    _reminder->setEnabled(enabled);
    _privacy->setChecked(s.hideNotificationContent);
    _privacy->setEnabled(enabled);
    // Hides the divider and the dropdown together when reminders are off. The dropdown is still
    // kept up to date below, so it is right when the row appears again.
    _minutesRow->setVisible(s.routineReminderEnabled);
    const int minutes = s.routineReminderMinutesBefore;
    // A new dropdown is built just for the first drawing and when the stored minutes differ from
    // those it was made for. A state that changes something else, such as busy, keeps the present
    // one.
    if (!_minutes || _minutesFor != minutes) {
        if (_minutes) {
            _minutes->hide();
            _minutesHolder->layout()->removeWidget(_minutes);
            // Deleted on a later loop turn, because this may be running inside the callback of the
            // very dropdown being replaced.
            _minutes->deleteLater();
        }
        // A copy, so the shared list stays as it is. A stored 45 gives 0, 15, 30, 45, 60, 120, and
        // the current value can be shown as selected.
        std::vector<int> choices = minuteChoices;
        if (std::find(choices.begin(), choices.end(), minutes) == choices.end()) {
            choices.push_back(minutes);
            std::sort(choices.begin(), choices.end());
        }
        const std::weak_ptr<FitnessSettingsBloc> bloc = _bloc;
        auto *dropdown = new AppDropdown<int>(
            choices, [](const int &m) { return minutesLabel(m); }, minutes,
            [bloc](const int &m) {
                if (const auto machine = bloc.lock(); machine && !machine->isClosed())
                    machine->add(FitnessRoutineReminderMinutesChanged{m});
            });
        dropdown->setObjectName(u"fitnessReminderMinutes"_s);
        dropdown->setLabel(u"چند دقیقه قبل؟"_s);
        _minutes = dropdown;
        _minutesFor = minutes;
        _minutesHolder->layout()->addWidget(_minutes);
    }
    // Placed after the block above so that a dropdown just created is locked too. The pointer is
    // set by now, since a missing dropdown was built there.
    _minutes->setEnabled(enabled);
}

// Shows a message once for each new token, however often the state changes while it stays the
// same. If the state holds both an error and a message, the error is shown.
void FitnessSettingsPage::feedback(const FitnessSettingsState &state)
{
    if (state.messageToken == _lastToken)
        return;
    // Stored before the event at the end is sent, so that a state change caused by it, with the
    // same token, stops at the check above.
    _lastToken = state.messageToken;
    // Runs before the text is looked at, so a new token without text still dismisses the earlier
    // feedback.
    AppFeedback::dismiss();
    const QString text =
        state.errorMessage && !state.errorMessage->isEmpty() ? *state.errorMessage : state.message.value_or(QString());
    if (text.isEmpty())
        return;
    SnackBarRequest request;
    request.text = text;
    request.duration = 4000ms;
    request.messageNumber = quint64(state.messageToken);
    AppFeedbackMessenger::of(this).showSnackBar(request);
    // Sent last and only when something was shown. The request has its own copy of the text by
    // then, so a change to the state cannot affect it.
    _bloc->add(FitnessSettingsMessageConsumed{});
}

} // namespace vevuvi
