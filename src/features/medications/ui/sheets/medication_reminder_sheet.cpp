/*
 * Builds the sheet in which a user edits how one medication reminds, and saves the result through
 * a function passed in by the caller. Taps on tiles, chips and switches write to the sheet's own
 * copy of the settings, and refresh() derives the look of the widgets from that copy. Saving runs
 * as a coroutine: it locks the controls, awaits the caller's function, unlocks them and closes the
 * surface with true on success. The static show() puts the sheet into a bottom sheet and returns
 * that value.
 */
#include "features/medications/ui/sheets/medication_reminder_sheet.h"

#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/medications/ui/sheets/medication_sheet_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = medication_sheets;

namespace {

// Any value other than 15, 30 and 60 gets the two-hour label, which fits 120, the last entry of
// followUpChoices. A new delay, say 45, needs its own case here or its chip would read as two
// hours.
QString chipLabel(int minutes)
{
    switch (minutes) {
    case 15:
        return u"۱۵ دقیقه"_s;
    case 30:
        return u"۳۰ دقیقه"_s;
    case 60:
        return u"۱ ساعت"_s;
    default:
        return u"۲ ساعت"_s;
    }
}

// Title and subtitle at the start, the switch at the end.
QWidget *switchRow(const QString &title, AppText **subtitle, AppSwitch *toggle, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheets::boldText(title, TypeRole::bodyMedium, row));
    // A null `subtitle` makes a row with the title alone. Otherwise the label starts empty and is
    // handed back through the pointer, for refresh() to fill in.
    if (subtitle) {
        *subtitle = sheets::text(QString(), TypeRole::bodySmall, row, true);
        texts->addWidget(*subtitle);
    }
    line->addLayout(texts, 1);
    line->setAlignment(texts, Qt::AlignVCenter);
    // The switches are created without a parent, so this is where the row takes ownership. The
    // title is a separate label, hence the accessible name on the switch itself.
    toggle->setParent(row);
    toggle->setAccessibleName(title);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Pointer members such as `_badge` have no initial value, so refresh(), which uses them, has to
// wait until the end of the constructor.
MedicationReminderSheet::MedicationReminderSheet(MedicationReminderSettings settings, MedicationPlan plan,
                                                 MedicationSaveReminderSettings save, QWidget *parent)
    : QWidget(parent), _settings(std::move(settings)), _plan(std::move(plan)), _save(std::move(save))
{
    setObjectName(u"medication-reminder-sheet"_s);
    setMaximumWidth(640);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    _badge = new QWidget(this);
    _badge->setFixedSize(44, 44);
    new QHBoxLayout(_badge);
    _badge->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(_badge, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        sheets::text(u"برای زمان‌های ثبت‌شده این دارو"_s, TypeRole::bodySmall, this, true));
    header->addLayout(titles, 1);
    header->setAlignment(titles, Qt::AlignVCenter);
    column->addLayout(header);

    column->addWidget(sheets::boldText(u"نوع یادآوری"_s, TypeRole::titleSmall, this));
    struct ModeCard {
        MedicationReminderMode mode;
        QString icon;
        QString title;
        QString subtitle;
    };
    const QList<ModeCard> cards{
        {MedicationReminderMode::notification, u"notifications_rounded"_s, u"اعلان"_s,
         u"اعلان معمولی؛ مناسب یادآوری آرام‌تر"_s},
        {MedicationReminderMode::alarm, u"alarm_rounded"_s, u"آلارم"_s, u"در حال حاضر روی Android در دسترس است"_s},
        {MedicationReminderMode::off, u"alarm_off_rounded"_s, u"خاموش"_s, u"برای این دارو یادآوری نداشته باش"_s},
    };
    for (const ModeCard &card : cards) {
        auto *tile = new sheets::ChoiceTile(
            card.icon, card.title, card.subtitle, [this, mode = card.mode] { chooseMode(mode); }, this);
        tile->setProperty("mode", int(card.mode));
        // Medication alarms are not available on this platform.
        tile->setAvailable(card.mode != MedicationReminderMode::alarm);
        _modeTiles << tile;
        column->addWidget(tile);
    }

    _options = new QWidget(this);
    auto *options = new QVBoxLayout(_options);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(6);
    auto *divider = new QFrame(_options);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: %1;"_s.arg(scheme.outlineVariant.name()));
    options->addWidget(divider);
    _followUp = new AppSwitch(_settings.followUpEnabled);
    options->addWidget(switchRow(u"یادآوری دوباره"_s, &_followUpSubtitle, _followUp, _options));
    connect(_followUp, &QAbstractButton::toggled, this, [this](bool on) {
        _settings.followUpEnabled = on;
        refresh();
    });
    _chipRow = new QWidget(_options);
    auto *chipLine = new QHBoxLayout(_chipRow);
    chipLine->setContentsMargins(0, 0, 0, 0);
    chipLine->setSpacing(8);
    chipLine->addWidget(sheets::text(u"بعد از"_s, TypeRole::bodySmall, _chipRow, true, false));
    auto *chips = new WrappingRow(8, _chipRow);
    chips->setPackedAtStart(true);
    for (int minutes : followUpChoices) {
        // Chips start unselected; the refresh() at the end of the constructor marks the right one.
        // A chip that reports false leaves the minutes alone, and refresh() selects it again if it
        // is still the stored delay.
        auto *chip = new AppSelectionChip(chipLabel(minutes), false, [this, minutes](bool selected) {
            if (selected)
                _settings.followUpMinutes = minutes;
            refresh();
        });
        chips->addWidget(chip);
        _chips << chip;
    }
    chipLine->addWidget(chips, 1);
    options->addWidget(_chipRow);
    _name = new AppSwitch(_settings.showMedicationName);
    options->addWidget(switchRow(u"نمایش نام دارو"_s, &_nameSubtitle, _name, _options));
    connect(_name, &QAbstractButton::toggled, this, [this](bool on) {
        _settings.showMedicationName = on;
        refresh();
    });
    _sound = new AppSwitch(_settings.playSound);
    _soundRow = switchRow(u"صدا"_s, nullptr, _sound, _options);
    options->addWidget(_soundRow);
    // Nothing else on the sheet depends on sound or vibration, so these two handlers do without
    // refresh().
    connect(_sound, &QAbstractButton::toggled, this, [this](bool on) { _settings.playSound = on; });
    _vibration = new AppSwitch(_settings.enableVibration);
    options->addWidget(switchRow(u"لرزش"_s, nullptr, _vibration, _options));
    connect(_vibration, &QAbstractButton::toggled, this, [this](bool on) { _settings.enableVibration = on; });
    AppMotionPresence::Options fade;
    fade.duration = AppMotionDurations::selection;
    _optionsBlock = new AppMotionPresence(_settings.mode != MedicationReminderMode::off, _options, fade, this);
    column->addWidget(_optionsBlock);

    _saveButton = new AppBusyButton(
        AppButtonVariant::primary, u"ذخیره یادآوری"_s, [this] { spawnSave(); }, this);
    _saveButton->setIconName(u"check_rounded"_s);
    column->addWidget(_saveButton);
    refresh();
}

MedicationReminderSettings MedicationReminderSheet::values() const
{
    return _settings;
}

// Ignored while a save runs, because the method is public and can be called past the disabled
// tiles.
void MedicationReminderSheet::chooseMode(MedicationReminderMode mode)
{
    if (_saving)
        return;
    _settings.mode = mode;
    refresh();
}

void MedicationReminderSheet::spawnSave()
{
    spawnBestEffort(save());
}

QCoro::Task<void> MedicationReminderSheet::save()
{
    // Without a save function the call does nothing. `_saving` is set before the first suspension,
    // so a second call made during the wait returns here.
    if (_saving || !_save)
        co_return;
    _saving = true;
    refresh();
    const MedicationReminderSettings settings = _settings;
    // The sheet can be dismissed and deleted during the wait. `self` then turns null, and the
    // coroutine must leave before it touches any member.
    QPointer<MedicationReminderSheet> self(this);
    bool stored = false;
    try {
        // Both the call and the wait are inside the try: an exception from either one counts as
        // not stored and does not leave the coroutine.
        QCoro::Task<bool> saving = _save(settings);
        stored = co_await std::move(saving);
    } catch (...) {
        stored = false;
    }
    if (!self)
        co_return;
    _saving = false;
    refresh();
    // If storing failed and the saved mode was not off, the sheet stays open with its edits for
    // another try. The closing value is a bool because show() opens the surface with show<bool>.
    if (stored || settings.mode == MedicationReminderMode::off)
        sheets::closeSurface(this, std::any(true));
}

// Works from `_settings` and `_saving`, so it can run after any change and any number of times. It
// does not write the switches' checked state and so cannot set off their toggled handlers.
void MedicationReminderSheet::refresh()
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const bool alarm = _settings.mode == MedicationReminderMode::alarm;
    // takeAt() passes the layout item to the caller, but the item does not own its widget, so both
    // are deleted. On the first call the layout is empty and takeAt() gives null.
    if (QLayoutItem *old = _badge->layout()->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    _badge->layout()->addWidget(sheets::iconBadge(alarm ? u"alarm_rounded"_s : u"notifications_rounded"_s,
                                                  sheets::withAlpha(scheme.primary, 0.14), scheme.primary, 44, _badge));
    for (sheets::ChoiceTile *tile : _modeTiles) {
        // An unavailable tile can still be the selected one: settings that arrive with the alarm
        // mode mark the alarm tile, though a tap cannot choose it.
        tile->setSelected(tile->property("mode").toInt() == int(_settings.mode));
        tile->setEnabled(!_saving);
    }
    _optionsBlock->setPresent(_settings.mode != MedicationReminderMode::off);
    _followUpSubtitle->setText(alarm ? u"اگر نوبت ثبت نشده باشد، دوباره آلارم بزند"_s
                                     : u"اگر نوبت ثبت نشده باشد، دوباره اعلان بدهد"_s);
    _chipRow->setVisible(_settings.followUpEnabled);
    for (int i = 0; i < _chips.size(); ++i) {
        // Chips were added in the order of followUpChoices, so an index means the same delay in
        // both: with 60 stored, i = 2 is selected. A stored delay outside the list, such as 45,
        // leaves every chip unselected.
        _chips[i]->setSelected(followUpChoices[i] == _settings.followUpMinutes);
        _chips[i]->setEnabled(!_saving);
    }
    _nameSubtitle->setText(_settings.showMedicationName
                               ? u"نام دارو در یادآوری دیده می‌شود"_s
                               : u"نام دارو در یادآوری پنهان می‌ماند"_s);
    // In the alarm mode the row is hidden, yet `playSound` keeps its value and is saved with the
    // rest.
    _soundRow->setVisible(_settings.mode == MedicationReminderMode::notification);
    for (AppSwitch *toggle : {_followUp, _name, _sound, _vibration})
        toggle->setEnabled(!_saving);
    // While saving the label stays, with a small ring in place of the check.
    _saveButton->setBusy(_saving);
    _saveButton->setAction(_saving ? std::function<void()>() : [this] { spawnSave(); });
}

QCoro::Task<std::optional<bool>> MedicationReminderSheet::show(QWidget *context, MedicationSaveReminderSettings save,
                                                               MedicationReminderSettings settings, MedicationPlan plan)
{
    // The name has to be read before `plan` is moved into the builder below.
    const QString title = u"یادآوری "_s + plan.medication.name;
    // The awaited task is a named local: temporaries inside a co_await expression are not safe
    // with this compiler.
    std::function<QWidget *()> builder = [save = std::move(save), settings = std::move(settings),
                                          plan = std::move(plan)] {
        return new MedicationReminderSheet(settings, plan, save);
    };
    QCoro::Task<std::optional<bool>> shown = BottomSheetContainer::show<bool>(context, title, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
