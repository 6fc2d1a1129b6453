#include "Ferrow/data/options/OptionDataManager.h"

#include <algorithm>

#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Settings.h"

std::optional<int> OptionDataManager::ParseInt(std::string_view text) { return Text::ParseInt(text); }

int OptionDataManager::GetOptionFromSpec_Int(std::string_view optionName, int defaultData) {
  const std::optional<std::string> text = SpecDataManager::GetOptionData(optionName);
  return text ? ParseInt(*text).value_or(defaultData) : defaultData;
}

std::string OptionDataManager::GetOptionFromSpec_String(std::string_view optionName, std::string_view defaultData) {
  return SpecDataManager::GetOptionData(optionName).value_or(std::string(defaultData));
}

bool OptionDataManager::GetOptionFromSpec_Switch(std::string_view optionName, int defaultData, SwitchRule rule) {
  const int value = GetOptionFromSpec_Int(optionName, defaultData);
  return rule == SwitchRule::NotZero ? value != 0 : value == 1;
}

bool OptionDataManager::IsTierInMask(int mask, int tier) {
  // Bit 31 is the sign: no tier lives there.
  if (tier < 0 || tier > 30) return false;
  return (mask & (1 << tier)) != 0;
}

bool OptionDataManager::GetOptionFromSpec_TierMask(std::string_view optionName, int defaultMask, int tier) {
  return IsTierInMask(GetOptionFromSpec_Int(optionName, defaultMask), tier);
}

std::vector<int> OptionDataManager::ParseTierList(std::string_view text, int itemDefault) {
  std::vector<int> items;
  for (const std::string& item : Text::Split(text, '|')) items.push_back(ParseInt(item).value_or(itemDefault));
  return items;
}

int OptionDataManager::GetOptionFromSpec_TierList(std::string_view optionName, std::string_view defaultText,
                                                  int itemDefault, int tier) {
  const std::vector<int> items = ParseTierList(GetOptionFromSpec_String(optionName, defaultText), itemDefault);
  // Splitting keeps empties, so even the empty text gives one item.
  return items[std::clamp<size_t>(std::max(tier, 0), 0, items.size() - 1)];
}

std::string OptionDataManager::ABVariantKey(std::string_view baseKey) {
  const ABTest::Type group = ABTest::userType();
  if (group == ABTest::Type::None) return std::string(baseKey);
  return std::string(baseKey) + "_" + std::string(EnumName(group));
}

int OptionDataManager::GetOptionFromSpec_IntByABGroup(std::string_view baseKey, int defaultData) {
  return GetOptionFromSpec_Int(ABVariantKey(baseKey), defaultData);
}

std::string OptionDataManager::CSMail() {
  return GetOptionFromSpec_String("CSMAIL", Settings::GetString("supportMail"));
}
