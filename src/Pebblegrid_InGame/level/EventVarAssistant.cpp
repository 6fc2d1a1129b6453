#include "Pebblegrid_InGame/level/EventVarAssistant.h"

#include <typeinfo>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

static_assert(Block_2x2::kId == "S2" && Block_3x3::kId == "S3" && Block_5x1::kId == "S4");

/// Whether the piece is of class `T` itself, told by the address of its type's record alone: comparing records whose
/// addresses differ compares their names. A class has one record in the program; were there two, "no" would only send
/// the piece the longer way, which ends the same.
template <class T>
bool IsSurelyOf(const std::type_info& type) {
  return &type == &typeid(T);
}

/// The number of a special whose class alone names it: the class is final and its id is its own. A colour special's
/// bombs spawn and go by the hundred, and this tells them without building their id.
std::optional<int> SpecialNumberOfClass(const std::type_info& type) {
  if (IsSurelyOf<Block_2x2>(type)) return 3;
  if (IsSurelyOf<Block_3x3>(type)) return 4;
  if (IsSurelyOf<Block_5x1>(type)) return 5;
  return std::nullopt;
}

/// The number of a special told by its id, for the classes `SpecialNumberOfClass` does not know.
[[gnu::noinline]] std::optional<int> SpecialNumberById(const Block& piece) {
  const std::string id = piece.BlockID();
  if (id.size() != 2 || id[0] != 'S') return std::nullopt;
  if (id == "S1" && piece.Parameter() == "H") return 1;
  if (id == "S1" && piece.Parameter() == "V") return 2;
  if (id == "S2") return 3;
  if (id == "S3") return 4;
  if (id == "S4") return 5;
  return std::nullopt;
}

enum Count : size_t { TotalCreate, UserCreate, NatureCreate, TotalUsed };
constexpr std::array<std::string_view, 4> kCountNames{"total_create", "user_create", "nature_create", "total_used"};

/// The counter of a special's kind of count, found by its name at the first count of a play.
[[gnu::noinline]] int& NamedCounter(std::map<std::string, int, std::less<>>& counters, std::string_view count,
                                    int number) {
  return counters[fmt::format("{}_sblock_{}", count, number)];
}

/// The number that a special has in the names of its counters.
std::optional<int> SpecialNumber(const Block& piece) {
  // Plain pieces come and go by the hundred in a blast, and one of that very class has the plain id. The long way is
  // out of line, so that a listener that hears a plain piece keeps to a few instructions.
  const std::type_info& type = typeid(piece);
  if (IsSurelyOf<Block_Normal>(type)) return std::nullopt;
  if (const std::optional<int> number = SpecialNumberOfClass(type)) return number;
  return SpecialNumberById(piece);
}

}  // namespace

REGISTER_COMPONENT(EventVarAssistant);

void EventVarAssistant::Initialize() {
  eventVars.clear();
  usedNormalCounters.clear();
  specialCounters = {};
  usedColourCounters = {};
  countsUsedSpecials = countsUsedColours = false;
  AddSpecialBlockVariables();
  AddNormalBlockVariable();
  // One listener counts each piece that goes for both kinds of counter: a blast sends hundreds through it.
  if (countsUsedSpecials || countsUsedColours)
    InGameManager::Instance().AddEvent(EventType::DeSpawn, Lifetime(this),
                                       [this](const EventInfo& event) { CountGone(event); });
}

void EventVarAssistant::UpdateEventVar(std::string_view key, int value) { eventVars[std::string(key)] = value; }

void EventVarAssistant::UpdateEventVarWithAdder(std::string_view key, int adder) {
  UpdateEventVar(key, GetEventVar(key) + adder);
}

int EventVarAssistant::GetEventVar(std::string_view key) const {
  const auto found = eventVars.find(key);
  return found == eventVars.end() ? 0 : found->second;
}

void EventVarAssistant::AddSpecialBlockVariables() {
  InGameManager::Instance().AddEvent(EventType::Spawn, Lifetime(this), [this](const EventInfo& event) {
    CountSpecial(TotalCreate, *event.block);
    // A spawn is a success when the player's own move made it.
    CountSpecial(event.isSuccess ? UserCreate : NatureCreate, *event.block);
  });
  countsUsedSpecials = true;
}

void EventVarAssistant::AddNormalBlockVariable() { countsUsedColours = true; }

void EventVarAssistant::CountGone(const EventInfo& event) {
  // A blast leaves hundreds of pieces of a few colours at once: each colour's counter is named and found once, and
  // a plain piece's is then found by its colour. All else is out of line, so this stays a few instructions.
  const Block& piece = *event.block;
  if (IsSurelyOf<Block_Normal>(typeid(piece))) {
    const auto at = static_cast<size_t>(static_cast<const Block_Normal&>(piece).color);
    if (countsUsedColours && at < usedColourCounters.size() && usedColourCounters[at]) {
      ++*usedColourCounters[at];
      return;
    }
  }
  if (countsUsedSpecials) CountSpecial(TotalUsed, piece);
  if (countsUsedColours) CountUsed(piece);
}

void EventVarAssistant::CountSpecial(size_t count, const Block& piece) {
  // A blast of bombs spawns and uses them by the hundred: each counter is named and found once.
  const std::optional<int> number = SpecialNumber(piece);
  if (!number) return;
  int*& counter = specialCounters[count][*number - 1];
  if (!counter) counter = &NamedCounter(eventVars, kCountNames[count], *number);
  ++*counter;
}

void EventVarAssistant::CountUsed(const Block& piece) {
  // Another class of the plain id keeps its own collect key.
  int** byColour = nullptr;
  if (typeid(piece) == typeid(Block_Normal)) {
    const auto at = static_cast<size_t>(static_cast<const Block_Normal&>(piece).color);
    if (at < usedColourCounters.size()) byColour = &usedColourCounters[at];
  } else if (SpecialNumberOfClass(typeid(piece)) || piece.BlockID() != Block_Normal::kId) {
    return;
  }
  if (byColour && *byColour) {
    ++**byColour;
    return;
  }
  const std::string colour = piece.CollectKey();
  auto counter = usedNormalCounters.find(colour);
  if (counter == usedNormalCounters.end())
    counter = usedNormalCounters.emplace(colour, &eventVars["total_used_nblock_" + Text::ToLower(colour)]).first;
  if (byColour) *byColour = counter->second;
  ++*counter->second;
}

}  // namespace Pebblegrid
