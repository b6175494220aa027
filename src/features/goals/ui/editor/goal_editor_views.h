#pragma once

#include "core/datetime/date_time.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/goals/presentation/editor/goal_editor_state.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QSpacerItem;
class QPlainTextEdit;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppIconView;
class AppText;

// The shared pieces of the goal editor's screens.
namespace goal_editor {

AppText *text(const QString &content, TypeRole role, QWidget *parent = nullptr, bool muted = false);
// A card around `content`; `outlined` draws only a border.
QWidget *card(QWidget *content, bool outlined = false);
// A column with no margins and the given spacing.
QVBoxLayout *column(QWidget *owner, int spacing = 12);
// An icon on a rounded tinted square.
QWidget *iconTile(const QString &iconName, QColor color, double tint = 0.16, int size = 44);
// The name of the icon a goal stores as `codePoint`.
QString goalIconName(int codePoint);
// Sets the field's text only when it differs, with the cursor at the end and no edit signal.
void syncText(QLineEdit *edit, const QString &text);
// The same for a plain text edit.
void syncPlainText(QPlainTextEdit *edit, const QString &text);
// A change handler that first runs `filter` on the typed text: a text it shortens is put back
// into the field before `onChanged` sees it.
std::function<void(const QString &)> filtered(QLineEdit *edit, QString (*filter)(const QString &),
                                              std::function<void(const QString &)> onChanged);

QString stepTitle(GoalEditorStep step);
QString stepSubtitle(GoalEditorStep step);
QString stepIcon(GoalEditorStep step);
QString categoryLabel(GoalCategory category);
QString categoryChipIcon(GoalCategory category);
QString methodTitle(GoalProgressMethod method);
QString methodIcon(GoalProgressMethod method);

} // namespace goal_editor

// The three steps: the current one's icon, title, subtitle and counter, a progress bar and a
// chip per step that asks to go there.
class GoalEditorStepHeader final : public QWidget {
    Q_OBJECT

public:
    GoalEditorStepHeader(std::function<void(GoalEditorStep)> onStep, QWidget *parent = nullptr);

    void setStep(GoalEditorStep step);
    AppText *counter() const noexcept { return _counter; }
    QList<AppButton *> chips() const { return _chips; }
    double progress() const noexcept { return _progress; }

private:
    std::function<void(GoalEditorStep)> _onStep;
    QWidget *_icon;
    AppIconView *_iconView;
    AppText *_title;
    AppText *_subtitle;
    AppText *_counter;
    QWidget *_bar;
    QList<AppButton *> _chips;
    double _progress = 0;
};

// Back and continue, or the save on the last step; a spinner while busy.
class GoalEditorBottomBar final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> previous;
        std::function<void()> next;
        std::function<void()> submit;
    };

    explicit GoalEditorBottomBar(Actions actions, QWidget *parent = nullptr);

    void render(const GoalEditorState &state, bool busy);
    AppButton *primary() const noexcept { return _primary; }
    AppButton *back() const noexcept { return _back; }
    AppIconButton *backIcon() const noexcept { return _backIcon; }
    // The bar's form is chosen by its own width: below this the back is an icon.
    static constexpr int wideFrom = 520;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();

    Actions _actions;
    AppButton *_primary;
    AppButton *_back;
    AppIconButton *_backIcon;
    QHBoxLayout *_row;
    QSpacerItem *_gap;
    bool _showBack = false;
    bool _busy = false;
};

// The validation message with a close button.
class GoalEditorValidationBanner final : public QWidget {
    Q_OBJECT

public:
    explicit GoalEditorValidationBanner(std::function<void()> onDismiss, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    AppText *message() const noexcept { return _message; }
    AppIconButton *closeButton() const noexcept { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *_message;
    AppIconButton *_close;
};

enum class GoalDraftSaveStatus { idle, pending, saving, saved, failed };

// The draft's state in the page header; nothing while idle, the icon alone below 430 wide.
class GoalDraftStatusBadge final : public QWidget {
    Q_OBJECT

public:
    explicit GoalDraftStatusBadge(QWidget *parent = nullptr);

    void setStatus(GoalDraftSaveStatus status, std::optional<DateTime> lastSavedAt);
    // The window width the label needs.
    static constexpr int labelFrom = 430;
    QString label() const;
    bool showsLabel() const;
    GoalDraftSaveStatus status() const noexcept { return _status; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    GoalDraftSaveStatus _status = GoalDraftSaveStatus::idle;
};

} // namespace vevuvi
