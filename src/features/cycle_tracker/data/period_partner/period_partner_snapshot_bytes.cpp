// The snapshot read straight from the answer's UTF-8 bytes, without a tree of values.
//
// The pull read takes the common answer: every member of the shape it expects, plain ASCII text,
// plain integers. Anything it does not take as given (a failed check, a repeated member, an
// escape it would have to decode, deep nesting, bytes that are not JSON) ends it, and the tree
// reader decides on the same bytes. So every error and message is the tree reader's own, and a
// pull read that finishes gives what the tree reader gives.
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The pull read stops; the tree reader takes over.
struct NotPlain {};

// Marked noreturn so that a function with a result, such as boolean(), can end in this call.
// NotPlain carries nothing, as the tree reader words the error.
[[noreturn]] void notPlain()
{
    throw NotPlain{};
}

// A string token: its content between the quotes. Plain content is printable ASCII without
// escapes and is its own text.
struct Token {
    // Both pointers are borrowed, from the answer's bytes or from a decoded key's buffer, and the
    // text has no terminating zero. A token must not outlive that buffer.
    const char *begin;
    const char *end;
    bool plain;

    qsizetype size() const { return end - begin; }
    bool is(QLatin1StringView name) const
    {
        // A token that is not plain matches no name, even if decoding would make it equal;
        // members() therefore decodes such keys before passing them on.
        return plain && size() == name.size() && std::equal(begin, end, name.data());
    }
};

// A cursor over borrowed bytes. The reading methods skip leading whitespace and leave the cursor
// just behind what they took, so calls must follow the order of the text. After NotPlain the
// cursor can stand anywhere, and the reader is not to be used further.
class PullReader {
public:
    explicit PullReader(QByteArrayView bytes) : _at(bytes.data()), _end(bytes.data() + bytes.size())
    {
        // These three bytes are the UTF-8 byte order mark. Left in place, they would meet the
        // first expect('{') and send the answer to the tree reader.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            _at += 3;
    }

    // Needed after the outermost value: members() stops at its closing brace and would not notice
    // that "{} x" goes on.
    void finish()
    {
        skipSpace();
        if (_at != _end)
            notPlain();
    }

    // Looks without consuming. The end of the input stops the read here, so callers can use the
    // returned character without a bounds check of their own.
    char peek()
    {
        skipSpace();
        if (_at == _end)
            notPlain();
        return *_at;
    }

    // Calls onMember(key) with the cursor on each member's value; the callee reads the value.
    template <typename OnMember>
    void members(OnMember &&onMember)
    {
        expect('{');
        if (take('}'))
            return;
        // The callback has to consume exactly one value, or the comma and brace tests look at the
        // wrong byte. After a comma another key is required, so {"a":1,} stops in string().
        do {
            const Token key = string();
            expect(':');
            if (key.plain) {
                onMember(key);
            } else {
                // A key with escapes or beyond ASCII is decoded, then matched like a plain one.
                const QByteArray decoded = decode(key).toUtf8();
                onMember(Token{decoded.constData(), decoded.constData() + decoded.size(),
                               decoded.size() > 0 && isPrintableAscii(decoded)});
            }
        } while (take(','));
        expect('}');
    }

    template <typename OnItem>
    void items(OnItem &&onItem)
    {
        expect('[');
        if (take(']'))
            return;
        do
            onItem();
        while (take(','));
        expect(']');
    }

    // Consumes the word only if it is there. On false the cursor still stands at the value, so a
    // caller can test for null and then read. Another word starting with n stops the read.
    bool null()
    {
        if (peek() != 'n')
            return false;
        literal("null"_L1);
        return true;
    }

    bool boolean()
    {
        const char c = peek();
        if (c == 't') {
            literal("true"_L1);
            return true;
        }
        if (c == 'f') {
            literal("false"_L1);
            return false;
        }
        notPlain();
    }

    std::optional<bool> optionalBoolean()
    {
        if (null())
            return std::nullopt;
        return boolean();
    }

