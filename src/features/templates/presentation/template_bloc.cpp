/*
 * Turns template events into use case calls and publishes the outcome as TemplateState. Each event
 * copies the current state, clears what the previous event left, emits a busy status and runs its
 * use case, then emits ready or goes through emitFailure. Creating and deleting reload the list
 * after the write, so the new state shows what the repository holds. Applying is the one branch
 * that suspends, and it leaves the list alone.
 */
#include "features/templates/presentation/template_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/extensions/string_x.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

TemplateBloc::TemplateBloc(std::shared_ptr<GetTemplates> getTemplates, std::shared_ptr<CreateTemplate> createTemplate,
                           std::shared_ptr<DeleteTemplate> deleteTemplate, std::shared_ptr<ApplyTemplate> applyTemplate)
    : Bloc<TemplateState, TemplateEvent>(TemplateState{}),
      _getTemplates(std::move(getTemplates)),
      _createTemplate(std::move(createTemplate)),
      _deleteTemplate(std::move(deleteTemplate)),
      _applyTemplate(std::move(applyTemplate))
{
}

void TemplateBloc::emitFailure(std::exception_ptr error, std::optional<QString> requestId)
{
    // Starts from the current state, so templates loaded earlier stay in it beside the failure.
    TemplateState next = state();
    next.status = TemplateViewStatus::failure;
    next.failure = ErrorMapper::map(error);
    next.requestId = std::move(requestId);
    emitState(std::move(next));
}

QCoro::Task<> TemplateBloc::onEvent(TemplateEvent event)
{
    TemplateState next = state();
    // Without these resets the copy would carry the previous event's failure, message, result and
    // request id into the states of this one.
    next.failure = std::nullopt;
    next.message = std::nullopt;
    next.result = std::nullopt;
    next.requestId = std::nullopt;
    if (std::holds_alternative<TemplateStarted>(event)) {
        next.status = TemplateViewStatus::loading;
        // Passed as a copy because next is filled further below and moved out only with the final
        // state.
        emitState(next);
        try {
            next.templates = _getTemplates->call();
            next.status = TemplateViewStatus::ready;
            emitState(std::move(next));
        } catch (...) {
            emitFailure(std::current_exception());
        }
    } else if (auto *create = std::get_if<TemplateCreateRequested>(&event)) {
        next.status = TemplateViewStatus::saving;
        // Cleared before the attempt, so a failed create does not leave the id of an earlier
        // template in the state.
        next.lastCreatedTemplateId = std::nullopt;
        next.requestId = create->requestId;
        emitState(next);
        try {
            const PlannerTemplate created = _createTemplate->call(create->input);
            next.templates = _getTemplates->call();
            next.status = TemplateViewStatus::ready;
            next.lastCreatedTemplateId = created.id();
            next.message = u"قالب ساخته شد."_s;
            emitState(std::move(next));
        } catch (...) {
            emitFailure(std::current_exception(), create->requestId);
        }
    } else if (auto *remove = std::get_if<TemplateDeleteRequested>(&event)) {
        next.status = TemplateViewStatus::saving;
        emitState(next);
        try {
            _deleteTemplate->call(remove->templateId);
            next.templates = _getTemplates->call();
            next.status = TemplateViewStatus::ready;
            next.message = u"قالب حذف شد."_s;
            emitState(std::move(next));
        } catch (...) {
            emitFailure(std::current_exception());
        }
    } else if (auto *apply = std::get_if<TemplateApplyRequested>(&event)) {
        next.status = TemplateViewStatus::applying;
        emitState(next);
        try {
            QCoro::Task<ApplyTemplateResult> applying = _applyTemplate->call(apply->startDate, apply->templateId);
            const ApplyTemplateResult result = co_await std::move(applying);
            // The bloc may have been closed during the wait. The result is then dropped, though
            // the records already created remain.
            if (isClosed())
                co_return;
            // Read again after the wait, because next was copied before the suspension.
            TemplateState done = state();
            done.status = TemplateViewStatus::ready;
            done.result = result;
            // Counts created records only: with 2 of 5 items failed the text says 3, in Persian
            // digits. Failed items still lead to ready, and their ids are in the result.
            done.message = StringX::toPersianDigits(QString::number(result.createdCount())) + u" مورد ساخته شد."_s;
            emitState(std::move(done));
        } catch (...) {
            emitFailure(std::current_exception());
        }
    }
}

} // namespace vevuvi
