/*
 * Builds the expandable sections of the goal editor's optional settings and keeps them in step
 * with the editor state. Controls write to the cubit through callbacks, and render() brings a
 * GoalEditorState back into the widgets. The constructor builds every section first and then calls
 * render() once. After that, new states reach the widgets when the owner calls render(). Section,
 * swatch and icon positions in their lists carry meaning, because render() looks them up by index.
 */
#include "features/goals/ui/editor/goal_advanced_settings_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_editor_steps.h"
#include "features/goals/ui/editor/goal_editor_views.h"
#include "features/goals/ui/editor/goal_milestones_step.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_editor;

namespace {

QColor argb(qint64 value)
{
    // The mask keeps the low 32 bits, read as alpha, red, green and blue. 0xFF4F8F87 becomes alpha
    // 255, red 79, green 143, blue 135. fromRgba() keeps the alpha byte, which the plain
    // QColor(QRgb) constructor would ignore.
    return QColor::fromRgba(QRgb(quint32(value & 0xFFFFFFFFLL)));
}

// A round colour swatch, or a square icon choice, that shows whether it is the chosen one.
class Option final : public QAbstractButton {
public:
    // Without an icon the button paints as a colour swatch. With one it paints as an icon choice,
    // and the colour argument is not used for painting.
    Option(std::optional<QString> icon, QColor color, QString label) : _icon(std::move(icon)), _color(color)
    {
        setCheckable(true);
        setFixedSize(40, 40);
        setAccessibleName(label);
        setToolTip(label);
        setCursor(Qt::PointingHandCursor);
    }
    // Sets the colour an icon choice uses while checked. render() passes the goal's colour, so the
    // chosen icon follows it.
    void setTint(QColor tint)
    {
        _tint = tint;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &colors = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2 pixel inset leaves a 36 pixel shape in the 40 pixel button and room for the 3
        // pixel ring, half of which falls outside the shape's edge.
        const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (!_icon) {
            painter.setPen(isChecked() ? QPen(colors.onSurface, 3) : Qt::NoPen);
            painter.setBrush(_color);
            painter.drawEllipse(area);
            if (isChecked())
                AppIcons::paint(painter, area.adjusted(9, 9, -9, -9), u"check_rounded"_s, Qt::white);
            return;
        }
        if (isChecked()) {
            painter.setPen(QPen(_tint, 1.5));
            painter.setBrush(withOpacity(_tint, 0.18));
        } else {
            painter.setPen(QPen(colors.outlineVariant, 1));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawRoundedRect(area, 10, 10);
        AppIcons::paint(painter, area.adjusted(8, 8, -8, -8), *_icon,
                        isChecked() ? _tint : colors.onSurfaceVariant.value_or(colors.onSurface));
    }

private:
    std::optional<QString> _icon;
    QColor _color;
    QColor _tint;
};

} // namespace

GoalAdvancedSection::GoalAdvancedSection(const QString &icon, const QString &title, QWidget *body, bool expanded,
                                         QWidget *parent)
    : QWidget(parent), _body(body), _expanded(expanded)
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 10);
    auto *head = new QHBoxLayout;
    // The callback reads _expanded at click time, so each click flips the current state.
    _header = new AppButton(AppButtonVariant::text, title, [this] { setExpanded(!_expanded); });
    _header->setIconName(icon);
    _header->setFullWidth(false);
    _header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    head->addWidget(_header);
    head->addStretch(1);
    layout->addLayout(head);
    _subtitle = text(QString(), TypeRole::bodySmall, nullptr, true);
    layout->addWidget(_subtitle);
    layout->addWidget(body);
    auto *frame = new AppCard(content);
    frame->setPadding(12);
    QVBoxLayout *outer = column(this, 0);
    outer->addWidget(frame);
    // Has to come after the body is placed in the layout: setVisible(true) on a widget without a
    // parent would open it as a window of its own. It also needs _header, whose accessible
    // description it sets.
    setExpanded(expanded);
}

void GoalAdvancedSection::setSubtitle(const QString &subtitle)
{
    _subtitleText = subtitle;
    _subtitle->setText(subtitle);
}

void GoalAdvancedSection::setExpanded(bool expanded)
{
    _expanded = expanded;
    // Only the body is hidden. The header and subtitle stay visible, so a closed section still
    // shows its summary and can be opened again.
    _body->setVisible(expanded);
    // The header's title is the same in both states, so the description tells assistive tools
    // whether the section is open or closed.
    _header->setAccessibleDescription(expanded ? u"باز"_s : u"بسته"_s);
}

