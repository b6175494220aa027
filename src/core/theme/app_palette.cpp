#include "core/theme/app_palette.h"

namespace vevuvi {

AppPalette AppPaletteX::parse(QStringView name, AppPalette fallback) noexcept
{
    return enumFromName<AppPalette>(name, fallback);
}

} // namespace vevuvi
