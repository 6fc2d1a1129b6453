#include "Ferrow/data/player/HandlerList.h"

#include <algorithm>

#include "Platform/core/Log.h"

namespace {

bool IsLive(const auto& handler) { return !handler->isRemoved && handler->owner.IsAlive(); }

}  // namespace

void HandlerList::Insert(Handler handler) {
  auto next = std::make_shared<List>();
  if (handlers) std::ranges::copy_if(*handlers, std::back_inserter(*next), IsLive<std::shared_ptr<Handler>>);
  next->push_back(std::make_shared<Handler>(std::move(handler)));
  handlers = std::move(next);
}

void HandlerList::Erase(const void* address, const Key& key) {
  if (!handlers) return;
  for (auto handler = handlers->rbegin(); handler != handlers->rend(); ++handler)
    if (IsLive(*handler) && (*handler)->address == address && (*handler)->key == key) {
      // Marked rather than taken out, so that a call in progress skips it too.
      (*handler)->isRemoved = true;
      return;
    }
}

void HandlerList::Raise(std::string_view notice) const {
  const std::shared_ptr<const List> snapshot = handlers;
  if (!snapshot) return;
  for (const auto& handler : *snapshot) {
    if (!IsLive(handler)) continue;
    const auto pin = handler->owner.Pin();
    Platform::Contain(notice, handler->call);
  }
}
