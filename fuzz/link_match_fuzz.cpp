// Builds each entity link from the fuzzer's text as the id, and matches the fuzzer's text as a
// location. An id reaches its page unchanged or the link is refused; an empty id is refused.

#include "fuzz_support.h"

#include "core/shell_contracts/app_routes.h"

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

struct Builder {
    QString (*build)(const QString &);
    AppRouteKind kind;
    QString parameter;
};

const Builder kBuilders[] = {
    {&AppRoutes::taskDetails, AppRouteKind::taskDetails, u"taskId"_s},
    {&AppRoutes::taskEdit, AppRouteKind::taskEdit, u"taskId"_s},
    {&AppRoutes::habitDetails, AppRouteKind::habitDetails, u"habitId"_s},
    {&AppRoutes::goalDetails, AppRouteKind::goalDetails, u"goalId"_s},
    {&AppRoutes::goalEdit, AppRouteKind::goalEdit, u"goalId"_s},
    {&AppRoutes::noteDetails, AppRouteKind::noteDetails, u"noteId"_s},
    {&AppRoutes::bookDetails, AppRouteKind::bookDetails, u"bookId"_s},
    {&AppRoutes::bookEdit, AppRouteKind::bookEdit, u"bookId"_s},
    {&AppRoutes::bookNotes, AppRouteKind::bookNotes, u"bookId"_s},
    {&AppRoutes::tripDetails, AppRouteKind::tripDetails, u"tripId"_s},
    {&AppRoutes::tripEdit, AppRouteKind::tripEdit, u"tripId"_s},
    {&AppRoutes::supportTicket, AppRouteKind::supportTicketDetail, u"ticketId"_s},
};

const QStringList kParameters = {u"taskId"_s, u"habitId"_s, u"goalId"_s,  u"noteId"_s,
                                 u"bookId"_s, u"tripId"_s,  u"ticketId"_s};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    for (const Builder &builder : kBuilders) {
        const AppRouteMatch match = AppRoutes::match(builder.build(text));
        if (match.kind != builder.kind)
            continue; // refused, or a fixed page of the same path ("/tasks/new")
        VEVUVI_FUZZ_CHECK(!text.isEmpty());
        VEVUVI_FUZZ_CHECK(match[builder.parameter] == std::optional<QString>(text));
    }

    // Any location: an entity page is never reached with an empty id.
    const AppRouteMatch match = AppRoutes::match(text);
    for (const QString &parameter : kParameters) {
        if (const std::optional<QString> id = match[parameter])
            VEVUVI_FUZZ_CHECK(!id->isEmpty());
    }
    return 0;
}
