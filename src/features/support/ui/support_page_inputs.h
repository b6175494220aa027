#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/presentation/support_ticket_list_bloc.h"

#include <QString>

#include <memory>

namespace vevuvi {

struct SupportPageInputs {
    PageContext context;
    QString ticketId;
    OpenAction onNewTicket;
    OpenById onOpenTicket;
    // Replaces the creation page with the new ticket's conversation.
    OpenById onTicketCreated;
    std::shared_ptr<SupportTicketListBloc> tickets;
    std::shared_ptr<CreateSupportTicketCubit> create;
    std::shared_ptr<SupportConversationBloc> conversation;
    // Drafts of the new-ticket and conversation screens.
    std::shared_ptr<SupportLocalDataSource> local;
    // The unread marks of the tickets screen.
    std::shared_ptr<SupportUnreadTracker> tracker;
};

} // namespace vevuvi