    // "-42" sets the sign, then builds 4 and 4 * 10 + 2 = 42, and gives -42. "0" passes as a
    // single digit, "007" stops on its leading zero, and "12.0" stops at the point.
    qint64 integer()
    {
        const char c = peek();
        if (c != '-' && (c < '0' || c > '9'))
            notPlain();
        const char *start = _at;
        const bool negative = *_at == '-';
        if (negative)
            ++_at;
        const char *digits = _at;
        qint64 value = 0;
        while (_at < _end && *_at >= '0' && *_at <= '9') {
            // Digits beyond the 18th are counted but not added, so the value cannot overflow
            // before the count test below turns the number away.
            if (_at - digits < 18)
                value = value * 10 + (*_at - '0');
            ++_at;
        }
        const qsizetype count = _at - digits;
        const bool more = _at < _end && (*_at == '.' || *_at == 'e' || *_at == 'E');
        // At most 18 digits cannot overflow; a leading zero, "-0", fractions and exponents are
        // the tree reader's to judge.
        if (count == 0 || count > 18 || (count > 1 && *digits == '0') || (negative && value == 0) || more) {
            _at = start;
            notPlain();
        }
        return negative ? -value : value;
    }

    std::optional<qint64> optionalInteger()
    {
        if (null())
            return std::nullopt;
        return integer();
    }

    // The trimmed text of a string; blank counts as absent, as null does.
    std::optional<QString> optionalText()
    {
        if (null())
            return std::nullopt;
        QString text = textOf(string()).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }

    // Null and blank both arrive as no text, so either one stops the read where text is required.
    QString requiredText()
    {
        std::optional<QString> text = optionalText();
        if (!text)
            notPlain();
        return *std::move(text);
    }

    // A string's text as written (not trimmed).
    QString text() { return textOf(string()); }

    QDate requiredDate()
    {
        std::optional<QDate> date = optionalDate();
        if (!date)
            notPlain();
        return *date;
    }

    // A plain token of the right shape is converted in place without building a QString. Anything
    // else is decoded and trimmed: " 2024-03-09" has 11 characters, takes the slower way and gives
    // the same date, while a blank string is no date.
    std::optional<QDate> optionalDate()
    {
        if (null())
            return std::nullopt;
        const Token token = string();
        if (token.plain && token.size() == 10 && token.begin[4] == '-' && token.begin[7] == '-') {
            int parts[3] = {0, 0, 0};
            for (int i = 0; i < 10; ++i) {
                if (i == 4 || i == 7)
                    continue;
                const char c = token.begin[i];
                // No second try through trimming is needed: it could only bring the text below ten
                // characters, which is no date either.
                if (c < '0' || c > '9')
                    notPlain();
                int &part = parts[i < 4 ? 0 : i < 7 ? 1 : 2];
                part = part * 10 + (c - '0');
            }
            const QDate date(parts[0], parts[1], parts[2]);
            if (!date.isValid())
                notPlain();
            return date;
        }
        const QString text = textOf(token).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        try {
            // The key given here does not matter, as whatever is thrown is replaced by NotPlain
            // and its message is lost.
            return periodPartnerCalendarDate(text, QString());
        } catch (...) {
            notPlain();
        }
    }

