#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleQuickLogDraft::temperatureError = u"یک دمای معتبر بین ۲۰ تا ۴۵ وارد کن."_s;
const QString CycleQuickLogSheet::title = u"ثبت امروز"_s;
const QString CycleQuickLogSheet::saveLabel = u"ذخیره ثبت امروز"_s;

namespace {

template <NamedEnum E>
QList<E> allValues()
{
    constexpr auto table = enumNameTable(E{});
    QList<E> values;
    for (std::size_t i = 0; i < table.size(); ++i)
        values << E(i);
    return values;
}

template <typename T>
void toggle(QList<T> &set, T value, bool on)
{
    set.removeAll(value);
    if (on)
        set << value;
}

} // namespace

bool CycleQuickLogDraft::isAdvancedSymptom(CycleSymptomType type)
{
    return type == CycleSymptomType::hotFlashes || type == CycleSymptomType::nightSweats
           || type == CycleSymptomType::vaginalDryness || type == CycleSymptomType::brainFog;
}

CycleIntensity CycleQuickLogDraft::strongest(const QList<CycleIntensity> &intensities)
{
    CycleIntensity kept = CycleIntensity::none;
    for (CycleIntensity intensity : intensities) {
        if (int(intensity) > int(kept))
            kept = intensity;
    }
    return kept == CycleIntensity::none ? CycleIntensity::mild : kept;
}

QString CycleQuickLogDraft::medicationKey(const QString &name)
{
    QString key = name.trimmed().toLower();
    key.replace(u'ي', u'ی').replace(u'ك', u'ک');
    static const QRegularExpression blanks(u"\\s+"_s);
    key.replace(blanks, u" "_s);
    return key;
}

QStringList CycleQuickLogDraft::dedupeMedicationNames(const QStringList &names)
{
    QStringList kept;
    QSet<QString> keys;
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        const QString key = medicationKey(trimmed);
        if (trimmed.isEmpty() || key.isEmpty() || keys.contains(key))
            continue;
        keys.insert(key);
        kept << trimmed;
    }
    return kept;
}

CycleQuickLogDraft CycleQuickLogDraft::prefill(const std::optional<CycleDayLog> &log,
                                               const QList<CycleMedicationOption> &options)
{
    CycleQuickLogDraft d;
    if (!log)
        return d;
    d.bleeding = log->bleeding();
    QList<CycleIntensity> pains;
    for (const CyclePainEntry &entry : log->pain()) {
        if (!d.painLocations.contains(entry.location))
            d.painLocations << entry.location;
        pains << entry.intensity;
    }
    d.painIntensity = strongest(pains);
    QList<CycleIntensity> felt;
    for (const CycleSymptomEntry &entry : log->symptoms()) {
        if (!d.symptoms.contains(entry.type))
            d.symptoms << entry.type;
        felt << entry.intensity;
    }
    d.symptomIntensity = strongest(felt);
    d.showAdvancedSymptoms = std::any_of(d.symptoms.begin(), d.symptoms.end(), isAdvancedSymptom);
    for (CycleMoodTag mood : log->moodTags()) {
        if (!d.moods.contains(mood))
            d.moods << mood;
    }
    d.discharge = log->discharge();
    d.libido = log->libido();
    d.ovulationTest = log->ovulationTest();
    d.pregnancyTest = log->pregnancyTest();
    d.emergencyContraception = log->emergencyContraception();
    d.sexualActivity = log->sexualActivity();
    if (log->basalTemperatureCelsius())
        d.temperature = QString::number(*log->basalTemperatureCelsius(), 'f', 2);
    QSet<QString> matched;
    for (const CycleMedicationOption &option : options) {
        const QString key = medicationKey(option.name);
        for (const QString &name : log->medications()) {
            if (medicationKey(name) == key) {
                d.selectedMedicationIds.insert(option.id);
                matched.insert(key);
                break;
            }
        }
    }
    QStringList rest;
    for (const QString &name : log->medications()) {
        if (!matched.contains(medicationKey(name)))
            rest << name;
    }
    d.medications = rest.join(u"، "_s);
    d.note = log->note();
    return d;
}

