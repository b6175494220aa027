/*
 * Runs a four-step form that adds or edits a medication. The values being edited live in _v: input
 * callbacks write to it, and refresh() redraws the widgets from it, rebuilding the weekday and
 * time chips. next() collects the text fields, checks the current step, then moves on or saves.
 * save() passes a draft to the caller's function and closes the surface once that reports success.
 * The pickers and the save are coroutines that test a QPointer after waiting, because the sheet
 * may be gone by then.
 */
#include "features/medications/ui/sheets/medication_editor_sheet.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/medications/presentation/medication_ui_labels.h"
#include "features/medications/ui/medication_plan_card.h"
#include "features/medications/ui/sheets/medication_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace editor = medication_editor;
namespace sheets = medication_sheets;

namespace {

// Indexed by _step, so the order must match the order in which the constructor adds the pages to
// _pages.
const QStringList stepNames{u"نام و شکل دارو"_s, u"مقدار هر نوبت"_s, u"برنامه مصرف"_s, u"شروع، پایان و یادداشت"_s};

// Four segments; those up to the current step are highlighted.
class StepStrip final : public QWidget {
public:
    explicit StepStrip(QWidget *parent) : QWidget(parent) { setFixedHeight(6); }
    void setStep(int step)
    {
        _step = step;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double gap = 6;
        // The gaps lie between segments, so there is one fewer of them than there are steps. With
        // four steps and a width of 648, the gaps take 18 and each segment is 630 / 4 = 157.5
        // wide. Right to left, step 0 then starts at 490.5 and step 3 at 0.
        const double segment = (width() - gap * (editor::stepCount - 1)) / editor::stepCount;
        for (int i = 0; i < editor::stepCount; ++i) {
            // The first step sits at the start of the reading direction.
            const double x = isRightToLeft() ? width() - (i + 1) * segment - i * gap : i * (segment + gap);
            painter.setBrush(i <= _step ? scheme.primary : sheets::withAlpha(scheme.outlineVariant, 0.7));
            painter.drawRoundedRect(QRectF(x, 0, segment, height()), 3, 3);
        }
    }

private:
    int _step = 0;
};

// Wraps a step's page so that it can scroll vertically when the sheet is short. The scroll area
// takes ownership of the content and is itself returned without a parent, for the stacked widget
// to adopt.
QWidget *scrolled(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the viewport's width. The horizontal scroll bar is switched off, so
    // content wider than the viewport would have no bar to reach it.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

AppTextField *numberField(const QString &text, const QString &label, QWidget *parent)
{
    auto *field = new AppTextField(text, parent);
    field->setLabel(label);
    field->setShowClearButton(false);
    QLineEdit *edit = field->lineEdit();
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Typing and pasting keep only the characters a number is made of.
    QObject::connect(edit, &QLineEdit::textEdited, field, [edit](const QString &typed) {
        const QString kept = editor::filterNumberText(typed);
        if (kept != typed) {
            // setText() moves the cursor to the end, so its place is worked out first, moved back
            // by the number of characters dropped. If a letter typed into "12" gives "1a2" with
            // the cursor at 2 and the filter keeps "12", the cursor goes to 2 - 1 = 1. The clamp
            // covers drops larger than the cursor position.
            const int cursor = edit->cursorPosition() - int(typed.size() - kept.size());
            edit->setText(kept);
            edit->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
        }
    });
    return field;
}

AppTextField *textField(const QString &text, const QString &label, QWidget *parent)
{
    auto *field = new AppTextField(text, parent);
    field->setLabel(label);
    field->setShowClearButton(false);
    return field;
}

// A card holding a date's caption and value; a tap picks the date.
class DateTile final : public QWidget {
public:
    // The value label is handed back through the out parameter and starts empty; refreshDetails()
    // fills it. The label belongs to the tile, so the caller's pointer is valid as long as the
    // tile lives.
    DateTile(const QString &caption, AppText **value, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(caption);
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(12, 10, 8, 10);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        _row->addWidget(sheets::iconBadge(u"calendar_today_rounded"_s, sheets::withAlpha(scheme.primary, 0.12),
                                          scheme.primary, 36, this));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(sheets::text(caption, TypeRole::bodySmall, this, true));
        *value = sheets::boldText(QString(), TypeRole::bodyMedium, this);
        texts->addWidget(*value);
        _row->addLayout(texts, 1);
    }
    // Lets the owner append its own control after the texts, as the end date does with its clear
    // button.
    QHBoxLayout *row() const { return _row; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surface);
        // A 1-pixel pen is centred on the outline, so insetting by half a pixel keeps the border
        // inside the widget instead of clipping its outer half.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (isEnabled() && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
    QHBoxLayout *_row;
};

// Swaps the widget in a layout position and updates the caller's pointer through the reference.
// With an empty slot, as on the first refresh, the fresh widget is appended, which puts it below
// the section's heading.
void replaceChild(QVBoxLayout *layout, QWidget *&slot, QWidget *fresh)
{
    // The position is read while the old widget is still in the layout. Inserting at its index
    // pushes the old one down by one, and detaching it below then leaves the fresh widget in its
    // place.
    const int index = slot ? layout->indexOf(slot) : -1;
    if (index >= 0)
        layout->insertWidget(index, fresh);
    else
        layout->addWidget(fresh);
    if (slot) {
        // Out of the tree at once; deleted later, as a chip of it may be running its action.
        slot->hide();
        slot->setParent(nullptr);
        slot->deleteLater();
    }
    slot = fresh;
}

} // namespace

// A missing plan means adding, a present one means editing; this picks the title and the initial
// focus. The four build functions must run before the closing refresh(), which uses the widgets
// they create.
MedicationEditorSheet::MedicationEditorSheet(MedicationSaveDraft save, std::optional<MedicationPlan> plan,
                                             std::optional<MedicationReminderSettings> settings, DateTime now,
                                             QWidget *parent)
    : QWidget(parent), _saveDraft(std::move(save)), _v(editor::initialValues(plan, settings, now)), _now(now)
{
    setObjectName(u"medication-editor-sheet"_s);
    const bool adding = !plan;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(sheets::boldText(adding ? u"افزودن دارو"_s : u"ویرایش دارو"_s, TypeRole::titleLarge, this));
    _subtitle = sheets::text(stepNames[0], TypeRole::bodySmall, this, true);
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);
    // Closing by this button gives false as the surface's result, while a successful save gives
    // true.
    _close = new AppIconButton(
        u"close_rounded"_s, u"بستن"_s, [this] { sheets::closeSurface(this, std::any(false)); }, this);
    header->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(header);

