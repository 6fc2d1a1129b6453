/*
 * Converts single members of a design row between JSON and C++ fields, with one overload per field
 * type. The row-level ReadJson and WriteJson templates pick the overload by the field's type and
 * pass the member's key, which the two number readers put into their messages. The number readers
 * gather their value in an optional first, so a null and an empty text end in the same failure.
 */
#include "Ferrow/data/spec/SpecRowJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>

using namespace Platform;

namespace {

/// A decimal number in a text, as the spreadsheet export sometimes writes one. Nothing for the empty text.
template <class Number>
std::optional<Number> NumberInText(const JsonReader& value) {
  const std::string& text = value.Text();
  if (text.empty()) return std::nullopt;
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be consumed: "12" passes, while "12 " and, for an integer, "12.5" stop
  // early and fail.
  if (error != std::errc() || end != text.data() + text.size()) value.Fail(fmt::format("\"{}\" is not a number", text));
  return number;
}

}  // namespace

void ReadSpecMember(const JsonReader& value, std::string_view key, int& field) {
  std::optional<std::int64_t> number;
  if (value.IsText())
    number = NumberInText<std::int64_t>(value);
  else if (!value.IsNull())
    number = value.Integer();
  // Fail must not return, because the following lines dereference the optional.
  if (!number) value.Fail(fmt::format("{} is not int value", key));
  // Reading in 64 bits lets 3000000000 arrive intact and be refused here instead of being changed
  // by the cast.
  if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    value.Fail("the number does not fit in 32 bits");
  field = static_cast<int>(*number);
}

void ReadSpecMember(const JsonReader& value, std::string_view key, float& field) {
  std::optional<double> number;
  if (value.IsText())
    number = NumberInText<double>(value);
  else if (!value.IsNull())
    number = value.Number();
  if (!number) value.Fail(fmt::format("{} is not float value", key));
  // Checked as a double before narrowing, so 1e39 fails; a negative value is held to the same
  // limit.
  if (std::abs(*number) > std::numeric_limits<float>::max()) value.Fail("the number is too large");
  field = static_cast<float>(*number);
}

void ReadSpecMember(const JsonReader& value, std::string_view, SpecText& field) {
  if (value.IsText())
    field = value.Text();
  else
    field.reset();
}

void ReadSpecMember(const JsonReader& value, std::string_view, DateTime& field) {
  std::optional<DateTime> parsed;
  try {
    // A value that is not a text leaves the optional empty and gets the same message as an
    // impossible day.
    if (value.IsText()) parsed = DateTime::Parse(value.Text());
  } catch (const std::out_of_range&) {
    // A day that does not exist, such as the 30th of February.
  }
  if (!parsed) value.Fail("expected a date and time such as \"2024-03-09T17:05:30\"");
  field = *parsed;
}

void WriteSpecMember(JsonWriter json, int field) { json.SetInteger(field); }

void WriteSpecMember(JsonWriter json, float field) { json.SetFloat(field); }

void WriteSpecMember(JsonWriter json, const SpecText& field) { field ? json.SetText(*field) : json.SetNull(); }

void WriteSpecMember(JsonWriter json, const DateTime& field) { WriteJson(json, field); }