std::variant<CycleDayInput, QString> CycleQuickLogDraft::save(const QList<CycleMedicationOption> &options) const
{
    std::optional<double> temperatureValue;
    QString text = temperature.trimmed();
    text.replace(u',', u'.');
    if (!text.isEmpty()) {
        bool ok = false;
        // Latin digits only: a Persian digit is no number here.
        static const QRegularExpression latin(u"^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"_s);
        const double value = latin.match(text).hasMatch() ? text.toDouble(&ok) : 0;
        if (!ok || !std::isfinite(value) || value < 20 || value > 45)
            return temperatureError;
        temperatureValue = value;
    }
    QStringList names;
    for (const CycleMedicationOption &option : options) {
        if (selectedMedicationIds.contains(option.id))
            names << option.name;
    }
    static const QRegularExpression commas(u"[,،]"_s);
    for (const QString &piece : medications.split(commas)) {
        if (!piece.trimmed().isEmpty())
            names << piece.trimmed();
    }
    CycleDayObservations o;
    o.basalTemperatureCelsius = temperatureValue;
    o.bleeding = bleeding;
    o.discharge = discharge;
    o.emergencyContraception = emergencyContraception;
    o.libido = libido;
    o.medications = dedupeMedicationNames(names);
    o.moodTags = moods;
    o.note = note.trimmed();
    o.ovulationTest = ovulationTest;
    o.pregnancyTest = pregnancyTest;
    for (CyclePainLocation location : painLocations)
        o.pain << CyclePainEntry{location, painIntensity};
    o.sexualActivity = sexualActivity;
    for (CycleSymptomType type : symptoms)
        o.symptoms << CycleSymptomEntry{type, symptomIntensity};
    return CycleDayInput(std::move(o));
}

namespace {

// A row of chips of which exactly one is chosen; choosing the chosen one keeps it.
template <typename E>
WrappingRow *choiceRow(const QList<E> &values, std::function<QString(E)> label, E current, std::function<void(E)> set)
{
    auto *row = new WrappingRow(8);
    row->setPackedAtStart(true);
    auto chips = std::make_shared<QList<QPointer<AppSelectionChip>>>();
    for (E value : values) {
        auto *chip = new AppSelectionChip(label(value), value == current, [chips, value, set](bool) {
            for (qsizetype i = 0; i < chips->size(); ++i) {
                if (AppSelectionChip *other = chips->at(i))
                    other->setSelected(other->property("cycleValue").toInt() == int(value));
            }
            set(value);
        });
        chip->setProperty("cycleValue", int(value));
        chips->append(chip);
        row->addWidget(chip);
    }
    return row;
}

template <typename E>
WrappingRow *filterRow(const QList<E> &values, std::function<QString(E)> label, QList<E> *set,
                       std::function<void()> changed = {})
{
    auto *row = new WrappingRow(8);
    row->setPackedAtStart(true);
    for (E value : values) {
        auto holder = std::make_shared<QPointer<AppSelectionChip>>();
        auto *chip = new AppSelectionChip(label(value), set->contains(value), [holder, set, value, changed](bool on) {
            toggle(*set, value, on);
            if (*holder)
                (*holder)->setSelected(on);
            if (changed)
                changed();
        });
        *holder = chip;
        row->addWidget(chip);
    }
    return row;
}

AppSegmentedControl *intensitySelector(CycleIntensity *value)
{
    QList<AppSegment> segments;
    for (CycleIntensity level : {CycleIntensity::mild, CycleIntensity::moderate, CycleIntensity::severe})
        segments << AppSegment{enumName(level), CycleLabels::intensity(level), std::nullopt};
    return new AppSegmentedControl(segments, enumName(*value), [value](const QString &id) {
        *value = enumFromName<CycleIntensity>(id, CycleIntensity::mild);
    });
}

} // namespace

