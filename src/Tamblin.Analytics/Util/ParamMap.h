#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tamblin::Analytics::Util {

/// A parameter value of a custom event before it is turned into text. The empty alternative is an absent value.
using ParamValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

/// A custom event's parameters as the caller gives them, in order.
using CustomParams = std::vector<std::pair<std::string, ParamValue>>;

/// Texts by name, in the order the names were first set, with names compared without regard to case. Setting a name
/// again replaces its value and keeps its place and first spelling.
class ParamMap {
public:
  using Entry = std::pair<std::string, std::string>;

  void Set(std::string_view name, std::string value);
  bool Remove(std::string_view name);
  void Clear() { entries.clear(); }
  const std::string* Find(std::string_view name) const;
  bool IsEmpty() const { return entries.empty(); }
  size_t Count() const { return entries.size(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

private:
  std::vector<Entry> entries;
};

}  // namespace Tamblin::Analytics::Util
