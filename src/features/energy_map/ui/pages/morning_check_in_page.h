#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class EnergyBloc;
class EnergySlider;
class SleepInput;
struct MorningCheckIn;

// Today's check-in: the form of sleep, mood, energy, stress and focus, and once today's
// check-in and its plan are in the shared state, the plan with its tasks.
class MorningCheckInPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString userId;
        // Closes the page with the given result (true after applying the plan); a pop of its
        // navigator when empty.
        std::function<void(bool)> onClose;
    };
    struct Form {
        int sleepMinutes = 420;
        int sleepQuality = 6;
        int mood = 6;
        int energy = 6;
        int stress = 4;
        int focus = 6;

        bool operator==(const Form &) const = default;
    };

    MorningCheckInPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent = nullptr);
    ~MorningCheckInPage() override;

    bool showsResult() const noexcept { return _showsResult; }
    bool isEditing() const noexcept { return _editing; }
    const Form &form() const noexcept { return _form; }
    QString note() const;
    AppText *formTitle() const noexcept { return _title; }
    AppButton *submitButton() const noexcept { return _submit; }
    SleepInput *sleepInput() const noexcept { return _sleep; }
    AppTextField *noteField() const noexcept { return _noteField; }
    // The result view's texts, for the page's readers: level, score, task lines.
    QStringList resultTexts() const { return _resultTexts; }
    QList<AppButton *> resultActions() const { return _resultActions; }

    void submit();
    void edit();

private:
    QWidget *buildForm();
    void fillFrom(const MorningCheckIn &checkIn);
    void renderForm();
    void renderResult();
    void onState();
    void refresh();
    void close(bool result);

    Inputs _inputs;
    std::shared_ptr<EnergyBloc> _bloc;
    Form _form;
    bool _editing = false;
    bool _showsResult = false;
    std::optional<QString> _copiedId;
    QStackedLayout *_stack = nullptr;
    QWidget *_formView = nullptr;
    QWidget *_resultView = nullptr;
    QVBoxLayout *_resultHolder = nullptr;
    QVBoxLayout *_resultColumn = nullptr;
    AppText *_title = nullptr;
    AppText *_subtitle = nullptr;
    SleepInput *_sleep = nullptr;
    QList<EnergySlider *> _sliders;
    AppTextField *_noteField = nullptr;
    AppButton *_submit = nullptr;
    QStringList _resultTexts;
    QList<AppButton *> _resultActions;
    int _lastStatus = -1;
    std::optional<QString> _lastFailure;
    std::optional<QString> _lastCheckInId;
    quint64 _lastMessageNumber = 0;
};

} // namespace vevuvi
