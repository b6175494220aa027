#include "core/network/event_stream_reader.h"

#include "core/errors/core_error.h"

#include <QStringDecoder>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Where the last character of `bytes` is cut short: the index its lead byte is at, or the size
// when the bytes end on a whole character (or on bytes that are no UTF-8 at all, which the
// decoder then refuses).
qsizetype incompleteTail(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

QList<EventStreamData> EventStreamReader::feed(QByteArrayView bytes)
{
    if (_failed)
        failMalformed();
    if (_finished)
        throw StateError(u"The event stream has already ended."_s);

    QByteArray data = std::exchange(_partial, {});
    data.append(bytes);
    const qsizetype cut = incompleteTail(data);
    _partial = data.sliced(cut);
    data.truncate(cut);

    // Each call decodes whole characters only, so a fresh decoder serves; it must not drop a
    // byte-order mark at the start of every piece.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        failMalformed();
    if (!_started && !text.isEmpty()) {
        _started = true;
        if (text.front() == QChar(0xFEFF))
            text.remove(0, 1);
    }

    QList<EventStreamData> out;
    takeText(text, out);
    return out;
}

QList<EventStreamData> EventStreamReader::finish()
{
    if (_failed)
        failMalformed();
    if (_finished)
        return {};
    _finished = true;
    if (!_partial.isEmpty())
        failMalformed();
    QList<EventStreamData> out;
    if (!_line.isEmpty())
        takeLine(out);
    return out;
}

void EventStreamReader::takeText(const QString &text, QList<EventStreamData> &out)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (_afterCarriageReturn && i == start && c == u'\n') {
            // The LF of a CRLF whose CR ended the previous line.
            _afterCarriageReturn = false;
            start = i + 1;
            continue;
        }
        _line.append(QStringView(text).sliced(start, i - start));
        takeLine(out);
        _afterCarriageReturn = c == u'\r';
        start = i + 1;
    }
    if (start < text.size()) {
        _afterCarriageReturn = false;
        _line.append(QStringView(text).sliced(start));
    }
}

void EventStreamReader::takeLine(QList<EventStreamData> &out)
{
    const QString line = std::exchange(_line, {});
    if (line.isEmpty()) {
        _event.reset();
    } else if (line.startsWith(u':')) {
        // A comment.
        _readEventLine = true;
    } else if (line.startsWith(u"event:"_s)) {
        _readEventLine = true;
        _event = line.sliced(6).trimmed();
    } else if (line.startsWith(u"data:"_s)) {
        _readEventLine = true;
        QString data = line.sliced(5).trimmed();
        if (!data.isEmpty())
            out.append(EventStreamData{_event, std::move(data)});
    }
}

void EventStreamReader::failMalformed()
{
    _failed = true;
    throw FormatError(u"The event stream is not valid UTF-8."_s);
}

} // namespace vevuvi
