/*
 * Builds a page where a user stores which kinds of support help her and sends her partner a short
 * direct message. The constructor shows a progress bar and starts load(), which gathers
 * preferences, space and current status and then has buildCards() create the cards once. From then
 * on the handlers change _preferences, _activeStatus or _busy and call refresh(), which brings the
 * existing widgets in line with that state. _busy lets one save, send or clear run at a time, and
 * a QPointer is tested before members are touched again after an await, because the page may be
 * destroyed meanwhile.
 */
#include "features/cycle_tracker/ui/period_partner/period_partner_support_center_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_texts.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_widgets.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace period_partner_widgets;

namespace {

// The order matters twice: preferencesCard() creates the chips in it, and refresh() pairs
// _chips[i] with entry i. Index 2, for example, is personalSpace in both lists. A new enumerator
// needs an entry here to get a chip and a case in preferenceLabel() to get a text.
constexpr std::array allPreferences{
    PeriodPartnerSupportPreference::affection,
    PeriodPartnerSupportPreference::hugIfWanted,
    PeriodPartnerSupportPreference::personalSpace,
    PeriodPartnerSupportPreference::listenOnly,
    PeriodPartnerSupportPreference::practicalHelp,
    PeriodPartnerSupportPreference::lighterPlans,
    PeriodPartnerSupportPreference::smallGesture,
    PeriodPartnerSupportPreference::noPeriodJokes,
    PeriodPartnerSupportPreference::doNotAttributeConflictToPeriod,
};

// Returns the field without a parent, so the caller has to give it one; until then nothing owns
// it. Both free-text inputs share the limits of three lines and 180 characters.
AppTextField *boundedField(const QString &label, const QString &hint)
{
    auto *field = new AppTextField;
    field->setLabel(label);
    field->setHint(hint);
    field->setMaxLines(3);
    field->setMaxLength(180);
    return field;
}

} // namespace

