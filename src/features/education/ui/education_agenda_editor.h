#pragma once

#include "features/education/domain/entities/education_entities.h"
#include "features/education/presentation/education_bloc.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// Opens the agenda editor over `context` for a new item of the course, or for `item`; completes
// when the editor closes.
QCoro::Task<void> showEducationAgendaEditor(QWidget *context, std::shared_ptr<EducationBloc> education,
                                            EducationCourse course, std::optional<EducationAgendaItem> item);

} // namespace vevuvi
