#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

// What a by-id page shows: the waiting page while the list loads, the editor once the entity
// is found, the missing page otherwise.
enum class EntityPageView { waiting, editor, missing };

// Shows one child at a time and swaps it only when the view (or the edited entity) changes,
// so an open editor keeps what the user typed across list updates.
class EntityByIdPageBase : public QWidget {
    Q_OBJECT

public:
    EntityPageView view() const noexcept { return _view; }
    QWidget *child() const noexcept { return _child; }

protected:
    explicit EntityByIdPageBase(QWidget *parent);
    void show(EntityPageView view, const QString &entityId, const std::function<QWidget *()> &build);

private:
    QVBoxLayout *_layout;
    QWidget *_child = nullptr;
    EntityPageView _view = EntityPageView::waiting;
    QString _entityId;
    bool _shown = false;
};

struct EntityPageBuilders {
    // The start-up page without a tip.
    std::function<QWidget *()> waiting;
    // The missing page for the entity.
    std::function<QWidget *()> missing;
};

} // namespace vevuvi
