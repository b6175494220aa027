/*
 * Stands in for a real result sheet: it shows a placeholder and returns a default-constructed
 * result, ignoring the duration, course and source.
 */
#include "features/education/ui/education_study_result_presenter.h"

#include "core/shell_contracts/placeholder_sheet.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class PlaceholderStudyResult final : public EducationStudyResultPresenter {
public:
    QCoro::Task<EducationStudyResult> show(Duration, QWidget *context, const EducationCourse &,
                                           const EducationFocusSource &) override
    {
        QCoro::Task<void> shown = showPlaceholderSheet(context, u"نتیجه مطالعه"_s, u"بستن"_s);
        // Suspends until the sheet's task finishes, so the caller resumes after the sheet, not
        // beside it.
        co_await shown;
        co_return EducationStudyResult{};
    }
};

} // namespace

std::shared_ptr<EducationStudyResultPresenter> makeEmptyEducationStudyResultPresenter()
{
    return std::make_shared<PlaceholderStudyResult>();
}

} // namespace vevuvi
