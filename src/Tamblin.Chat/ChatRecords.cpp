/*
 * Sorts a message's number into a named kind, or ETC when no enumerator has it.
 */
#include "Tamblin.Chat/ChatRecords.h"

namespace Tamblin::Chat {

EnumMessage ReceiveMessage::message_enum_type() const {
  const auto kind = static_cast<EnumMessage>(message_type);
  return Platform::EnumName(kind).empty() ? EnumMessage::ETC : kind;
}

}  // namespace Tamblin::Chat
