#pragma once

#include "core/shared/enum_names.h"

#include <QList>

namespace vevuvi {

// What a chart's range holds: nothing recorded, records that are all zero, or real values.
enum class AppChartDataState { noRecords, recordedZero, populated };

constexpr auto enumNameTable(AppChartDataState)
{
    return enumNames(u"noRecords", u"recordedZero", u"populated");
}

struct AppChartStateResolver {
    // noRecords when nothing is recorded or the list is empty, else recordedZero when every
    // value is zero, else populated.
    static AppChartDataState resolve(const QList<double> &values, int recordedCount);
};

} // namespace vevuvi
