#include "Pebblegrid_InGame/assist/HintList.h"

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {
namespace {

[[gnu::noinline]] void Empty(HintList& list) { list = {}; }

}  // namespace

void HintList::Add(Hint hint) {
  if (hint.match->targetBlocks.size() > Match::kMinPieces) specialHints.push_back(hint);
  hints.push_back(std::move(hint));
}

std::optional<Hint> HintList::Get() {
  const std::vector<Hint>& list = specialHints.empty() ? hints : specialHints;
  if (list.empty()) return std::nullopt;
  if (index >= list.size()) index = 0;
  return list[index++];
}

void HintList::Clear() {
  // Every piece that leaves the board clears the hints, hundreds of them in a blast: all but the first find nothing,
  // and find it without the setting up that emptying takes.
  if (index == 0 && hints.capacity() == 0 && specialHints.capacity() == 0) return;
  Empty(*this);
}

}  // namespace Pebblegrid
