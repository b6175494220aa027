#pragma once

#include "features/education/presentation/education_bloc.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

// The first run of the education section: it sends the onboarding to the machine, whose new
// profile makes the section's gate show the home.
class EducationOnboardingPage : public QWidget {
    Q_OBJECT

public:
    explicit EducationOnboardingPage(std::shared_ptr<EducationBloc> education, QWidget *parent = nullptr);

private:
    std::shared_ptr<EducationBloc> _education;
};

} // namespace vevuvi
