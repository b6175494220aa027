#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace vevuvi {

class AppIconButton;
class AppTextField;

// One entry of an AppFilterMenu: the value it reports, the text it shows and other names it is
// found by as the user types.
struct AppFilterMenuEntry {
    QString value;
    QString label;
    QStringList aliases;

    bool operator==(const AppFilterMenuEntry &) const = default;
};

// A menu whose text field filters its entries as the user types: the list under the field
// holds the entries whose text or one of whose aliases contains the typed text (any case,
// zero-width non-joiners aside), in their order; the arrow opens the whole list. Choosing an
// entry puts its text in the field and reports its value; a text or alias typed whole chooses
// its entry when the field is left, and any other text is put back to the chosen one's.
class AppFilterMenu : public QWidget {
    Q_OBJECT

public:
    AppFilterMenu(QList<AppFilterMenuEntry> entries, QString value,
                  std::function<void(const QString &value)> onSelected, QWidget *parent = nullptr);
    ~AppFilterMenu() override;

    void setLabel(const QString &label);
    const QList<AppFilterMenuEntry> &entries() const noexcept { return _entries; }
    const QString &value() const noexcept { return _value; }
    // Shows the value's entry without reporting it.
    void setValue(const QString &value);
    // The texts of the entries that the typed text matches by text or alias, in order (all for
    // a blank text).
    QStringList matching(const QString &typed) const;
    // The texts the list shows now.
    QStringList shownLabels() const;
    // As a user's choice: shows the entry and reports its value (again when it is the chosen one).
    void choose(const QString &value);
    // Opens the list with every entry.
    void showAll();

    AppTextField *field() const noexcept { return _field; }
    QLineEdit *lineEdit() const;
    QCompleter *completer() const noexcept { return _completer; }
    AppIconButton *arrowButton() const noexcept { return _arrow; }

private:
    void filter(const QString &typed);
    void settle();
    QString labelOf(const QString &value) const;

    QList<AppFilterMenuEntry> _entries;
    QString _value;
    std::function<void(const QString &)> _onSelected;
    AppTextField *_field;
    AppIconButton *_arrow;
    QCompleter *_completer;
    QStringListModel *_shown;
};

} // namespace vevuvi