    // Skipping still checks. An unknown member with broken content must stop the read, or the pull
    // read would accept bytes that the tree reader refuses. Each array or object adds one to the
    // depth, which starts at 0 for the skipped member, so a value at depth 257 stops.
    void skipValue(int depth = 0)
    {
        // Well below the tree reader's nesting limit: deeper answers are its to judge.
        if (depth > 256)
            notPlain();
        switch (peek()) {
        case '{':
            members([&](const Token &) { skipValue(depth + 1); });
            return;
        case '[':
            items([&] { skipValue(depth + 1); });
            return;
        case '"': {
            const Token token = string();
            // The decoded text is thrown away; the call is there to find bad escapes, control
            // characters or malformed UTF-8.
            if (!token.plain)
                decode(token);
            return;
        }
        case 't':
        case 'f':
            boolean();
            return;
        case 'n':
            literal("null"_L1);
            return;
        default:
            // Any other first byte lands here too, and one that cannot belong to a number leaves
            // skipNumber with nothing taken.
            skipNumber();
        }
    }

private:
    static bool isPrintableAscii(QByteArrayView bytes)
    {
        // Quote and backslash are excluded as well: a raw plain token cannot contain them, but a
        // decoded key can.
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '\\' || c == '"')
                return false;
        return true;
    }

    void skipSpace()
    {
        while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t'))
            ++_at;
    }

    void expect(char c)
    {
        if (peek() != c)
            notPlain();
        ++_at;
    }

    // The gentle counterpart of expect(): a mismatch leaves the cursor in place and gives false,
    // which is how the loops above find their last element.
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++_at;
        return true;
    }

    void literal(QLatin1StringView word)
    {
        // The length is compared first so that std::equal does not read past the end. What follows
        // the word is not looked at here: in "nullx" the x stops the next structural check.
        if (_end - _at < word.size() || !std::equal(word.begin(), word.end(), _at))
            notPlain();
        _at += word.size();
    }

    // Finds the closing quote and notes whether the content can be used as it is. Control
    // characters, non-ASCII bytes and escapes are not judged here; they only clear `plain`, which
    // makes users of the text go through decode().
    Token string()
    {
        if (peek() != '"')
            notPlain();
        const char *begin = ++_at;
        bool plain = true;
        for (;;) {
            if (_at == _end)
                notPlain();
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"')
                break;
            if (c == '\\') {
                plain = false;
                // Steps onto the escaped byte, and the increment below steps over it. Without this
                // the quote in \" would end the token too early.
                if (++_at == _end)
                    notPlain();
            } else if (c < 0x20 || c >= 0x80) {
                plain = false;
            }
            ++_at;
        }
        const Token token{begin, _at, plain};
        ++_at;
        return token;
    }

    // Escapes, control characters and non-ASCII text are decoded by the tree reader's own rules,
    // from the token with its quotes.
    static QString decode(const Token &token)
    {
        Value value;
        try {
            // One byte is added at each side to take in the quotes. Only a token made by string()
            // has them there, so one built from a decoded key must not be passed in.
            value = parseJsonUtf8(QByteArrayView(token.begin - 1, token.end + 1));
        } catch (...) {
            notPlain();
        }
        if (!value.isString())
            notPlain();
        return value.toString();
    }

    static QString textOf(const Token &token)
    {
        // Plain content is ASCII, for which Latin-1 and UTF-8 agree, so the direct conversion
        // gives the same text without a parse.
        return token.plain ? QString::fromLatin1(token.begin, token.size()) : decode(token);
    }

    void skipNumber()
    {
        const char *start = _at;
        // Takes the whole run of characters a number may contain and judges its form afterwards,
        // so "1-2" is taken as one piece and then refused by the parser.
        while (_at < _end
               && ((*_at >= '0' && *_at <= '9') || *_at == '-' || *_at == '+' || *_at == '.' || *_at == 'e'
                   || *_at == 'E'))
            ++_at;
        const qsizetype size = _at - start;
        bool plainInteger = size > 0 && size <= 18;
        for (const char *c = start; plainInteger && c < _at; ++c)
            plainInteger = *c >= '0' && *c <= '9';
        // Up to 18 digits without a leading zero need no parse; the single digit 0 is let through
        // by the size test.
        if (plainInteger && (size == 1 || *start != '0'))
            return;
        // Signs, fractions, exponents and long numbers: the tree reader checks their form and range.
        try {
            if (!parseJsonUtf8(QByteArrayView(start, _at)).isNumber())
                notPlain();
        } catch (...) {
            notPlain();
        }
    }

    // Stays between the start of the answer and _end. The bytes belong to the caller and must
    // outlive the reader.
    const char *_at;
    const char *_end;
};

// Each known member once; a repeated one is the tree reader's (it keeps the last value).
class Seen {
public:
    void mark(int bit)
    {
        // mark(2) sets the value 4, and a second mark(2) finds it and stops. Bit numbers must stay
        // below the width of unsigned.
        if (_bits & (1u << bit))
            notPlain();
        _bits |= 1u << bit;
    }
    bool has(int bit) const { return _bits & (1u << bit); }

private:
    unsigned _bits = 0;
};

// Checks the permissions without returning them: each of the six flags must be there once and be
// true or false. The index in `flags` doubles as the bit in `seen`, so the array's length and both
// loops belong together.
void readPermissions(PullReader &reader)
{
    static constexpr QLatin1StringView flags[] = {"shareCyclePhase"_L1,      "sharePredictedPeriod"_L1,
                                                  "shareGeneralCalendar"_L1, "shareMood"_L1,
                                                  "shareSymptoms"_L1,        "sharePain"_L1};
    Seen seen;
    reader.members([&](const Token &key) {
        for (int i = 0; i < 6; ++i) {
            if (key.is(flags[i])) {
                seen.mark(i);
                reader.boolean();
                return;
            }
        }
        reader.skipValue();
    });
    for (int i = 0; i < 6; ++i)
        if (!seen.has(i))
            notPlain();
}

