/*
 * Passes both mapping directions on to FocusModel; toEntity needs `now` for missing starts and
 * open pauses.
 */
#pragma once

#include "features/focus_timer/data/models/focus_model.h"

namespace vevuvi {

struct FocusMapper {
    static FocusSession toEntity(const FocusModel &model, const DateTime &now) { return model.toEntity(now); }
    static FocusModel toModel(const FocusSession &session) { return FocusModel::fromEntity(session); }
};

} // namespace vevuvi
