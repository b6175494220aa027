/*
 * Turns Values into JSON text and JSON text back into Values, by two separate routes. Writing
 * builds an nlohmann tree with toJsonValue and dumps it. Reading leaves nlohmann aside: Reader
 * moves the cursor _at over the bytes and builds Values directly. Its read functions start at the
 * first byte of their element and leave _at just past the last, and an error ends the whole parse
 * with an exception. Objects and arrays recurse through readValue, gathering their members in one
 * scratch Level per depth.
 */
#include "core/shared/json.h"

#include "core/errors/core_error.h"
#include "core/extensions/hex_digit.h"
#include "core/shared/value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Json = nlohmann::ordered_json;

// Bounds the recursion, and with it the stack use, of both toJsonValue and Reader.
constexpr int kMaxDepth = 512;

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The size is passed along, so a U+0000 inside the text does not cut it short.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// JSON has no spelling for NaN or infinity, and nlohmann would dump them as null; throwing keeps
// that loss from going unnoticed.
Json finiteNumber(double d)
{
    if (!std::isfinite(d))
        throw FormatError(u"JSON cannot carry %1"_s.arg(std::isnan(d) ? u"NaN"_s : u"an infinite number"_s));
    return Json(d);
}

// Recurses only for list and map, which may hold further containers; the typed lists hold scalars
// and are converted in place without using up a level.
Json toJsonValue(const Value &value, int depth)
{
    if (depth > kMaxDepth)
        throw ArgumentError(u"Value nested too deeply for JSON"_s);
    switch (value.kind()) {
    case ValueKind::null:
        return Json(nullptr);
    case ValueKind::int64:
        return Json(std::int64_t(value.toInt()));
    case ValueKind::float64:
        return finiteNumber(value.toDouble());
    case ValueKind::boolean:
        return Json(value.toBool());
    case ValueKind::string:
        return Json(utf8(value.toString()));
    case ValueKind::intList: {
        Json out = Json::array();
        for (qint64 v : value.toIntList())
            out.push_back(std::int64_t(v));
        return out;
    }
    case ValueKind::doubleList: {
        Json out = Json::array();
        for (double v : value.toDoubleList())
            out.push_back(finiteNumber(v));
        return out;
    }
    case ValueKind::boolList: {
        Json out = Json::array();
        for (bool v : value.toBoolList())
            out.push_back(v);
        return out;
    }
    case ValueKind::stringList: {
        Json out = Json::array();
        for (const QString &v : value.toStringList())
            out.push_back(utf8(v));
        return out;
    }
    case ValueKind::list: {
        Json out = Json::array();
        for (const Value &v : value.toList())
            out.push_back(toJsonValue(v, depth + 1));
        return out;
    }
    case ValueKind::map: {
        Json out = Json::object();
        for (const auto &[key, member] : value.toMap()) {
            // A key of another kind is refused rather than turned into text.
            if (!key.isString())
                throw ArgumentError(u"JSON object keys must be strings, not %1"_s.arg(key.kindName()));
            // Map keys are unique: append without the object's linear key search.
            static_cast<Json::object_t::Container &>(out.get_ref<Json::object_t &>())
                .emplace_back(utf8(key.toString()), toJsonValue(member, depth + 1));
        }
        return out;
    }
    // Dates leave as ISO 8601 strings and come back from the reader as plain strings, since it
    // makes no date Values.
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return Json(utf8(value.toDateTime().toIso8601String()));
    // Kinds without a JSON form leave the switch and reach the throw below, which names the kind.
    case ValueKind::bytes:
    case ValueKind::bigInt:
    case ValueKind::objectList:
        break;
    }
    throw ArgumentError(u"JSON cannot carry a %1 value"_s.arg(value.kindName()));
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
QString shortMessage(const std::exception &e)
{
    QString message = QString::fromUtf8(e.what());
    if (message.startsWith(u'[')) {
        // Cuts just behind the first "] "; a message without that prefix is kept whole.
        const qsizetype close = message.indexOf(u"] "_s);
        if (close > 0)
            message = message.mid(close + 2);
    }
    return u"Invalid JSON: "_s + message;
}

// Reads RFC 8259 JSON from UTF-8 bytes straight into Values: member order as read, integers and
// doubles apart. Texts are decoded from the input in one go; the containers of each depth are
// kept and reused, each finished one copied out at its size; member names read before on this
// thread are shared, not decoded again.
class Reader {
public:
    // Keeps pointers into the caller's bytes, which must outlive the reader. _begin stays in front
    // of a skipped mark, so error offsets count its three bytes.
    Reader(const char *begin, const char *end) : _begin(begin), _at(begin), _end(end)
    {
        // A byte order mark at the start is skipped.
        if (_end - _at >= 3 && std::memcmp(_at, "\xEF\xBB\xBF", 3) == 0)
            _at += 3;
    }

    // Takes exactly one value with optional white space around it. "1 2" fails at byte 2, and
    // empty input fails in readValue.
    Value document()
    {
        skipSpace();
        Value value = readValue(0);
        skipSpace();
        if (_at != _end)
            fail("unexpected text after the value");
        return value;
    }

private:
    // Siblings can use the same vectors because only one container per depth is open at a time;
    // each must leave them empty for the next.
    struct Level {
        std::vector<Value> items;
        std::vector<ValueMap::Entry> entries;
    };

    // The names of this thread's recent parses, one per slot of a fixed table (a name takes the
    // slot of its hash from whatever held it), so maps keyed by data do not grow it.
    static constexpr std::size_t kSharedNameSlots = 512;
    // Longer names go through readString and are not kept, so a thread holds at most 512 * 64 =
    // 32768 bytes of names in the table.
    static constexpr std::size_t kMaxSharedNameLength = 64;
    struct SharedName {
        std::string bytes;
        QString text;
    };

    // Reports _at as the place of the error, so code that scans ahead with its own pointer sets
    // _at before calling this.
    [[noreturn]] void fail(const char *what) const
    {
        throw FormatError(u"Invalid JSON: %1 at byte %2"_s.arg(QString::fromLatin1(what)).arg(_at - _begin));
    }

    void skipSpace() noexcept
    {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t'))
            ++_at;
    }

    Value readValue(std::size_t depth)
    {
        if (_at == _end)
            fail("unexpected end of input");
        switch (*_at) {
        case '{':
            return readObject(depth);
        case '[':
            return readArray(depth);
        case '"':
            return Value(readString());
        case 't':
            literal("true");
            return Value(true);
        case 'f':
            literal("false");
            return Value(false);
        case 'n':
            literal("null");
            return Value();
        // Bytes that start no value also land here; readNumber rejects them as an invalid literal,
        // so no separate check is needed.
        default:
            return readNumber();
        }
    }

    void literal(const char *word)
    {
        const std::size_t n = std::strlen(word);
        // The length is tested first, so memcmp stays inside the input. What follows the word is
        // the caller's concern: "nullx" passes here and fails there on the x.
        if (std::size_t(_end - _at) < n || std::memcmp(_at, word, n) != 0)
            fail("invalid literal");
        _at += n;
    }

    Level &open(std::size_t depth)
    {
        // Depths 0 to 511 pass: 512 nested arrays parse and a 513th bracket fails. Scalars take no
        // level.
        if (depth >= std::size_t(kMaxDepth))
            fail("nested deeper than 512 levels");
        // Depth rises by one per recursion, so at most one entry is missing.
        if (depth == _levels.size())
            _levels.emplace_back();
        ++_at;
        return _levels[depth];
    }

    Value readObject(std::size_t depth)
    {
        open(depth);
        skipSpace();
        std::vector<ValueMap::Entry> entries;
        // The empty object is settled here because the loop insists on a name. For the same reason
        // {"a":1,} fails: after the comma a quote must follow.
        if (_at != _end && *_at == '}') {
            ++_at;
            return Value::map(ValueMap());
        }
        for (;;) {
            skipSpace();
            if (_at == _end || *_at != '"')
                fail("expected a member name");
            QString name = readName();
            skipSpace();
            if (_at == _end || *_at != ':')
                fail("expected ':'");
            ++_at;
            skipSpace();
            Value value = readValue(depth + 1);
            // The level may have moved while deeper levels were added.
            _levels[depth].entries.push_back(ValueMap::Entry{Value(std::move(name)), std::move(value)});
            skipSpace();
            if (_at == _end)
                fail("unexpected end of input");
            if (*_at == ',') {
                ++_at;
                continue;
            }
            if (*_at != '}')
                fail("expected ',' or '}'");
            ++_at;
            break;
        }
        std::vector<ValueMap::Entry> &read = _levels[depth].entries;
        entries.reserve(read.size());
        std::move(read.begin(), read.end(), std::back_inserter(entries));
        // Keeps the capacity but drops the moved-from entries, which would otherwise turn up in
        // the next object at this depth.
        read.clear();
        // A repeated member keeps its first place and takes the last value (fromEntries).
        return Value::map(ValueMap::fromEntries(std::move(entries)));
    }

    Value readArray(std::size_t depth)
    {
        open(depth);
        skipSpace();
        // The loop always reads a value first, so [] needs its own exit, and in [1,] the closing
        // bracket is refused as an invalid literal.
        if (_at != _end && *_at == ']') {
            ++_at;
            return Value::list(ValueList());
        }
        for (;;) {
            skipSpace();
            Value item = readValue(depth + 1);
            _levels[depth].items.push_back(std::move(item));
            skipSpace();
            if (_at == _end)
                fail("unexpected end of input");
            if (*_at == ',') {
                ++_at;
                continue;
            }
            if (*_at != ']')
                fail("expected ',' or ']'");
            ++_at;
            break;
        }
        std::vector<Value> &read = _levels[depth].items;
        ValueList items;
        items.reserve(qsizetype(read.size()));
        for (Value &item : read)
            items.append(std::move(item));
        read.clear();
        return Value::list(std::move(items));
    }

    // A short cut for names of plain ASCII without escapes, up to 64 bytes. Other names go to
    // readString with _at still on the opening quote, so they are read from the start and their
    // errors are reported there.
    QString readName()
    {
        const char *const start = _at + 1;
        const char *stop = start;
        while (stop != _end && *stop != '"' && *stop != '\\' && std::uint8_t(*stop) >= 0x20
               && std::uint8_t(*stop) < 0x80)
            ++stop;
        const std::size_t n = std::size_t(stop - start);
        if (stop == _end || *stop != '"' || n > kMaxSharedNameLength)
            return readString();
        _at = stop + 1;
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (std::size_t i = 0; i < n; ++i)
            hash = (hash ^ std::uint8_t(start[i])) * 16777619u;
        thread_local std::vector<SharedName> names(kSharedNameSlots);
        SharedName &slot = names[hash % kSharedNameSlots];
        // The hash only picks the slot; the bytes decide. Two names that share a slot push each
        // other out and cost a new decoding, but never yield the wrong text.
        if (slot.bytes.size() != n || std::memcmp(slot.bytes.data(), start, n) != 0) {
            slot.bytes.assign(start, n);
            // Latin-1 fits because the scan above let only ASCII bytes through.
            slot.text = QString::fromLatin1(start, qsizetype(n));
        }
        return slot.text;
    }

    // Expects _at just past the u. For 00e9 the code runs 0, 0, 14, 14 * 16 + 9 = 233, which is é.
    // _at moves only after all four digits have been accepted.
    char16_t readHex4()
    {
        if (_end - _at < 4)
            fail("invalid \\u escape");
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(_at[i]);
            if (digit < 0)
                fail("invalid \\u escape");
            code = code * 16 + digit;
        }
        _at += 4;
        return char16_t(code);
    }

    // The length of the well-formed UTF-8 sequence at `p` (RFC 3629), or 0.
    static std::size_t sequenceLength(const std::uint8_t *p, const std::uint8_t *end) noexcept
    {
        const std::uint8_t b = p[0];
        const auto continuation = [&](std::size_t i, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
            // The bound is tested before the byte is read, so a sequence cut off by the end of the
            // input counts as ill-formed.
            return p + i < end && p[i] >= low && p[i] <= high;
        };
        // C0 and C1 are left out: they could only begin overlong forms of ASCII.
        if (b >= 0xC2 && b <= 0xDF)
            return continuation(1) ? 2 : 0;
        // A second byte below A0 would be an overlong form; E0 80 80, for example, would spell
        // U+0000 in three bytes.
        if (b == 0xE0)
            return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            return continuation(1) && continuation(2) ? 3 : 0;
        // Stops at 9F because ED A0 80 would be U+D800, a surrogate, which UTF-8 must not carry.
        if (b == 0xED)
            return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
        // Below 90 the code point would be under U+10000 and have a shorter form.
        if (b == 0xF0)
            return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
        if (b >= 0xF1 && b <= 0xF3)
            return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
        // Stops at 8F because F4 90 80 80 would be U+110000, one past the last code point.
        if (b == 0xF4)
            return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
        return 0;
    }

    // The text of checked UTF-8 bytes. QString::fromUtf8 drops a byte order mark at the start of
    // what it converts, but inside a JSON string U+FEFF is text like any other character.
    static QString textOfRun(const char *begin, const char *end)
    {
        QString text;
        // A loop, not a single test: once one mark is taken off, a second would again stand at the
        // start of what fromUtf8 converts.
        while (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
            text.append(QChar(0xFEFF));
            begin += 3;
        }
        if (begin == end)
            return text;
        if (text.isEmpty())
            return QString::fromUtf8(begin, qsizetype(end - begin));
        text.append(QString::fromUtf8(begin, qsizetype(end - begin)));
        return text;
    }

    // The text of the string at `_at` (its opening quote).
    QString readString()
    {
        ++_at;
        // The first byte not yet copied to text; it is set anew after each escape.
        const char *run = _at;
        bool plain = true; // no escape so far: the text is the bytes as they are
        QString text;
        // Decodes a whole run at once. Runs end only at a quote or a backslash, both ASCII, so no
        // UTF-8 sequence is split between two runs.
        const auto flush = [&](const char *upTo) {
            if (upTo != run)
                text.append(textOfRun(run, upTo));
        };
        for (;;) {
            if (_at == _end)
                fail("unterminated string");
            const std::uint8_t c = std::uint8_t(*_at);
            if (c == '"') {
                if (plain) {
                    QString whole = textOfRun(run, _at);
                    ++_at;
                    return whole;
                }
                flush(_at);
                ++_at;
                return text;
            }
            if (c < 0x20)
                fail("control character in a string");
            if (c < 0x80) {
                if (c != '\\') {
                    ++_at;
                    continue;
                }
                plain = false;
                // The bytes before the backslash must be copied first, or they would land behind
                // the escaped character. In a\nb this appends "a", the switch appends the line
                // feed, and the next run starts at b.
                flush(_at);
                ++_at;
                if (_at == _end)
                    fail("unterminated string");
                const char escape = *_at++;
                switch (escape) {
                case '"':
                    text.append(u'"');
                    break;
                case '\\':
                    text.append(u'\\');
                    break;
                case '/':
                    text.append(u'/');
                    break;
                case 'b':
                    text.append(u'\b');
                    break;
                case 'f':
                    text.append(u'\f');
                    break;
                case 'n':
                    text.append(u'\n');
                    break;
                case 'r':
                    text.append(u'\r');
                    break;
                case 't':
                    text.append(u'\t');
                    break;
                case 'u': {
                    const char16_t unit = readHex4();
                    // A low half is valid only right after a high one, where the branch below
                    // consumes it; met here, it stands alone.
                    if (unit >= 0xDC00 && unit <= 0xDFFF)
                        fail("unpaired surrogate");
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u')
                            fail("unpaired surrogate");
                        _at += 2;
                        const char16_t low = readHex4();
                        if (low < 0xDC00 || low > 0xDFFF)
                            fail("unpaired surrogate");
                        text.append(QChar(unit));
                        text.append(QChar(low));
                    } else {
                        text.append(QChar(unit));
                    }
                    break;
                }
                default:
                    fail("invalid escape");
                }
                run = _at;
                continue;
            }
            // Checked here because QString::fromUtf8 would put replacement characters in place of
            // bad bytes instead of failing. Stepping by the full length keeps _at at the start of
            // a character.
            const std::size_t n = sequenceLength(reinterpret_cast<const std::uint8_t *>(_at),
                                                 reinterpret_cast<const std::uint8_t *>(_end));
            if (n == 0)
                fail("ill-formed UTF-8");
            _at += n;
        }
    }

    static bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

    // Checks the grammar by hand before converting, since from_chars alone would also take forms
    // that JSON forbids, such as "1." or "inf". The conversions then work on exactly the bytes
    // from start to p.
    Value readNumber()
    {
        const char *const start = _at;
        const char *p = _at;
        const bool negative = p != _end && *p == '-';
        if (negative)
            ++p;
        if (p == _end || !isDigit(*p)) {
            _at = p;
            fail("invalid literal");
        }
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller fails on
        // the 1.
        if (*p == '0')
            ++p;
        else
            while (p != _end && isDigit(*p))
                ++p;
        bool integral = true;
        if (p != _end && *p == '.') {
            integral = false;
            ++p;
            if (p == _end || !isDigit(*p)) {
                _at = p;
                fail("invalid number");
            }
            while (p != _end && isDigit(*p))
                ++p;
        }
        if (p != _end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != _end && (*p == '+' || *p == '-'))
                ++p;
            if (p == _end || !isDigit(*p)) {
                _at = p;
                fail("invalid number");
            }
            while (p != _end && isDigit(*p))
                ++p;
        }
        _at = p;
        if (integral) {
            if (negative) {
                std::int64_t i = 0;
                // -9223372036854775808 still fits. Anything lower fails here and falls through to
                // the double conversion.
                if (std::from_chars(start, p, i).ec == std::errc())
                    return Value(qint64(i));
            } else {
                // Read unsigned so that values from 2^63 up to 2^64 - 1 can be cast to double
                // directly; larger ones fall through to the conversion below and become doubles
                // too.
                std::uint64_t u = 0;
                if (std::from_chars(start, p, u).ec == std::errc()) {
                    // Integers beyond the 64-bit range become doubles.
                    if (u <= std::uint64_t(std::numeric_limits<qint64>::max()))
                        return Value(qint64(u));
                    return Value(double(u));
                }
            }
        }
        double d = 0;
        const std::from_chars_result read = std::from_chars(start, p, d);
        // from_chars gives this code for both too large and too small, and exponentOf tells them
        // apart: 1e400 yields 400 and throws, while 1e-400 yields -400 and becomes a zero that
        // keeps its sign.
        if (read.ec == std::errc::result_out_of_range) {
            if (exponentOf(start, p) > 0)
                throw FormatError(u"Invalid JSON: number out of range"_s);
            d = negative ? -0.0 : 0.0; // too small for a double
        } else if (read.ec != std::errc() || read.ptr != p || !std::isfinite(d)) {
            throw FormatError(u"Invalid JSON: number out of range"_s);
        }
        return Value(d);
    }

    // The decimal exponent of the number's first significant digit (0 for no such digit).
    static long exponentOf(const char *p, const char *end) noexcept
    {
        // In 0.0025e3 the two zeros after the point give position -3, and the written exponent
        // brings the result to 0. In 250e1 three integer digits give position 2, and the result is
        // 3.
        long position = 0; // of the first significant digit, relative to the point
        long integerDigits = 0;
        bool seenPoint = false;
        bool found = false;
        long leadingFractionZeros = 0;
        for (; p != end && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '-')
                continue;
            if (*p == '.') {
                seenPoint = true;
                continue;
            }
            // Zeros before the first significant digit are no part of the size, but those after
            // the point push that digit further down. Later zeros are counted like other digits.
            if (!found && *p == '0') {
                if (seenPoint)
                    ++leadingFractionZeros;
                continue;
            }
            if (!found) {
                found = true;
                position = seenPoint ? -(leadingFractionZeros + 1) : 0;
            }
            if (!seenPoint)
                ++integerDigits;
        }
        if (!found)
            return 0;
        if (integerDigits > 0)
            position = integerDigits - 1;
        long exponent = 0;
        if (p != end) {
            ++p;
            bool minus = false;
            if (*p == '+' || *p == '-')
                minus = *p++ == '-';
            // Stops once the value reaches 100000, so it stays below 1000000 and a long row of
            // digits cannot overflow it. The caller looks only at the sign of the result.
            for (; p != end && exponent < 100000; ++p)
                exponent = exponent * 10 + (*p - '0');
            if (minus)
                exponent = -exponent;
        }
        return position + exponent;
    }

    const char *const _begin;
    const char *_at;
    const char *const _end;
    // Indexed by depth; grows to the deepest level met and does not shrink during the parse.
    // Growth moves the entries, so a reference into it must not be held across a nested readValue.
    std::vector<Level> _levels;
};

} // namespace

QString toJson(const Value &value, bool pretty)
{
    // Errors thrown by toJsonValue reach the caller as they are; only nlohmann's exceptions from
    // dump are turned into FormatError.
    const Json json = toJsonValue(value, 0);
    try {
        return fromUtf8(json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace));
    } catch (const Json::exception &e) {
        throw FormatError(shortMessage(e));
    }
}

Value parseJson(const QString &text)
{
    // The temporary bytes live until the parse has returned, and the Values hold decoded texts of
    // their own, so nothing points back into them.
    return parseJsonUtf8(text.toUtf8());
}

Value parseJsonUtf8(QByteArrayView utf8)
{
    const char *const begin = utf8.data();
    // An empty view gives equal begin and end pointers and fails with "unexpected end of input".
    return Reader(begin, begin + utf8.size()).document();
}

} // namespace vevuvi
