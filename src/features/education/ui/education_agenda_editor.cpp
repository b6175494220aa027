#include "features/education/ui/education_agenda_editor.h"

namespace vevuvi {

QCoro::Task<void> showEducationAgendaEditor(QWidget *, std::shared_ptr<EducationBloc>, EducationCourse,
                                            std::optional<EducationAgendaItem>)
{
    co_return;
}

} // namespace vevuvi