// The user id is trimmed here, so load() and savePreferences() use the same key for the preference
// store.
PeriodPartnerSupportCenterPage::PeriodPartnerSupportCenterPage(QString userId, PeriodPartnerSupportServices services,
                                                               QWidget *parent)
    : QWidget(parent), _userId(userId.trimmed()), _services(std::move(services))
{
    setObjectName(u"PeriodPartnerSupportCenterPage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"ترجیحات و پیام مستقیم"_s;
    bar.icon = u"health_and_safety_rounded"_s;
    _frame = new CyclePageFrame(new CompactPageAppBar(u"همراهی با من"_s, bar), 980, 900, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    // Kept by the page from the start, so what is typed survives every change of the cards.
    _statusField = boundedField(u"پیام خودم"_s,
                                u"مثلاً: امروز فقط کمی آرامش و همراهی می‌خوام."_s);
    _statusField->setObjectName(u"period-support-status-field"_s);
    // Parented to the page but in no layout yet, so the field has to stay hidden until
    // todayMessageCard() places it; otherwise it would be drawn over the frame.
    _statusField->setParent(this);
    _statusField->hide();
    _customField = boundedField(
        u"مورد دلخواه"_s, u"مثلاً: وقتی درد دارم، ترجیح می‌دم کمی تنها باشم."_s);
    _customField->setObjectName(u"period-support-custom-field"_s);
    _customField->setParent(this);
    _customField->hide();
    auto *progress = new QProgressBar;
    // An empty range of 0 to 0 makes QProgressBar show a busy animation instead of a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(120);
    _progress = progress;
    _frame->column()->addWidget(progress, 0, Qt::AlignHCenter);
    // The stretch takes up the spare height below the content; buildCards() later inserts the
    // cards at index 0, above it.
    _frame->column()->addStretch(1);
    // Has to come last. A QCoro task runs at once up to its first real suspension, so with no
    // services set load() reaches buildCards() inside this constructor and needs the frame, both
    // fields and the progress bar to exist.
    spawnReported(load());
}

PeriodPartnerSupportCenterPage::~PeriodPartnerSupportCenterPage() = default;

// Each entry holds the button's label, its icon, the status kind and the message that sendStatus()
// hands on. Label and message differ on purpose: one is a choice the user reads, the other a
// sentence addressed to the partner. Two entries share the kind custom, so only their message
// tells them apart. The table is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::array<SupportStatusChoice, 5> &PeriodPartnerSupportCenterPage::statusChoices()
{
    static const std::array<SupportStatusChoice, 5> table{{
        {u"انرژیم کمه؛ قبل از برنامه مشترک باهام چک کن"_s, u"battery_saver_rounded"_s, PartnerSharedStatusKind::custom,
         u"امروز انرژیم کمه؛ اگر برنامه مشترکی داریم، قبلش باهام چک کن."_s},
        {u"کمی فضای شخصی می‌خوام"_s, u"spa_rounded"_s, PartnerSharedStatusKind::needSpace,
         u"امروز کمی فضای شخصی می‌خوام."_s},
        {u"فقط گوش بده؛ فعلاً دنبال راه‌حل نیستم"_s, u"self_improvement_rounded"_s,
         PartnerSharedStatusKind::wantTalk,
         u"امروز بیشتر از راه‌حل، شنیده‌شدن می‌خوام."_s},
        {u"کمی محبت بیشتر می‌خوام 🤍"_s, u"favorite_border_rounded"_s,
         PartnerSharedStatusKind::custom,
         u"امروز کمی محبت و توجه بیشتر برام خوبه 🤍"_s},
        {u"امروز خوبم 🌱"_s, u"wb_sunny_rounded"_s, PartnerSharedStatusKind::available, u"امروز حالم خوبه 🌱"_s},
    }};
    return table;
}

QString PeriodPartnerSupportCenterPage::preferenceLabel(PeriodPartnerSupportPreference preference)
{
    switch (preference) {
    case PeriodPartnerSupportPreference::affection:
        return u"محبت بیشتر"_s;
    case PeriodPartnerSupportPreference::hugIfWanted:
        return u"بغل، اگر خودم بخوام"_s;
    case PeriodPartnerSupportPreference::personalSpace:
        return u"کمی فضای شخصی"_s;
    case PeriodPartnerSupportPreference::listenOnly:
        return u"فقط گوش بده"_s;
    case PeriodPartnerSupportPreference::practicalHelp:
        return u"کمک در کارهای مشترک"_s;
    case PeriodPartnerSupportPreference::lighterPlans:
        return u"برنامه سبک‌تر"_s;
    case PeriodPartnerSupportPreference::smallGesture:
        return u"یک کار کوچک برام انجام بده"_s;
    case PeriodPartnerSupportPreference::noPeriodJokes:
        return u"درباره پریودم شوخی نکن"_s;
    case PeriodPartnerSupportPreference::doNotAttributeConflictToPeriod:
        return u"اختلاف‌نظر رو به پریود ربط نده"_s;
    }
    // Reached only for a value outside the enumerators; with no default case, a compiler can warn
    // when a new enumerator is left out of the switch.
    return {};
}

// Picks the user's own unexpired status with the latest updatedAt, or nothing if there is none.
// With now at 12:00, an own status updated at 11:00 that expires at 12:00 is skipped, since expiry
// must lie strictly after now; one updated at 10:00 that expires at 13:00 is returned. If two have
// the same updatedAt, the earlier one in the list is kept.
std::optional<PartnerSharedStatus> PeriodPartnerSupportCenterPage::ownStatus(const QList<PartnerSharedStatus> &statuses,
                                                                             const DateTime &now)
{
    std::optional<PartnerSharedStatus> newest;
    for (const PartnerSharedStatus &status : statuses) {
        if (!status.isMine || !status.expiresAt.isAfter(now))
            continue;
        if (!newest || status.updatedAt.isAfter(newest->updatedAt))
            newest = status;
    }
    return newest;
}

// A written note wins over the kind's standard sentence and is returned trimmed. A note of spaces
// only counts as empty and falls through to the kind.
QString PeriodPartnerSupportCenterPage::ownStatusText(const PartnerSharedStatus &status)
{
    const QString note = status.note.trimmed();
    if (!note.isEmpty())
        return note;
    switch (status.kind) {
    case PartnerSharedStatusKind::available:
        return u"الان حالم خوبه."_s;
    case PartnerSharedStatusKind::busy:
        return u"الان درگیر کارهای خودمم."_s;
    case PartnerSharedStatusKind::needSpace:
        return u"الان کمی فضای شخصی می‌خوام."_s;
    case PartnerSharedStatusKind::wantTalk:
        return u"الان دوست دارم حرف بزنم و شنیده بشم."_s;
    case PartnerSharedStatusKind::custom:
        return u"یک پیام مستقیم فرستادم."_s;
    }
    return {};
}

// Reads the three sources one after another, each in its own try block: a service that is absent
// or throws leaves its default (no preferences, no space, no status) and the others are still
// read. Results stay in locals until the end, so the page changes in one step.
QCoro::Task<void> PeriodPartnerSupportCenterPage::load()
{
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    // Copies in the coroutine's frame keep the services and the user id usable across the awaits
    // even if the page is destroyed.
    const PeriodPartnerSupportServices services = _services;
    const QString user = _userId;
    PeriodPartnerSupportPreferences preferences;
    std::optional<PartnerSpace> space;
    std::optional<PartnerSharedStatus> active;
    if (services.preferences) {
        try {
            auto read = services.preferences->read(user);
            preferences = co_await std::move(read);
        } catch (...) {
        }
    }
    if (!self)
        co_return;
    if (services.partners) {
        try {
            auto current = services.partners->getCurrentSpace();
            space = co_await std::move(current);
        } catch (...) {
        }
    }
    if (!self)
        co_return;
    if (services.sharedLife) {
        // The clock service is optional; without it the system time decides which statuses have
        // expired.
        const DateTime now = services.clock ? services.clock->now() : DateTime::now();
        try {
            auto fetch = services.sharedLife->getStatuses();
            const QList<PartnerSharedStatus> statuses = co_await std::move(fetch);
            active = ownStatus(statuses, now);
        } catch (...) {
        }
    }
    if (!self)
        co_return;
    _preferences = std::move(preferences);
    _customField->setText(_preferences.customText);
    // A space that exists but is not active counts the same as no space, and sendStatus() then
    // refuses to send.
    _hasActiveSpace = space && space->status == PartnerSpaceStatus::active;
    _activeStatus = std::move(active);
    // Must be cleared before buildCards(), whose closing refresh() returns early while loading and
    // would leave the chips unselected.
    _loading = false;
    buildCards();
}

// Dismisses the feedback on display first, so the new message replaces it, then shows the text for
// four seconds.
void PeriodPartnerSupportCenterPage::show(const QString &message)
{
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = message, .duration = std::chrono::milliseconds(4000)});
}

