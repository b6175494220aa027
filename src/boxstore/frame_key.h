#pragma once

#include <QString>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vevuvi {
class Value;
}

namespace vevuvi::boxstore {

// The key of a frame: an integer or a text. The file format holds integers from 0 to
// 4294967295 and texts of at most 255 UTF-8 bytes; the writer refuses anything else.
//
// Order (the default key comparator): integers before texts, integers by value, texts by
// their UTF-16 code units.
class FrameKey {
public:
    static constexpr qint64 maxIntKey = 0xFFFFFFFFLL;
    static constexpr qsizetype maxTextKeyBytes = 255;

    // The integer key 0.
    FrameKey() noexcept = default;
    FrameKey(qint64 key) noexcept : _int(key) {}
    FrameKey(int key) noexcept : _int(key) {}
    FrameKey(QString key) noexcept : _text(std::move(key)), _isText(true) {}
    FrameKey(const char16_t *key) : FrameKey(QString::fromUtf16(key)) {}

    // Whether a text fits the format's 255 UTF-8 bytes. A UTF-16 unit takes at most three
    // UTF-8 bytes, so short texts need no count.
    static bool textFits(const QString &text) noexcept
    {
        return 3 * text.size() <= maxTextKeyBytes || text.toUtf8().size() <= maxTextKeyBytes;
    }

    // An int or string value as a key; nullopt for any other kind.
    static std::optional<FrameKey> fromValue(const Value &value);
    // The key as an int or string value.
    Value toValue() const;

    bool isInt() const noexcept { return !_isText; }
    bool isText() const noexcept { return _isText; }
    // 0 for a text key.
    qint64 intKey() const noexcept { return _int; }
    // Empty for an integer key.
    const QString &textKey() const noexcept { return _text; }

    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(const FrameKey &a, const FrameKey &b) noexcept
    {
        if (a._isText != b._isText)
            return a._isText ? 1 : -1;
        if (!a._isText)
            return a._int < b._int ? -1 : (a._int > b._int ? 1 : 0);
        return compareText(a._text, b._text);
    }

    friend bool operator==(const FrameKey &a, const FrameKey &b) noexcept
    {
        return a._isText == b._isText && (a._isText ? a._text == b._text : a._int == b._int);
    }
    friend std::strong_ordering operator<=>(const FrameKey &a, const FrameKey &b) noexcept
    {
        return compare(a, b) <=> 0;
    }

    // The number, or the text as it is.
    QString toString() const;

    std::size_t hash() const noexcept;

private:
    // By UTF-16 code units, then by length.
    static int compareText(const QString &a, const QString &b) noexcept
    {
        const qsizetype n = a.size() < b.size() ? a.size() : b.size();
        const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
        const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            std::uint64_t wa;
            std::uint64_t wb;
            std::memcpy(&wa, pa + i, 8);
            std::memcpy(&wb, pb + i, 8);
            if (wa != wb)
                break;
        }
        for (; i < n; ++i) {
            if (pa[i] != pb[i])
                return pa[i] < pb[i] ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }

    QString _text;
    qint64 _int = 0;
    bool _isText = false;
};

inline std::size_t qHash(const FrameKey &key, std::size_t seed = 0) noexcept
{
    return key.hash() ^ seed;
}

} // namespace vevuvi::boxstore

template <>
struct std::hash<vevuvi::boxstore::FrameKey> {
    std::size_t operator()(const vevuvi::boxstore::FrameKey &key) const noexcept { return key.hash(); }
};
