#pragma once

#include "features/templates/domain/entities/planner_template.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppTextField;
class TemplateBloc;
class UuidService;

// "قالب جدید": a name, a description and a list of task titles; saving sends one create
// request and closes the page once that request is answered with the new template.
class TemplateEditorPage final : public QWidget {
    Q_OBJECT

public:
    TemplateEditorPage(std::shared_ptr<TemplateBloc> bloc, std::shared_ptr<UuidService> uuid,
                       QWidget *parent = nullptr);

    // Adds a task with the item field's trimmed title; a blank one adds nothing.
    void addItem();
    void removeItem(int index);
    // Moves an item from `from` to `to` as a drag does (after `from`, it lands at to − 1).
    void moveItem(int from, int to);
    void submit();

    const QList<TemplateItem> &items() const noexcept { return _items; }
    bool isSubmitting() const noexcept { return _submitting; }
    // Each row's subtitle, "مورد <position>".
    QStringList rowSubtitles() const;
    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *descriptionField() const noexcept { return _description; }
    AppTextField *itemField() const noexcept { return _itemTitle; }
    AppIconButton *addItemButton() const noexcept { return _addItem; }
    AppButton *saveButton() const noexcept { return _save; }
    // The rows' drag handles, in order; a handle dropped over another row moves its item there.
    const QList<QWidget *> &dragHandles() const noexcept { return _handles; }
    // Where a handle released at `y` (in the rows' coordinates) drops its item: the number of
    // rows whose middle lies above `y`.
    int dropIndexAt(int y) const;
    // The line that marks where a dragged row would land; hidden when nothing is dragged.
    QWidget *dropLine() const noexcept { return _dropLine; }

Q_SIGNALS:
    // The new template is stored; the page has asked its navigator to close it.
    void created();

private:
    void onState();
    void renumber();
    void render();
    void showDropLine(std::optional<int> y);

    std::shared_ptr<TemplateBloc> _bloc;
    std::shared_ptr<UuidService> _uuid;
    QList<TemplateItem> _items;
    bool _submitting = false;
    std::optional<QString> _requestId;
    AppTextField *_name;
    AppTextField *_description;
    AppTextField *_itemTitle;
    AppIconButton *_addItem;
    QWidget *_rows;
    QVBoxLayout *_rowsLayout;
    AppButton *_save;
    QStringList _subtitles;
    QList<QWidget *> _handles;
    QList<QWidget *> _rowCards;
    QWidget *_dropLine;
};

} // namespace vevuvi
