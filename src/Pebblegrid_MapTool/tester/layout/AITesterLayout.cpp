/*
 * Builds the tester's settings column and its log view. The settings write back to AITesterManager
 * through handlers that get either the chosen entry or the edited number. Widgets are bound to
 * members as they are built, so code that uses those members has to come after the building.
 */
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"
#include "Platform/ui/controls/ScrollView.h"

namespace Pebblegrid {

using namespace Kit;

namespace {

/// Faster than this, a frame covers so much game time that the board's short delays all fall into one.
constexpr int kMaxTimeScale = 20;

// The enum's value serves as the entry's position in the list, so the members must run from 0
// without gaps in the order of kEnumMembers. The present value is set without notifying, so that
// building the list does not count as a choice.
template <class Enum>
Widget EnumChoice(const char* name, Enum chosen, const Handler<int>& onChosen) {
  std::vector<std::string> names;
  for (const auto& member : kEnumMembers<Enum>) names.emplace_back(member.name);
  const auto choice = ToolChoice(std::move(names), onChosen).Name(name).Wide();
  choice.Get<Dropdown>().SetValueWithoutNotify(static_cast<int>(chosen));
  return Labelled(name, choice);
}

}  // namespace

Widget AITesterManager::Compose() {
  const auto number = [this](const char* name, int AITesterManager::* setting,
                             int max = Maptool::InputControl::kDefaultLimit) {
    // The handler carries the member pointer along, so one OnNumberChanged serves all the number
    // fields.
    const Handler<int> onChanged(&AITesterManager::OnNumberChanged, setting);
    return Labelled(name, IntField(name, {.value = this->*setting, .min = 1, .max = max, .onChanged = onChanged}));
  };
  const Widget settings = ToolColumn(EnumChoice("AI Type", typeAI, &AITesterManager::OnAITypeChosen),
                                     EnumChoice("Play Type", typePlay, &AITesterManager::OnPlayTypeChosen),
                                     number("Max Level", &AITesterManager::maxLevel).Bind(maxLevelGroup),
                                     number("Play Count", &AITesterManager::maxPlayCount).Bind(playCountGroup),
                                     EnumChoice("Game Mode", gameMode, &AITesterManager::OnGameModeChosen),
                                     number("Time Scale", &AITesterManager::timeScale, kMaxTimeScale));
  // Called by hand because the list was set silently, and after the column is built because
  // maxLevelGroup and playCountGroup are bound there.
  OnPlayTypeChosen(static_cast<int>(typePlay));
  return settings;
}

Widget AITesterMonitor::Compose() {
  const auto text = Paragraph(Verbatim(strNoResult).Bind(txtLog)).Type(TypeSize::Small).AlignLeft().Plain();
  return Section("Tester log", ScrollList(text).Wide().Tall().Bind(content)).Tall();
}

}  // namespace Pebblegrid
