/*
 * Gives a record map text keys throughout, rebuilding it only if some key is not text; an empty
 * map is returned as it is.
 */
#include "features/education/data/models/education_record_models.h"

#include "core/shared/plain_value.h"

namespace vevuvi {

ValueMap educationRecordMap(const ValueMap &stored)
{
    bool textKeys = true;
    for (qsizetype i = 0; i < stored.size() && textKeys; ++i)
        textKeys = stored.keyAt(i).isString();
    if (textKeys)
        return stored;
    ValueMap map;
    map.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i)
        map.insert(Value(plainText(stored.keyAt(i))), stored.valueAt(i));
    return map;
}

} // namespace vevuvi
