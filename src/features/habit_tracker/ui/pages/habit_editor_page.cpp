/*
 * Builds the form for creating or editing a habit, together with the sheet for picking days of the
 * month. The constructor copies the starting choices into member fields, builds the sections from
 * them and then calls refresh(), which writes the fields back into the widgets. Clicks go to small
 * setters that change a field and usually call refresh() again, while text stays in its input
 * widgets until save() reads it. save() checks the form, sends a create or update event to the
 * bloc under a fresh request id, and onState() waits for the state carrying that id before closing
 * or showing the failure. Time picking, day picking, alarm loading and saving are coroutines, so
 * they check that the page still exists and is open after waiting.
 */
#include "features/habit_tracker/ui/pages/habit_editor_page.h"

#include "core/datetime/persian_date_converter.h"
#include "core/datetime/week_boundary.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The id is what ends up in the habit's icon field, so it must stay stable; the label serves as
// tooltip and accessible name. Plain char16_t pointers let the table be constexpr, and buildLook()
// turns them into QStrings.
struct IconOption {
    int id;
    const char16_t *label;
};
// The palette's icons: the persisted numbers of the rounded set, in order.
constexpr IconOption iconOptions[] = {
    {15, u"آرامش"},
    {16, u"مطالعه"},
    {17, u"آب"},
    {18, u"پیاده‌روی"},
    {19, u"ورزش"},
    {20, u"خواب"},
    {21, u"تغذیه"},
    {22, u"نوشتن"},
    {23, u"زبان"},
    {24, u"موسیقی"},
    {25, u"پس‌انداز"},
    {26, u"نظم"},
};

// The colour is held in 64 bits because a value with full alpha does not fit a signed 32-bit int:
// 0xFF4F8F87 is 4283404167, above 2147483647.
struct ColorOption {
    qint64 argb;
    const char16_t *label;
};
// Position matters: buildLook() makes the swatches in this order and refresh() finds a swatch's
// colour by the same index. The first entry is also the colour readInitialState() gives a new
// habit without a prefilled one.
constexpr ColorOption colorOptions[] = {
    {0xFF4F8F87, u"سبز آرام"}, {0xFF4A6FA5, u"آبی تمرکز"}, {0xFF9B6FB0, u"بنفش"},
    {0xFFE08D3C, u"نارنجی"},   {0xFFD86A7A, u"صورتی"},     {0xFF6F8B4E, u"زیتونی"},
};

// Days are numbered from Monday as 1 to Sunday as 7, so Saturday, the first day of the Persian
// week, is 6. A number outside the table gives an empty string.
QString weekdayChipLabel(int day)
{
    static const QHash<int, QString> labels{{6, u"ش"_s}, {7, u"ی"_s}, {1, u"د"_s}, {2, u"س"_s},
                                            {3, u"چ"_s}, {4, u"پ"_s}, {5, u"ج"_s}};
    return labels.value(day);
}

QString privacyExplanation(AlarmPrivacyMode mode)
{
    switch (mode) {
    case AlarmPrivacyMode::full:
        return u"عنوان مورد متصل روی صفحه قفل دیده می‌شود."_s;
    case AlarmPrivacyMode::discreet:
        return u"جزئیات حساس را پنهان می‌کند و فقط نوع یادآوری را نشان می‌دهد."_s;
    case AlarmPrivacyMode::private_:
        return u"فقط نام تارنل نمایش داده می‌شود."_s;
    }
    // Reached if the value is none of the three named modes; the explanation is then blank.
    return {};
}

QColor argb(qint64 value)
{
    // The low 32 bits are read as alpha, red, green and blue, and anything above them is dropped.
    // 0xFF4F8F87 becomes alpha 255, red 79, green 143, blue 135. A stored value without alpha bits
    // would come out fully transparent.
    return QColor::fromRgba(QRgb(quint32(quint64(value) & 0xFFFFFFFFu)));
}

AppText *caption(const QString &text, QWidget *parent, bool bold = true)
{
    // The bold form starts from the parent's themed titleSmall style, clears its colour and raises
    // the weight to 700. The plain form leaves the label with what AppText takes from the type
    // role.
    auto *label = new AppText(text, TypeRole::titleSmall, parent);
    if (bold) {
        AppTextStyle style = AppTheme::of(parent).textTheme.style(TypeRole::titleSmall);
        style.color.reset();
        style.weight = 700;
        label->setTextStyle(style);
    }
    return label;
}

// A section: bold title, muted line, then its content.
QVBoxLayout *section(QVBoxLayout *column, const QString &title, const QString &line, QWidget *parent)
{
    // The column receives the card built around this widget, not the widget itself. The inner
    // layout is returned so that the caller can append its controls below the title and the muted
    // line; adding them to it reparents them here, whatever parent they were created with.
    auto *body = new QWidget(parent);
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(10);
    inner->addWidget(caption(title, body));
    auto *muted = new AppText(line, TypeRole::bodySmall, body);
    muted->setMuted(true);
    inner->addWidget(muted);
    auto *card = new AppCard(body);
    card->setPadding(16);
    column->addWidget(card);
    return inner;
}

// A round, checkable cell or swatch painted in a colour.
class RoundButton final : public QAbstractButton {
public:
    // Qt flips the checked state of a checkable button before it emits clicked. The owners
    // therefore set the state again from their own data in refresh(); without that, clicking the
    // icon already chosen would leave it without its ring.
    RoundButton(int size, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(size, size);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
    }
    // Plain fields set by the owner. Writing them does not repaint, so a change has to be followed
    // by update().
    QColor fill;
    QColor ring;
    QString iconName;
    QColor iconColor;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the ring: a 2.5 pen reaches 1.25 outside the ellipse it
        // follows, which stays inside the 2 pixels and is not clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(isChecked() ? QPen(ring, 2.5) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(box);
        // An icon wins over text, and both are drawn in iconColor. The month cells use the text,
        // the icon buttons use the icon, and a colour swatch has neither until it is chosen.
        if (!iconName.isEmpty()) {
            // The icon takes 55% of the width and is centred: a 44 pixel button gets a 24.2 pixel
            // icon placed 9.9 pixels from each side.
            const double s = width() * 0.55;
            AppIcons::paint(painter, QRectF((width() - s) / 2, (height() - s) / 2, s, s), iconName, iconColor);
        } else if (!text().isEmpty()) {
            painter.setPen(iconColor);
            painter.drawText(rect(), Qt::AlignCenter, text());
        }
    }
};

