#pragma once

#include "features/education/presentation/education_bloc.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

// The education agenda ("/life/education/agenda"), pushed on the section's own machine, which
// it neither owns nor closes.
class EducationAgendaPage : public QWidget {
    Q_OBJECT

public:
    explicit EducationAgendaPage(std::shared_ptr<EducationBloc> education, QWidget *parent = nullptr);

private:
    std::shared_ptr<EducationBloc> _education;
};

} // namespace vevuvi