CycleQuickLogSheet::CycleQuickLogSheet(const CycleSettings &settings, const std::optional<CycleDayLog> &dayLog,
                                       QList<CycleMedicationOption> medicationOptions,
                                       std::function<void(CycleDayInput)> onSubmit, QWidget *parent)
    : QWidget(parent),
      _draft(CycleQuickLogDraft::prefill(dayLog, medicationOptions)),
      _options(std::move(medicationOptions)),
      _onSubmit(std::move(onSubmit))
{
    setObjectName(u"cycle-quick-log-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *lead = new AppText(u"فقط چیزهایی را ثبت کن که امروز برایت مهم‌اند."_s,
                             TypeRole::bodyMedium);
    lead->setMuted(true);
    lead->setWordWrap(true);
    column->addWidget(lead);

    const QList<CycleTrackingField> &fields = settings.enabledTrackingFields();
    auto section = [&](CycleTrackingField field, const QString &icon, QWidget *controls) {
        if (!fields.contains(field)) {
            delete controls;
            return;
        }
        auto *box = new QWidget;
        box->setObjectName(u"cycle-log-section-%1"_s.arg(enumName(field)));
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(8);
        auto *head = new QWidget;
        auto *headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(0, 0, 0, 0);
        headRow->setSpacing(8);
        headRow->addWidget(new AppIconView(icon, 20));
        const QString heading =
            field == CycleTrackingField::note ? u"یادداشت خصوصی"_s : CycleLabels::trackingField(field);
        headRow->addWidget(new AppText(heading, TypeRole::titleSmall), 1);
        boxColumn->addWidget(head);
        boxColumn->addWidget(controls);
        column->addWidget(box);
        _titles << heading;
    };
    CycleQuickLogDraft *d = &_draft;

    section(CycleTrackingField::bleeding, u"water_drop_rounded"_s,
            choiceRow<BleedingIntensity>(allValues<BleedingIntensity>(), &CycleLabels::bleeding, d->bleeding,
                                         [d](BleedingIntensity v) { d->bleeding = v; }));

    {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        auto *intensity = intensitySelector(&d->painIntensity);
        QPointer<QWidget> guard(intensity);
        boxColumn->addWidget(filterRow<CyclePainLocation>(allValues<CyclePainLocation>(), &CycleLabels::painLocation,
                                                          &d->painLocations, [guard, d] {
                                                              if (guard)
                                                                  guard->setVisible(!d->painLocations.isEmpty());
                                                          }));
        boxColumn->addWidget(intensity);
        intensity->setVisible(!d->painLocations.isEmpty());
        section(CycleTrackingField::pain, u"local_activity_rounded"_s, box);
    }

    section(CycleTrackingField::mood, u"self_improvement_rounded"_s,
            filterRow<CycleMoodTag>(allValues<CycleMoodTag>(), &CycleLabels::mood, &d->moods));

    {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        QList<CycleSymptomType> plain;
        QList<CycleSymptomType> advanced;
        for (CycleSymptomType type : allValues<CycleSymptomType>())
            (CycleQuickLogDraft::isAdvancedSymptom(type) ? advanced : plain) << type;
        auto *intensity = intensitySelector(&d->symptomIntensity);
        QPointer<QWidget> guard(intensity);
        auto changed = [guard, d] {
            if (guard)
                guard->setVisible(!d->symptoms.isEmpty());
        };
        boxColumn->addWidget(filterRow<CycleSymptomType>(plain, &CycleLabels::symptom, &d->symptoms, changed));
        auto *more = filterRow<CycleSymptomType>(advanced, &CycleLabels::symptom, &d->symptoms, changed);
        more->setObjectName(u"cycle-advanced-symptoms"_s);
        more->setVisible(d->showAdvancedSymptoms);
        boxColumn->addWidget(more);
        auto *flip = new AppButton(AppButtonVariant::text, {});
        flip->setObjectName(u"cycle-advanced-toggle"_s);
        QPointer<QWidget> moreGuard(more);
        QPointer<AppButton> flipGuard(flip);
        auto refresh = [d, moreGuard, flipGuard] {
            if (moreGuard)
                moreGuard->setVisible(d->showAdvancedSymptoms);
            if (flipGuard) {
                flipGuard->setLabel(d->showAdvancedSymptoms ? u"نمایش کمتر"_s : u"علائم بیشتر / پریمنوپاز"_s);
                flipGuard->setIconName(d->showAdvancedSymptoms ? u"expand_less_rounded"_s : u"expand_more_rounded"_s);
            }
        };
        flip->setAction([d, refresh] {
            d->showAdvancedSymptoms = !d->showAdvancedSymptoms;
            refresh();
        });
        refresh();
        boxColumn->addWidget(flip, 0, Qt::AlignLeading);
        boxColumn->addWidget(intensity);
        intensity->setVisible(!d->symptoms.isEmpty());
        section(CycleTrackingField::bodySymptoms, u"spa_rounded"_s, box);
    }

    section(CycleTrackingField::discharge, u"water_drop_outlined"_s,
            choiceRow<CervicalDischarge>(allValues<CervicalDischarge>(), &CycleLabels::discharge, d->discharge,
                                         [d](CervicalDischarge v) { d->discharge = v; }));
    section(CycleTrackingField::libido, u"favorite_border_rounded"_s,
            choiceRow<CycleLibidoLevel>(allValues<CycleLibidoLevel>(), &CycleLabels::libido, d->libido,
                                        [d](CycleLibidoLevel v) { d->libido = v; }));

    _temperature = new AppTextField(d->temperature);
    _temperature->setObjectName(u"cycle-temperature"_s);
    _temperature->setLabel(u"درجه سانتی‌گراد (°C)"_s);
    // ascii-digits: the field takes Latin digits only
    _temperature->setHint(u"مثلاً 36.55"_s);
    _temperature->setOnChanged([d](const QString &text) { d->temperature = text; });
    section(CycleTrackingField::basalTemperature, u"bolt_rounded"_s, _temperature);
    if (!fields.contains(CycleTrackingField::basalTemperature))
        _temperature = nullptr;

    section(CycleTrackingField::ovulationTest, u"event_available_rounded"_s,
            choiceRow<CycleTestResult>(allValues<CycleTestResult>(), &CycleLabels::testResult, d->ovulationTest,
                                       [d](CycleTestResult v) { d->ovulationTest = v; }));
    section(CycleTrackingField::pregnancyTest, u"check_circle_outline_rounded"_s,
            choiceRow<CycleTestResult>(allValues<CycleTestResult>(), &CycleLabels::testResult, d->pregnancyTest,
                                       [d](CycleTestResult v) { d->pregnancyTest = v; }));

    {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        auto *kind = new AppText(u"نوع ثبت‌شده"_s, TypeRole::labelMedium);
        kind->setMuted(true);
        boxColumn->addWidget(kind);
        // -1 stands for nothing recorded.
        QList<int> values{-1};
        for (CycleEmergencyContraceptionType type : allValues<CycleEmergencyContraceptionType>())
            values << int(type);
        boxColumn->addWidget(choiceRow<int>(
            values,
            [](int v) {
                return v < 0 ? CycleLabels::notRecorded()
                             : CycleLabels::emergencyContraception(CycleEmergencyContraceptionType(v));
            },
            d->emergencyContraception ? int(*d->emergencyContraception) : -1,
            [d](int v) {
                d->emergencyContraception = v < 0 ? std::nullopt : std::optional(CycleEmergencyContraceptionType(v));
            }));
        auto *line = new AppText(
            u"ثبت این رویداد فقط برای دقیق‌تر نشان‌دادن عدم‌قطعیت همین دوره است؛ تارنل از روی آن "
            u"دستور مصرف یا زمان‌بندی دوز پیشنهاد نمی‌کند."_s,
            TypeRole::bodySmall);
        line->setMuted(true);
        line->setWordWrap(true);
        boxColumn->addWidget(line);
        section(CycleTrackingField::emergencyContraception, u"health_and_safety_rounded"_s, box);
    }

    {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        if (!_options.isEmpty()) {
            auto *row = new WrappingRow(8);
            row->setPackedAtStart(true);
            for (const CycleMedicationOption &option : _options) {
                const QString id = option.id;
                auto holder = std::make_shared<QPointer<AppSelectionChip>>();
                auto *chip =
                    new AppSelectionChip(option.name, d->selectedMedicationIds.contains(id), [d, id, holder](bool on) {
                        if (on)
                            d->selectedMedicationIds.insert(id);
                        else
                            d->selectedMedicationIds.remove(id);
                        if (*holder)
                            (*holder)->setSelected(on);
                    });
                *holder = chip;
                row->addWidget(chip);
            }
            boxColumn->addWidget(row);
        }
        _medications = new AppTextField(d->medications);
        _medications->setObjectName(u"cycle-medications"_s);
        _medications->setHint(_options.isEmpty() ? u"نام داروها را با ویرگول جدا کن"_s
                                                 : u"داروی دیگری؟ نامش را بنویس"_s);
        _medications->setOnChanged([d](const QString &text) { d->medications = text; });
        boxColumn->addWidget(_medications);
        if (!_options.isEmpty()) {
            auto *line = new AppText(u"داروهای بخش «دارو» اینجا هم در دسترس‌اند."_s,
                                     TypeRole::bodySmall);
            line->setMuted(true);
            boxColumn->addWidget(line);
        }
        section(CycleTrackingField::medications, u"medication_rounded"_s, box);
        if (!fields.contains(CycleTrackingField::medications))
            _medications = nullptr;
    }

    {
        const QString current = !d->sexualActivity ? u"none"_s : *d->sexualActivity ? u"yes"_s : u"no"_s;
        auto *control = new AppSegmentedControl(
            {AppSegment{u"none"_s, u"ثبت نشده"_s, std::nullopt}, AppSegment{u"yes"_s, u"بله"_s, std::nullopt},
             AppSegment{u"no"_s, u"خیر"_s, std::nullopt}},
            current, [d](const QString &id) {
                d->sexualActivity = id == u"none"_s ? std::nullopt : std::optional<bool>(id == u"yes"_s);
            });
        control->setObjectName(u"cycle-sexual-activity"_s);
        section(CycleTrackingField::sexualActivity, u"lock_rounded"_s, control);
    }

    _note = new AppTextField(d->note);
    _note->setObjectName(u"cycle-note"_s);
    _note->setMaxLines(6);
    _note->setHint(u"هر چیزی که می‌خواهی برای خودت نگه داری…"_s);
    _note->setOnChanged([d](const QString &text) { d->note = text; });
    section(CycleTrackingField::note, u"edit_note_rounded"_s, _note);
    if (!fields.contains(CycleTrackingField::note))
        _note = nullptr;

    auto *saveButton = new AppButton(AppButtonVariant::primary, saveLabel, [this] { save(); });
    saveButton->setObjectName(u"cycle-quick-log-save"_s);
    saveButton->setIconName(u"check_rounded"_s);
    saveButton->setFullWidth(true);
    column->addWidget(saveButton);
}

