#pragma once

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppTextField;
class OnboardingBloc;
class PrimaryButton;

// The first step: the name the program calls the user by.
class WelcomePage final : public QWidget {
    Q_OBJECT

public:
    explicit WelcomePage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent = nullptr);

    AppTextField *nameField() const noexcept { return _name; }
    PrimaryButton *startButton() const noexcept { return _start; }

private:
    void refresh();

    std::shared_ptr<OnboardingBloc> _bloc;
    AppTextField *_name;
    PrimaryButton *_start;
};

} // namespace vevuvi
