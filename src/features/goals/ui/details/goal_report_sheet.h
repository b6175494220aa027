#pragma once

#include <QCoroTask>
#include <QWidget>

namespace vevuvi {

// "گزارش کامل هدف": the report text in readable form; text that is not a report shows the
// empty forms.
class GoalReportSheet final : public QWidget {
    Q_OBJECT

public:
    explicit GoalReportSheet(QString reportJson, QWidget *parent = nullptr);

    // Completes when the sheet closes.
    static QCoro::Task<> show(QWidget *context, QString reportJson);

private:
    QString _text;
};

} // namespace vevuvi
