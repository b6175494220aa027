/*
 * Writes education focus sources as form-encoded text and reads such text back. The encoders trim
 * their values, gather them as ordered pairs and let one helper encode and join them, so equal
 * input gives equal text. Decoding splits the text at its separators first and decodes the pieces
 * afterwards, so an "&" or "=" inside a value survives the round trip. No state is kept between
 * calls.
 */
#include "features/education/domain/education_focus_link.h"

#include "core/extensions/hex_digit.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Pairs = QList<std::pair<QString, QString>>;

QString joined(const Pairs &pairs)
{
    QStringList parts;
    parts.reserve(pairs.size());
    for (const auto &[key, value] : pairs) {
        const QString encodedKey = EducationFocusLink::formEncode(key);
        // A key without "=" reads back as an empty value, so the short form loses nothing.
        parts.append(value.isEmpty() ? encodedKey : encodedKey + u'=' + EducationFocusLink::formEncode(value));
    }
    return parts.join(u'&');
}

void addPresent(Pairs &pairs, const QString &key, const std::optional<QString> &value)
{
    if (!value)
        return;
    const QString trimmed = value->trimmed();
    if (!trimmed.isEmpty())
        pairs.append({key, trimmed});
}

std::optional<QString> nonBlank(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

QString EducationFocusLink::formEncode(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Escapes are made per UTF-8 byte, not per character: "é" is the bytes C3 A9 and becomes
    // "%C3%A9".
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size());
    for (const char raw : bytes) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index before the start of the table.
        const auto c = static_cast<unsigned char>(raw);
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                          || c == '.' || c == '_' || c == '~';
        if (kept) {
            out.append(QChar(c));
        } else if (c == ' ') {
            out.append(u'+');
        } else {
            out.append(u'%');
            out.append(QChar(hex[c >> 4]));
            out.append(QChar(hex[c & 0x0F]));
        }
    }
    return out;
}

QString EducationFocusLink::formDecode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Bytes are gathered and turned into text only at the end, because one character may span
    // several escapes.
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '+') {
            out.append(' ');
            continue;
        }
        // An escape needs two more bytes, so a "%" near the end, as in "5%2", falls through and is
        // kept.
        if (c == '%' && i + 2 < bytes.size()) {
            const int high = hexDigitValue(bytes[i + 1]);
            const int low = hexDigitValue(bytes[i + 2]);
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                // The loop's own step passes the "%", this one its two digits.
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return QString::fromUtf8(out);
}

QString EducationFocusLink::encodeSourceId(const QString &courseId, const std::optional<QString> &topic,
                                           const std::optional<QString> &studyPlanId,
                                           const std::optional<QString> &reviewOfSessionId)
{
    // The course goes in unchecked: a blank one gives the bare key "course", which decodeSourceId
    // answers with none.
    Pairs pairs{{u"course"_s, courseId.trimmed()}};
    addPresent(pairs, u"topic"_s, topic);
    addPresent(pairs, u"plan"_s, studyPlanId);
    addPresent(pairs, u"review"_s, reviewOfSessionId);
    return joined(pairs);
}

QString EducationFocusLink::encodeSourceId(const EducationFocusSource &source)
{
    return encodeSourceId(source.courseId, source.topic, source.studyPlanId, source.reviewOfSessionId);
}

QString EducationFocusLink::encodeCaptureSourceId(const QString &captureId, const std::optional<QString> &chapterId,
                                                  const QString &courseId)
{
    // decodeSourceId also accepts this text, but takes only the course from it.
    Pairs pairs{{u"capture"_s, captureId.trimmed()}, {u"course"_s, courseId.trimmed()}};
    addPresent(pairs, u"chapter"_s, chapterId);
    return joined(pairs);
}

std::optional<EducationFocusSource> EducationFocusLink::decodeSourceId(const QString &sourceId)
{
    const QString text = sourceId.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QHash<QString, QString> values;
    for (const QString &pair : text.split(u'&')) {
        // Only the first "=" divides: "topic=a=b" has the value "a=b".
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = formDecode(eq < 0 ? pair : pair.left(eq));
        if (key.isEmpty())
            continue;
        // A repeated key overwrites the earlier one, so the last value wins.
        values.insert(key, eq < 0 ? QString() : formDecode(pair.mid(eq + 1)));
    }
    const std::optional<QString> course = nonBlank(values.value(u"course"_s));
    if (!course)
        return std::nullopt;
    return EducationFocusSource{*course, nonBlank(values.value(u"topic"_s)), nonBlank(values.value(u"plan"_s)),
                                nonBlank(values.value(u"review"_s))};
}

} // namespace vevuvi
