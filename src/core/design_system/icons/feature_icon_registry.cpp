/*
 * Maps a feature id to an icon name by scanning a compile-time table from the top and returning
 * the first match, or a fallback name when none fits. The returned string points into the table's
 * literals instead of copying them.
 */
#include "core/design_system/icons/feature_icon_registry.h"

#include <array>
#include <string_view>
#include <utility>

namespace vevuvi {
namespace {

// Keep the array size equal to the number of rows: a missing row would leave an empty pair, which
// an empty id would match instead of reaching the fallback.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 20> featureIcons{{
    {u"tasks", u"checklist_rounded"},
    {u"habits", u"repeat_rounded"},
    {u"calendar", u"calendar_month_rounded"},
    {u"focus", u"center_focus_strong_rounded"},
    {u"alarms", u"alarm_rounded"},
    {u"nutrition", u"restaurant_menu_rounded"},
    {u"sports", u"fitness_center_rounded"},
    {u"fitness", u"fitness_center_rounded"},
    {u"water", u"water_drop_rounded"},
    {u"weight", u"monitor_weight_rounded"},
    {u"water_weight", u"water_drop_rounded"},
    {u"cycle", u"autorenew_rounded"},
    {u"sleep_mood", u"bedtime_rounded"},
    {u"medications", u"medication_rounded"},
    {u"education", u"school_rounded"},
    {u"goals", u"flag_rounded"},
    {u"notes", u"note_alt_rounded"},
    {u"books", u"auto_stories_rounded"},
    {u"travel", u"flight_takeoff_rounded"},
    {u"budget", u"account_balance_wallet_rounded"},
}};

// The string borrows the view's memory, so pass only views of static data.
QString text(std::u16string_view view)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.data()), qsizetype(view.size()));
}

} // namespace

QString FeatureIconRegistry::forId(QStringView featureId)
{
    for (const auto &[id, icon] : featureIcons) {
        if (QStringView(id) == featureId)
            return text(icon);
    }
    return QStringLiteral("extension_outlined");
}

} // namespace vevuvi