// Adds the preference if it is absent and removes it if present; removeOne() returning false is
// the test for absence. Starting from affection and listenOnly, toggling affection leaves
// listenOnly, and toggling it again gives listenOnly, affection. The change lives in memory only
// until savePreferences() writes it.
void PeriodPartnerSupportCenterPage::toggle(PeriodPartnerSupportPreference preference)
{
    QList<PeriodPartnerSupportPreference> selected = _preferences.selected;
    if (!selected.removeOne(preference))
        selected.append(preference);
    _preferences.selected = std::move(selected);
    refresh();
}

// Writes the chip selection together with the custom text. On failure _preferences keeps its
// former customText, while the toggled chips and the typed text stay on screen for another try.
QCoro::Task<void> PeriodPartnerSupportCenterPage::savePreferences()
{
    if (_busy || _loading || !_services.preferences)
        co_return;
    _busy = true;
    refresh();
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    // This copy of the shared pointer keeps the store alive until the write ends, even if the page
    // goes first.
    const std::shared_ptr<PeriodPartnerSupportPreferenceStore> store = _services.preferences;
    // A snapshot taken before the first suspension. The text field is not disabled during the
    // write, so words typed meanwhile are not part of what is stored.
    PeriodPartnerSupportPreferences saving = _preferences;
    saving.customText = _customField->text();
    bool saved = false;
    try {
        auto write = store->write(_userId, saving);
        co_await std::move(write);
        saved = true;
    } catch (...) {
    }
    if (!self)
        co_return;
    if (saved) {
        _preferences = saving;
        show(u"ترجیحات همراهی ذخیره شد."_s);
    } else {
        show(u"ذخیره ترجیحات انجام نشد."_s);
    }
    _busy = false;
    refresh();
}