// The new habit's header: the chosen icon, large, over two soft circles of its colour.
class GrowthHeader final : public QWidget {
public:
    // The fixed height of 120 just holds the outer circle, whose radius of 58 makes it 116 across.
    explicit GrowthHeader(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(120); }
    void set(const QString &icon, QColor color)
    {
        _icon = icon;
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        // The circles are drawn one over the other, so their opacities add up in the middle: 8%
        // under 10% covers about 17%, which makes the centre a little stronger than the rim.
        QColor outer = _color;
        outer.setAlphaF(0.08);
        QColor inner = _color;
        inner.setAlphaF(0.10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(outer);
        painter.drawEllipse(c, 58, 58);
        painter.setBrush(inner);
        painter.drawEllipse(c, 40, 40);
        AppIcons::paint(painter, QRectF(c.x() - 26, c.y() - 26, 52, 52), _icon, _color);
    }

private:
    QString _icon;
    QColor _color;
};

// The counter is shared by all editors in the process, so two pages open on the same bloc cannot
// mistake each other's answers. The first id ends in 1, and the numbering starts again with each
// run.
QString nextRequestId()
{
    static std::atomic<int> counter{0};
    return u"habit-editor-"_s + QString::number(++counter);
}

} // namespace

// --- month days -------------------------------------------------------------------------------

HabitMonthDaysSheet::HabitMonthDaysSheet(QSet<int> days, QWidget *parent) : QWidget(parent), _days(std::move(days))
{
    setObjectName(u"habit-month-days"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);
    // The title "روزهای تکرار ماهانه" is the sheet's.
    auto *note = new AppText(
        u"یک یا چند روز از ماه شمسی را انتخاب کن. در ماه‌های کوتاه، روزهای ۳۰ و ۳۱ به آخرین روز همان ماه منتقل می‌شوند."_s,
        TypeRole::bodySmall, this);
    note->setMuted(true);
    column->addWidget(note);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // 31 is the length of the longest Persian month. Seven cells go in a row: day 8 lands in row
    // 1, column 0, and day 31 in row 4, column 2. Cells are appended in day order because
    // refresh() takes index i to mean day i + 1.
    for (int day = 1; day <= 31; ++day) {
        auto *cell = new RoundButton(40, this);
        cell->setText(StringX::toPersianDigits(QString::number(day)));
        cell->setAccessibleName(StringX::toPersianDigits(QString::number(day)));
        connect(cell, &QAbstractButton::clicked, this, [this, day] { toggle(day); });
        grid->addWidget(cell, (day - 1) / 7, (day - 1) % 7);
        _cells.append(cell);
    }
    column->addLayout(grid);
    auto *actions = new QHBoxLayout;
    // Cancel closes the surface with an empty answer, and pickMonthlyDays() leaves the page's days
    // as they were when no set comes back.
    _cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s, [this] {
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close({});
    });
    // The label is left blank because refresh() writes it along with the count.
    _confirm = new AppButton(AppButtonVariant::primary, QString(), [this] {
        // An empty choice is refused here as well as by disabling the button, since a monthly
        // habit needs at least one day.
        if (_days.isEmpty())
            return;
        // The answer wraps a QSet<int>, the same type pickMonthlyDays() names when it opens the
        // sheet, so the two have to change together.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(std::any(_days));
    });
    actions->addWidget(_cancel);
    actions->addWidget(_confirm, 1);
    column->addLayout(actions);
    // Has to come after the cells and the confirm button exist, as it writes to both.
    refresh();
}

// The set decides, not the button's checked state, which refresh() then brings in line. The last
// day may be removed here, unlike in toggleWeekday(), because the choice is not final until it is
// confirmed.
void HabitMonthDaysSheet::toggle(int day)
{
    if (_days.contains(day))
        _days.remove(day);
    else
        _days.insert(day);
    refresh();
}

void HabitMonthDaysSheet::refresh()
{
    const AppColorScheme &scheme = schemeOf(this);
    for (int i = 0; i < _cells.size(); ++i) {
        // The cast relies on _cells being filled with RoundButton objects in the constructor and
        // with nothing else.
        auto *cell = static_cast<RoundButton *>(_cells[i]);
        const bool chosen = _days.contains(i + 1);
        cell->setChecked(chosen);
        cell->fill = chosen ? scheme.secondary : scheme.surfaceContainerHighest.value_or(scheme.outlineVariant);
        cell->ring = scheme.secondary;
        cell->iconColor = chosen ? scheme.onSecondary : scheme.onSurface;
        cell->update();
    }
    // The count in the brackets follows the set, so three chosen days show a Persian 3, and with
    // none chosen the button is disabled.
    _confirm->setLabel(u"تأیید ("_s + StringX::persianNumber(_days.size()) + u')');
    _confirm->setEnabled(!_days.isEmpty());
}

// --- editor -----------------------------------------------------------------------------------

HabitEditorPage::HabitEditorPage(HabitEditorInputs inputs, HabitBloc *bloc,
                                 std::shared_ptr<HabitAlarmCoordinator> alarms, std::shared_ptr<ClockService> clock,
                                 QWidget *parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _bloc(bloc),
      _alarms(std::move(alarms)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"habit-editor-page"_s);
    const std::optional<Habit> &habit = _inputs.habit;
    // Must run before the build methods: they read the fields it fills, such as the first target
    // text, the alarm state and the goal link. The unit is passed on as a local since only its
    // text field needs it afterwards.
    const QString unit = readInitialState();

    // Body and footer are created without a parent and handed to the scaffold below.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    buildIntro(column, body);
    buildLook(column, body);
    buildRepeat(column, body);
    buildReminder(column, body);
    buildMoreDetails(column, body, unit);
    column->addStretch(1);
    QWidget *footer = buildFooter();

    DesktopFormScaffoldOptions options;
    options.subtitle = habit ? u"جزئیات عادت را ویرایش کن."_s : u"یک عادت ساده بساز و تکرارش را راحت کن."_s;
    options.footer = footer;
    options.maxWidth = 820;
    _scaffold = new DesktopFormScaffold(habit ? u"ویرایش عادت"_s : u"عادت جدید"_s, body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scaffold);

    // The header exists for a new habit, where the title is also given the focus so that typing
    // can start at once. When editing, neither happens.
    if (auto *growth = static_cast<GrowthHeader *>(_growth)) {
        growth->set(PersistedMaterialIcon::resolve(_iconCodePoint).iconName(), argb(_colorValue));
        _title->lineEdit()->setFocus();
    }
    // Without a bloc the form still opens, but save() returns at its first check.
    if (_bloc)
        connect(_bloc.data(), &StateMachineBase::changed, this, [this] { onState(); });
    // Needs all sections and the footer in place, since it touches widgets from nearly every build
    // method.
    refresh();
    // Started last, so the form is already usable with the habit's own alarm values and a stored
    // draft can replace them when it arrives.
    spawnBestEffort(loadAlarmDraft());
}

