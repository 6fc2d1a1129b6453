#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <tuple>
#include <typeinfo>

#include "Pebblegrid_InGame/assist/ShuffleDeal.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

BlockKey ColoredKey(std::string letter) { return {std::string(Block_Normal::kId), std::move(letter)}; }

constexpr std::array<size_t, kBlockColorCount> kColours = [] {
  std::array<size_t, kBlockColorCount> all{};
  for (size_t at = 0; at < all.size(); ++at) all[at] = at;
  return all;
}();

}  // namespace

REGISTER_COMPONENT(DynamicBalanceAssistant);

void DynamicBalanceAssistant::Initialize(const DynamicBalanceInfo& info) {
  InGameManager& game = InGameManager::Instance();
  dynamicInfo = info;
  initCCW = game.GetRemainMissionCost();
  totalCCW = 0;
  lastDynamicRate.clear();
  goalColours.fill(kNotAsked);
  // The event is the game's own, so the game outlives every call of it; each crushed piece raises it.
  game.AddEvent(EventType::OnCCWChange, Lifetime(this), [this, &game](const EventInfo& event) {
    const Block* piece = event.block.get();
    if (!piece) return;
    const bool isGoalPiece = &typeid(*piece) == &typeid(Block_Normal)
                                 ? CountsForAGoal(static_cast<const Block_Normal&>(*piece))
                                 : game.IsMissionBlock(*piece);
    if (isGoalPiece) totalCCW += event.param;
  });
}

bool DynamicBalanceAssistant::CountsForAGoal(const Block_Normal& piece) {
  // A colour special's blasts hit hundreds of plain pieces in one frame. Whether a plain piece counts for a goal
  // depends on its colour alone, as its id and parameter follow from it, and the goals are set for the play before
  // this starts to listen: each colour's answer is asked of the goals once.
  const auto colour = static_cast<size_t>(piece.color);
  if (colour >= goalColours.size()) return InGameManager::Instance().IsMissionBlock(piece);
  std::int8_t& known = goalColours[colour];
  if (known == kNotAsked) [[unlikely]]
    known = InGameManager::Instance().IsMissionBlock(piece) ? 1 : 0;
#ifndef NDEBUG
  if ((known == 1) != InGameManager::Instance().IsMissionBlock(piece)) {
    fmt::print(stderr, "the goals answer otherwise for the colour {} than when it was first asked\n",
               ColorLetter(piece.color));
    std::abort();
  }
#endif
  return known == 1;
}

bool DynamicBalanceAssistant::IsDynamicBalanceActive() const { return isDynamicBalaceActived() && IsValidBenchmark(); }

bool DynamicBalanceAssistant::IsValidBenchmark() const {
  const Move& move = InGameManager::Instance().move;
  // Without a move budget, any cost at all is more than the player can keep up with.
  if (move.Init == 0) return initCCW > 0;
  const float expected = static_cast<float>(initCCW) / static_cast<float>(move.Init);
  const float actual = move.Total > 0 ? static_cast<float>(totalCCW) / static_cast<float>(move.Total) : 0;
  return expected > actual;
}

BlockKey DynamicBalanceAssistant::GetBlockKey(Weights&& weights) {
  Reshape(weights);
  std::swap(lastDynamicRate, weights);
  return Util::RandomizeObjectByWeight(lastDynamicRate);
}

void DynamicBalanceAssistant::Reshape(Weights& weights) {
  const auto [most, least] = GetMostAndLeastBlockKey();
  const float favour = DynamicBalanceRate();
  if (favour <= 0) return;
  const float disfavour = 1 / favour;
  const auto colors = static_cast<float>(normalCount);
  // The sum of the factors of all colours on the board.
  const float divisor = type == Type::Both       ? favour + disfavour + colors - 2
                        : type == Type::MostMore ? favour + colors - 1
                                                 : disfavour + colors - 1;
  if (divisor <= 0) return;

  float coloredWeight = 0;
  for (const auto& [key, weight] : weights)
    if (key.id == Block_Normal::kId) coloredWeight += weight;
  for (auto& [key, weight] : weights) {
    if (key.id != Block_Normal::kId) continue;
    const float factor = type != Type::LeastLess && key == most   ? favour
                         : type != Type::MostMore && key == least ? disfavour
                                                                  : 1;
    weight = coloredWeight * factor / divisor;
  }
}

