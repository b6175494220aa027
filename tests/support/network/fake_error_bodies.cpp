/*
 * Builds each error form as a ValueMap and hands it to jsonBody() for UTF-8 JSON text. A part
 * given as none gets no key at all, so a client meets a missing field and not a null one.
 */
#include "support/network/fake_error_bodies.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

void addExtra(ValueMap &map, const ValueMap &extra)
{
    for (const ValueMap::Entry &entry : extra)
        map.insert(entry.key, entry.value);
}

} // namespace

QByteArray jsonBody(const Value &value)
{
    return toJson(value).toUtf8();
}

QByteArray envelopeErrorBody(std::optional<QString> code, std::optional<QString> message,
                             std::optional<ValueMap> details, const ValueMap &extra)
{
    ValueMap inner;
    if (code)
        inner.insert(Value(u"code"_s), Value(*code));
    if (message)
        inner.insert(Value(u"message"_s), Value(*message));
    if (details)
        inner.insert(Value(u"details"_s), Value(*details));
    // Extras land inside "detail", beside the code and message; flatErrorBody() puts them at the
    // top level.
    addExtra(inner, extra);
    return jsonBody(Value(ValueMap{{Value(u"detail"_s), Value(inner)}}));
}

QByteArray validationErrorBody(const QList<ValidationItem> &items, std::optional<QString> code)
{
    ValueList list;
    // No items still give {"detail": []}, a list and not a missing key.
    for (const ValidationItem &item : items) {
        ValueMap element;
        if (!item.loc.isEmpty())
            element.insert(Value(u"loc"_s), Value::stringList(item.loc));
        element.insert(Value(u"msg"_s), Value(item.msg));
        list.append(Value(element));
    }
    ValueMap body{{Value(u"detail"_s), Value(list)}};
    // The code stands beside the list, at the top level, and not in an item.
    if (code)
        body.insert(Value(u"code"_s), Value(*code));
    return jsonBody(Value(body));
}

QByteArray flatErrorBody(std::optional<QString> detail, std::optional<QString> code, std::optional<ValueMap> details,
                         const ValueMap &extra)
{
    ValueMap body;
    if (detail)
        body.insert(Value(u"detail"_s), Value(*detail));
    if (code)
        body.insert(Value(u"code"_s), Value(*code));
    if (details)
        body.insert(Value(u"details"_s), Value(*details));
    addExtra(body, extra);
    // With no part given and no extras, this is the empty object.
    return jsonBody(Value(body));
}

} // namespace vevuvi::testing