HabitEditorPage::~HabitEditorPage() = default;

// The editor's starting choices, from the habit, the prefill or the defaults; returns the unit.
QString HabitEditorPage::readInitialState()
{
    const std::optional<Habit> &habit = _inputs.habit;
    // A prefill counts for new habits and is dropped when a habit is being edited, so it cannot
    // override stored values.
    const std::optional<HabitEditorPrefill> prefill = habit ? std::nullopt : _inputs.prefill;
    const DateTime now = _clock->now();

    // Kept as the exact text first shown, because save() compares the field with it to tell
    // whether the target was left alone.
    _initialTarget = habit ? HabitBloc::formatProgress(habit->targetValue()) : u"۱"_s;
    if (habit) {
        for (int day : habit->schedule().weekdays())
            _weekdays.insert(day);
    } else {
        _weekdays = {1, 2, 3, 4, 5, 6, 7};
    }
    // A habit without monthly days, new or weekly, gets today's day in the Persian calendar. The
    // set is thus never empty and switching to monthly has a sensible start.
    if (habit && !habit->schedule().monthlyDays().isEmpty()) {
        for (int day : habit->schedule().monthlyDays())
            _monthlyDays.insert(day);
    } else {
        _monthlyDays = {PersianDateConverter::fromGregorian(now).day()};
    }
    // The mode is derived, as the schedule stores just weekly or monthly: all seven weekdays read
    // as every day, while {1, 3} reads as selected days. This is why the weekdays are filled in
    // first.
    if (habit && habit->schedule().recurrenceType() == HabitRecurrenceType::monthly)
        _repeatMode = HabitRepeatMode::monthly;
    else
        _repeatMode = _weekdays.size() == 7 ? HabitRepeatMode::everyDay : HabitRepeatMode::selectedDays;
    if (_weekdays.isEmpty() && _repeatMode != HabitRepeatMode::monthly)
        _weekdays = {1, 2, 3, 4, 5, 6, 7};
    // A new habit starts on the palette's first icon; 59500 stays the stored default elsewhere.
    _iconCodePoint = habit ? habit->iconCodePoint() : prefill && prefill->iconCodePoint ? *prefill->iconCodePoint : 15;
    // The same order as for the icon: the habit's value, then the prefill's, then the default.
    _colorValue = habit ? habit->colorValue() : prefill && prefill->colorValue ? *prefill->colorValue : 0xFF4F8F87;
    if (habit && habit->schedule().reminderTime()) {
        // The stored duration is counted from midnight and split into hour and minute: 450 minutes
        // become 7:30. The remainder by 24 keeps the hour within a day.
        const qint64 minutes =
            std::chrono::duration_cast<std::chrono::minutes>(*habit->schedule().reminderTime()).count();
        _reminderEnabled = true;
        _reminderTime = TimeOfDay{int((minutes / 60) % 24), int(minutes % 60)};
    }
    // The schedule's alarm value may be absent, which is different from off. It is shown as off
    // here, but loadAlarmDraft() may still turn it on, and buildSchedule() keeps the absence if
    // nothing was touched.
    _alarmEnabled = habit && habit->schedule().alarmEnabled().value_or(false);
    if (habit) {
        // A stored name that matches no mode leaves the member's starting value in place.
        if (const std::optional<AlarmPrivacyMode> mode =
                enumFromName<AlarmPrivacyMode>(habit->schedule().alarmPrivacy()))
            _alarmPrivacy = *mode;
    }
    _goalId = habit ? habit->goalId() : _inputs.initialGoalId;
    _milestoneId = habit ? habit->milestoneId() : _inputs.initialMilestoneId;
    // The folded part opens by itself when the habit holds something in it that differs from the
    // defaults, so that such a value is not hidden. A target of 1 with the default unit, and no
    // description, smallest version or goal, stays folded.
    if (habit) {
        _showMoreDetails = !habit->description().trimmed().isEmpty() || habit->minimumVersion()
                           || habit->targetValue() != 1.0 || habit->unit().trimmed() != u"بار"_s
                           || (habit->goalId() && !habit->goalId()->isEmpty());
    }
    return habit ? habit->unit() : prefill && prefill->unit ? *prefill->unit : u"بار"_s;
}

// A new habit's growing header and lines, then the title field.
void HabitEditorPage::buildIntro(QVBoxLayout *column, QWidget *body)
{
    // Filled in for a new habit only; _growth is what the constructor and refresh() test before
    // they draw the header.
    GrowthHeader *growth = nullptr;
    if (!_inputs.habit) {
        growth = new GrowthHeader(body);
        _growth = growth;
        column->addWidget(growth);
        auto *line1 = caption(u"یک عادت تازه بساز"_s, body);
        line1->setAlignment(Qt::AlignHCenter);
        column->addWidget(line1);
        auto *line2 =
            new AppText(u"کاری که می‌خواهی به بخشی از روزت تبدیل شود چیست؟"_s,
                        TypeRole::bodyMedium, body);
        line2->setMuted(true);
        line2->setAlignment(Qt::AlignHCenter);
        column->addWidget(line2);
    }

    const std::optional<Habit> &habit = _inputs.habit;
    const std::optional<HabitEditorPrefill> prefill = habit ? std::nullopt : _inputs.prefill;
    const QString title = habit ? habit->title() : prefill && prefill->title ? *prefill->title : QString();
    _title = new AppTextField(title, body);
    _title->setObjectName(u"habit-title-field"_s);
    _title->setLabel(u"عنوان عادت"_s);
    _title->setHint(u"مثلاً روزی ۲۰ دقیقه مطالعه"_s);
    column->addWidget(_title);
}