namespace {

/// The commonest and the rarest colour, counted afresh, and how many colours were found.
std::tuple<BlockKey, BlockKey, int> CountAfresh() {
  // The pieces are counted where they are listed, a plain piece by its colour without its text. The colours stand in
  // the order first met, which settles a tie.
  std::vector<std::pair<std::string, int>> counts;
  counts.reserve(kBlockColorCount);
  std::array<int, kBlockColorCount> entryOf;
  entryOf.fill(-1);
  const auto entry = [&](const std::string& letter) {
    const auto found = std::ranges::find(counts, letter, &std::pair<std::string, int>::first);
    if (found != counts.end()) return static_cast<int>(found - counts.begin());
    counts.emplace_back(letter, 0);
    return static_cast<int>(counts.size()) - 1;
  };
  if (const ListedPieces* listed = BoardManager::Instance().blocks.Find(Block_Normal::kId))
    for (const BlockObject* piece : *listed) {
      if (!piece || !piece->slot) continue;
      const Block& info = *piece->info;
      const auto color = typeid(info) == typeid(Block_Normal)
                             ? static_cast<size_t>(static_cast<const Block_Normal&>(info).color)
                             : entryOf.size();
      if (color >= entryOf.size()) {
        // Another kind listed under the same id tells its colour only by its parameter.
        ++counts[entry(info.Parameter())].second;
        continue;
      }
      if (entryOf[color] < 0) entryOf[color] = entry(ColorLetter(static_cast<BlockColor>(color)));
      ++counts[entryOf[color]].second;
    }
  std::erase_if(counts, [](const auto& counted) { return counted.first == ColorLetter(BlockColor::O); });
  const auto found = static_cast<int>(counts.size());
  if (counts.empty()) counts.emplace_back(ColorLetter(BlockColor::R), 0);

  // Among equals, the colour that was met first.
  constexpr auto kCount = &std::pair<std::string, int>::second;
  return {ColoredKey(std::ranges::max_element(counts, {}, kCount)->first),
          ColoredKey(std::ranges::min_element(counts, {}, kCount)->first), found};
}

}  // namespace

std::pair<BlockKey, BlockKey> DynamicBalanceAssistant::GetMostAndLeastBlockKey() {
  BoardManager& board = BoardManager::Instance();
  // A shuffle's deal takes the pieces out of their cells for a few frames, and the kept counts still hold them.
  if (board.listedOddPlain > 0 || ShuffleDeal::IsAnyUnderWay()) {
    auto [most, least, found] = CountAfresh();
    normalCount = found;
    return {std::move(most), std::move(least)};
  }

  // The board keeps its counts; outside a deal, a piece on the list is always in a cell by the time a spawner asks.
  constexpr auto kOrange = static_cast<size_t>(BlockColor::O);
  std::optional<int> most, least;
  int colours = 0;
  for (size_t at = 0; at < board.listedColours.size(); ++at)
    if (const int count = board.listedColours[at]; at != kOrange && count > 0) {
      ++colours;
      most = std::max(most.value_or(count), count);
      least = std::min(least.value_or(count), count);
    }
  normalCount = colours;
  BlockColor mostColour = BlockColor::R, leastColour = BlockColor::R;
  if (colours > 0) {
    // Among equals, the colour whose first piece stands first on the board's list.
    const auto isMost = [&](size_t at) { return at != kOrange && board.listedColours[at] == *most; };
    const auto isLeast = [&](size_t at) { return at != kOrange && board.listedColours[at] == *least; };
    std::optional<size_t> firstMost = std::ranges::count_if(kColours, isMost) == 1
                                          ? std::optional(*std::ranges::find_if(kColours, isMost))
                                          : std::nullopt;
    std::optional<size_t> firstLeast = std::ranges::count_if(kColours, isLeast) == 1
                                           ? std::optional(*std::ranges::find_if(kColours, isLeast))
                                           : std::nullopt;
    if (!firstMost || !firstLeast)
      for (const BlockObject* piece : *board.blocks.Find(Block_Normal::kId)) {
        if (!piece || !piece->slot) continue;
        const auto at = static_cast<size_t>(static_cast<const Block_Normal&>(*piece->info).color);
        if (!firstMost && isMost(at)) firstMost = at;
        if (!firstLeast && isLeast(at)) firstLeast = at;
        if (firstMost && firstLeast) break;
      }
    mostColour = static_cast<BlockColor>(*firstMost);
    leastColour = static_cast<BlockColor>(*firstLeast);
  }
  std::pair<BlockKey, BlockKey> keys{ColoredKey(ColorLetter(mostColour)), ColoredKey(ColorLetter(leastColour))};
#ifndef NDEBUG
  if (const auto [countedMost, countedLeast, found] = CountAfresh();
      countedMost != keys.first || countedLeast != keys.second || found != normalCount) {
    fmt::print(
        stderr, "the board's kept counts give {} most and {} least of {} colours, but counting gives {}, {} of {}\n",
        keys.first.parameter, keys.second.parameter, normalCount, countedMost.parameter, countedLeast.parameter, found);
    std::abort();
  }
#endif
  return keys;
}

}  // namespace Pebblegrid
