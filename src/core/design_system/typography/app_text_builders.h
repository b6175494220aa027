#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QString>

namespace vevuvi {

class AppText;

// A text of the role at weight 700.
AppText *appBoldText(const QString &text, TypeRole role);
// A text of the role that wraps at word breaks.
AppText *appWrappedText(const QString &text, TypeRole role = TypeRole::bodyMedium);

} // namespace vevuvi
