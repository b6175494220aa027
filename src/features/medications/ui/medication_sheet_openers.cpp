#include "features/medications/ui/medication_sheet_openers.h"

namespace vevuvi {

MedicationSheetOpeners medicationSheets()
{
    return {};
}

} // namespace vevuvi