bool CycleQuickLogSheet::save()
{
    if (_submitted)
        return false;
    if (_temperature)
        _draft.temperature = _temperature->text();
    if (_medications)
        _draft.medications = _medications->text();
    if (_note)
        _draft.note = _note->text();
    auto result = _draft.save(_options);
    if (const QString *error = std::get_if<QString>(&result)) {
        if (_temperature)
            _temperature->setErrorText(*error);
        return false;
    }
    if (_temperature)
        _temperature->setErrorText(std::nullopt);
    _submitted = true;
    if (_onSubmit)
        _onSubmit(std::get<CycleDayInput>(std::move(result)));
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(true));
    return true;
}

QCoro::Task<void> CycleQuickLogSheet::open(QWidget *context, CycleSettings settings, std::optional<CycleDayLog> dayLog,
                                           QList<CycleMedicationOption> medicationOptions,
                                           std::function<void(CycleDayInput)> onSubmit)
{
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(
        context, title,
        [settings = std::move(settings), dayLog = std::move(dayLog), options = std::move(medicationOptions),
         onSubmit = std::move(onSubmit)]() -> QWidget * {
            return new CycleQuickLogSheet(settings, dayLog, options, onSubmit);
        });
    co_await std::move(shown);
}

} // namespace vevuvi
