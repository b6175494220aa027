/*
 * Declares the goal editor's advanced settings sheet and the expandable section it is made of. The
 * sheet shares ownership of the cubit, sends edits to it, and takes state back through render(). A
 * section handles its own opening and closing, while the sheet supplies its body and subtitle.
 */
#pragma once

#include "features/goals/presentation/editor/goal_editor_state.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class GoalEditorCubit;
class GoalMeasurementStep;
class GoalMilestonesStep;
class GoalSuccessStep;
class GoalTypeSelector;

// One expandable section of the advanced settings: a header that opens and closes its body.
class GoalAdvancedSection final : public QWidget {
    Q_OBJECT

public:
    // The body must not be null, because setExpanded() calls it without a check.
    GoalAdvancedSection(const QString &icon, const QString &title, QWidget *body, bool expanded,
                        QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    const QString &subtitle() const noexcept { return _subtitleText; }
    bool isExpanded() const noexcept { return _expanded; }
    void setExpanded(bool expanded);
    AppButton *header() const noexcept { return _header; }

private:
    AppButton *_header;
    AppText *_subtitle;
    QString _subtitleText;
    QWidget *_body;
    bool _expanded;
};

// Everything the three steps leave out: texts, colour and icon, type and criteria, values and
// milestones. Each control writes into the editor's state machine; the last button closes.
class GoalAdvancedSettingsSheet final : public QWidget {
    Q_OBJECT

public:
    GoalAdvancedSettingsSheet(std::shared_ptr<GoalEditorCubit> cubit, std::function<void()> onClose,
                              QWidget *parent = nullptr);

    // Updates the existing widgets from the state and leaves each section open or closed as it
    // was.
    void render(const GoalEditorState &state);
    QList<GoalAdvancedSection *> sections() const { return _sections; }
    QList<QAbstractButton *> colorOptions() const { return _colors; }
    QList<QAbstractButton *> iconOptions() const { return _icons; }
    GoalMilestonesStep *milestones() const noexcept { return _milestones; }
    AppButton *closeButton() const noexcept { return _close; }
    AppTextField *descriptionField() const noexcept { return _description; }

    // 64-bit because values such as 0xFF4F8F87 don't fit in a signed 32-bit integer.
    static constexpr std::array<qint64, 8> palette{0xFF4F8F87, 0xFF6E78A8, 0xFFD0AA62, 0xFFC47B68,
                                                   0xFF8FAE91, 0xFFAAA1C8, 0xFF718FB0, 0xFF7C8F78};

private:
    std::shared_ptr<GoalEditorCubit> _cubit;
    // Filled in screen order; render() relies on positions 1 (appearance) and 4 (milestones).
    QList<GoalAdvancedSection *> _sections;
    AppTextField *_description;
    AppTextField *_importance;
    QWidget *_previewHolder;
    // The current preview tile, replaced on every render().
    QWidget *_preview = nullptr;
    // Same order as palette, one button for each entry.
    QList<QAbstractButton *> _colors;
    QList<QAbstractButton *> _icons;
    GoalTypeSelector *_types;
    GoalSuccessStep *_success;
    GoalMeasurementStep *_measurement;
    GoalMilestonesStep *_milestones;
    AppText *_milestonesError;
    AppButton *_close;
};

} // namespace vevuvi
