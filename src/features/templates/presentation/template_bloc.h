#pragma once

#include "core/datetime/date_time.h"
#include "core/errors/failure.h"
#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/templates/domain/entities/planner_template.h"
#include "features/templates/domain/usecases/apply_template.h"
#include "features/templates/domain/usecases/template_use_cases.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

enum class TemplateViewStatus { initial, loading, ready, saving, applying, failure };

struct TemplateState {
    TemplateViewStatus status = TemplateViewStatus::initial;
    QList<PlannerTemplate> templates;
    // What the last application made.
    std::optional<ApplyTemplateResult> result;
    std::optional<QString> lastCreatedTemplateId;
    std::optional<Failure> failure;
    // One-shot success text.
    std::optional<QString> message;
    // The create request this state answers (saving, then ready or failure); none otherwise.
    std::optional<QString> requestId;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
};

struct TemplateStarted {};
struct TemplateCreateRequested {
    CreateTemplateInput input;
    std::optional<QString> requestId;
};
struct TemplateDeleteRequested {
    QString templateId;
};
struct TemplateApplyRequested {
    QString templateId;
    DateTime startDate;
};
using TemplateEvent =
    std::variant<TemplateStarted, TemplateCreateRequested, TemplateDeleteRequested, TemplateApplyRequested>;

// The template library and editor's machine: lists, creates, deletes and applies templates,
// one event at a time.
class TemplateBloc final : public Bloc<TemplateState, TemplateEvent> {
    Q_OBJECT

public:
    TemplateBloc(std::shared_ptr<GetTemplates> getTemplates, std::shared_ptr<CreateTemplate> createTemplate,
                 std::shared_ptr<DeleteTemplate> deleteTemplate, std::shared_ptr<ApplyTemplate> applyTemplate);

protected:
    QCoro::Task<> onEvent(TemplateEvent event) override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(TemplateState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    void emitFailure(std::exception_ptr error, std::optional<QString> requestId = std::nullopt);

    std::shared_ptr<GetTemplates> _getTemplates;
    std::shared_ptr<CreateTemplate> _createTemplate;
    std::shared_ptr<DeleteTemplate> _deleteTemplate;
    std::shared_ptr<ApplyTemplate> _applyTemplate;
};

} // namespace vevuvi