// The icon and colour choices.
void HabitEditorPage::buildLook(QVBoxLayout *column, QWidget *body)
{
    QVBoxLayout *look = section(column, u"ظاهر عادت"_s, u"آیکون و رنگی انتخاب کن که سریع پیدایش کنی."_s, body);
    look->addWidget(caption(u"آیکون"_s, body, false));
    auto *icons = new WrappingRow(8, body);
    icons->setPackedAtStart(true);
    // The buttons are appended in table order, because refresh() looks up iconOptions by a
    // button's index.
    for (const IconOption &option : iconOptions) {
        auto *button = new RoundButton(44, icons);
        button->iconName = PersistedMaterialIcon::resolve(option.id).iconName();
        button->setToolTip(QString::fromUtf16(option.label));
        button->setAccessibleName(button->toolTip());
        // The click handler outlives the loop, so it captures the number by value.
        const int id = option.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { chooseIcon(id); });
        icons->addWidget(button);
        _iconButtons << button;
    }
    look->addWidget(icons);
    look->addWidget(caption(u"رنگ"_s, body, false));
    auto *colors = new WrappingRow(10, body);
    colors->setPackedAtStart(true);
    for (const ColorOption &option : colorOptions) {
        auto *swatch = new RoundButton(36, colors);
        swatch->setToolTip(QString::fromUtf16(option.label));
        swatch->setAccessibleName(swatch->toolTip());
        const qint64 value = option.argb;
        connect(swatch, &QAbstractButton::clicked, this, [this, value] { chooseColor(value); });
        colors->addWidget(swatch);
        _colorButtons << swatch;
    }
    look->addWidget(colors);
}

// Every day, chosen weekdays or chosen days of the month.
void HabitEditorPage::buildRepeat(QVBoxLayout *column, QWidget *body)
{
    QVBoxLayout *repeat = section(column, u"تکرار"_s, u"هر روز، روزهای مشخص یا ماهانه."_s, body);
    // The three ids are the link between this control and the mode: the handler below and
    // refresh() both spell them out, so a renamed id has to change in all places.
    _repeat = new AppSegmentedControl({{u"everyDay"_s, u"هر روز"_s, std::nullopt},
                                       {u"selectedDays"_s, u"روزهای مشخص"_s, std::nullopt},
                                       {u"monthly"_s, u"ماهانه"_s, std::nullopt}},
                                      QString(), [this](const QString &id) {
                                          // An id other than the two tested here means every day.
                                          setRepeatMode(id == u"monthly"_s        ? HabitRepeatMode::monthly
                                                        : id == u"selectedDays"_s ? HabitRepeatMode::selectedDays
                                                                                  : HabitRepeatMode::everyDay);
                                      });
    repeat->addWidget(_repeat);
    auto *weekdayRow = new WrappingRow(8, body);
    // The week reads from its start: Saturday at the right edge in right-to-left.
    weekdayRow->setPackedAtStart(true);
    _weekdayRow = weekdayRow;
    for (int day : persianWeekOrder) {
        // The chip's own new state is ignored; toggleWeekday() decides from _weekdays, and
        // refresh() sets the chips in the order of persianWeekOrder, the order they are created in
        // here.
        auto *chip = new AppSelectionChip(
            weekdayChipLabel(day), false, [this, day](bool) { toggleWeekday(day); }, _weekdayRow);
        weekdayRow->addWidget(chip);
        _weekdayChips << chip;
    }
    repeat->addWidget(_weekdayRow);
    // One container holds the button and its note so that refresh() can show or hide them
    // together.
    _monthlyBox = new QWidget(body);
    auto *monthly = new QVBoxLayout(_monthlyBox);
    monthly->setContentsMargins(0, 0, 0, 0);
    _monthlyButton = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnReported(pickMonthlyDays()); }, _monthlyBox);
    _monthlyButton->setIconName(u"calendar_month_rounded"_s);
    monthly->addWidget(_monthlyButton);
    auto *monthlyNote = new AppText(
        u"می‌توانی چند روز را انتخاب کنی. در ماه‌های کوتاه، روزهای خارج از محدوده به آخرین روز ماه منتقل می‌شوند."_s,
        TypeRole::bodySmall, _monthlyBox);
    monthlyNote->setMuted(true);
    monthly->addWidget(monthlyNote);
    repeat->addWidget(_monthlyBox);
}

// The reminder time, the alarm and how it shows on the lock screen.
void HabitEditorPage::buildReminder(QVBoxLayout *column, QWidget *body)
{
    QVBoxLayout *reminder = section(
        column, u"یادآوری"_s,
        u"در روزهای همین عادت، سر ساعت انتخاب‌شده اعلان می‌گیری."_s,
        body);
    auto *timeRow = new QHBoxLayout;
    // Two buttons open the same picker: this one is shown while no time is set, and the next one
    // carries the chosen time. refresh() swaps them.
    _addTime = new AppButton(
        AppButtonVariant::secondary, u"افزودن ساعت"_s, [this] { spawnReported(pickTime()); }, body);
    _addTime->setIconName(u"alarm_rounded"_s);
    _addTime->setFullWidth(false);
    _timeChip = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnReported(pickTime()); }, body);
    _timeChip->setIconName(u"schedule_rounded"_s);
    _timeChip->setFullWidth(false);
    _removeTime = new AppButton(
        AppButtonVariant::text, u"حذف ساعت"_s, [this] { removeReminder(); }, body);
    _removeTime->setIconName(u"close_rounded"_s);
    _removeTime->setFullWidth(false);
    timeRow->addWidget(_addTime);
    timeRow->addWidget(_timeChip);
    timeRow->addWidget(_removeTime);
    timeRow->addStretch(1);
    reminder->addLayout(timeRow);
    auto *alarmRow = new QHBoxLayout;
    alarmRow->addWidget(new AppIconView(u"alarm_on_rounded"_s, 22, body));
    auto *alarmTexts = new QVBoxLayout;
    alarmTexts->addWidget(caption(u"آلارم"_s, body, false));
    auto *alarmLine = new AppText(
        u"پس از همگام‌سازی، آلارم روی دستگاه اندرویدیِ همین حساب، با مجوزهای لازم فعال می‌شود."_s,
        TypeRole::bodySmall, body);
    alarmLine->setMuted(true);
    alarmTexts->addWidget(alarmLine);
    alarmRow->addLayout(alarmTexts, 1);
    _alarmSwitch = new AppSwitch(_alarmEnabled, body);
    _alarmSwitch->setObjectName(u"habit-alarm-switch"_s);
    _alarmSwitch->setAccessibleName(u"آلارم"_s);
    // Listens to clicked, not toggled. refresh() calls setChecked(), which emits toggled but not
    // clicked, so writing the state back does not run setAlarmEnabled() or mark the alarm as
    // touched.
    connect(_alarmSwitch, &QAbstractButton::clicked, this, [this](bool on) { spawnReported(setAlarmEnabled(on)); });
    alarmRow->addWidget(_alarmSwitch, 0, Qt::AlignVCenter);
    reminder->addLayout(alarmRow);
    _privacyBox = new QWidget(body);
    auto *privacy = new QVBoxLayout(_privacyBox);
    privacy->setContentsMargins(0, 0, 0, 0);
    privacy->addWidget(caption(u"نمایش روی صفحه قفل"_s, _privacyBox));
    auto *privacyChips = new WrappingRow(8, _privacyBox);
    privacyChips->setPackedAtStart(true);
    // The order has to match the list of modes in refresh(), which pairs chips and modes by index.
    for (AlarmPrivacyMode mode : {AlarmPrivacyMode::full, AlarmPrivacyMode::discreet, AlarmPrivacyMode::private_}) {
        auto *chip = new AppSelectionChip(
            alarmPrivacyModeLabel(mode), false, [this, mode](bool) { choosePrivacy(mode); }, privacyChips);
        privacyChips->addWidget(chip);
        _privacyChips << chip;
    }
    privacy->addWidget(privacyChips);
    _privacyExplanation = new AppText(QString(), TypeRole::bodySmall, _privacyBox);
    _privacyExplanation->setMuted(true);
    privacy->addWidget(_privacyExplanation);
    reminder->addWidget(_privacyBox);
}