// Used by the ready-made choices and by sendCustom(). The choice is taken by value so that it
// lives in the coroutine's frame and outlasts the button callback that started it.
QCoro::Task<void> PeriodPartnerSupportCenterPage::sendStatus(SupportStatusChoice choice)
{
    if (_busy || _loading)
        co_return;
    // The send buttons stay enabled without an active space, so the press ends here with an
    // explanation instead of a request.
    if (!_hasActiveSpace || !_services.sharedLife) {
        show(u"برای فرستادن پیام، اول همراهی فعال لازم است."_s);
        co_return;
    }
    _busy = true;
    refresh();
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    const std::shared_ptr<PartnerSharedLifeRepository> shared = _services.sharedLife;
    std::optional<PartnerSharedStatus> sent;
    try {
        auto set = shared->setStatus(statusMinutes, choice.kind, choice.message);
        sent = co_await std::move(set);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (sent) {
        // What the repository returned is kept, not the choice, so the box shows the expiry time
        // of the stored status.
        _activeStatus = std::move(sent);
        show(u"پیام مستقیم برای همراهت ثبت شد."_s);
    } else {
        show(u"فرستادن پیام انجام نشد."_s);
    }
    _busy = false;
    refresh();
}

// Wraps the typed text as a custom choice and leaves the busy and space checks to sendStatus().
// Blank input is turned away before that. No page member is used after the await, so no QPointer
// is needed here.
QCoro::Task<void> PeriodPartnerSupportCenterPage::sendCustom()
{
    const QString text = _statusField->text().trimmed();
    if (text.isEmpty()) {
        show(u"اول متن دلخواهت را بنویس."_s);
        co_return;
    }
    auto send = sendStatus({u"پیام خودم"_s, u"edit_note_rounded"_s, PartnerSharedStatusKind::custom, text});
    co_await std::move(send);
}

QCoro::Task<void> PeriodPartnerSupportCenterPage::clearActiveStatus()
{
    // No test of _loading is needed, because _activeStatus stays empty until load() has finished.
    if (!_activeStatus || _busy || !_services.sharedLife)
        co_return;
    _busy = true;
    refresh();
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    const std::shared_ptr<PartnerSharedLifeRepository> shared = _services.sharedLife;
    bool cleared = false;
    try {
        auto clear = shared->clearStatus(*_activeStatus);
        co_await std::move(clear);
        cleared = true;
    } catch (...) {
    }
    if (!self)
        co_return;
    if (cleared) {
        // Reset only after the repository call succeeded; after a failure the message stays and
        // refresh() shows it again with a working clear button.
        _activeStatus.reset();
        show(u"پیام مستقیم پاک شد."_s);
    } else {
        show(u"پاک‌کردن پیام انجام نشد."_s);
    }
    _busy = false;
    refresh();
}

// Runs once, at the end of load(). The cards must all exist before refresh(), which uses the
// chips, the buttons, the note and the status slot they create.
void PeriodPartnerSupportCenterPage::buildCards()
{
    delete _progress.data();
    auto *body = new QWidget;
    body->setObjectName(u"period-support-body"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(introCard());
    column->addWidget(todayMessageCard());
    column->addWidget(preferencesCard());
    _frame->column()->insertWidget(0, body);
    refresh();
}

QWidget *PeriodPartnerSupportCenterPage::introCard()
{
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-support-intro"_s);
    column->addWidget(iconRow(
        icon(u"favorite_border_rounded"_s, 22, AppTheme::of(this).colorScheme.primary),
        new AppText(
            u"لازم نیست تارنل حدس بزند چه چیزی به تو کمک می‌کند. می‌توانی ترجیحاتت را برای خودت نگه داری و هر وقت خواستی یک پیام مستقیم برای همراهت بفرستی."_s,
            TypeRole::bodyMedium)));
    // The text is created inline inside the row, so it is reached through the card's children;
    // this works only after addWidget() has put the row into the card.
    for (auto *text : card->findChildren<AppText *>())
        text->setWordWrap(true);
    return card;
}

QWidget *PeriodPartnerSupportCenterPage::todayMessageCard()
{
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-support-today"_s);
    column->addWidget(bold(u"به همراهت بگو الان…"_s, TypeRole::titleMedium, this));
    column->addWidget(
        muted(u"این پیام از هر پیش‌بینی یا توصیه عمومی مهم‌تر است."_s));
    // An empty holder that fixes the place of the current message between the heading and the
    // choices. refresh() fills it and hides it when there is no message, so it takes no space.
    _statusSlot = new QWidget;
    auto *slot = new QVBoxLayout(_statusSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_statusSlot);
    // The callbacks hold a QPointer rather than a bare this, so a call after the page is gone does
    // nothing.
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    for (const SupportStatusChoice &choice : statusChoices()) {
        auto *button = new SecondaryButton(choice.label, [self, choice] {
            if (self)
                spawnReported(self->sendStatus(choice));
        });
        button->setObjectName(u"period-support-choice"_s);
        button->setIconName(choice.icon);
        // Buttons in _actions are the ones refresh() disables while a request runs; they live as
        // long as the cards.
        _actions.append(button);
        column->addWidget(button);
    }
    // Undoes the hide() from the constructor; an explicitly hidden widget would stay hidden even
    // when its card is shown.
    _statusField->show();
    column->addWidget(_statusField);
    auto *send = new PrimaryButton(u"فرستادن پیام دلخواه"_s, [self] {
        if (self)
            spawnReported(self->sendCustom());
    });
    send->setObjectName(u"period-support-send-custom"_s);
    send->setIconName(u"send_outlined"_s);
    _actions.append(send);
    column->addWidget(send);
    _noSpaceNote = muted(
        u"فعلاً همراهی فعال نیست؛ ترجیحاتت ذخیره می‌شوند و بعداً می‌توانی پیام بفرستی."_s);
    _noSpaceNote->setObjectName(u"period-support-no-space"_s);
    column->addWidget(_noSpaceNote);
    return card;
}

QWidget *PeriodPartnerSupportCenterPage::preferencesCard()
{
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-support-preferences"_s);
    column->addWidget(bold(u"وقتی حالم خوب نیست، معمولاً چی کمکم می‌کنه؟"_s,
                           TypeRole::titleMedium, this));
    column->addWidget(muted(
        u"این‌ها برچسب پزشکی نیستند و تارنل از آن‌ها برای حدس‌زدن حالت استفاده نمی‌کند."_s));
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    for (PeriodPartnerSupportPreference preference : allPreferences) {
        // Chips start unselected, and the stored selection arrives with the refresh() in
        // buildCards(). The callback ignores the chip's own flag because _preferences alone
        // decides what is selected.
        auto *chip = new AppSelectionChip(preferenceLabel(preference), false, [self, preference](bool) {
            if (self)
                self->toggle(preference);
        });
        chip->setObjectName(u"period-support-chip"_s);
        _chips.append(chip);
        chips->addWidget(chip);
    }
    column->addWidget(chips);
    _customField->show();
    column->addWidget(_customField);
    auto *save = new PrimaryButton(u"ذخیره ترجیحات"_s, [self] {
        if (self)
            spawnReported(self->savePreferences());
    });
    save->setObjectName(u"period-support-save"_s);
    save->setIconName(u"save_rounded"_s);
    _actions.append(save);
    column->addWidget(save);
    return card;
}

// Requires _activeStatus to be set, as it is dereferenced without a test; refresh() checks this
// first. A new box is built on each refresh instead of updating the old one.
QWidget *PeriodPartnerSupportCenterPage::activeStatusBox()
{
    QVBoxLayout *column = nullptr;
    AppCard *box = columnCard(&column, AppCardVariant::surface);
    box->setBackgroundColor(AppTheme::of(this).colorScheme.primaryContainer);
    box->setObjectName(u"period-support-active-status"_s);
    column->addWidget(bold(u"پیام فعلی"_s, TypeRole::labelLarge, this));
    auto *text = new AppText(ownStatusText(*_activeStatus), TypeRole::bodyMedium);
    text->setObjectName(u"period-support-active-status-text"_s);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *until = muted(u"تا "_s + period_partner_texts::statusClock(_activeStatus->expiresAt) + u" معتبره"_s);
    until->setObjectName(u"period-support-active-status-until"_s);
    line->addWidget(until, 1);
    const QPointer<PeriodPartnerSupportCenterPage> self(this);
    auto *clear = new AppButton(AppButtonVariant::text, u"پاک‌کردن پیام"_s, [self] {
        if (self)
            spawnReported(self->clearActiveStatus());
    });
    clear->setObjectName(u"period-support-clear"_s);
    clear->setIconName(u"delete_outline_rounded"_s);
    clear->setFullWidth(false);
    // Set here because this button is left out of _actions: it is destroyed with its box at the
    // next refresh, and a pointer kept in that list would dangle.
    clear->setEnabled(!_busy);
    line->addWidget(clear);
    column->addWidget(row);
    return box;
}

// Has to be called after every change of _busy, _preferences or _activeStatus, since nothing else
// updates the widgets. It does nothing until the cards exist.
void PeriodPartnerSupportCenterPage::refresh()
{
    if (_loading || !_statusSlot)
        return;
    for (AppButton *button : std::as_const(_actions))
        button->setEnabled(!_busy);
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        _chips[i]->setSelected(_preferences.selected.contains(allPreferences[std::size_t(i)]));
        _chips[i]->setEnabled(!_busy);
    }
    _noSpaceNote->setVisible(!_hasActiveSpace);
    // The old box goes even if the message is unchanged, so its text, expiry time and button state
    // come from the current members.
    if (_statusBox) {
        // Later: its clear button may be the caller.
        _statusBox->hide();
        _statusBox->deleteLater();
    }
    if (_activeStatus) {
        _statusBox = activeStatusBox();
        _statusSlot->layout()->addWidget(_statusBox);
    }
    _statusSlot->setVisible(_activeStatus.has_value());
}

// Returns at once, without opening anything, if there is no context, no navigator or only blanks
// in the user id. The context is used before the await only, so it need not outlive the pushed
// page.
QCoro::Task<> pushPeriodPartnerSupportCenterPage(QWidget *context, QString userId,
                                                 PeriodPartnerSupportServices services)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    const QString user = userId.trimmed();
    if (!navigator || user.isEmpty())
        co_return;
    // Captures copies, so the builder does not depend on this coroutine's frame when the route
    // calls it.
    auto builder = [user, services]() -> QWidget * { return new PeriodPartnerSupportCenterPage(user, services); };
    auto route =
        std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(std::move(builder)),
                                       AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/support"_s, {}}});
    co_await navigator->push(std::move(route));
}

} // namespace vevuvi
