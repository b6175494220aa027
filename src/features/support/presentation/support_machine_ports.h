/*
 * Defines the message and state types through which a router can start the three support screens.
 * Each port class binds MachinePort to the shared, empty SupportMachineState and to its own
 * one-alternative event variant. The conversation's start event carries a ticketId, while the
 * other two carry no data.
 */
#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// With no fields, two values compare equal in every case.
struct SupportMachineState {
    friend bool operator==(const SupportMachineState &, const SupportMachineState &) = default;
};

struct SupportTicketListStarted {};
struct SupportConversationStarted {
    QString ticketId;
};
struct CreateSupportTicketStarted {};

using SupportTicketListBlocEvent = std::variant<SupportTicketListStarted>;
// The ticket list.
class SupportTicketListBlocPort : public MachinePort<SupportMachineState, SupportTicketListBlocEvent> {};

using SupportConversationBlocEvent = std::variant<SupportConversationStarted>;
// One ticket's conversation.
class SupportConversationBlocPort : public MachinePort<SupportMachineState, SupportConversationBlocEvent> {};

using CreateSupportTicketCubitEvent = std::variant<CreateSupportTicketStarted>;
// A new ticket; the router sends it nothing.
class CreateSupportTicketCubitPort : public MachinePort<SupportMachineState, CreateSupportTicketCubitEvent> {};

} // namespace vevuvi
