/*
 * Rebuilds the whole text on each update from the running game's balance assistant and move
 * counts, then hands it to the label.
 */
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalanceCount.h"

#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {
namespace {

const char* OnOrOff(bool isOn) { return isOn ? "<color=yellow>ON</color>" : "<color=grey>OFF</color>"; }

// Without moves the answer is 0 instead of a division by zero; a cost of 120 over 25 moves gives
// 4.8.
float PerMove(int cost, int moves) { return moves > 0 ? static_cast<float>(cost) / static_cast<float>(moves) : 0; }

}  // namespace

void MaptoolDynamicBalanceCount::Update() {
  const InGameManager* game = InGameManager::Find();
  // With no game or no assistant the label keeps its last text.
  if (!game || !game->dynamicBalanceAssistant) return;
  const DynamicBalanceAssistant& balance = *game->dynamicBalanceAssistant;

  std::string text = fmt::format("Dynamic {}\nBenchmark {}\n", OnOrOff(balance.isDynamicBalaceActived()),
                                 OnOrOff(balance.IsValidBenchmark()));
  text += Text::Format("Benchmark {0:N1} / Usermark {1:N1}\n", PerMove(balance.InitCCW(), game->move.Init),
                       PerMove(balance.TotalCCW(), game->move.Total));
  // One line for each entry of the last rates, so the text grows and shrinks with that list.
  for (const auto& [key, weight] : balance.lastDynamicRate) text += Text::Format("{0} {1}\n", key.ToString(), weight);
  text += fmt::format("Init CCW : {}\nCurrent CCW : {}", balance.InitCCW(), balance.TotalCCW());
  textCount->SetText(std::move(text));
}

}  // namespace Pebblegrid::Maptool
