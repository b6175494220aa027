#pragma once

#include "features/goals/presentation/editor/goal_editor_state.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppCard;
class AppSelectionChip;
class AppText;
class AppTextField;
class DateTimePicker;
class GoalEditorCubit;

// A selectable card: an icon on a tinted square, a title, a description and a check or radio
// mark at the end. The whole card reacts to a tap.
class GoalChoiceCard final : public QWidget {
    Q_OBJECT

public:
    GoalChoiceCard(const QString &iconName, const QString &title, const QString &description,
                   std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const noexcept { return _selected; }
    AppCard *card() const noexcept { return _card; }
    const QString &title() const noexcept { return _titleText; }

private:
    AppCard *_card;
    class AppIconView *_mark;
    QString _titleText;
    bool _selected = false;
};

// Children in one column, or two once the grid is at least `twoColumnsFrom` wide.
class GoalEditorGrid final : public QWidget {
    Q_OBJECT

public:
    explicit GoalEditorGrid(int twoColumnsFrom, int spacing = 12, QWidget *parent = nullptr);

    void addWidget(QWidget *child);
    int columns() const noexcept { return _columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(int columns);

    int _from;
    QGridLayout *_grid;
    QList<QWidget *> _children;
    int _columns = 0;
};

// The first step: the title, the area of life, an optional target date and a preview.
class GoalIdentityStep final : public QWidget {
    Q_OBJECT

public:
    GoalIdentityStep(std::shared_ptr<GoalEditorCubit> cubit, std::function<void()> onCustomize,
                     QWidget *parent = nullptr);

    void render(const GoalEditorState &state);
    AppTextField *titleField() const noexcept { return _title; }
    QList<AppSelectionChip *> categoryChips() const { return _chips; }
    DateTimePicker *targetDate() const noexcept { return _target; }
    AppText *previewTitle() const noexcept { return _previewTitle; }
    QWidget *previewIcon() const noexcept { return _previewIcon; }

private:
    std::shared_ptr<GoalEditorCubit> _cubit;
    AppTextField *_title;
    QList<AppSelectionChip *> _chips;
    DateTimePicker *_target;
    QWidget *_previewHolder;
    QWidget *_previewIcon = nullptr;
    AppText *_previewTitle;
    AppText *_previewCategory;
    qint64 _shownColor = -1;
    int _shownIcon = -1;
};

// The four goal types as cards, in one column or two from 720 wide.
class GoalTypeSelector final : public QWidget {
    Q_OBJECT

public:
    GoalTypeSelector(std::function<void(GoalType)> onSelected, QWidget *parent = nullptr);

    void setSelected(GoalType type);
    QList<GoalChoiceCard *> cards() const { return _cards; }
    GoalEditorGrid *grid() const noexcept { return _grid; }

private:
    GoalEditorGrid *_grid;
    QList<GoalChoiceCard *> _cards;
};

// The second step: the simple ways of measuring progress and the fields the chosen one needs.
class GoalProgressMethodStep final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(GoalProgressMethod)> onMethodSelected;
        std::function<void(const QString &)> onCurrentValueChanged;
        std::function<void()> onOpenAdvancedSettings;
    };

    GoalProgressMethodStep(std::shared_ptr<GoalEditorCubit> cubit, Actions actions, QWidget *parent = nullptr);

    void render(const GoalEditorState &state);
    QList<GoalChoiceCard *> methodCards() const { return _cards; }
    AppTextField *currentValue() const noexcept { return _current; }
    AppTextField *targetValue() const noexcept { return _targetValue; }
    AppTextField *unit() const noexcept { return _unit; }
    AppTextField *habitDays() const noexcept { return _habitDays; }
    AppTextField *habitAdherence() const noexcept { return _adherence; }
    QWidget *advancedCard() const noexcept { return _advancedCard; }
    AppText *inlineError() const noexcept { return _error; }

private:
    std::shared_ptr<GoalEditorCubit> _cubit;
    Actions _actions;
    QList<GoalChoiceCard *> _cards;
    AppText *_error;
    QWidget *_advancedCard;
    QStackedWidget *_details;
    AppTextField *_current;
    AppTextField *_targetValue;
    AppTextField *_unit;
    AppTextField *_habitDays;
    AppTextField *_adherence;
};

// The measurable values of every criterion the goal uses, for the advanced settings.
class GoalMeasurementStep final : public QWidget {
    Q_OBJECT

public:
    explicit GoalMeasurementStep(std::shared_ptr<GoalEditorCubit> cubit, QWidget *parent = nullptr);

    void render(const GoalEditorState &state);
    QList<AppTextField *> fields() const { return _fields; }
    QWidget *emptyCard() const noexcept { return _empty; }

private:
    std::shared_ptr<GoalEditorCubit> _cubit;
    QWidget *_empty;
    QWidget *_numeric;
    QWidget *_activity;
    QWidget *_habit;
    QList<AppTextField *> _fields;
};

// Dates, success criteria and how they combine, for the advanced settings.
class GoalSuccessStep final : public QWidget {
    Q_OBJECT

public:
    explicit GoalSuccessStep(std::shared_ptr<GoalEditorCubit> cubit, QWidget *parent = nullptr);

    void render(const GoalEditorState &state);
    QList<GoalChoiceCard *> criterionTiles() const { return _tiles; }
    QWidget *policyCard() const noexcept { return _policyCard; }
    DateTimePicker *startDate() const noexcept { return _start; }
    DateTimePicker *targetDate() const noexcept { return _target; }

private:
    std::shared_ptr<GoalEditorCubit> _cubit;
    DateTimePicker *_start;
    DateTimePicker *_target;
    QList<GoalChoiceCard *> _tiles;
    QWidget *_policyCard;
    QList<AppSelectionChip *> _policyChips;
};

// The last step: a summary, the first action for a new goal and the way to the settings.
class GoalReviewStep final : public QWidget {
    Q_OBJECT

public:
    GoalReviewStep(std::function<void()> onOpenAdvancedSettings,
                   std::function<void(GoalPostCreateAction)> onFirstAction, QWidget *parent = nullptr);

    void render(const GoalEditorState &state);
    QList<GoalChoiceCard *> firstActionTiles() const { return _tiles; }
    // The texts of the summary rows, label and value.
    QList<std::pair<QString, QString>> summaryRows() const { return _rows; }
    AppText *infoText() const noexcept { return _info; }

    static QString formatDate(const std::optional<DateTime> &date);

private:
    std::function<void()> _onOpen;
    std::function<void(GoalPostCreateAction)> _onFirstAction;
    QVBoxLayout *_layout;
    QWidget *_content = nullptr;
    QList<GoalChoiceCard *> _tiles;
    QList<std::pair<QString, QString>> _rows;
    AppText *_info = nullptr;
};

} // namespace vevuvi