// No member is required, so {} gives a today without values. Null does not: members() insists on
// an opening brace.
PeriodPartnerToday readToday(PullReader &reader)
{
    PeriodPartnerToday today;
    Seen seen;
    reader.members([&](const Token &key) {
        if (key.is("currentPhase"_L1)) {
            seen.mark(0);
            today.currentPhase = reader.optionalText();
        } else if (key.is("periodActive"_L1)) {
            seen.mark(1);
            today.periodActive = reader.optionalBoolean();
        } else if (key.is("cycleDay"_L1)) {
            seen.mark(2);
            if (const std::optional<qint64> day = reader.optionalInteger())
                today.cycleDay = static_cast<int>(*day);
        } else {
            reader.skipValue();
        }
    });
    return today;
}

std::optional<PeriodPartnerPrediction> readPrediction(PullReader &reader)
{
    if (reader.null())
        return std::nullopt;
    PeriodPartnerPrediction prediction;
    Seen seen;
    reader.members([&](const Token &key) {
        if (key.is("mostLikelyStart"_L1)) {
            seen.mark(0);
            prediction.mostLikelyStart = reader.requiredDate();
        } else if (key.is("windowStart"_L1)) {
            seen.mark(1);
            prediction.windowStart = reader.requiredDate();
        } else if (key.is("windowEnd"_L1)) {
            seen.mark(2);
            prediction.windowEnd = reader.requiredDate();
        } else if (key.is("confidence"_L1)) {
            seen.mark(3);
            prediction.confidence = reader.requiredText();
        } else if (key.is("sourceCycleCount"_L1)) {
            seen.mark(4);
            // Only checked to be a plain integer, as the prediction does not carry it; its bit
            // still counts among the five required below.
            reader.integer();
        } else {
            reader.skipValue();
        }
    });
    // Runs after the whole object, since members may come in any order and an absent one is known
    // only at the closing brace.
    for (int i = 0; i < 5; ++i)
        if (!seen.has(i))
            notPlain();
    return prediction;
}

PeriodPartnerCalendarCycle readCycle(PullReader &reader)
{
    PeriodPartnerCalendarCycle cycle;
    Seen seen;
    reader.members([&](const Token &key) {
        if (key.is("startDate"_L1)) {
            seen.mark(0);
            cycle.startDate = reader.requiredDate();
        } else if (key.is("periodEndDate"_L1)) {
            seen.mark(1);
            cycle.periodEndDate = reader.optionalDate();
        } else if (key.is("nextCycleStartDate"_L1)) {
            seen.mark(2);
            // The value is dropped, but a malformed date must still stop the read, because the
            // tree reader refuses it too.
            reader.optionalDate();
        } else {
            reader.skipValue();
        }
    });
    // Only the start is required; the two other dates may be absent or null.
    if (!seen.has(0))
        notPlain();
    return cycle;
}

// A list member: null leaves it absent, a list is read item by item, anything else stops.
template <typename Item, typename ReadItem>
std::optional<QList<Item>> readList(PullReader &reader, ReadItem &&readItem)
{
    if (reader.null())
        return std::nullopt;
    // From here on the result is present even if the array is empty, which keeps [] apart from
    // null.
    QList<Item> read;
    reader.items([&] { read.append(readItem()); });
    return read;
}

