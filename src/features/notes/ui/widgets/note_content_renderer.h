#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QTextLayout;

namespace vevuvi {

struct NoteRichDocument;

// A styled run of a shown line, offsets within the line's shown text.
struct NoteRenderRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const NoteRenderRun &, const NoteRenderRun &) = default;
};

// One line of a note's body as it is drawn.
struct NoteRenderLine {
    enum class Kind { blank, heading, checklist, bullet, quote, plain };
    Kind kind = Kind::plain;
    // The shown text: the whole line, or what follows the marker.
    QString text;
    // Where `text` starts in the document.
    qsizetype documentOffset = 0;
    int headingLevel = 0;
    bool checked = false;
    bool rightToLeft = false;
    QList<NoteRenderRun> runs;
};

// A note's body, read-only: headings, checklist rows, bullets, quotes and plain lines with
// their inline styles, each line in its own direction. One widget lays out a QTextLayout per line.
class NoteContentRenderer final : public QWidget {
    Q_OBJECT

public:
    NoteContentRenderer(QString content, QString emptyLabel, QWidget *parent = nullptr);
    ~NoteContentRenderer() override;

    void setContent(const QString &content);
    const QString &content() const noexcept { return _content; }
    bool isShowingEmptyLabel() const noexcept { return _lines.isEmpty(); }
    const QList<NoteRenderLine> &lines() const noexcept { return _lines; }
    // Each line's top after the last layout.
    QList<int> lineTops() const;

    // The lines of a content; none when it holds nothing but whitespace.
    static QList<NoteRenderLine> renderLines(const QString &content);
    static QList<NoteRenderLine> renderLines(const NoteRichDocument &document);
    // The plain text without line markers, at most one empty line between texts.
    static QString toPlainText(const QString &content);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Laid;
    void relayout(int width) const;

    QString _content;
    QString _emptyLabel;
    QList<NoteRenderLine> _lines;
    mutable std::unique_ptr<Laid> _laid;
};

} // namespace vevuvi
