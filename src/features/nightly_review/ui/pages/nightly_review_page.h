#pragma once

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace vevuvi {

class AnxietySlider;
class AppTextField;
class FocusSlider;
class MoodSlider;
class NightlyReviewBloc;
class PrimaryButton;
class UnfinishedTaskCard;
class DateTime;

// The evening review: three scores, a note, a decision per unfinished task and the submit
// button, on the shell's NightlyReviewBloc.
class NightlyReviewPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString userId;
        // Opens the review history.
        std::function<void()> onHistory;
        // Now, for a move to tomorrow; the machine's clock when empty.
        std::function<DateTime()> now;
    };

    // How long the coaching text stays after a submission.
    static constexpr std::chrono::milliseconds coachingShownFor{6000};

    NightlyReviewPage(Inputs inputs, std::shared_ptr<NightlyReviewBloc> bloc, QWidget *parent = nullptr);
    ~NightlyReviewPage() override;

    // Starts the review again for another user.
    void setUserId(const QString &userId);

    MoodSlider *moodSlider() const noexcept { return _mood; }
    FocusSlider *focusSlider() const noexcept { return _focus; }
    AnxietySlider *anxietySlider() const noexcept { return _anxiety; }
    AppTextField *noteField() const noexcept { return _notes; }
    PrimaryButton *submitButton() const noexcept { return _submit; }
    QWidget *historyAction() const noexcept { return _history; }
    bool showsProgress() const;
    QList<UnfinishedTaskCard *> taskCards() const { return _cards; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onState();
    void renderTasks();

    Inputs _inputs;
    std::shared_ptr<NightlyReviewBloc> _bloc;
    bool _started = false;
    QStackedLayout *_stack = nullptr;
    MoodSlider *_mood = nullptr;
    FocusSlider *_focus = nullptr;
    AnxietySlider *_anxiety = nullptr;
    AppTextField *_notes = nullptr;
    QVBoxLayout *_taskColumn = nullptr;
    QList<UnfinishedTaskCard *> _cards;
    PrimaryButton *_submit = nullptr;
    QWidget *_history = nullptr;
    int _lastStatus = -1;
    // What the task cards were built from: ids and decisions.
    QStringList _renderedTasks;
};

} // namespace vevuvi
