/*
 * Builds the quick log sheet for one day and turns its state back into a day input. The prefill
 * step fills a draft from the stored log. Each section's controls write into that draft through a
 * pointer, so the draft has to live in the sheet and outlast them. Saving re-reads the text
 * fields, validates the draft, hands the result to the submit callback once and then closes the
 * surface. A handle on top changes the height factor, which the size hint turns into pixels of the
 * host or window.
 */
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Names the same bounds, 20 and 45, that the draft's save() tests; change both together.
const QString CycleQuickLogDraft::temperatureError = u"یک دمای معتبر بین ۲۰ تا ۴۵ وارد کن."_s;
// Serves both as the visible heading and as the sheet's accessible name.
const QString CycleQuickLogSheet::title = u"ثبت امروز"_s;
const QString CycleQuickLogSheet::saveLabel = u"ذخیره ثبت امروز"_s;

namespace {

// Lists an enum's values by casting the indices of its name table. This holds only while the
// enumerators count up from 0 without gaps, in as many steps as the table has entries.
template <NamedEnum E>
QList<E> allValues()
{
    constexpr auto table = enumNameTable(E{});
    QList<E> values;
    for (std::size_t i = 0; i < table.size(); ++i)
        values << E(i);
    return values;
}

// Removes before adding, so switching on a value that is already there leaves one copy. A value
// switched on goes to the end, which makes the list follow the order of choosing.
template <typename T>
void toggle(QList<T> &set, T value, bool on)
{
    set.removeAll(value);
    if (on)
        set << value;
}

} // namespace

// Decides both which chips sit in the foldable row and whether prefill() opens that row.
bool CycleQuickLogDraft::isAdvancedSymptom(CycleSymptomType type)
{
    return type == CycleSymptomType::hotFlashes || type == CycleSymptomType::nightSweats
           || type == CycleSymptomType::vaginalDryness || type == CycleSymptomType::brainFog;
}

// Reduces many intensities to the single one a section can show. The comparison needs the
// enumerators to run from weakest to strongest: mild, severe, moderate raises `kept` to mild, then
// severe, and leaves it there. An empty list, or one with only `none`, gives mild, because the
// selector has no segment for `none`.
CycleIntensity CycleQuickLogDraft::strongest(const QList<CycleIntensity> &intensities)
{
    CycleIntensity kept = CycleIntensity::none;
    for (CycleIntensity intensity : intensities) {
        if (int(intensity) > int(kept))
            kept = intensity;
    }
    return kept == CycleIntensity::none ? CycleIntensity::mild : kept;
}

// The form in which two medication names are compared; it is never shown or stored. Arabic yeh and
// kaf become their Persian forms, since the same word can be typed with either, and each run of
// blanks becomes one space: "  Vitamin   D " gives "vitamin d".
QString CycleQuickLogDraft::medicationKey(const QString &name)
{
    QString key = name.trimmed().toLower();
    key.replace(u'ي', u'ی').replace(u'ك', u'ک');
    static const QRegularExpression blanks(u"\\s+"_s);
    key.replace(blanks, u" "_s);
    return key;
}

// Keeps the first spelling of each name and the order of first appearance, dropping blanks.
// "Iron", "iron ", "", "Zinc" gives "Iron", "Zinc", because the second name has the key "iron"
// already in the set.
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

// Without a log the draft keeps its defaults. With one, the separate intensities of pain and
// symptom entries are folded into one per section, and medications are divided between option
// chips and free text.
CycleQuickLogDraft CycleQuickLogDraft::prefill(const std::optional<CycleDayLog> &log,
                                               const QList<CycleMedicationOption> &options)
{
    CycleQuickLogDraft d;
    if (!log)
        return d;
    d.bleeding = log->bleeding();
    QList<CycleIntensity> pains;
    // A location may occur in several entries: it is listed once, yet every entry's intensity
    // counts towards the strongest.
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
    // Starts the advanced row unfolded when it holds a chosen symptom, so that no selection is
    // hidden at first sight.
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
    // Two decimals are written before the digits are converted, so a stored 36.5 starts out as
    // 36.50. save() has to be able to read this text back if the user leaves it alone.
    if (log->basalTemperatureCelsius())
        d.temperature = StringX::toPersianNumberText(QString::number(*log->basalTemperatureCelsius(), 'f', 2));
    // Keys of logged names that an option covers. Options sharing a key are all selected; the
    // deduplication in save() brings their names back to one.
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
    // Names with no matching option go to the text field, or they would be lost on the next save.
    QStringList rest;
    for (const QString &name : log->medications()) {
        if (!matched.contains(medicationKey(name)))
            rest << name;
    }
    // The Persian comma used here is one of the separators save() splits on, so the joined names
    // come apart again.
    d.medications = rest.join(u"، "_s);
    d.note = log->note();
    return d;
}

