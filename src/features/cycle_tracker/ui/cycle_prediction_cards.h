#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace vevuvi {

class AppCard;

// What the prediction card says, in its three forms: predictions off, no usable prediction yet,
// and a usable one.
struct CyclePredictionCardTexts {
    enum class Form { off, firstEstimate, estimate };
    Form form = Form::off;
    QString caption;
    QString headline;
    QString chip;
    // Empty without both window ends.
    QString window;
    QString basis;
    bool emergencyBox = false;
    QString explanation;
    bool offersPastPeriod = false;
};
CyclePredictionCardTexts cyclePredictionCardTexts(const CycleSettings &settings,
                                                  const std::optional<CyclePrediction> &prediction,
                                                  DateCalendarSystem calendar, const DateTime &today);

// What the fertility card says; none when it shows nothing.
struct CycleFertilityCardTexts {
    // A body without an estimate carries the settings button.
    bool estimate = false;
    QString icon;
    QString title;
    QString shortLabel;
    QString headline;
    QStringList lines;
};
std::optional<CycleFertilityCardTexts> cycleFertilityCardTexts(const CycleSettings &settings,
                                                               const std::optional<CyclePrediction> &prediction,
                                                               const DateTime &selectedDate,
                                                               DateCalendarSystem calendar);

// The cards; a callback left out leaves its button out.
AppCard *makeCyclePredictionCard(const CyclePredictionCardTexts &texts, std::function<void()> onOpenSettings,
                                 std::function<void()> onAddPastPeriod);
AppCard *makeCycleFertilityCard(const std::optional<CycleFertilityCardTexts> &texts,
                                std::function<void()> onOpenSettings);

} // namespace vevuvi
