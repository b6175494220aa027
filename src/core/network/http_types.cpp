/*
 * Holds the header list operations, the cancel signal, the building of a request's address and the
 * failure's constructor. Header lookups and changes share one case-insensitive name test. An
 * address is put together from base and path first, and then each query parameter is encoded and
 * appended to whatever query the path already had.
 */
#include "core/network/http_types.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool sameName(const QByteArray &a, QByteArrayView b)
{
    return a.size() == b.size() && QByteArrayView(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Text of a query value; lists become repeated parameters.
void appendQueryValue(QByteArray &query, const QString &key, const Value &value)
{
    // Bytes are kept out of this branch and become one base64 text below. The list [1, 2] under
    // "ids" gives "ids=1&ids=2", and an empty list adds nothing.
    if (value.isAnyList() && !value.isBytes()) {
        for (const Value &item : value.asList().value_or(ValueList{}))
            appendQueryValue(query, key, item);
        return;
    }
    QString text;
    switch (value.kind()) {
    case ValueKind::null:
        text = QString();
        break;
    case ValueKind::string:
        text = value.toString();
        break;
    case ValueKind::int64:
        text = QString::number(value.toInt());
        break;
    case ValueKind::float64:
        // 17 significant digits are enough to read the same double back.
        text = QString::number(value.toDouble(), 'g', 17);
        break;
    case ValueKind::boolean:
        text = value.toBool() ? u"true"_s : u"false"_s;
        break;
    case ValueKind::bigInt:
        text = value.toBigInt();
        break;
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        text = value.toDateTime().toIso8601String();
        break;
    case ValueKind::bytes:
        text = QString::fromLatin1(value.toBytes().toBase64());
        break;
    default:
        text = value.debugString();
        break;
    }
    if (!query.isEmpty())
        query += '&';
    query += QUrl::toPercentEncoding(key);
    query += '=';
    query += QUrl::toPercentEncoding(text);
}

} // namespace

// The first matching line wins. A header with an empty value still gives a value, unlike a missing
// one.
std::optional<QByteArray> headerValue(const HttpHeaders &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return std::nullopt;
}

bool hasHeader(const HttpHeaders &headers, QByteArrayView name)
{
    return headerValue(headers, name).has_value();
}

void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < headers.size();) {
        if (sameName(headers[i].first, name)) {
            if (first < 0) {
                first = i;
                headers[i] = {name, value};
                ++i;
            } else {
                // The next line slides into this index, so it is not advanced. Setting "accept" on
                // Accept, X-Id, ACCEPT leaves accept, X-Id.
                headers.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    if (first < 0)
        headers.append({name, value});
}

void removeHeader(HttpHeaders &headers, QByteArrayView name)
{
    headers.removeIf([&](const QPair<QByteArray, QByteArray> &line) { return sameName(line.first, name); });
}

void CancelToken::cancel()
{
    if (_cancelled)
        return;
    // Set before the signal, so a slot sees isCancelled() as true and a nested cancel() returns
    // early. The signal is sent once; a later listener must check the flag.
    _cancelled = true;
    Q_EMIT cancelled();
}

QUrl HttpRequest::uri() const
{
    QUrl address(path, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty()) {
        // The base's query and fragment are dropped, as a path added after them would become part
        // of them. Base path "/api/" and path "/v1/items" join as "/api/v1/items".
        QString base = baseUrl.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
        while (base.endsWith(u'/'))
            base.chop(1);
        QString relative = path;
        while (relative.startsWith(u'/'))
            relative.remove(0, 1);
        address = QUrl(relative.isEmpty() ? base : base + u'/' + relative, QUrl::TolerantMode);
    }
    if (!queryParameters.isEmpty()) {
        // Starts from the path's own query: "/items?page=1" with size 20 ends in "page=1&size=20".
        QByteArray query = address.query(QUrl::FullyEncoded).toLatin1();
        for (const auto &[key, value] : queryParameters)
            appendQueryValue(query, key, value);
        address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return address;
}

// An empty message falls back to the name of the kind.
HttpFailure::HttpFailure(HttpFailureKind kind, HttpRequest request, QString message,
                         std::optional<HttpResponse> response, std::exception_ptr cause)
    : core::Error(message.isEmpty() ? enumName(kind) : std::move(message)),
      _kind(kind),
      _request(std::move(request)),
      _response(std::move(response)),
      _cause(std::move(cause))
{
}

} // namespace vevuvi