// Returns either the finished input or the error text to show. Only the temperature can fail, and
// the draft itself stays unchanged, so the caller can correct it and try again.
std::variant<CycleDayInput, QString> CycleQuickLogDraft::save(const QList<CycleMedicationOption> &options) const
{
    std::optional<double> temperatureValue;
    QString text = temperature.trimmed();
    // A Latin comma reads as the decimal point; any digit set, no exponent.
    text.replace(u',', u'.');
    // Blank text means no temperature and is no error. Both bounds are accepted, so 20 and 45 pass
    // while 19.99 and 45.01 do not. The test for "e" refuses an entry such as 3e1 even though it
    // would amount to 30.
    if (!text.isEmpty()) {
        const std::optional<double> value =
            text.contains(u'e', Qt::CaseInsensitive) ? std::nullopt : StringX::toDoubleOrNull(text);
        if (!value || *value < 20 || *value > 45)
            return temperatureError;
        temperatureValue = *value;
    }
    QStringList names;
    // Option names go in before the typed ones. Deduplication keeps the first spelling, so an
    // option's own spelling wins over the same name typed by hand. A selected id that is not among
    // the options adds nothing.
    for (const CycleMedicationOption &option : options) {
        if (selectedMedicationIds.contains(option.id))
            names << option.name;
    }
    static const QRegularExpression commas(u"[,،]"_s);
    // Doubled or trailing commas leave empty pieces, which are skipped.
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
    // Every chosen location takes the section's one intensity. With no location chosen no entry is
    // made, so the intensity is not stored at all; symptoms below work alike.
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
    // Shared by all the handlers, because the first chip's handler is made before the later chips
    // exist and still has to reach them. The guarded pointers own nothing and turn null when a
    // chip is destroyed.
    auto chips = std::make_shared<QList<QPointer<AppSelectionChip>>>();
    for (E value : values) {
        // The handler ignores the on/off argument and sets every chip by comparing its stored
        // value with the pressed one. That clears the previous choice and keeps a chip selected
        // when it is pressed again.
        auto *chip = new AppSelectionChip(label(value), value == current, [chips, value, set](bool) {
            for (qsizetype i = 0; i < chips->size(); ++i) {
                if (AppSelectionChip *other = chips->at(i))
                    other->setSelected(other->property("cycleValue").toInt() == int(value));
            }
            set(value);
        });
        // The number by which the handlers above recognise this chip; it must be the same cast
        // they compare with.
        chip->setProperty("cycleValue", int(value));
        chips->append(chip);
        row->addWidget(chip);
    }
    return row;
}

