/*
 * Turns JSON values from the file service into the app's file records and throws FormatError when
 * a required field is absent or malformed. The decoders share small readers that accept a scalar
 * in several forms, so a number sent as text still passes. Some fields are checked but not kept,
 * and a list fails as a whole if one item is bad.
 */
#include "features/files/data/remote_file_models.h"

#include "core/errors/core_error.h"
#include "core/extensions/hex_digit.h"
#include "core/shared/value.h"

#include <QStringDecoder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

ValueMap asMap(const Value &value)
{
    if (!value.isMap())
        throw FormatError(u"Expected a JSON object."_s);
    return value.toMap();
}

// The value's text form: texts as they are, whole numbers and booleans written out.
std::optional<QString> textForm(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return std::nullopt;
}

QString requiredString(const ValueMap &map, const QString &key)
{
    // Blank text counts as missing, since it is trimmed before the check.
    const QString text = textForm(map.value(Value(key))).value_or(QString()).trimmed();
    if (text.isEmpty())
        throw FormatError(u"Missing file field: "_s + key);
    return text;
}

qint64 requiredInt(const ValueMap &map, const QString &key)
{
    const Value value = map.value(Value(key));
    std::optional<qint64> number;
    if (value.isInt()) {
        number = value.toInt();
    } else if (value.isDouble()) {
        // Fractions are cut off, so 12.9 becomes 12. The bound stays just under the 64-bit limit
        // of about 9.22e18, because converting a larger double is undefined; infinities and NaN
        // are refused too.
        const double truncated = std::trunc(value.toDouble());
        if (std::isfinite(truncated) && std::abs(truncated) < 9.2e18)
            number = qint64(truncated);
    } else if (!value.isNull()) {
        bool ok = false;
        // Text such as " 42 " is accepted, while a boolean becomes "true" or "false" and fails to
        // parse.
        const qint64 parsed = textForm(value).value_or(QString()).trimmed().toLongLong(&ok);
        if (ok)
            number = parsed;
    }
    // Negative numbers are refused along with unreadable ones.
    if (!number || *number < 0)
        throw FormatError(u"Invalid file integer field: "_s + key);
    return *number;
}

std::optional<DateTime> instant(const Value &value)
{
    const std::optional<QString> text = textForm(value);
    if (!text)
        return std::nullopt;
    return DateTime::tryParse(text->trimmed());
}

} // namespace

// Decodes percent escapes in full or not at all: "a%20b" becomes "a b", while a broken escape or
// invalid UTF-8 returns the name unchanged.
QString decodeRemoteFileName(const QString &name)
{
    if (!name.contains(u'%'))
        return name;
    QByteArray bytes;
    const QByteArray utf8 = name.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes.append(utf8[i]);
            continue;
        }
        // Both digits must be present: in "50%2" the escape is cut short.
        if (i + 2 >= utf8.size())
            return name;
        const int high = hexDigitValue(utf8[i + 1]);
        const int low = hexDigitValue(utf8[i + 2]);
        if (high < 0 || low < 0)
            return name;
        // The two digits form one byte: "%20" gives 2 * 16 + 0 = 32, a space. Characters of
        // several bytes are put together by the decoder afterwards.
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return name;
    return decoded;
}

RemoteFile decodeRemoteFile(const Value &json)
{
    const ValueMap map = asMap(json);
    RemoteFile file;
    const std::optional<DateTime> createdAt = instant(map.value(Value(u"createdAt"_s)));
    if (!createdAt)
        throw FormatError(u"Invalid file timestamp."_s);
    file.createdAt = createdAt->toLocal();
    // An absent name becomes "file"; an empty text is kept as it is.
    file.originalName = decodeRemoteFileName(textForm(map.value(Value(u"originalName"_s))).value_or(u"file"_s));
    file.fileId = requiredString(map, u"fileId"_s);
    file.contentType = requiredString(map, u"contentType"_s);
    file.sizeBytes = requiredInt(map, u"sizeBytes"_s);
    // Must be present, but its value is not stored.
    requiredString(map, u"sha256"_s);
    file.status = requiredString(map, u"status"_s);
    // An unreadable deletion time is treated as absent, unlike the creation time, which is
    // required.
    if (const std::optional<DateTime> deletedAt = instant(map.value(Value(u"deletedAt"_s))))
        file.deletedAt = deletedAt->toLocal();
    return file;
}

FileStorageState decodeFileStorageState(const Value &json)
{
    const ValueMap map = asMap(json);
    FileStorageState state;
    state.storedBytes = requiredInt(map, u"storedBytes"_s);
    state.maxStoredBytes = requiredInt(map, u"maxStoredBytes"_s);
    state.activeFiles = requiredInt(map, u"activeFiles"_s);
    // Called for its check alone; the result is dropped, as with the other bare calls here.
    requiredInt(map, u"totalRows"_s);
    requiredInt(map, u"maxFiles"_s);
    requiredInt(map, u"maxFileBytes"_s);
    state.deletionRetentionDays = requiredInt(map, u"deletionRetentionDays"_s);
    requiredInt(map, u"avatarMaxDimension"_s);
    requiredInt(map, u"avatarMaxStoredBytes"_s);
    requiredString(map, u"avatarOutputContentType"_s);
    return state;
}

QList<RemoteFile> decodeRemoteFileList(const Value &json)
{
    const ValueMap map = asMap(json);
    const Value files = map.value(Value(u"files"_s));
    if (!files.isAnyList())
        throw FormatError(u"File list response has no files list."_s);
    const ValueList items = *files.asList();
    QList<RemoteFile> list;
    list.reserve(items.size());
    for (const Value &item : items) {
        // One bad item rejects the whole list, so callers do not get a partial result.
        if (!item.isMap())
            throw FormatError(u"Invalid file list item."_s);
        list.append(decodeRemoteFile(item));
    }
    return list;
}

} // namespace vevuvi
