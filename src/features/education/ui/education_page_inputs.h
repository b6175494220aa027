#pragma once

#include "core/datetime/date_time.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/capture/education_capture_flow.h"
#include "features/education/ui/editors/education_chapter_editor.h"
#include "features/education/ui/pages/education_home_page.h"

#include <functional>
#include <memory>

namespace vevuvi {

class TaskBloc;

struct EducationPageInputs {
    PageContext context;
    std::shared_ptr<EducationBloc> education;
    // A machine of its own, for the page's education tasks.
    std::shared_ptr<TaskBloc> tasks;
    // The routes the home opens (focus, task details, task editor).
    EducationHomeActions actions;
    std::function<DateTime()> now;
    EducationChapterServices chapters;
    std::optional<EducationCaptureServices> capture;
};

} // namespace vevuvi