// The folded details: description, target and unit, the smallest version and the goal link.
void HabitEditorPage::buildMoreDetails(QVBoxLayout *column, QWidget *body, const QString &unit)
{
    const std::optional<Habit> &habit = _inputs.habit;
    const std::optional<HabitEditorPrefill> prefill = habit ? std::nullopt : _inputs.prefill;
    auto *moreContent = new QWidget(body);
    auto *more = new QVBoxLayout(moreContent);
    more->setContentsMargins(0, 0, 0, 0);
    more->setSpacing(10);
    // The header flips the flag, and refresh() shows or hides the body; the fields keep their text
    // while folded, and save() reads them either way.
    _moreHeader = new AppButton(
        AppButtonVariant::text, u"تنظیمات بیشتر"_s, [this] { setShowMoreDetails(!_showMoreDetails); }, moreContent);
    _moreHeader->setIconName(u"tune_rounded"_s);
    more->addWidget(_moreHeader);
    _moreBody = new QWidget(moreContent);
    auto *moreColumn = new QVBoxLayout(_moreBody);
    moreColumn->setContentsMargins(0, 0, 0, 0);
    moreColumn->setSpacing(10);
    moreColumn->addWidget(new AppText(u"توضیحات"_s, TypeRole::labelMedium, _moreBody));
    const QString description = habit                             ? habit->description()
                                : prefill && prefill->description ? *prefill->description
                                                                  : QString();
    _description = new QPlainTextEdit(description, _moreBody);
    _description->setObjectName(u"habit-description-field"_s);
    _description->setPlaceholderText(u"اختیاری"_s);
    _description->setAccessibleName(u"توضیحات"_s);
    // Room for three lines plus 20 pixels: with a line spacing of 18 the box grows to 74 at most.
    _description->setMaximumHeight(_description->fontMetrics().lineSpacing() * 3 + 20);
    moreColumn->addWidget(_description);
    auto *targetRow = new QHBoxLayout;
    targetRow->setSpacing(12);
    _target = new AppTextField(_initialTarget, _moreBody);
    _target->setObjectName(u"habit-target-field"_s);
    _target->setLabel(u"هدف"_s);
    // A hint for on-screen keyboards; it does not restrict what can be typed, so readTarget()
    // still has to parse the text.
    _target->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited comes from typing and not from setText(), so the flag records a real edit by the
    // user.
    connect(_target->lineEdit(), &QLineEdit::textEdited, this, [this] { _targetEdited = true; });
    _unit = new AppTextField(unit, _moreBody);
    _unit->setObjectName(u"habit-unit-field"_s);
    _unit->setLabel(u"واحد"_s);
    targetRow->addWidget(_target, 1);
    targetRow->addWidget(_unit, 1);
    moreColumn->addLayout(targetRow);
    _minimum =
        new AppTextField(habit && habit->minimumVersion() ? habit->minimumVersion()->title : QString(), _moreBody);
    _minimum->setObjectName(u"habit-minimum-field"_s);
    _minimum->setLabel(u"نسخه خیلی کوچک"_s);
    _minimum->setHint(u"مثلاً فقط ۲ دقیقه"_s);
    moreColumn->addWidget(_minimum);
    // The link fields may be missing, in which case no row is added and the goal and milestone
    // keep the values they started with.
    if (QWidget *goals = GoalWidgets::current()->linkFields(
            _goalId, _milestoneId, [this](std::optional<QString> goal) { setGoal(std::move(goal)); },
            [this](std::optional<QString> milestone) { setMilestone(std::move(milestone)); }, u"این عادت"_s, _moreBody))
        moreColumn->addWidget(goals);
    more->addWidget(_moreBody);
    auto *moreCard = new AppCard(moreContent);
    moreCard->setVariant(AppCardVariant::outlined);
    moreCard->setPadding(12);
    column->addWidget(moreCard);
}

// Cancel and save.
QWidget *HabitEditorPage::buildFooter()
{
    const bool editing = _inputs.habit.has_value();
    auto *footer = new QWidget;
    auto *actions = new QHBoxLayout(footer);
    actions->setContentsMargins(0, 8, 0, 0);
    _cancel = new AppButton(
        AppButtonVariant::text, u"انصراف"_s, [this] { close(); }, footer);
    _cancel->setFullWidth(false);
    // While a request is pending refresh() shows this button as loading, and save() ignores
    // further presses.
    _save = new AppButton(
        AppButtonVariant::primary, editing ? u"ذخیره تغییرات"_s : u"ساخت عادت"_s, [this] { spawnReported(save()); },
        footer);
    _save->setObjectName(u"habit-save"_s);
    _save->setIconName(editing ? u"check_rounded"_s : u"add_rounded"_s);
    actions->addWidget(_cancel);
    actions->addWidget(_save, 1);

    return footer;
}

