#pragma once

// The styled text the partner task surface and its editor share.
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

namespace vevuvi::task_partner_helpers {

inline AppText *styledText(const QString &text, TypeRole role, QWidget *parent, bool bold = false, bool strike = false)
{
    auto *label = new AppText(text, role, parent);
    if (bold || strike) {
        AppTextStyle style = AppTextStyles::role(parent, role);
        if (bold)
            style.weight = 700;
        style.strikeOut = strike;
        label->setTextStyle(style);
    }
    return label;
}

} // namespace vevuvi::task_partner_helpers