    // StepStrip is local to this source file, so the member keeps it under a more general type and
    // refresh() casts it back.
    auto *strip = new StepStrip(this);
    _strip = strip;
    column->addWidget(strip);

    _pages = new QStackedWidget(this);
    // The page index is the step number: refresh() passes _step straight to setCurrentIndex().
    _pages->addWidget(scrolled(buildNameStep()));
    _pages->addWidget(scrolled(buildAmountStep()));
    _pages->addWidget(scrolled(buildScheduleStep()));
    _pages->addWidget(scrolled(buildDetailsStep()));
    column->addWidget(_pages, 1);

    _errorText = sheets::text(QString(), TypeRole::bodySmall, this);
    _errorText->setObjectName(u"medication-editor-error"_s);
    _errorText->setColor(AppTheme::of(this).colorScheme.error);
    _errorText->hide();
    column->addWidget(_errorText);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(10);
    _back = new AppButton(
        AppButtonVariant::secondary, u"قبلی"_s, [this] { back(); }, this);
    _back->setFullWidth(false);
    footer->addWidget(_back);
    _primary = new AppBusyButton(
        AppButtonVariant::primary, u"ادامه"_s, [this] { next(); }, this);
    footer->addWidget(_primary, 1);
    column->addLayout(footer);

    // Focus waits for the next turn of the event loop, when the constructor has finished and the
    // caller has had a chance to place the sheet. When editing, the name field is not focused, as
    // the name is already there.
    if (adding)
        QTimer::singleShot(0, _name->lineEdit(), [edit = QPointer(_name->lineEdit())] {
            if (edit)
                edit->setFocus();
        });
    refresh();
}

