#pragma once

#include "Pebblegrid_InGame/level/DifficultyType.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/ui/controls/Dropdown.h"

namespace Pebblegrid::Maptool {

/// Beside a dropdown, makes it offer the members of an enumeration whose values count up from 0.
template <DescribedEnum Enum>
class EnumControl : public Component {
public:
  int GetValue() const { return GetDropdown().Value(); }
  /// Raises no event.
  void SetValue(int value) const { GetDropdown().SetValueWithoutNotify(value); }
  Event<int>& OnValueChanged() const { return GetDropdown().onValueChanged; }

private:
  void Awake() override {
    std::vector<std::string> names;
    for (const auto& member : kEnumMembers<Enum>) names.emplace_back(member.name);
    GetDropdown().SetOptions(std::move(names));
  }

  Dropdown& GetDropdown() const { return *GetNode().template GetInChildren<Dropdown>(Include::Inactive); }
};

class MapTypeControl : public EnumControl<MapType> {};
class DifficultyTypeControl : public EnumControl<DifficultyType> {};

}  // namespace Pebblegrid::Maptool
