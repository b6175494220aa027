#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/support/presentation/support_machine_ports.h"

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
    std::shared_ptr<SupportTicketListBlocPort> tickets;
    std::shared_ptr<CreateSupportTicketCubitPort> create;
    std::shared_ptr<SupportConversationBlocPort> conversation;
};

} // namespace vevuvi
