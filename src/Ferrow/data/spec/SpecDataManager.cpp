#include "Ferrow/data/spec/SpecDataManager.h"

std::optional<std::string> SpecDataManager::GetOptionData(std::string_view optionID) {
  // Nothing is made here: with no manager there are no tables yet, and so no option.
  const SpecDataManager* manager = Find();
  if (!manager) return std::nullopt;
  const auto row = manager->dictOption.find(optionID);
  if (row == manager->dictOption.end()) return std::nullopt;
  return row->second.option_value;
}

void SpecDataManager::RebuildOptionIndex() {
  dictOption.clear();
  if (!specData.option) return;
  for (const SpecOptionData& row : *specData.option) {
    // A row without a key cannot be asked for.
    if (!row.option_id) continue;
    dictOption.insert_or_assign(*row.option_id, row);
  }
}