GoalAdvancedSettingsSheet::GoalAdvancedSettingsSheet(std::shared_ptr<GoalEditorCubit> cubit,
                                                     std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit))
{
    // Read from the member, because the parameter is empty after the move. The callbacks below
    // hold this raw pointer, and _cubit keeps the object alive for the sheet.
    GoalEditorCubit *m = _cubit.get();
    const GoalEditorState &state = m->state();
    QVBoxLayout *layout = column(this, 12);
    auto *introRow = new QWidget;
    auto *intro = new QHBoxLayout(introRow);
    intro->setContentsMargins(0, 0, 0, 0);
    intro->setSpacing(10);
    intro->addWidget(new AppIconView(u"info_outline_rounded"_s, 22), 0, Qt::AlignTop);
    intro->addWidget(
        text(
            u"این بخش اختیاری است. تمام امکانات حرفه‌ای نسخه قبلی اینجا حفظ شده‌اند و فقط در صورت نیاز لازم است آن‌ها را تغییر بدهی."_s,
            TypeRole::bodyMedium),
        1);
    layout->addWidget(card(introRow));

    auto *texts = new QWidget;
    QVBoxLayout *textColumn = column(texts, 12);
    _description = new AppTextField(state.description);
    _description->setLabel(u"توضیح کوتاه (اختیاری)"_s);
    _description->setHint(u"این هدف دقیقاً چه نتیجه‌ای دارد؟"_s);
    _description->setPrefixIcon(u"note_alt_rounded"_s);
    _description->setMaxLength(500);
    _description->setOnChanged([m](const QString &v) { m->updateDescription(v); });
    _importance = new AppTextField(state.importanceReason);
    _importance->setLabel(u"چرا این هدف برایت مهم است؟ (اختیاری)"_s);
    _importance->setHint(
        u"در روزهای سخت، این دلیل دوباره به تو یادآوری می‌شود."_s);
    _importance->setPrefixIcon(u"favorite_border_rounded"_s);
    _importance->setMaxLength(400);
    _importance->setOnChanged([m](const QString &v) { m->updateImportanceReason(v); });
    textColumn->addWidget(_description);
    textColumn->addWidget(_importance);
    // Opens the first section at the start if either text has more than white space. This is
    // decided once: render() never opens or closes a section.
    const bool hasTexts = !state.description.trimmed().isEmpty() || !state.importanceReason.trimmed().isEmpty();
    _sections.append(new GoalAdvancedSection(u"note_alt_rounded"_s, u"توضیحات و دلیل اهمیت"_s, texts, hasTexts));
    _sections.back()->setSubtitle(u"متن‌های تکمیلی هدف"_s);

    auto *appearance = new QWidget;
    QVBoxLayout *appearanceColumn = column(appearance, 10);
    auto *previewRow = new QHBoxLayout;
    // The fixed size keeps the row steady while render() swaps the 52 pixel preview tile inside
    // it.
    _previewHolder = new QWidget;
    _previewHolder->setFixedSize(52, 52);
    auto *holder = new QHBoxLayout(_previewHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    previewRow->addWidget(_previewHolder);
    auto *automatic =
        new AppButton(AppButtonVariant::text, u"انتخاب خودکار"_s, [m] { m->resetAppearanceToCategory(); });
    automatic->setIconName(u"auto_graph_rounded"_s);
    automatic->setFullWidth(false);
    previewRow->addWidget(automatic);
    previewRow->addStretch(1);
    appearanceColumn->addLayout(previewRow);
    appearanceColumn->addWidget(text(u"رنگ هدف"_s, TypeRole::labelLarge));
    auto *swatches = new WrappingRow(8);
    swatches->setPackedAtStart(true);
    // One swatch for each palette entry, in the same order, since render() compares _colors[i]
    // with palette[i].
    for (const qint64 value : palette) {
        auto *option = new Option(std::nullopt, argb(value), u"انتخاب رنگ هدف"_s);
        QObject::connect(option, &QAbstractButton::clicked, option, [m, value] { m->updateColor(value); });
        swatches->addWidget(option);
        _colors.append(option);
    }
    appearanceColumn->addWidget(swatches);
    appearanceColumn->addWidget(text(u"آیکون هدف"_s, TypeRole::labelLarge));
    auto *icons = new WrappingRow(8);
    icons->setPackedAtStart(true);
    // Offers the first twelve persisted icons. _icons[i] must stay matched to persistedIcons[i],
    // which render() uses to find the chosen one.
    for (size_t i = 0; i < 12; ++i) {
        const PersistedIcon icon = persistedIcons[i];
        auto *option = new Option(icon.iconName(), QColor(), icon.iconName());
        const int id = int(icon.id);
        QObject::connect(option, &QAbstractButton::clicked, option, [m, id] { m->updateIcon(id); });
        icons->addWidget(option);
        _icons.append(option);
    }
    appearanceColumn->addWidget(icons);
    _sections.append(new GoalAdvancedSection(u"interests_rounded"_s, u"رنگ و آیکون"_s, appearance, false));

    auto *typeBody = new QWidget;
    QVBoxLayout *typeColumn = column(typeBody, 12);
    typeColumn->addWidget(text(u"نوع فنی هدف"_s, TypeRole::titleSmall));
    _types = new GoalTypeSelector([m](GoalType type) { m->selectType(type); });
    typeColumn->addWidget(_types);
    _success = new GoalSuccessStep(_cubit);
    typeColumn->addWidget(_success);
    _sections.append(new GoalAdvancedSection(u"account_tree_rounded"_s, u"نوع و معیارهای موفقیت"_s, typeBody, false));
    _sections.back()->setSubtitle(u"برای هدف‌های ترکیبی یا چندمعیاره"_s);

    // The step itself is the section's body, so closing the section hides the whole step.
    _measurement = new GoalMeasurementStep(_cubit);
    _sections.append(new GoalAdvancedSection(
        u"monitor_weight_rounded"_s, u"مقادیر قابل‌اندازه‌گیری"_s, _measurement, false));
    _sections.back()->setSubtitle(u"عدد، تعداد فعالیت و پایبندی عادت"_s);

    auto *milestoneBody = new QWidget;
    QVBoxLayout *milestoneColumn = column(milestoneBody, 10);
    _milestonesError = text(QString(), TypeRole::bodyMedium);
    _milestonesError->setColor(AppTheme::of(this).colorScheme.onErrorContainer);
    milestoneColumn->addWidget(_milestonesError);
    // This step is given callbacks instead of the cubit. Its data comes from render(), as the
    // milestone list and the total weight.
    _milestones = new GoalMilestonesStep(GoalMilestonesStep::Actions{
        [m](goal_editor::GoalMilestoneDraft d) { m->addMilestone(std::move(d)); },
        [m](goal_editor::GoalMilestoneDraft d) { m->updateMilestone(d); }, [m](QString id) { m->removeMilestone(id); },
        [m](int from, int to) { m->reorderMilestones(from, to); }, [m] { m->distributeMilestoneWeightsEqually(); }});
    milestoneColumn->addWidget(_milestones);
    _sections.append(
        new GoalAdvancedSection(u"account_tree_rounded"_s, u"مرحله‌های هدف"_s, milestoneBody, false));

    // The order of _sections is also the order on screen. Inserting or moving a section shifts the
    // indexes 1 and 4 used in render().
    for (GoalAdvancedSection *section : std::as_const(_sections))
        layout->addWidget(section);
    // The button only runs onClose. The edits have already gone to the cubit as each control
    // changed.
    _close = new AppButton(AppButtonVariant::primary, u"اعمال و بازگشت به ساخت هدف"_s, std::move(onClose));
    _close->setIconName(u"check_rounded"_s);
    layout->addWidget(_close);
    // Comes last because render() uses the sections, options and steps created above.
    render(state);
}

// Copies one state into the widgets. Checking an option here doesn't write back to the cubit:
// setChecked() doesn't emit clicked, the signal the options are connected to.
void GoalAdvancedSettingsSheet::render(const GoalEditorState &state)
{
    syncText(_description->lineEdit(), state.description);
    syncText(_importance->lineEdit(), state.importanceReason);
    _sections[1]->setSubtitle(state.appearanceCustomized ? u"شخصی‌سازی شده"_s
                                                         : u"انتخاب خودکار براساس دسته"_s);
    // Three milestones give "۳ مرحله", and an empty list gives the text that none is defined yet.
    _sections[4]->setSubtitle(state.milestones.isEmpty()
                                  ? u"هنوز مرحله‌ای تعریف نشده"_s
                                  : StringX::toPersianDigits(QString::number(state.milestones.size())) + u" مرحله"_s);
    const QColor color = argb(state.colorValue);
    // Null on the first call, where delete does nothing. Later the old tile is destroyed at once
    // and leaves the layout, so the holder has one tile at a time.
    delete _preview;
    _preview = iconTile(goalIconName(state.iconCodePoint), color, 0.16, 52);
    _previewHolder->layout()->addWidget(_preview);
    // If the goal's colour is not in the palette, no swatch is checked.
    for (size_t i = 0; i < palette.size(); ++i)
        _colors[qsizetype(i)]->setChecked(palette[i] == state.colorValue);
    for (qsizetype i = 0; i < _icons.size(); ++i) {
        _icons[i]->setChecked(persistedIcons[size_t(i)].id == state.iconCodePoint);
        // The list holds QAbstractButton pointers because Option is local to this source file. The
        // cast holds because the constructor appends only Option objects to _icons.
        static_cast<Option *>(_icons[i])->setTint(color);
    }
    _types->setSelected(state.type);
    _success->render(state);
    _measurement->render(state);
    const std::optional<QString> error = state.errorFor(GoalEditorField::milestones);
    _milestonesError->setText(error.value_or(QString()));
    _milestonesError->setVisible(error.has_value());
    _milestones->render(state.milestones, state.totalMilestoneWeight());
}

} // namespace vevuvi
