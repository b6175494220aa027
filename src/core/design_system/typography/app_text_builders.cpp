/*
 * Builds ready-made AppText labels that are returned without a parent, so the caller must place
 * them.
 */
#include "core/design_system/typography/app_text_builders.h"

#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

namespace vevuvi {

AppText *appBoldText(const QString &text, TypeRole role)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(label, role);
    style.weight = 700;
    // The weight goes into a full copy of the role's style, so size, line height and colour stay.
    label->setTextStyle(style);
    return label;
}

AppText *appWrappedText(const QString &text, TypeRole role)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    return label;
}

} // namespace vevuvi
