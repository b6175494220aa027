#pragma once

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppButton;
class OnboardingBloc;
class PrimaryButton;

// The last step: the summary, what came of the notification permission, and the way in.
class OnboardingCompletePage final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingCompletePage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent = nullptr);

    PrimaryButton *enterButton() const noexcept { return _enter; }
    // The permission note, or null while none is shown.
    QWidget *permissionNote() const;
    // The note's button to the system settings, or null.
    AppButton *settingsButton() const;
    QString noteTitle() const;

private:
    void refresh();

    std::shared_ptr<OnboardingBloc> _bloc;
    QWidget *_noteHost;
    QWidget *_note = nullptr;
    int _shownNote = -1;
    PrimaryButton *_enter;
};

} // namespace vevuvi