QCoro::Task<void> HabitEditorPage::loadAlarmDraft()
{
    if (!_alarms)
        co_return;
    // The page can be destroyed while the draft loads. The guarded pointer turns null then, so
    // everything after the wait goes through self and not this.
    QPointer<HabitEditorPage> self(this);
    // A local copy keeps the coordinator alive during the wait even if the page, which holds the
    // other reference, goes away.
    const std::shared_ptr<HabitAlarmCoordinator> alarms = _alarms;
    const std::optional<QString> id = _inputs.habit ? std::optional<QString>(_inputs.habit->id()) : std::nullopt;
    LinkedAlarmDraft draft;
    try {
        draft = co_await alarms->loadDraft(id);
    } catch (...) {
        // A failed load is not reported; the form keeps the alarm values it took from the habit.
        co_return;
    }
    // A choice the user has already made wins over a draft that arrives late.
    if (!self || self->_closed || self->_alarmTouched)
        co_return;
    self->_alarmEnabled = draft.enabled;
    self->_alarmPrivacy = draft.privacyMode;
    // Marks an alarm known from the draft while the schedule says nothing about it.
    // buildSchedule() then writes the value explicitly; otherwise it would copy the schedule's
    // missing value and leave the alarm out.
    self->_alarmFromDraftOnly =
        draft.enabled && (!self->_inputs.habit || !self->_inputs.habit->schedule().alarmEnabled().has_value());
    self->refresh();
}

// Switching to selected days with all seven chosen would look the same as every day, so the set
// shrinks to today: on a Wednesday it becomes {3}. A partial set is kept, also across a detour
// through monthly, which does not touch the weekdays; a detour through every day refills them.
void HabitEditorPage::setRepeatMode(HabitRepeatMode mode)
{
    _repeatMode = mode;
    if (mode == HabitRepeatMode::everyDay) {
        _weekdays = {1, 2, 3, 4, 5, 6, 7};
    } else if (mode == HabitRepeatMode::selectedDays && (_weekdays.size() == 7 || _weekdays.isEmpty())) {
        _weekdays = {_clock->now().weekday()};
    }
    refresh();
}

void HabitEditorPage::toggleWeekday(int day)
{
    // The last remaining weekday cannot be taken away, so a weekly schedule keeps at least one
    // day. refresh() runs even then, to set the chip from _weekdays again.
    if (_weekdays.contains(day)) {
        if (_weekdays.size() > 1)
            _weekdays.remove(day);
    } else {
        _weekdays.insert(day);
    }
    refresh();
}

// An empty set is ignored and the earlier days stay, which keeps the label and the monthly
// schedule from having no day.
void HabitEditorPage::setMonthlyDays(QSet<int> days)
{
    if (days.isEmpty())
        return;
    _monthlyDays = std::move(days);
    refresh();
}

void HabitEditorPage::chooseIcon(int codePoint)
{
    _iconCodePoint = codePoint;
    refresh();
}

void HabitEditorPage::chooseColor(qint64 colorValue)
{
    _colorValue = colorValue;
    refresh();
}

void HabitEditorPage::choosePrivacy(AlarmPrivacyMode mode)
{
    // From here on loadAlarmDraft() leaves the alarm fields alone and buildSchedule() writes the
    // value shown in the form.
    _alarmTouched = true;
    _alarmPrivacy = mode;
    refresh();
}

// The alarm rings at the reminder's time, so it is switched off along with it. The enabled flag
// and the time are cleared together, just as pickTime() sets them together.
void HabitEditorPage::removeReminder()
{
    _alarmTouched = true;
    _reminderEnabled = false;
    _reminderTime.reset();
    _alarmEnabled = false;
    refresh();
}

void HabitEditorPage::setShowMoreDetails(bool show)
{
    _showMoreDetails = show;
    refresh();
}

void HabitEditorPage::setGoal(std::optional<QString> goalId)
{
    _goalId = std::move(goalId);
    // A milestone belongs to a goal, so clearing the goal clears it too. There is no refresh()
    // here, as nothing it draws depends on the link.
    if (!_goalId)
        _milestoneId.reset();
}

void HabitEditorPage::setMilestone(std::optional<QString> milestoneId)
{
    _milestoneId = std::move(milestoneId);
}

QString HabitEditorPage::monthlyDaysLabel(const QSet<int> &days)
{
    // A QSet has no fixed order, so the days are sorted before they are shown.
    QList<int> sorted = days.values();
    std::sort(sorted.begin(), sorted.end());
    if (sorted.size() == 1)
        return u"روز "_s + StringX::toPersianDigits(QString::number(sorted.front())) + u" هر ماه"_s;
    // Up to four days are listed and more are counted: {15, 3} reads as days 3 and 15, while five
    // days give just the number 5. This keeps the button's label short.
    if (sorted.size() > 4)
        return StringX::toPersianDigits(QString::number(sorted.size())) + u" روز در هر ماه"_s;
    QStringList parts;
    for (int day : sorted)
        parts << StringX::toPersianDigits(QString::number(day));
    return u"روزهای "_s + parts.join(u"، "_s) + u" هر ماه"_s;
}

// Text that is not a number counts as 1, while a typed 0 stays 0 and is turned down by save().
// "2,5" becomes 2.5.
double HabitEditorPage::readTarget(const QString &text)
{
    // A Latin comma reads as the decimal point, as «٫» and "." do; every digit set is StringX's.
    return StringX::toDoubleOrNull(QString(text).replace(u',', u'.')).value_or(1.0);
}

LinkedAlarmDraft HabitEditorPage::linkedAlarmDraft() const
{
    LinkedAlarmDraft draft;
    draft.enabled = _alarmEnabled;
    draft.offsetMinutes = 0;
    // Counted in minutes from midnight: 7:30 gives 450. With no time set the draft carries 540,
    // which is 9:00.
    draft.minuteOfDay = _reminderTime ? _reminderTime->hour * 60 + _reminderTime->minute : 540;
    draft.privacyMode = _alarmPrivacy;
    return draft;
}