PeriodPartnerDailyInsight readInsight(PullReader &reader)
{
    PeriodPartnerDailyInsight insight;
    Seen seen;
    reader.members([&](const Token &key) {
        if (key.is("date"_L1)) {
            seen.mark(0);
            insight.date = reader.requiredDate();
        } else if (key.is("moodTags"_L1)) {
            seen.mark(1);
            // Leaves only the callback, with null consumed and the tags unset; members() goes on
            // with the next key.
            if (reader.null())
                return;
            QStringList tags;
            // Uses text() and not optionalText(), so tags keep their outer spaces and blank ones
            // stay in the list, as in the tree reader. A null item stops the read.
            reader.items([&] { tags.append(reader.text()); });
            insight.moodTags = std::move(tags);
        } else if (key.is("symptoms"_L1)) {
            seen.mark(2);
            insight.symptoms = readList<PeriodPartnerSymptom>(reader, [&] {
                PeriodPartnerSymptom symptom;
                // A fresh record for each entry: every symptom may have its own type, but a type
                // given twice within one symptom stops the read. The pain entries below work the
                // same way.
                Seen fields;
                reader.members([&](const Token &field) {
                    if (field.is("type"_L1)) {
                        fields.mark(0);
                        symptom.type = reader.optionalText();
                    } else if (field.is("intensity"_L1)) {
                        fields.mark(1);
                        // Checked and dropped, while a pain entry keeps its intensity.
                        reader.optionalText();
                    } else {
                        reader.skipValue();
                    }
                });
                return symptom;
            });
        } else if (key.is("pain"_L1)) {
            seen.mark(3);
            insight.pain = readList<PeriodPartnerPain>(reader, [&] {
                PeriodPartnerPain pain;
                Seen fields;
                reader.members([&](const Token &field) {
                    if (field.is("location"_L1)) {
                        fields.mark(0);
                        pain.location = reader.optionalText();
                    } else if (field.is("intensity"_L1)) {
                        fields.mark(1);
                        pain.intensity = reader.optionalText();
                    } else {
                        reader.skipValue();
                    }
                });
                return pain;
            });
        } else {
            reader.skipValue();
        }
    });
    if (!seen.has(0))
        notPlain();
    return insight;
}

// Fills the snapshot in whatever order the members arrive and returns it only once the input has
// ended and the required members were seen. A stop on the way throws the partly filled snapshot
// away.
PeriodPartnerSnapshot pullSnapshot(QByteArrayView bytes)
{
    // The enumerators serve as bit numbers for `seen`, so they must stay distinct and small.
    enum Member { today, calendar, insights, connectionId, ownerName, generatedAt, permissions, prediction };
    PullReader reader(bytes);
    PeriodPartnerSnapshot snapshot;
    Seen seen;
    reader.members([&](const Token &key) {
        if (key.is("today"_L1)) {
            seen.mark(today);
            snapshot.today = readToday(reader);
        } else if (key.is("calendar"_L1)) {
            seen.mark(calendar);
            // Items go straight into the snapshot's list. The mark before it ensures that a second
            // "calendar" stops instead of adding to the first.
            reader.items([&] { snapshot.calendar.append(readCycle(reader)); });
        } else if (key.is("dailyInsights"_L1)) {
            seen.mark(insights);
            reader.items([&] { snapshot.dailyInsights.append(readInsight(reader)); });
        } else if (key.is("connectionId"_L1)) {
            seen.mark(connectionId);
            snapshot.connectionId = reader.requiredText();
        } else if (key.is("ownerDisplayName"_L1)) {
            seen.mark(ownerName);
            reader.optionalText();
        } else if (key.is("generatedAt"_L1)) {
            seen.mark(generatedAt);
            const QString text = reader.requiredText();
            try {
                // The parser's own exception is turned into NotPlain, since only that type makes
                // fromUtf8 fall back to the tree reader.
                snapshot.generatedAt = DateTime::parse(text);
            } catch (...) {
                notPlain();
            }
        } else if (key.is("permissions"_L1)) {
            seen.mark(permissions);
            readPermissions(reader);
        } else if (key.is("prediction"_L1)) {
            seen.mark(prediction);
            snapshot.prediction = readPrediction(reader);
        } else {
            reader.skipValue();
        }
    });
    reader.finish();
    // The owner's name and the prediction are not in this list: an answer without them is
    // complete.
    for (const Member required : {today, calendar, insights, connectionId, generatedAt, permissions})
        if (!seen.has(required))
            notPlain();
    return snapshot;
}

bool isBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

} // namespace

PeriodPartnerSnapshot PeriodPartnerSnapshotModel::fromUtf8(QByteArrayView bytes)
{
    // Nothing of a stopped pull read is kept, and the tree reader starts again at the first byte.
    // Only NotPlain leads there; any other exception goes to the caller.
    try {
        return pullSnapshot(bytes);
    } catch (const NotPlain &) {
    }
    // An empty body reads as no answer, as the transport hands it over.
    return fromJson(isBlank(bytes) ? Value() : parseJsonUtf8(bytes));
}

PeriodPartnerSnapshot PeriodPartnerSnapshotModel::fromAnswer(const Value &answer)
{
    return answer.isBytes() ? fromUtf8(answer.toBytes()) : fromJson(answer);
}

} // namespace vevuvi