// A row of chips of which any number may be chosen. The handlers edit `*set` in place, so the list
// must outlive the row. Several rows may share one list, as the two symptom rows do, since each
// handler touches its own value alone.
template <typename E>
WrappingRow *filterRow(const QList<E> &values, std::function<QString(E)> label, QList<E> *set,
                       std::function<void()> changed = {})
{
    auto *row = new WrappingRow(8);
    row->setPackedAtStart(true);
    for (E value : values) {
        // The handler is made before its chip exists, so it gets this holder, filled right after
        // construction.
        auto holder = std::make_shared<QPointer<AppSelectionChip>>();
        auto *chip = new AppSelectionChip(label(value), set->contains(value), [holder, set, value, changed](bool on) {
            // The list changes before `changed` runs, because that callback reads the list to
            // decide whether the intensity selector shows.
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

QVBoxLayout *plainColumn(QWidget *box, int spacing = 8)
{
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// "شدت" over the three levels; it grows in while its section has something chosen.
AppMotionPresence *intensitySelector(CycleIntensity *value, bool shown)
{
    auto *box = new QWidget;
    auto *column = plainColumn(box, 6);
    column->setContentsMargins(0, 4, 0, 0);
    auto *heading = new AppText(u"شدت"_s, TypeRole::labelLarge);
    heading->setObjectName(u"cycle-intensity-heading"_s);
    heading->setMuted(true);
    column->addWidget(heading);
    QList<AppSegment> segments;
    // `none` is left out: an entry that is chosen has at least mild intensity, in line with
    // strongest().
    for (CycleIntensity level : {CycleIntensity::mild, CycleIntensity::moderate, CycleIntensity::severe})
        segments << AppSegment{enumName(level), CycleLabels::intensity(level), std::nullopt};
    // Segment ids are the enumerators' names. The handler turns the id back and writes through
    // `value`, which must outlive the control; an id that matches no name becomes mild.
    auto *control = new AppSegmentedControl(segments, enumName(*value), [value](const QString &id) {
        *value = enumFromName<CycleIntensity>(id, CycleIntensity::mild);
    });
    control->setObjectName(u"cycle-intensity"_s);
    column->addWidget(control);
    AppMotionPresence::Options options;
    options.duration = AppMotionDurations::standard;
    options.curve = AppMotionCurves::easeOutCubic();
    return new AppMotionPresence(shown, box, options);
}

// The private note has its own wording here; other fields take the shared label. The text also
// goes into the sheet's list of titles.
QString headingOf(CycleTrackingField field)
{
    return field == CycleTrackingField::note ? u"یادداشت خصوصی"_s : CycleLabels::trackingField(field);
}

// A section: its icon and title over its controls.
QWidget *sectionBox(CycleTrackingField field, const QString &icon, QWidget *controls)
{
    auto *box = new QWidget;
    box->setObjectName(u"cycle-log-section-%1"_s.arg(enumName(field)));
    auto *column = plainColumn(box);
    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(8);
    headRow->addWidget(new AppIconView(icon, 20));
    headRow->addWidget(new AppText(headingOf(field), TypeRole::titleSmall), 1);
    column->addLayout(headRow);
    column->addWidget(controls);
    return box;
}

// A unit at the end of a line edit, over the edit's text margin.
class EditSuffix final : public QLabel {
public:
    // Being a child of the edit, the label is placed in its coordinates and destroyed with it.
    EditSuffix(const QString &text, QLineEdit *edit) : QLabel(text, edit), _edit(edit)
    {
        setObjectName(u"cycle-temperature-suffix"_s);
        setTextFormat(Qt::PlainText);
        // Lets a click on the unit reach the edit beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setContentsMargins(10, 0, 10, 0);
        edit->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both events move the end of the edit: a resize shifts the right edge, and a direction
        // change swaps the sides. The event is passed on, not consumed.
        if (watched == _edit && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    // Reserves the label's width as a text margin, so typed text never runs under the unit, then
    // lays the label over that margin. With an edit 200 wide and a label 40 wide, left-to-right
    // gives a right margin of 40 and the label at x 160; right-to-left mirrors this to a left
    // margin and x 0.
    void place()
    {
        const int width = sizeHint().width();
        const bool rtl = _edit->isRightToLeft();
        _edit->setTextMargins(rtl ? width : 0, 0, rtl ? 0 : width, 0);
        setGeometry(QStyle::visualRect(_edit->layoutDirection(), _edit->rect(),
                                       QRect(_edit->width() - width, 0, width, _edit->height())));
        setAlignment(Qt::AlignCenter);
    }

    QLineEdit *_edit;
};

// The handle above the title: a drag changes the sheet's height within its bounds, and a drag
// on below the lowest bound moves the whole sheet down to dismiss it.
class SheetHandle final : public QWidget {
public:
    explicit SheetHandle(CycleQuickLogSheet *sheet) : QWidget(sheet), _sheet(sheet)
    {
        setObjectName(u"cycle-quick-log-handle"_s);
        setFixedSize(72, 20);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(c.onSurfaceVariant.value_or(c.onSurface), 0.35));
        // A bar 42 by 4 with fully rounded ends, centred across: in the 72 wide handle it starts
        // at x 15.
        painter.drawRoundedRect(QRectF((width() - 42) / 2.0, 8, 42, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        // Global coordinates, because the handle itself moves while the sheet changes height;
        // local ones would shift under the pointer.
        _pressY = event->globalPosition().y();
        _startFactor = _sheet->heightFactor();
        // Moves divide by the window height, so a drag does not start while that is 0.
        _dragging = event->button() == Qt::LeftButton && _sheet->windowHeight() > 0;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!_dragging)
            return;
        const double window = _sheet->windowHeight();
        // Measured from the press, not from the last move, so no error adds up. Moving down lowers
        // the factor: from 0.7 in a window 800 high, a drag of 80 down asks for 0.7 - 80 / 800 =
        // 0.6.
        const double wanted = _startFactor - (event->globalPosition().y() - _pressY) / window;
        _sheet->setHeightFactor(wanted);
        // `wanted` is left unclamped, while setHeightFactor() clamps its own copy. What lies below
        // the lowest bound is turned back into pixels: 0.05 under it in a window 800 high is 40.
        _below = std::max(0.0, (CycleQuickLogSheet::minHeightFactor - wanted) * window);
        // Passes the whole distance below the bound, not the step since the last move. It is
        // passed when 0 as well, so that dragging back up also takes the frame back.
        if (AppSurfaceFrame *frame = this->frame(); frame && frame->isDraggable())
            frame->dragBy(_below);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!_dragging)
            return;
        _dragging = false;
        // Only a drag that ended below the lowest bound has moved the frame; a plain change of
        // height needs no release.
        if (AppSurfaceFrame *frame = this->frame(); frame && frame->isDraggable() && _below > 0)
            frame->release();
        _below = 0;
    }

private:
    // Finds the nearest surface frame around the sheet, or null when there is none. It is looked
    // up at each use because the sheet can be built before it is placed in a frame.
    AppSurfaceFrame *frame() const
    {
        for (QWidget *w = _sheet->parentWidget(); w; w = w->parentWidget()) {
            if (auto *frame = qobject_cast<AppSurfaceFrame *>(w))
                return frame;
        }
        return nullptr;
    }

    CycleQuickLogSheet *_sheet;
    double _pressY = 0;
    double _startFactor = 0;
    // Pixels by which the drag stood below the lowest bound at the last move; cleared on release.
    double _below = 0;
    bool _dragging = false;
};

} // namespace

// prefill() has to read medicationOptions before `_options` takes them by move, and the order of
// the member declarations decides that, not the order of this list. The sections built in the body
// keep pointers into `_draft`, so it must be filled by then.
CycleQuickLogSheet::CycleQuickLogSheet(const CycleSettings &settings, const std::optional<CycleDayLog> &dayLog,
                                       QList<CycleMedicationOption> medicationOptions,
                                       std::function<void(CycleDayInput)> onSubmit, QWidget *parent)
    : QWidget(parent),
      _draft(CycleQuickLogDraft::prefill(dayLog, medicationOptions)),
      _options(std::move(medicationOptions)),
      _onSubmit(std::move(onSubmit))
{
    setObjectName(u"cycle-quick-log-sheet"_s);
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _handle = new SheetHandle(this);
    column->addWidget(_handle, 0, Qt::AlignHCenter);
    column->addWidget(buildHeader());
    auto *divider = new QFrame;
    divider->setObjectName(u"cycle-quick-log-divider"_s);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    _list = new QScrollArea;
    _list->setObjectName(u"cycle-quick-log-sections"_s);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setWidgetResizable(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setWidget(buildSections(settings));
    // The surface behind should show through the list. setWidget() switches the content's
    // background fill on, so turning it off has to come after that call.
    _list->viewport()->setAutoFillBackground(false);
    _list->widget()->setAutoFillBackground(false);
    // Only the list takes spare height; the handle, header and footer stay in view while it
    // scrolls.
    column->addWidget(_list, 1);
    column->addWidget(buildFooter());
}

QWidget *CycleQuickLogSheet::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 4, 12, 12);
    row->setSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *heading = new AppText(title, TypeRole::titleLarge);
    heading->setObjectName(u"cycle-quick-log-title"_s);
    AppTextStyle style = AppTextStyles::role(heading, TypeRole::titleLarge);
    style.weight = 700;
    heading->setTextStyle(style);
    titles->addWidget(heading);
    auto *lead = new AppText(u"فقط چیزهایی را ثبت کن که امروز برایت مهم‌اند."_s,
                             TypeRole::bodyMedium);
    lead->setMuted(true);
    lead->setWordWrap(true);
    titles->addWidget(lead);
    row->addLayout(titles, 1);
    // Closing this way discards every edit.
    _close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [this] {
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->dismiss();
    });
    _close->setObjectName(u"cycle-quick-log-close"_s);
    row->addWidget(_close, 0, Qt::AlignTop);
    return header;
}

// Goes through a fixed table, so sections appear in the table's order whatever the order of the
// enabled fields. Controls are built for enabled fields only, which is why save() tests the text
// fields for null. A disabled field keeps its prefilled value in the draft, and saving writes that
// value back unchanged.
QWidget *CycleQuickLogSheet::buildSections(const CycleSettings &settings)
{
    auto *content = new QWidget;
    auto *column = plainColumn(content, 18);
    column->setContentsMargins(20, 16, 20, 20);
    CycleQuickLogDraft *d = &_draft;
    struct Section {
        CycleTrackingField field;
        QString icon;
        std::function<QWidget *()> controls;
    };
    const Section sections[] = {
        {CycleTrackingField::bleeding, u"water_drop_rounded"_s,
         [d] {
             return choiceRow<BleedingIntensity>(allValues<BleedingIntensity>(), &CycleLabels::bleeding, d->bleeding,
                                                 [d](BleedingIntensity v) { d->bleeding = v; });
         }},
        {CycleTrackingField::pain, u"healing_rounded"_s, [this] { return painControls(); }},
        {CycleTrackingField::mood, u"sentiment_satisfied_rounded"_s,
         [d] { return filterRow<CycleMoodTag>(allValues<CycleMoodTag>(), &CycleLabels::mood, &d->moods); }},
        {CycleTrackingField::bodySymptoms, u"spa_rounded"_s, [this] { return symptomControls(); }},
        {CycleTrackingField::discharge, u"opacity_rounded"_s,
         [d] {
             return choiceRow<CervicalDischarge>(allValues<CervicalDischarge>(), &CycleLabels::discharge, d->discharge,
                                                 [d](CervicalDischarge v) { d->discharge = v; });
         }},
        {CycleTrackingField::libido, u"favorite_border_rounded"_s,
         [d] {
             return choiceRow<CycleLibidoLevel>(allValues<CycleLibidoLevel>(), &CycleLabels::libido, d->libido,
                                                [d](CycleLibidoLevel v) { d->libido = v; });
         }},
        {CycleTrackingField::basalTemperature, u"device_thermostat_rounded"_s,
         [this] { return temperatureControls(); }},
        {CycleTrackingField::ovulationTest, u"science_rounded"_s,
         [d] {
             return choiceRow<CycleTestResult>(allValues<CycleTestResult>(), &CycleLabels::testResult, d->ovulationTest,
                                               [d](CycleTestResult v) { d->ovulationTest = v; });
         }},
        {CycleTrackingField::pregnancyTest, u"biotech_rounded"_s,
         [d] {
             return choiceRow<CycleTestResult>(allValues<CycleTestResult>(), &CycleLabels::testResult, d->pregnancyTest,
                                               [d](CycleTestResult v) { d->pregnancyTest = v; });
         }},
        {CycleTrackingField::emergencyContraception, u"health_and_safety_rounded"_s,
         [this] { return emergencyControls(); }},
        {CycleTrackingField::medications, u"medication_liquid_rounded"_s, [this] { return medicationControls(); }},
        {CycleTrackingField::sexualActivity, u"lock_rounded"_s,
         [d]() -> QWidget * {
             // Three states: no value recorded, yes and no. The missing value must be tested
             // first, since the second condition reads the optional's content.
             const QString current = !d->sexualActivity ? u"none"_s : *d->sexualActivity ? u"yes"_s : u"no"_s;
             auto *control = new AppSegmentedControl(
                 {AppSegment{u"none"_s, CycleLabels::notRecorded(), std::nullopt},
                  AppSegment{u"yes"_s, u"بله"_s, std::nullopt}, AppSegment{u"no"_s, u"خیر"_s, std::nullopt}},
                 current, [d](const QString &id) {
                     d->sexualActivity = id == u"none"_s ? std::nullopt : std::optional<bool>(id == u"yes"_s);
                 });
             control->setObjectName(u"cycle-sexual-activity"_s);
             return control;
         }},
        {CycleTrackingField::note, u"edit_note_rounded"_s,
         [this, d] {
             _note = new AppTextField(d->note);
             _note->setObjectName(u"cycle-note"_s);
             _note->setMaxLines(6);
             _note->setMaxLength(2000);
             _note->setHint(u"هر چیزی که می‌خواهی برای خودت نگه داری…"_s);
             _note->setOnChanged([d](const QString &text) { d->note = text; });
             return _note;
         }},
    };
    const QList<CycleTrackingField> &fields = settings.enabledTrackingFields();
    for (const Section &section : sections) {
        if (!fields.contains(section.field))
            continue;
        column->addWidget(sectionBox(section.field, section.icon, section.controls()));
        // Ends up holding the headings of the sections shown, in their order on screen.
        _titles << headingOf(section.field);
    }
    // Holds the sections at the top when they are shorter than the list.
    column->addStretch(1);
    return content;
}

QWidget *CycleQuickLogSheet::painControls()
{
    CycleQuickLogDraft *d = &_draft;
    auto *box = new QWidget;
    auto *column = plainColumn(box);
    // Made before the chip row, whose callback needs it, but added to the column after the row so
    // that it appears underneath. It starts out shown when the draft already has a location.
    _painIntensity = intensitySelector(&d->painIntensity, !d->painLocations.isEmpty());
    QPointer<AppMotionPresence> selector(_painIntensity);
    column->addWidget(filterRow<CyclePainLocation>(allValues<CyclePainLocation>(), &CycleLabels::painLocation,
                                                   &d->painLocations, [selector, d] {
                                                       if (selector)
                                                           selector->setPresent(!d->painLocations.isEmpty());
                                                   }));
    column->addWidget(_painIntensity);
    return box;
}

// Splits the symptoms into a plain row and a foldable one. Both edit the same list, so the
// intensity selector shows as long as either row has a choice. Folding only hides chips: symptoms
// chosen there stay in the draft and are saved.
QWidget *CycleQuickLogSheet::symptomControls()
{
    CycleQuickLogDraft *d = &_draft;
    auto *box = new QWidget;
    auto *column = plainColumn(box);
    QList<CycleSymptomType> plain;
    QList<CycleSymptomType> advanced;
    for (CycleSymptomType type : allValues<CycleSymptomType>())
        (CycleQuickLogDraft::isAdvancedSymptom(type) ? advanced : plain) << type;
    _symptomIntensity = intensitySelector(&d->symptomIntensity, !d->symptoms.isEmpty());
    QPointer<AppMotionPresence> selector(_symptomIntensity);
    auto changed = [selector, d] {
        if (selector)
            selector->setPresent(!d->symptoms.isEmpty());
    };
    column->addWidget(filterRow<CycleSymptomType>(plain, &CycleLabels::symptom, &d->symptoms, changed));
    auto *more = filterRow<CycleSymptomType>(advanced, &CycleLabels::symptom, &d->symptoms, changed);
    more->setObjectName(u"cycle-advanced-symptoms"_s);
    more->setVisible(d->showAdvancedSymptoms);
    column->addWidget(more);
    auto *flip = new AppButton(AppButtonVariant::text, {});
    flip->setObjectName(u"cycle-advanced-toggle"_s);
    QPointer<QWidget> moreGuard(more);
    QPointer<AppButton> flipGuard(flip);
    // Keeps the row's visibility and the button's text and icon in step with the one flag. It also
    // runs once during building, as the button is created without a label.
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
    column->addWidget(flip, 0, Qt::AlignLeading);
    column->addWidget(_symptomIntensity);
    return box;
}

QWidget *CycleQuickLogSheet::temperatureControls()
{
    CycleQuickLogDraft *d = &_draft;
    _temperature = new AppTextField(d->temperature);
    _temperature->setObjectName(u"cycle-temperature"_s);
    _temperature->setLabel(u"درجه سانتی‌گراد"_s);
    _temperature->setHint(u"مثلاً ۳۶٫۵۵"_s);
    // A hint for on-screen keyboards, not a filter: other text can still be entered, so save() has
    // to validate it.
    _temperature->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The line edit is the label's parent and deletes it, so the pointer need not be kept.
    new EditSuffix(u"°C"_s, _temperature->lineEdit());
    _temperature->setOnChanged([d](const QString &text) { d->temperature = text; });
    return _temperature;
}

QWidget *CycleQuickLogSheet::emergencyControls()
{
    CycleQuickLogDraft *d = &_draft;
    auto *box = new QWidget;
    auto *column = plainColumn(box);
    // -1 stands for nothing recorded.
    std::vector<int> values{-1};
    // Enumerators listed by allValues() are 0 or more, so none can collide with the -1 entry.
    for (CycleEmergencyContraceptionType type : allValues<CycleEmergencyContraceptionType>())
        values.push_back(int(type));
    auto *menu = new AppDropdown<int>(
        values,
        [](const int &v) {
            return v < 0 ? CycleLabels::notRecorded()
                         : CycleLabels::emergencyContraception(CycleEmergencyContraceptionType(v));
        },
        d->emergencyContraception ? int(*d->emergencyContraception) : -1,
        [d](const int &v) {
            // Undoes the mapping used for the initial value: -1 clears the optional, and any other
            // number is cast back to its enumerator.
            d->emergencyContraception = v < 0 ? std::nullopt : std::optional(CycleEmergencyContraceptionType(v));
        });
    menu->setObjectName(u"cycle-emergency-contraception"_s);
    menu->setLabel(u"نوع ثبت‌شده"_s);
    _emergency = menu;
    column->addWidget(menu);
    auto *line = new AppText(
        u"ثبت این رویداد فقط برای دقیق‌تر نشان‌دادن عدم‌قطعیت همین دوره است؛ تارنل از روی آن "
        u"دستور مصرف یا زمان‌بندی دوز پیشنهاد نمی‌کند."_s,
        TypeRole::bodySmall);
    line->setMuted(true);
    line->setWordWrap(true);
    column->addWidget(line);
    return box;
}

// Options appear as chips stored by id, other names as free text; save() merges the two. With no
// options the chips and the closing line are left out, and the field's hint explains how to
// separate names.
QWidget *CycleQuickLogSheet::medicationControls()
{
    CycleQuickLogDraft *d = &_draft;
    auto *box = new QWidget;
    auto *column = plainColumn(box);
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
        column->addWidget(row);
    }
    _medications = new AppTextField(d->medications);
    _medications->setObjectName(u"cycle-medications"_s);
    // With chips above, the field is for other medications; without them it is the only way to
    // enter any.
    _medications->setHint(_options.isEmpty() ? u"نام داروها را با ویرگول جدا کن"_s : u"داروی دیگری؟ نامش را بنویس"_s);
    _medications->setOnChanged([d](const QString &text) { d->medications = text; });
    column->addWidget(_medications);
    if (!_options.isEmpty()) {
        auto *line = new AppText(u"داروهای بخش «دارو» اینجا هم در دسترس‌اند."_s,
                                 TypeRole::bodySmall);
        line->setMuted(true);
        column->addWidget(line);
    }
    return box;
}

QWidget *CycleQuickLogSheet::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(u"cycle-quick-log-footer"_s);
    auto *row = plainColumn(footer);
    row->setContentsMargins(20, 10, 20, 16);
    _save = new AppButton(AppButtonVariant::primary, saveLabel, [this] { save(); });
    _save->setObjectName(u"cycle-quick-log-save"_s);
    _save->setIconName(u"check_rounded"_s);
    _save->setFullWidth(true);
    row->addWidget(_save);
    return footer;
}

// Gives 0 when neither a host with a height nor a surrounding window is found, as for a sheet that
// has no parent yet. Callers must handle that: a drag does not start, and sizeHint() falls back to
// the layout.
int CycleQuickLogSheet::windowHeight() const
{
    // The host the sheet is open on, else the window it is shown in.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<OverlayHost *>(w); host && host->height() > 0)
            return host->height();
    }
    return window() != this ? window()->height() : 0;
}