// Prefers 680 by 760 but gives way to a lower overlay host. A host 800 high allows floor(752) - 48
// = 704, so the height is 704. A host 400 high allows 328, which the lower bound raises to 360.
// Without a host, or before it has a height, 760 stands.
QSize MedicationEditorSheet::sizeHint() const
{
    int height = 760;
    if (OverlayHost *host = OverlayHost::of(const_cast<MedicationEditorSheet *>(this)))
        if (host->height() > 0)
            height = std::min(height, int(std::floor(host->height() * 0.94)) - 48);
    return {680, std::max(height, 360)};
}

QWidget *MedicationEditorSheet::buildNameStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addWidget(sheets::boldText(u"اسم دارو چیه؟"_s, TypeRole::titleMedium, page));
    _name = textField(_v.name, u"نام دارو"_s, page);
    _name->setHint(u"مثلاً ویتامین D"_s);
    _name->setMaxLength(120);
    // Typing updates _v and the summary on the last step, not the whole form, so the chips are not
    // rebuilt at each keystroke.
    _name->setOnChanged([this](const QString &text) {
        _v.name = text;
        refreshDetails();
    });
    column->addWidget(_name);
    column->addWidget(sheets::boldText(u"شکل دارو"_s, TypeRole::titleSmall, page));
    auto *chips = new WrappingRow(8, page);
    chips->setPackedAtStart(true);
    _formChips = chips;
    for (MedicationForm form : editor::forms()) {
        // The chip's own bool is ignored: refresh() sets the selection of each chip from _v.form,
        // so tapping the chosen form again cannot leave the group without a selection.
        auto *chip = new AppSelectionChip(editor::formLabel(form), form == _v.form, [this, form](bool) {
            editor::chooseForm(_v, form);
            // The form change can bring a new unit, so the field has to follow. Otherwise
            // collect() would later copy the old text over the new unit. The field is created by
            // the next build function, hence the null check.
            if (_unit)
                _unit->setText(_v.unit);
            refresh();
        });
        chip->setIconName(medicationFormIcon(form));
        // refresh() finds each chip's form through this property, so the name and the int cast
        // must match there.
        chip->setProperty("form", int(form));
        chips->addWidget(chip);
    }
    column->addWidget(chips);
    column->addStretch(1);
    return page;
}

QWidget *MedicationEditorSheet::buildAmountStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addWidget(sheets::boldText(u"هر بار چه مقدار؟"_s, TypeRole::titleMedium, page));
    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(10);
    _amount = numberField(_v.amount, u"مقدار"_s, page);
    _amount->setOnChanged([this](const QString &text) {
        _v.amount = text;
        refreshDetails();
    });
    _unit = textField(_v.unit, u"واحد"_s, page);
    _unit->setOnChanged([this](const QString &text) {
        _v.unit = text;
        refreshDetails();
    });
    amountRow->addWidget(_amount, 2);
    amountRow->addWidget(_unit, 3);
    column->addLayout(amountRow);
    column->addWidget(sheets::boldText(u"قدرت دارو (اختیاری)"_s, TypeRole::titleSmall, page));
    column->addWidget(
        sheets::text(u"اگر روی بسته نوشته شده، می‌تونی اینجا واردش کنی."_s,
                     TypeRole::bodySmall, page, true));
    auto *strengthRow = new QHBoxLayout;
    strengthRow->setSpacing(10);
    _strength = numberField(_v.strength, u"مثلاً ۵۰"_s, page);
    // Strength edits go to _v without redrawing the summary, which is next redrawn by refresh(),
    // for example when the step changes.
    _strength->setOnChanged([this](const QString &text) { _v.strength = text; });
    _strengthUnit = textField(_v.strengthUnit, u"واحد قدرت"_s, page);
    _strengthUnit->setHint(u"mg"_s);
    _strengthUnit->setOnChanged([this](const QString &text) { _v.strengthUnit = text; });
    strengthRow->addWidget(_strength, 2);
    strengthRow->addWidget(_strengthUnit, 3);
    column->addLayout(strengthRow);
    column->addStretch(1);
    return page;
}

