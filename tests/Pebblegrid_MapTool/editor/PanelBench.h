#pragma once

#include <gtest/gtest.h>

#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "support/platform/Driver.h"

namespace Pebblegrid::Maptool {

/// Some of the editor's widgets by themselves, in a window of the editor's size, under real input.
class PanelBench : public testing::Test {
protected:
  void Show(const std::function<Kit::Widget()>& layout) {
    Node& root = Node::CreateInactive("Bench", &Kit::MakeToolCanvas("Canvas"));
    Kit::Compose(root, layout);
    root.SetActive(true);
    driver.Step(2);
  }

  /// Panels nest their controls deeply; this finds one by the names of its owner and itself.
  Node& Part(std::string_view owner, std::string_view name) const {
    Node* parent = driver.Find(owner);
    Node* part = parent ? parent->FindDescendant(name) : nullptr;
    if (!part) throw std::runtime_error(fmt::format("no {} in {}", name, owner));
    return *part;
  }
  void Tap(Node& control) {
    driver.Step();
    const Ref<Node> node = control;
    const std::string name = std::exchange(control.name, "Tapped");
    driver.Tap("Tapped");
    if (node && node->name == "Tapped") node->name = name;
    driver.Step();
  }
  void Tap(std::string_view owner, std::string_view name) { Tap(Part(owner, name)); }
  void Tap(std::string_view name) { Tap("Bench", name); }

  /// Types over the text of the field in the control, a key at a time, and leaves it the keyboard.
  void TypeOver(Node& control, std::string_view text) {
    Tap(control.GetInChildren<TextField>()->GetNode());
    Input::QueueKey(Key::Control, true);
    driver.Press(Key::A);
    Input::QueueKey(Key::Control, false);
    for (const char letter : text) driver.Type(std::string(1, letter));
  }
  void Enter(Node& control, std::string_view text) {
    TypeOver(control, text);
    driver.Press(Key::Enter);
  }

  /// Whether the level has been marked as changed since the last call.
  static bool TakeChanged() { return std::exchange(*MaptoolManager::IsChanged, false); }

  Driver driver{[] { Screen::SetSize(MaptoolManager::kWindowSize); }};
};

}  // namespace Pebblegrid::Maptool