HabitSchedule HabitEditorPage::buildSchedule() const
{
    HabitSchedule::Fields f;
    // Sorted, so the same choice gives the same list whatever the set's internal order.
    QList<int> weekdays = _weekdays.values();
    std::sort(weekdays.begin(), weekdays.end());
    f.weekdays = weekdays;
    // Three chosen weekdays give a target of 3 a week; a monthly habit is given 1 whatever
    // weekdays are still in the set.
    f.targetDaysPerWeek = _repeatMode == HabitRepeatMode::monthly ? 1 : std::clamp(int(_weekdays.size()), 1, 7);
    if (_reminderEnabled && _reminderTime)
        f.reminderTime = std::chrono::hours(_reminderTime->hour) + std::chrono::minutes(_reminderTime->minute);
    // An existing habit whose alarm was not touched keeps its stored value, including a missing
    // one, so an unrelated edit does not turn "not set" into "off". In the other cases the switch
    // is written, and as off when there is no reminder.
    if (!_alarmTouched && _inputs.habit && !_alarmFromDraftOnly)
        f.alarmEnabled = _inputs.habit->schedule().alarmEnabled();
    else
        f.alarmEnabled = _reminderEnabled ? _alarmEnabled : false;
    // Stored by name, which readInitialState() turns back into a mode.
    f.alarmPrivacy = enumName(_alarmPrivacy);
    // Every day and selected days are both stored as weekly; the number of weekdays tells them
    // apart when the habit is opened again. Choosing all seven by hand therefore reopens as every
    // day.
    f.recurrenceType =
        _repeatMode == HabitRepeatMode::monthly ? HabitRecurrenceType::monthly : HabitRecurrenceType::weekly;
    if (_repeatMode == HabitRepeatMode::monthly) {
        QList<int> days = _monthlyDays.values();
        std::sort(days.begin(), days.end());
        f.monthlyDays = days;
    }
    return HabitSchedule(f);
}

QCoro::Task<void> HabitEditorPage::pickTime()
{
    QPointer<HabitEditorPage> self(this);
    const DateTime now = _clock->now();
    // The picker starts at the chosen time, or at the current time if there is none.
    const TimeOfDay initial = _reminderTime.value_or(TimeOfDay{now.hour(), now.minute()});
    const std::optional<TimeOfDay> picked = co_await AppTimePicker::show(
        this, initial, u"ساعت عادت"_s,
        u"این ساعت برای یادآوری و آلارم عادت استفاده می‌شود."_s);
    // No picked time means the picker was dismissed, and the earlier reminder stays as it was.
    if (!self || self->_closed || !picked)
        co_return;
    self->_reminderEnabled = true;
    self->_reminderTime = picked;
    self->refresh();
}

QCoro::Task<void> HabitEditorPage::pickMonthlyDays()
{
    QPointer<HabitEditorPage> self(this);
    // The sheet works on its own copy, so its toggles do not reach the page until they are
    // confirmed.
    const QSet<int> current = _monthlyDays;
    std::function<QWidget *()> builder = [current] { return new HabitMonthDaysSheet(current); };
    const std::optional<QSet<int>> chosen =
        co_await BottomSheetContainer::show<QSet<int>>(this, u"روزهای تکرار ماهانه"_s, builder);
    if (!self || self->_closed || !chosen || chosen->isEmpty())
        co_return;
    self->setMonthlyDays(*chosen);
}

QCoro::Task<void> HabitEditorPage::setAlarmEnabled(bool on)
{
    QPointer<HabitEditorPage> self(this);
    // Set before the wait below, so a draft that finishes loading while the picker is open cannot
    // overwrite the user's choice.
    _alarmTouched = true;
    if (!on) {
        _alarmEnabled = false;
        refresh();
        co_return;
    }
    // An alarm needs a time, so one is asked for first.
    if (!_reminderTime) {
        co_await pickTime();
        if (!self || self->_closed)
            co_return;
        // The picker was dismissed. The click has already moved the switch to on, and refresh()
        // moves it back to off.
        if (!self->_reminderTime) {
            self->_alarmEnabled = false;
            self->refresh();
            co_return;
        }
    }
    self->_alarmEnabled = true;
    self->refresh();
}

QCoro::Task<void> HabitEditorPage::save()
{
    // One request at a time: while an answer is awaited, another press does nothing.
    if (_pendingRequest || !_bloc)
        co_return;
    QPointer<HabitEditorPage> self(this);
    const QString title = _title->text().trimmed();
    if (title.isEmpty()) {
        showMessage(u"عنوان عادت را وارد کن."_s);
        co_return;
    }
    // A target the user never typed in keeps the stored value (a shown 2.3 may stand for 2.26).
    const bool targetUntouched = _inputs.habit && !_targetEdited && _target->text() == _initialTarget;
    const double target = targetUntouched ? _inputs.habit->targetValue() : readTarget(_target->text());
    // The finite test is needed on its own because NaN compares false with everything and would
    // pass the check for zero or less.
    if (!std::isfinite(target) || target <= 0) {
        showMessage(u"هدف باید بیشتر از صفر باشد."_s);
        co_return;
    }
    std::optional<MinimumHabitVersion> minimum;
    // The form supplies just the title; the amount of 1 and the 120 seconds are fixed here. A
    // blank field means no smallest version.
    if (const QString text = _minimum->text().trimmed(); !text.isEmpty())
        minimum = MinimumHabitVersion{text, QString(), 1.0, std::chrono::seconds(120)};
    HabitSchedule schedule;
    // Built before the question about the goal, so that a schedule that is refused is reported
    // first and the user is not asked for nothing.
    try {
        schedule = buildSchedule();
    } catch (const std::exception &) {
        showMessage(u"تکرار عادت درست نیست."_s);
        co_return;
    }
    // An existing habit may already be linked, so a change of goal is put to the user with the old
    // and the new id. Declining leaves the form open with its contents.
    if (_inputs.habit) {
        const std::optional<QString> previous = _inputs.habit->goalId();
        const bool confirmed =
            co_await GoalWidgets::current()->confirmLinkChange(this, title, u"عادت"_s, _goalId, previous);
        if (!self || self->_closed || !confirmed)
            co_return;
    }
    const QString requestId = nextRequestId();
    // Set before the event is added: onState() ignores states while no request is pending, so an
    // answer that came at once would otherwise be missed.
    self->_pendingRequest = requestId;
    const LinkedAlarmDraft alarm = self->linkedAlarmDraft();
    if (!self->_inputs.habit) {
        CreateHabitInput input;
        input.title = self->_title->text();
        input.description = self->_description->toPlainText();
        input.unit = self->_unit->text();
        input.schedule = schedule;
        input.targetValue = target;
        input.minimumVersion = minimum;
        input.colorValue = self->_colorValue;
        input.iconCodePoint = self->_iconCodePoint;
        input.goalId = self->_goalId;
        input.milestoneId = self->_milestoneId;
        self->_bloc->add(HabitCreateRequested{input, alarm, requestId});
    } else {
        HabitPatch patch;
        patch.title = self->_title->text();
        patch.description = self->_description->toPlainText();
        patch.schedule = schedule;
        patch.targetValue = target;
        const QString unit = self->_unit->text().trimmed();
        // A blank unit falls back to the default one when editing.
        patch.unit = unit.isEmpty() ? u"بار"_s : unit;
        patch.minimumVersion = minimum;
        patch.colorValue = self->_colorValue;
        patch.iconCodePoint = self->_iconCodePoint;
        patch.goalId = self->_goalId;
        // A milestone is passed on only together with a goal.
        patch.milestoneId = self->_goalId ? self->_milestoneId : std::nullopt;
        std::optional<Habit> edited;
        try {
            edited = self->_inputs.habit->copyWith(patch);
        } catch (const std::exception &) {
            // The copy was refused and no event went out, so the pending id is dropped; otherwise
            // save() would ignore later presses.
            self->_pendingRequest.reset();
            self->showMessage(u"هدف باید بیشتر از صفر باشد."_s);
            co_return;
        }
        self->_bloc->add(HabitUpdateRequested{*edited, alarm, requestId});
    }
    // Shows the save button as loading and disables cancel.
    self->refresh();
}

