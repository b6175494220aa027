#pragma once

#include "features/templates/domain/entities/planner_template.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class ClockService;
class TemplateBloc;
class TemplateCard;

// "قالب‌های برنامه": the user's templates as cards, one preview open at a time, applying one
// from today and deleting one after asking.
class TemplateLibraryPage final : public QWidget {
    Q_OBJECT

public:
    TemplateLibraryPage(std::shared_ptr<TemplateBloc> bloc, std::function<void()> onCreate,
                        std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~TemplateLibraryPage() override;

    const std::optional<QString> &expandedTemplateId() const noexcept { return _expanded; }
    // Opens this template's preview and closes any other; closes it when it was open.
    void togglePreview(const QString &templateId);
    QCoro::Task<void> confirmDelete(PlannerTemplate plannerTemplate);
    void apply(const QString &templateId);

    TemplateCard *cardFor(const QString &templateId) const { return _cards.value(templateId); }
    QList<TemplateCard *> cards() const;
    QWidget *emptyView() const noexcept { return _empty; }
    QWidget *loadingView() const noexcept { return _loading; }
    AppButton *addButton() const noexcept { return _add; }

private:
    void onState();
    void render();

    std::shared_ptr<TemplateBloc> _bloc;
    std::function<void()> _onCreate;
    std::shared_ptr<ClockService> _clock;
    std::optional<QString> _expanded;
    QWidget *_list;
    QVBoxLayout *_listLayout;
    QWidget *_empty;
    QWidget *_loading;
    AppButton *_add;
    QHash<QString, TemplateCard *> _cards;
    QStringList _order;
    // What the last feedback answered.
    quint64 _lastMessageNumber = 0;
};

// One template: name, description, the delete button (not for built-in ones), the summary line,
// the preview toggle and, while open, the preview with its apply button.
class TemplateCard final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onTogglePreview;
        std::function<void()> onDelete;
        std::function<void()> onApply;
    };

    TemplateCard(PlannerTemplate plannerTemplate, Actions actions, QWidget *parent = nullptr);

    void setState(PlannerTemplate plannerTemplate, bool expanded, bool busy);
    const PlannerTemplate &plannerTemplate() const noexcept { return _template; }
    bool isExpanded() const noexcept { return _expanded; }
    QString summaryLine() const;
    // Null for a built-in template.
    AppIconButton *deleteButton() const;
    AppButton *previewButton() const noexcept { return _previewButton; }
    // Null while closed.
    AppButton *applyButton() const;
    QWidget *preview() const noexcept { return _preview; }
    // The preview's rows as "<title> · <day>".
    QStringList previewRows() const;

private:
    void render();

    PlannerTemplate _template;
    Actions _actions;
    bool _expanded = false;
    bool _busy = false;
    AppText *_name;
    AppText *_description;
    AppText *_summary;
    AppIconButton *_delete;
    AppButton *_previewButton;
    QWidget *_preview;
    QVBoxLayout *_previewRows;
    AppButton *_apply;
    QStringList _rows;
};

} // namespace vevuvi
