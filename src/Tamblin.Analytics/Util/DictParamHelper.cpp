/*
 * Stores event parameters as text under names that ignore case. Values pass from DictParamHelper
 * through the name filter and ObjectToString into a ParamMap, which searches its entries one by
 * one and so keeps their order.
 */
#include "Tamblin.Analytics/Util/DictParamHelper.h"

#include <array>
#include <charconv>

#include "Platform/core/Text.h"

namespace Tamblin::Analytics::Util {

namespace {

// The size test must come first, because std::equal reads as many characters of `b` as `a` has.
// The casts matter because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Works on the number's own type: the float 0.1 gives "0.1", where widening it to double first
// would give a longer text.
template <class Number>
std::string ShortestText(Number number) {
  std::array<char, 64> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
  return {text.data(), end};
}

}  // namespace

void ParamMap::Set(std::string_view name, std::string value) {
  for (Entry& entry : entries)
    if (SameIgnoringCase(entry.first, name)) {
      entry.second = std::move(value);
      return;
    }
  entries.emplace_back(std::string(name), std::move(value));
}

bool ParamMap::Remove(std::string_view name) {
  return std::erase_if(entries, [&](const Entry& entry) { return SameIgnoringCase(entry.first, name); }) > 0;
}

// The pointer refers into the entry list, so don't keep it across a Set, Remove or Clear.
const std::string* ParamMap::Find(std::string_view name) const {
  for (const Entry& entry : entries)
    if (SameIgnoringCase(entry.first, name)) return &entry.second;
  return nullptr;
}

bool DictParamHelper::IsIgnored(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kBaseFields{"device_id", "bundle_id", "app_version", "platform"};
  return name.empty() ||
         std::ranges::any_of(kBaseFields, [&](std::string_view field) { return SameIgnoringCase(field, name); });
}

// Given "Level" = 1 and then "level" = 2, the target ends with one entry, "Level" with "2".
void DictParamHelper::Assign(const std::optional<CustomParams>& from, ParamMap& target) {
  target.Clear();
  if (!from) return;
  for (const auto& [name, value] : *from) Set(name, value, target);
}

void DictParamHelper::Set(std::string_view name, const ParamValue& value, ParamMap& target) {
  if (!IsIgnored(name)) target.Set(name, StringHelper::ObjectToString(value));
}

std::string StringHelper::ObjectToString(const ParamValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        // bool needs its own branch, since std::to_chars does not accept it.
        if constexpr (std::is_same_v<Held, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<Held, std::string>)
          return held;
        else if constexpr (std::is_same_v<Held, bool>)
          return held ? "true" : "false";
        else
          return ShortestText(held);
      },
      value);
}

}  // namespace Tamblin::Analytics::Util
