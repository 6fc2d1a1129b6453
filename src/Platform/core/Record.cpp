/*
 * Reads vectors, rectangles and colours from JSON, and holds the checks that the templates in
 * Record.h share. Floats pass through `ReadFloat`, whether they stand alone or in a list, so the
 * limit on their size holds for both.
 */
#include "Platform/core/Record.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

/// Reads a list of at least `required` numbers into as many of the targets.
void ReadNumbers(const JsonReader& json, size_t required, std::initializer_list<float*> targets) {
  const std::vector<JsonReader> elements = json.Elements();
  // A shorter list leaves the remaining targets untouched: three numbers for a colour keep its
  // alpha.
  if (elements.size() < required || elements.size() > targets.size())
    json.Fail("expected a list of " + std::to_string(targets.size()) + " numbers");
  for (size_t i = 0; i < elements.size(); ++i) *targets.begin()[i] = detail::ReadFloat(elements[i]);
}

}  // namespace

float detail::ReadFloat(const JsonReader& json) {
  const double number = json.Number();
  // Checked as a double, because the cast cannot represent a value beyond the float range.
  if (std::abs(number) > std::numeric_limits<float>::max()) json.Fail("the number is too large");
  return static_cast<float>(number);
}

void detail::RefuseUnknownKeys(const JsonReader& json, std::span<const std::string_view> known) {
  // This comes first because `get_ref` below demands an object.
  if (!json.IsObject()) json.Fail("expected an object");
  // Only a key that is refused needs a reader of its own, to say where it is.
  for (const auto& [key, member] : json.Tree().get_ref<const Json::object_t&>())
    if (std::ranges::find(known, key) == known.end()) json[key].Fail("no such field");
}

void ReadJson(const JsonReader& json, Vec2& value) {
  if (json.IsNumber())
    value = Vec2(detail::ReadFloat(json));
  else
    ReadNumbers(json, 2, {&value.x, &value.y});
}

void ReadJson(const JsonReader& json, Vec3& value) {
  // One number sets z as well, so 2 gives (2, 2, 2), while [1, 2] keeps the old z.
  if (json.IsNumber())
    value = Vec3(detail::ReadFloat(json));
  else
    ReadNumbers(json, 2, {&value.x, &value.y, &value.z});
}

void ReadJson(const JsonReader& json, Vec2i& value) {
  const auto numbers = Read<std::vector<int>>(json);
  if (numbers.size() != 2) json.Fail("expected a list of 2 numbers");
  value = {numbers[0], numbers[1]};
}

void ReadJson(const JsonReader& json, Rect& value) {
  ReadNumbers(json, 4, {&value.x, &value.y, &value.width, &value.height});
}

void ReadJson(const JsonReader& json, Color& value) {
  // Anything but text is taken as a list of channels.
  if (!json.IsText()) return ReadNumbers(json, 3, {&value.r, &value.g, &value.b, &value.a});
  const std::optional<Color> parsed = Color::Parse(json.Text());
  if (!parsed) json.Fail("expected a colour such as \"#FFAA00\"");
  value = *parsed;
}

}  // namespace Platform
