#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform {

class Label;
class ScrollView;
class Toggle;

/// One of several texts, chosen from a list that a click opens. A click elsewhere, or Escape, closes it.
class Dropdown : public Selectable, public ClickHandler {
public:
  const std::vector<std::string>& Options() const { return options; }
  /// Keeps the value within the new options, without raising the event.
  void SetOptions(std::vector<std::string> texts);
  /// The index of the chosen option; 0 while there are none.
  int Value() const { return value; }
  /// Keeps it within the options, and raises `onValueChanged` if it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  bool IsOpen() const { return popup && popup->IsActiveSelf(); }
  void Open();
  void Close();
  void OnPointerClick(const PointerEvent&) override;

  Ref<Label> caption;
  /// A child that is active while the list is open. It draws on top and holds a graphic that covers the screen.
  Ref<Node> popup;
  /// Inside the popup and as wide as this control. It hangs below it, or stands above it where there is no room.
  Ref<ScrollView> list;
  /// An inactive toggle with a label, in the list's content; it is cloned for each option.
  Ref<Toggle> rowPattern;
  float maxListHeight = 420;
  Event<int> onValueChanged;

  DESCRIBE_DERIVED(Dropdown, Selectable, options, value, caption, popup, list, rowPattern, maxListHeight)

private:
  void OnEnable() override;
  void OnDisable() override;
  void AddRow(int index);
  void PlaceList() const;

  std::vector<std::string> options;
  int value = 0;
  Subscription backKey;
};

}  // namespace Platform