// Builds the fixed parts of the schedule step. The weekday and time sections get their headings
// here and their chips from refreshSchedule(), which also decides what is visible for the chosen
// schedule type.
QWidget *MedicationEditorSheet::buildScheduleStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addWidget(
        sheets::boldText(u"چه وقت‌هایی مصرف می‌کنی؟"_s, TypeRole::titleMedium, page));

    _typeTiles = new sheets::ChoiceTileRow(520, page);
    struct TypeTile {
        MedicationScheduleType type;
        QString icon;
        QString title;
        QString subtitle;
    };
    const QList<TypeTile> types{
        {MedicationScheduleType::daily, u"calendar_today_rounded"_s, u"هر روز"_s, u"در ساعت‌های مشخص"_s},
        {MedicationScheduleType::selectedWeekdays, u"date_range_rounded"_s, u"روزهای مشخص"_s, u"چند روز در هفته"_s},
        {MedicationScheduleType::asNeeded, u"touch_app_rounded"_s, u"در صورت نیاز"_s, u"بدون ساعت ثابت"_s},
    };
    for (const TypeTile &t : types) {
        // The type is copied into the lambda, because the list and the loop variable are gone by
        // the time the tile is tapped.
        auto *tile = new sheets::ChoiceTile(t.icon, t.title, t.subtitle, [this, type = t.type] {
            editor::chooseScheduleType(_v, type);
            refresh();
        });
        tile->setProperty("type", int(t.type));
        _typeTiles->addTile(tile);
    }
    column->addWidget(_typeTiles);

    // The section's layout must stay a QVBoxLayout, as refreshSchedule() casts it to one when
    // swapping the chips. The same holds for the time section.
    _weekdaySection = new QWidget(page);
    auto *weekdays = new QVBoxLayout(_weekdaySection);
    weekdays->setContentsMargins(0, 0, 0, 0);
    weekdays->setSpacing(8);
    weekdays->addWidget(sheets::boldText(u"روزهای هفته"_s, TypeRole::titleSmall, _weekdaySection));
    column->addWidget(_weekdaySection);

    _timeSection = new QWidget(page);
    auto *times = new QVBoxLayout(_timeSection);
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(8);
    auto *timesHead = new QHBoxLayout;
    timesHead->addWidget(sheets::boldText(u"زمان‌های مصرف"_s, TypeRole::titleSmall, _timeSection), 1);
    // Passing no time to edit makes pickTime() add a new one.
    auto *add = new AppButton(
        AppButtonVariant::text, u"افزودن ساعت"_s, [this] { spawnBestEffort(pickTime(std::nullopt)); }, _timeSection);
    add->setIconName(u"add_rounded"_s);
    add->setFullWidth(false);
    timesHead->addWidget(add);
    times->addLayout(timesHead);
    column->addWidget(_timeSection);

    column->addWidget(sheets::boldText(u"نوع یادآوری"_s, TypeRole::titleSmall, page));
    _asNeededReminderLine = sheets::text(
        u"برای مصرف در صورت نیاز، یادآوری زمان‌دار خاموش است."_s,
        TypeRole::bodySmall, page, true);
    column->addWidget(_asNeededReminderLine);
    _modeTiles = new sheets::ChoiceTileRow(520, page);
    struct ModeTile {
        MedicationReminderMode mode;
        QString icon;
        QString title;
        QString subtitle;
    };
    const QList<ModeTile> modes{
        {MedicationReminderMode::off, u"alarm_off_rounded"_s, u"خاموش"_s, u"بدون یادآوری"_s},
        {MedicationReminderMode::notification, u"notifications_rounded"_s, u"اعلان"_s, u"یادآوری معمولی"_s},
        {MedicationReminderMode::alarm, u"alarm_rounded"_s, u"آلارم"_s, u"فقط Android"_s},
    };
    for (const ModeTile &m : modes) {
        auto *tile = new sheets::ChoiceTile(m.icon, m.title, m.subtitle, [this, mode = m.mode] {
            _v.reminderMode = mode;
            refresh();
        });
        tile->setProperty("mode", int(m.mode));
        // Medication alarms are not available on this platform.
        tile->setAvailable(m.mode != MedicationReminderMode::alarm);
        _modeTiles->addTile(tile);
    }
    column->addWidget(_modeTiles);
    column->addStretch(1);
    return page;
}