void CycleQuickLogSheet::setHeightFactor(double factor)
{
    // Clamping comes before the comparison, so dragging on past a bound counts as no change and
    // causes no new layout.
    factor = std::clamp(factor, minHeightFactor, maxHeightFactor);
    if (factor == _heightFactor)
        return;
    _heightFactor = factor;
    // The size hint depends on the factor, so the layout is told of the change first and the
    // surface is then asked to lay itself out again.
    updateGeometry();
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->relayout();
}

QSize CycleQuickLogSheet::sizeHint() const
{
    const int window = windowHeight();
    // Rounds down to whole pixels: a window 801 high with a factor of 0.75 gives 600.75, hence
    // 600. With no known window height the content's own hint is used.
    const int height = window > 0 ? int(std::floor(window * _heightFactor)) : layout()->sizeHint().height();
    return {560, height};
}

void CycleQuickLogSheet::showEvent(QShowEvent *event)
{
    // A desktop window shows the sheet as a floating surface, which has no handle.
    _handle->setVisible(!AppBreakpoints::isDesktop(this));
    QWidget::showEvent(event);
}

// Returns true only when the input was submitted by this call. A failed validation leaves the
// sheet open and `_submitted` unset, so the user can correct the entry and press again.
bool CycleQuickLogSheet::save()
{
    if (_submitted)
        return false;
    // Takes the text straight from the fields that were built, so the result does not depend on a
    // change callback having run for the last edit.
    if (_temperature)
        _draft.temperature = _temperature->text();
    if (_medications)
        _draft.medications = _medications->text();
    if (_note)
        _draft.note = _note->text();
    auto result = _draft.save(_options);
    // The only error the draft reports concerns the temperature, so it is shown at that field.
    if (const QString *error = std::get_if<QString>(&result)) {
        if (_temperature)
            _temperature->setErrorText(*error);
        return false;
    }
    if (_temperature)
        _temperature->setErrorText(std::nullopt);
    // Set before the callback, so that a second press or a call from inside the callback returns
    // false at the top and does not submit twice.
    _submitted = true;
    if (_onSubmit)
        _onSubmit(std::get<CycleDayInput>(std::move(result)));
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(true));
    return true;
}

// Settings, log and options are taken by value because a coroutine can outlive its caller's
// variables, and reference parameters would then dangle. They move into the builder, which copies
// them into the sheet it creates.
QCoro::Task<void> CycleQuickLogSheet::open(QWidget *context, CycleSettings settings, std::optional<CycleDayLog> dayLog,
                                           QList<CycleMedicationOption> medicationOptions,
                                           std::function<void(CycleDayInput)> onSubmit)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 640;
    options.maxHeight = 900;
    options.useRootNavigator = false;
    std::function<QWidget *()> builder = [settings = std::move(settings), dayLog = std::move(dayLog),
                                          medications = std::move(medicationOptions),
                                          onSubmit = std::move(onSubmit)]() -> QWidget * {
        return new CycleQuickLogSheet(settings, dayLog, medications, onSubmit);
    };
    QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(context, std::move(builder), options);
    // Resumes when the surface has finished. Its result is dropped: the caller learns of a save
    // through `onSubmit`, and closing without saving does not call it.
    co_await std::move(shown);
}

} // namespace vevuvi
