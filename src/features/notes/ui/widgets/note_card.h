#pragma once

#include "core/datetime/date_time.h"
#include "features/notes/domain/note.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppCard;

// A chip of a note card: its icon (empty for a tag) and text.
struct NoteChip {
    QString icon;
    QString text;
    friend bool operator==(const NoteChip &, const NoteChip &) = default;
};

// A note in the list: title with pin and archive, a three-line preview and its chips.
class NoteCard final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onTogglePin;
        std::function<void()> onToggleArchive;
    };

    NoteCard(Note note, bool isSelected, Actions actions, QWidget *parent = nullptr);

    const Note &note() const noexcept { return _note; }
    bool isSelected() const noexcept { return _selected; }
    AppCard *card() const noexcept { return _card; }
    const QList<NoteChip> &chips() const noexcept { return _chips; }
    const QString &previewText() const noexcept { return _preview; }

    // The card's one-line preview: plain text without markers, folded, cut at 140.
    static QString previewOf(const QString &content);
    // The day chip, the visible tags and the checklist count, in that order, at `now`.
    static QList<NoteChip> chipsOf(const Note &note, const DateTime &now);

private:
    Note _note;
    bool _selected;
    AppCard *_card = nullptr;
    QList<NoteChip> _chips;
    QString _preview;
};

} // namespace vevuvi