// Builds the dates, the note and the summary card. It is the last step built, and it creates the
// labels that refreshDetails() fills.
QWidget *MedicationEditorSheet::buildDetailsStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addWidget(sheets::boldText(u"جزئیات آخر"_s, TypeRole::titleMedium, page));
    column->addWidget(new DateTile(
        u"شروع مصرف"_s, &_startText, [this] { spawnBestEffort(pickStartDate()); }, page));
    auto *end = new DateTile(
        u"پایان مصرف"_s, &_endText, [this] { spawnBestEffort(pickEndDate()); }, page);
    _clearEnd = new AppIconButton(
        u"close_rounded"_s, u"پاک کردن تاریخ"_s,
        [this] {
            editor::setEndDate(_v, std::nullopt);
            refreshDetails();
        },
        end);
    end->row()->addWidget(_clearEnd, 0, Qt::AlignVCenter);
    column->addWidget(end);
    _note = textField(_v.note, u"یادداشت (اختیاری)"_s, page);
    _note->setHint(u"مثلاً همراه غذا"_s);
    _note->setMaxLines(4);
    _note->setMaxLength(1000);
    _note->setOnChanged([this](const QString &text) { _v.note = text; });
    column->addWidget(_note);

    auto *summary = new QWidget(page);
    summary->setObjectName(u"medication-editor-summary"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // Lets the plain widget paint the background given by its style sheet. The selector uses the
    // object name so that the labels and icon inside do not take on the same background.
    summary->setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the alpha in the colour string: an alpha of 20 is written as #14 followed by
    // the colour. The default name() would drop it and give a solid background.
    summary->setStyleSheet(u"#medication-editor-summary { background: %1; border-radius: 14px; }"_s.arg(
        sheets::withAlpha(scheme.primary, 0.08).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // An empty fixed-size holder keeps the row's layout steady while refreshDetails() swaps the
    // badge inside it.
    auto *iconHolder = new QWidget(summary);
    iconHolder->setFixedSize(40, 40);
    new QHBoxLayout(iconHolder);
    iconHolder->layout()->setContentsMargins(0, 0, 0, 0);
    _summaryIcon = iconHolder;
    row->addWidget(iconHolder);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _summaryName = sheets::boldText(QString(), TypeRole::titleSmall, summary);
    _summaryLine = sheets::text(QString(), TypeRole::bodySmall, summary, true);
    texts->addWidget(_summaryName);
    texts->addWidget(_summaryLine);
    row->addLayout(texts, 1);
    column->addWidget(summary);
    column->addStretch(1);
    return page;
}

// Brings the whole sheet in line with _v, _step and _saving. Callbacks change the state first and
// then call this. It replaces the weekday and time chips, so code must not hold on to a chip
// across the call.
void MedicationEditorSheet::refresh()
{
    _subtitle->setText(stepNames[_step]);
    static_cast<StepStrip *>(_strip)->setStep(_step);
    _pages->setCurrentIndex(_step);
    _close->setEnabled(!_saving);
    _back->setVisible(_step > 0);
    _back->setEnabled(!_saving);
    const bool last = _step == editor::stepCount - 1;
    _primary->setLabel(last ? u"ذخیره دارو"_s : u"ادامه"_s);
    // Forward points to the end of the reading direction.
    _primary->setIconName(last              ? u"check_rounded"_s
                          : isRightToLeft() ? u"arrow_back_rounded"_s
                                            : u"arrow_forward_rounded"_s);
    // While saving the label stays, with a small ring in place of the icon.
    _primary->setBusy(_saving);
    // An empty action makes the button inert during a save; next() checks _saving as well, so a
    // second save cannot start by that path.
    _primary->setAction(_saving ? std::function<void()>() : [this] { next(); });
    for (auto *chip : _formChips->findChildren<AppSelectionChip *>())
        chip->setSelected(chip->property("form").toInt() == int(_v.form));
    refreshSchedule();
    refreshDetails();
}

// Selects the tiles and rebuilds the chips of both sections from _v, including sections that are
// hidden for the current type, so they are up to date when shown again.
void MedicationEditorSheet::refreshSchedule()
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    for (sheets::ChoiceTile *tile : _typeTiles->tiles())
        tile->setSelected(tile->property("type").toInt() == int(_v.scheduleType));
    const bool asNeeded = _v.scheduleType == MedicationScheduleType::asNeeded;

    _weekdaySection->setVisible(_v.scheduleType == MedicationScheduleType::selectedWeekdays);
    auto *weekdayRow = new WrappingRow(8);
    weekdayRow->setPackedAtStart(true);
    // The week runs from Saturday to Friday, while the numbers count from Monday as 1 to Sunday as
    // 7. That is why the list starts at 6, goes to 7 and then on from 1 to 5.
    const QList<std::pair<int, QString>> days{{6, u"ش"_s}, {7, u"ی"_s}, {1, u"د"_s}, {2, u"س"_s},
                                              {3, u"چ"_s}, {4, u"پ"_s}, {5, u"ج"_s}};
    for (const auto &[day, letter] : days) {
        // The day is captured through an initialiser because it comes from a structured binding,
        // which C++17 does not let a lambda capture directly.
        auto *chip = new AppSelectionChip(letter, _v.weekdays.contains(day), [this, day = day](bool) {
            editor::toggleWeekday(_v, day);
            refresh();
        });
        // The chip shows a single letter, so assistive tools are given the weekday's full name.
        chip->setAccessibleName(DateFormatter::weekdayName(day));
        weekdayRow->addWidget(chip);
    }
    replaceChild(static_cast<QVBoxLayout *>(_weekdaySection->layout()), _weekdayChips, weekdayRow);

    _timeSection->setVisible(!asNeeded);
    QWidget *times;
    if (_v.times.isEmpty()) {
        times = sheets::text(u"حداقل یک ساعت برای مصرف انتخاب کن."_s, TypeRole::bodySmall, nullptr, true);
    } else {
        auto *row = new WrappingRow(8);
        row->setPackedAtStart(true);
        for (const MedicationTime time : _v.times) {
            auto *chip = new QWidget;
            auto *line = new QHBoxLayout(chip);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(2);
            // The chip is a button rather than a choice: it is built unselected, and a tap opens
            // the picker on its time. The time is captured by value, as the chip may be replaced
            // while the picker is open.
            auto *label = new AppSelectionChip(MedicationUiLabels::clockTime(time.hour, time.minute), false,
                                               [this, time](bool) { spawnBestEffort(pickTime(time)); });
            label->setIconName(u"schedule_rounded"_s);
            line->addWidget(label);
            // With a single time left there is no remove button, so the list cannot be emptied
            // from here. With 08:00 and 20:00 both chips have one; removing either rebuilds the
            // row without it.
            if (_v.times.size() > 1) {
                auto *remove = new AppIconButton(u"close_rounded"_s, u"حذف ساعت"_s, [this, time] {
                    editor::removeTime(_v, time);
                    refresh();
                });
                remove->setGlyphSize(16);
                line->addWidget(remove);
            }
            row->addWidget(chip);
        }
        times = row;
    }
    // This runs inside the action of a remove button or chip that belongs to the old row, which is
    // why replaceChild() delays the deletion.
    replaceChild(static_cast<QVBoxLayout *>(_timeSection->layout()), _timeChips, times);

    _asNeededReminderLine->setVisible(asNeeded);
    _modeTiles->setVisible(!asNeeded);
    for (sheets::ChoiceTile *tile : _modeTiles->tiles())
        tile->setSelected(tile->property("mode").toInt() == int(_v.reminderMode));
    Q_UNUSED(scheme);
}

void MedicationEditorSheet::refreshDetails()
{
    // The labels come from the last build function, while callbacks of earlier steps call this
    // too; before the labels exist there is nothing to fill.
    if (!_startText)
        return;
    _startText->setText(DateFormatter::format(_v.startDate, AppDateFormatStyle::weekdayLong));
    _endText->setText(_v.endDate ? DateFormatter::format(*_v.endDate, AppDateFormatStyle::weekdayLong)
                                 : u"بدون تاریخ پایان"_s);
    _clearEnd->setVisible(bool(_v.endDate));
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // takeAt() hands the layout item to the caller without deleting it or its widget, so both are
    // deleted here, the widget first because it is reached through the item. On the first call the
    // holder is empty and the block is skipped. The badge has no callback that could be running,
    // so it need not wait for deleteLater().
    if (QLayoutItem *old = _summaryIcon->layout()->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    _summaryIcon->layout()->addWidget(sheets::iconBadge(
        medicationFormIcon(_v.form), sheets::withAlpha(scheme.primary, 0.14), scheme.primary, 40, _summaryIcon));
    // The trimmed name is for display; _v.name keeps the text as typed. A name made of spaces
    // shows the general word for a medication.
    const QString name = _v.name.trimmed();
    _summaryName->setText(name.isEmpty() ? u"دارو"_s : name);
    _summaryLine->setText(editor::summaryLine(_v));
}

// Shows a message both under the pages and as a snack bar. Passing no error hides the line and
// clears its text, which is how next() and back() remove an earlier message.
void MedicationEditorSheet::showError(std::optional<QString> error)
{
    _error = std::move(error);
    _errorText->setVisible(bool(_error));
    _errorText->setText(_error.value_or(QString()));
    if (_error)
        AppFeedbackMessenger::of(this).showSnackBar({.text = *_error});
}

// Checks the current step alone, since going forward one step at a time means the earlier ones
// have passed. With four steps, a valid press on steps 0 to 2 moves on, and on step 3 it saves.
void MedicationEditorSheet::next()
{
    if (_saving)
        return;
    // Must come before the check, so that stepError() judges the text now in the fields.
    collect();
    std::optional<QString> error = editor::stepError(_v, _step);
    // Called for success too, to clear the message of a failed attempt.
    showError(error);
    if (error)
        return;
    if (_step < editor::stepCount - 1) {
        goToStep(_step + 1);
        return;
    }
    spawnBestEffort(save());
}

void MedicationEditorSheet::collect()
{
    _v.name = _name->text();
    _v.amount = _amount->text();
    _v.unit = _unit->text();
    _v.strength = _strength->text();
    _v.strengthUnit = _strengthUnit->text();
    _v.note = _note->text();
}

// Going back skips the check, so an incomplete step does not hold the user there.
void MedicationEditorSheet::back()
{
    if (_saving || _step == 0)
        return;
    showError(std::nullopt);
    goToStep(_step - 1);
}

void MedicationEditorSheet::goToStep(int step)
{
    // next() has already collected, but back() has not; this keeps what was typed on the step
    // being left.
    collect();
    // _step indexes both stepNames and the pages, so it has to stay between 0 and the last step.
    _step = std::clamp(step, 0, editor::stepCount - 1);
    refresh();
}

// A QCoro task starts running when it is called, so _saving is set before next() returns and a
// quick second press is ignored. Without a save function nothing happens and the sheet stays open.
QCoro::Task<void> MedicationEditorSheet::save()
{
    if (!_saveDraft)
        co_return;
    _saving = true;
    refresh();
    // Closing is blocked by the button, but the sheet can still be destroyed from outside during
    // the wait. The QPointer turns null then, and no member may be touched after that.
    QPointer<MedicationEditorSheet> self(this);
    bool stored = false;
    try {
        QCoro::Task<bool> saving = _saveDraft(editor::toDraft(_v), _v.edited, editor::reminderModeToSave(_v));
        stored = co_await std::move(saving);
    } catch (...) {
        stored = false;
    }
    if (!self)
        co_return;
    // Reset before the result is looked at, so the controls come back on failure as well as on
    // success.
    _saving = false;
    refresh();
    if (stored)
        sheets::closeSurface(this, std::any(true));
}

// Adds a time, or replaces the one given in editing. The entry is found by its value and not by an
// index, so it does not depend on the chip's position in the row.
QCoro::Task<void> MedicationEditorSheet::pickTime(std::optional<MedicationTime> editing)
{
    // The picker opens on the time being edited, else on the last one in the list, else on 08:00.
    // With 08:00 and 14:00 listed, adding starts from 14:00.
    const MedicationTime initial = editing ? *editing : _v.times.isEmpty() ? MedicationTime{8, 0} : _v.times.last();
    QPointer<MedicationEditorSheet> self(this);
    // The awaited task is a named local: temporaries inside a co_await expression are not safe
    // with this compiler.
    const QString title = editing ? u"ویرایش زمان مصرف"_s : u"زمان مصرف"_s;
    QCoro::Task<std::optional<TimeOfDay>> picking =
        AppTimePicker::show(this, TimeOfDay{initial.hour, initial.minute}, title);
    const std::optional<TimeOfDay> picked = co_await std::move(picking);
    // The sheet is tested first, and a picker dismissed without a choice leaves the times as they
    // were.
    if (!self || !picked)
        co_return;
    const MedicationTime time{picked->hour, picked->minute};
    if (editing)
        editor::replaceTime(_v, *editing, time);
    else
        editor::addTime(_v, time);
    refresh();
}

// Offers dates from the start of 2020 to 1 January twenty years after the year of _now: with _now
// in 2025, up to 1 January 2045.
QCoro::Task<void> MedicationEditorSheet::pickStartDate()
{
    QPointer<MedicationEditorSheet> self(this);
    const int year = _now.year();
    QCoro::Task<std::optional<DateTime>> picking = AppCalendarPicker::show(
        this, _v.startDate, u"شروع مصرف"_s, DateTime::local(2020, 1, 1), DateTime::local(year + 20, 1, 1));
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    editor::setStartDate(_v, *picked);
    // Dates appear on the details step alone, so the lighter refresh is enough and the chips stay
    // as they are.
    refreshDetails();
}

QCoro::Task<void> MedicationEditorSheet::pickEndDate()
{
    QPointer<MedicationEditorSheet> self(this);
    const int year = _now.year();
    // The start date is the earliest day offered, so the picker cannot give an end before it. It
    // is also where the calendar opens while no end is set.
    const DateTime first = _v.startDate;
    QCoro::Task<std::optional<DateTime>> picking = AppCalendarPicker::show(
        this, _v.endDate.value_or(first), u"پایان مصرف"_s, first, DateTime::local(year + 30, 1, 1));
    const std::optional<DateTime> picked = co_await std::move(picking);
    // Dismissing the picker keeps the current end date; removing it is the job of the clear
    // button.
    if (!self || !picked)
        co_return;
    editor::setEndDate(_v, *picked);
    refreshDetails();
}

// Opens the sheet in an adaptive surface and waits for its result: true after a save, false from
// the close button, and no value when the surface ends without a bool, such as by another kind of
// dismissal.
QCoro::Task<std::optional<bool>> MedicationEditorSheet::show(QWidget *context, MedicationSaveDraft save, DateTime now,
                                                             std::optional<MedicationPlan> plan,
                                                             std::optional<MedicationReminderSettings> settings)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 680;
    options.maxHeight = 820;
    // The builder owns its copies of the arguments because it outlives this statement. Its
    // captures are const inside the call, so each sheet it builds gets copies and the builder's
    // own values stay intact.
    std::function<QWidget *()> builder = [save = std::move(save), now, plan = std::move(plan),
                                          settings = std::move(settings)] {
        return new MedicationEditorSheet(save, plan, settings, now);
    };
    QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(context, std::move(builder), options);
    const std::any result = co_await std::move(shown);
    // The pointer form of any_cast gives null when the result is empty or holds another type,
    // where the value form would throw. The type must be exactly bool, which is what both
    // closeSurface() calls pass.
    if (const bool *value = std::any_cast<bool>(&result))
        co_return *value;
    co_return std::nullopt;
}

} // namespace vevuvi
