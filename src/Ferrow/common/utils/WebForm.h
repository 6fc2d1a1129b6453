#pragma once

#include <string>
#include <string_view>

#include "Platform/core/OrderedMap.h"
#include "Platform/net/Http.h"

/// The fields of a form as a browser would post it, "application/x-www-form-urlencoded".
class WebForm {
public:
  /// A second field of the same name replaces the first.
  void AddField(std::string_view name, std::string_view value);
  bool HasData() const { return !fields.empty(); }
  const Platform::OrderedMap<std::string, std::string>& Fields() const { return fields; }

  /// "name=value&..." with both escaped.
  std::string Encode() const;
  /// A POST of this form to `url`.
  Platform::HttpRequest ToPost(std::string url) const;

private:
  Platform::OrderedMap<std::string, std::string> fields;
};
