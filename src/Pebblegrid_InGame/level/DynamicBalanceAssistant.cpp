#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

BlockKey ColoredKey(std::string letter) { return {std::string(Block_Normal::kId), std::move(letter)}; }

}  // namespace

REGISTER_COMPONENT(DynamicBalanceAssistant);

void DynamicBalanceAssistant::Initialize(const DynamicBalanceInfo& info) {
  InGameManager& game = InGameManager::Instance();
  dynamicInfo = info;
  initCCW = game.GetRemainMissionCost();
  totalCCW = 0;
  lastDynamicRate.clear();
  game.AddEvent(EventType::OnCCWChange, Lifetime(this), [this](const EventInfo& event) {
    if (event.block && InGameManager::Instance().IsMissionBlock(*event.block)) totalCCW += event.param;
  });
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

std::pair<BlockKey, BlockKey> DynamicBalanceAssistant::GetMostAndLeastBlockKey() {
  // Asked at every spawn of a busy board, so the pieces are counted where they are listed, a plain piece by its colour
  // without its text. The colours stand in the order first met, which settles a tie.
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
  normalCount = static_cast<int>(counts.size());
  if (counts.empty()) counts.emplace_back(ColorLetter(BlockColor::R), 0);

  // Among equals, the colour that was met first.
  constexpr auto kCount = &std::pair<std::string, int>::second;
  return {ColoredKey(std::ranges::max_element(counts, {}, kCount)->first),
          ColoredKey(std::ranges::min_element(counts, {}, kCount)->first)};
}

}  // namespace Pebblegrid
