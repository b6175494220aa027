#pragma once

#include "features/education/ui/education_study_result_presenter.h"

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace vevuvi {

class AppButton;

// After a planned study or a review under the focus timer: what was recorded and, if the user
// likes, how well they master it now (1 … 5).
class EducationStudyResultSheet final : public QWidget {
    Q_OBJECT

public:
    EducationStudyResultSheet(Duration actual, EducationCourse course, EducationFocusSource source,
                              QWidget *parent = nullptr);

    // "<m> دقیقه مطالعه ثبت شد", "جلسه مطالعه ثبت شد", and the review's forms.
    static QString recordedLine(Duration actual, bool review);

    std::optional<int> mastery() const noexcept { return _mastery; }
    void choose(int mastery);
    QList<QAbstractButton *> tiles() const noexcept { return _tiles; }
    // How far the tile of `value` (1 to 5) is tinted now: 0 neutral, 1 chosen.
    double tileTint(int value) const;
    AppButton *submitButton() const noexcept { return _submit; }
    AppButton *skipButton() const noexcept { return _skip; }

    // Shows it over `context`: a dialog from 1024 wide, else a sheet; neither closes on a tap
    // outside. Closing it any other way gives the empty result.
    static QCoro::Task<EducationStudyResult> show(QWidget *context, Duration actual, EducationCourse course,
                                                  EducationFocusSource source);

private:
    void refresh();
    void close(EducationStudyResult result);

    EducationCourse _course;
    std::optional<int> _mastery;
    QList<QAbstractButton *> _tiles;
    AppButton *_submit = nullptr;
    AppButton *_skip = nullptr;
};

// The presenter the focus follow-up shows a finished study with.
std::shared_ptr<EducationStudyResultPresenter> makeEducationStudyResultSheetPresenter();

} // namespace vevuvi
