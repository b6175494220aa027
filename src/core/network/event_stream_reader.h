#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One "data:" line of an event stream, with the name of the event it belongs to.
struct EventStreamData {
    // The last "event:" name since the previous blank line; none when there was none.
    std::optional<QString> event;
    // The text after "data:", trimmed; never empty.
    QString data;

    friend bool operator==(const EventStreamData &, const EventStreamData &) = default;
};

// Reads a server-sent event stream from its bytes, in pieces split anywhere (inside a line, a
// line break or a character). The body is strict UTF-8 (one leading byte-order mark is
// dropped). Lines end at CR, LF or CRLF. For each line:
// - an empty line ends the event: its name is forgotten;
// - a line starting with ":" is a comment;
// - "event:" sets the event name to the rest, trimmed;
// - "data:" gives the rest, trimmed, unless that is empty;
// - any other line is skipped.
class EventStreamReader {
public:
    // The data lines that these bytes complete, in order. Throws FormatError for bytes that are
    // not UTF-8; the reader then stays failed and throws again.
    QList<EventStreamData> feed(QByteArrayView bytes);
    // The end of the body: a character left incomplete is a FormatError; a last line without a
    // line break still counts.
    QList<EventStreamData> finish();

    const std::optional<QString> &eventName() const noexcept { return _event; }
    // A comment, "event:" or "data:" line has been read: the server speaks the protocol.
    bool hasReadEventLine() const noexcept { return _readEventLine; }

private:
    void takeText(const QString &text, QList<EventStreamData> &out);
    void takeLine(QList<EventStreamData> &out);
    [[noreturn]] void failMalformed();

    QByteArray _partial; // the start of a character cut by the piece's end
    QString _line;
    std::optional<QString> _event;
    bool _afterCarriageReturn = false;
    bool _started = false;
    bool _failed = false;
    bool _finished = false;
    bool _readEventLine = false;
};

} // namespace vevuvi
