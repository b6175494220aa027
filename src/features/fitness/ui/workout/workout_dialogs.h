#pragma once

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace vevuvi {

// A one-field dialog of the workout screen (a title, a note).
struct WorkoutTextRequest {
    QString title;
    QString icon;
    QString initial;
    QString hint;
    int maxLength = 120;
    int maxLines = 1;
};

// "انصراف" gives none, "ذخیره" the text as last edited; the field has the focus at once.
QCoro::Task<std::optional<QString>> askWorkoutText(QWidget *context, WorkoutTextRequest request);

} // namespace vevuvi