void HabitEditorPage::onState()
{
    if (!_bloc || !_pendingRequest)
        return;
    const HabitState &state = _bloc->state();
    // The bloc also reports states that answer other requests; those are skipped, so another
    // screen's result does not close this page.
    if (state.requestId != _pendingRequest)
        return;
    if (state.status == HabitViewStatus::ready) {
        _pendingRequest.reset();
        // Emitted before closing, while the page is still in its surface.
        Q_EMIT saved();
        close();
        return;
    }
    // Statuses other than ready and failure leave the request pending, so the form stays in its
    // saving state.
    if (state.status == HabitViewStatus::failure) {
        // Cleared before refresh() so that the buttons become usable again and the user can retry
        // with the form as it was.
        _pendingRequest.reset();
        showMessage(state.failure && !state.failure->message().trimmed().isEmpty() ? state.failure->message()
                                                                                   : u"ذخیره عادت انجام نشد."_s,
                    state.messageNumber);
        refresh();
    }
}

// The number comes along for failures reported by the bloc; the form's own checks call this
// without one.
void HabitEditorPage::showMessage(const QString &message, std::optional<quint64> messageNumber)
{
    SnackBarRequest request;
    request.text = message;
    request.messageNumber = messageNumber;
    request.duration = messageDuration;
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

void HabitEditorPage::close()
{
    // Closing happens once, even if it is asked for again. The flag also tells coroutines still
    // waiting that the page is finished, since the object may outlive the call.
    if (_closed)
        return;
    _closed = true;
    closeAdaptiveEditorSurface(this);
}

// Writes state to widgets and changes no choice itself, so it can be called any number of times. A
// new field that affects the look should be drawn here, or it will go stale after a setter runs.
void HabitEditorPage::refresh()
{
    const AppColorScheme &scheme = schemeOf(this);
    const QColor color = argb(_colorValue);
    for (int i = 0; i < _iconButtons.size(); ++i) {
        auto *button = static_cast<RoundButton *>(_iconButtons[i]);
        // A stored icon outside the palette matches no entry, so no button is ringed, and the
        // habit keeps that icon until another is chosen.
        const bool chosen = iconOptions[i].id == _iconCodePoint;
        button->setChecked(chosen);
        QColor tint = color;
        tint.setAlphaF(0.16);
        // The chosen button is filled with the habit's colour at 16% opacity, behind an icon and
        // ring in the full colour; the others use a neutral surface, with a fallback where the
        // theme defines none.
        button->fill = chosen ? tint : scheme.surfaceContainerLow.value_or(scheme.surface);
        button->ring = color;
        button->iconColor = chosen ? color : mutedColor(this);
        button->update();
    }
    for (int i = 0; i < _colorButtons.size(); ++i) {
        auto *swatch = static_cast<RoundButton *>(_colorButtons[i]);
        swatch->fill = argb(colorOptions[i].argb);
        swatch->ring = scheme.onSurface;
        const bool chosen = colorOptions[i].argb == _colorValue;
        swatch->setChecked(chosen);
        // The chosen swatch carries a white check besides its ring, so the choice does not rest on
        // the outline alone.
        swatch->iconName = chosen ? u"check_rounded"_s : QString();
        swatch->iconColor = Qt::white;
        swatch->update();
    }
    if (auto *growth = static_cast<GrowthHeader *>(_growth))
        growth->set(PersistedMaterialIcon::resolve(_iconCodePoint).iconName(), color);
    _repeat->setSelectedId(_repeatMode == HabitRepeatMode::monthly        ? u"monthly"_s
                           : _repeatMode == HabitRepeatMode::selectedDays ? u"selectedDays"_s
                                                                          : u"everyDay"_s);
    _weekdayRow->setVisible(_repeatMode == HabitRepeatMode::selectedDays);
    for (int i = 0; i < _weekdayChips.size(); ++i)
        _weekdayChips[i]->setSelected(_weekdays.contains(persianWeekOrder[i]));
    _monthlyBox->setVisible(_repeatMode == HabitRepeatMode::monthly);
    _monthlyButton->setLabel(monthlyDaysLabel(_monthlyDays));
    // The time is read further down only when this holds, so an unset value is not dereferenced.
    const bool hasReminder = _reminderEnabled && _reminderTime;
    _addTime->setVisible(!hasReminder);
    _timeChip->setVisible(hasReminder);
    _removeTime->setVisible(hasReminder);
    if (hasReminder)
        _timeChip->setLabel(u"ساعت "_s + AppTimePicker::format(*_reminderTime));
    _alarmSwitch->setChecked(_alarmEnabled);
    _privacyBox->setVisible(_alarmEnabled);
    // Same order as the chips in buildReminder(), since they are paired by index.
    const QList<AlarmPrivacyMode> modes{AlarmPrivacyMode::full, AlarmPrivacyMode::discreet, AlarmPrivacyMode::private_};
    for (int i = 0; i < _privacyChips.size(); ++i)
        _privacyChips[i]->setSelected(modes[i] == _alarmPrivacy);
    _privacyExplanation->setText(privacyExplanation(_alarmPrivacy));
    _moreBody->setVisible(_showMoreDetails);
    // A pending request is the sole sign of saving, so clearing it and calling refresh() is enough
    // to bring both buttons back.
    const bool saving = _pendingRequest.has_value();
    _save->setLoading(saving);
    _cancel->setEnabled(!saving);
}

} // namespace vevuvi
