#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace vevuvi {

class AppText;

// The kit's text field: a caption, the outlined line (radius 11), a supporting line or the
// error line, an optional leading icon and a clear button while there is text. The field owns
// its text; the initial value starts it. In multi-line mode the outline holds wrapping lines
// instead (no icon, no clear button).
class AppTextField : public QWidget {
    Q_OBJECT

public:
    explicit AppTextField(const QString &initialValue = {}, QWidget *parent = nullptr);

    QString text() const;
    // Keeps at most the limit of `text`; a text that did not fit shows the cut notice.
    void setText(const QString &text);
    // The single-line editor (hidden in multi-line mode).
    QLineEdit *lineEdit() const noexcept { return _edit; }
    // The multi-line editor; null in single-line mode.
    QPlainTextEdit *textEdit() const noexcept { return _multi; }
    // The editor that takes the typing in the current mode.
    QWidget *editor() const;

    // More than one line: the text wraps, Return breaks the line (it submits nothing), and the
    // field is `lines` lines high, scrolling beyond them. One is the single line. The text stays.
    void setMaxLines(int lines);
    int maxLines() const noexcept { return _maxLines; }

    void setLabel(const QString &label);
    void setHint(const QString &hint);
    void setSupportingText(const QString &text);
    // Shown under the field in the error colour, the outline too; none clears it.
    void setErrorText(std::optional<QString> text);
    const std::optional<QString> &errorText() const noexcept { return _error; }
    // An AppIcons name that leads the field.
    void setPrefixIcon(const QString &iconName);
    // At most `length` characters. A paste or typing past it keeps what fits and says so under
    // the field until the next edit that fits, so the text kept is never cut without a word.
    void setMaxLength(int length);
    int maxLength() const noexcept { return _maxLength; }
    // The line shown after an edit or a set text was cut to the limit; none otherwise.
    const std::optional<QString> &cutNotice() const noexcept { return _cutNotice; }
    static QString cutNoticeText(int maxLength);
    void setShowClearButton(bool on);

    void setOnChanged(std::function<void(const QString &)> onChanged) { _onChanged = std::move(onChanged); }
    void setOnSubmitted(std::function<void(const QString &)> onSubmitted) { _onSubmitted = std::move(onSubmitted); }
    // Form validation: returns the error message, or none when the text is fine.
    void setValidator(std::function<std::optional<QString>(const QString &)> validator)
    {
        _validator = std::move(validator);
    }
    // Runs the validator and shows its message; true when there is none. While a message
    // shows, each edit runs the validator again.
    bool validate();

    bool isClearButtonVisible() const;
    QAction *clearAction() const noexcept { return _clear; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void edited(const QString &text);
    // Keeps at most the limit of `typed` in the editor; whether it cut.
    bool keepWithinLimit(QString &typed);
    void refresh();
    void fitMultiLineHeight();
    void alignMultiLine();

    AppText *_label;
    QLineEdit *_edit;
    QPlainTextEdit *_multi = nullptr;
    int _maxLines = 1;
    // Below the line editor's own 32767, which cuts without a signal: one more than the limit
    // reaches the editor, so a cut shows.
    int _maxLength = 32766;
    std::optional<QString> _cutNotice;
    bool _settingText = false;
    AppText *_supporting;
    QAction *_clear;
    QAction *_prefix = nullptr;
    QString _supportingText;
    std::optional<QString> _error;
    // The shown message came from the validator (validate()), not from setErrorText.
    bool _errorFromValidator = false;
    bool _showClear = false;
    std::function<void(const QString &)> _onChanged;
    std::function<void(const QString &)> _onSubmitted;
    std::function<std::optional<QString>(const QString &)> _validator;
};

} // namespace vevuvi
