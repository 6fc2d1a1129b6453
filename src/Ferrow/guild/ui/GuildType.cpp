/*
 * Holds the openness values on offer and the index of the selected one.
 */
#include "Ferrow/guild/ui/GuildType.h"

#include <algorithm>

namespace Community::Guild::UI {

void GuildType::SetData() {
  // Values added beforehand are kept; the two defaults go in just while the list is empty.
  if (data.empty()) data = {Data::GuildTypeEnum::Type_Public, Data::GuildTypeEnum::Type_Private};
}

void GuildType::AddData(Data::GuildTypeEnum type) { data.push_back(type); }

void GuildType::SetValue(Data::GuildTypeEnum type) {
  const auto found = std::ranges::find(data, type);
  selectIndex = found == data.end() ? 0 : static_cast<int>(found - data.begin());
  SetView(selectIndex);
}

void GuildType::SetView(int) { SetData(); }

}  // namespace Community::Guild::UI
