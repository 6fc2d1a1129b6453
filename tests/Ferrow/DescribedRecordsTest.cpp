// Every described record that the game both writes and reads, filled with values that differ from its defaults,
// must read back as it was written: a field whose key is misspelt on one side, whose type narrows on the way, or
// whose reader forgets it shows here by name. The list of records is taken from the headers at build time, so a
// record added later is covered without a new line. Records that are only ever read (components and templates,
// which hold references into a scene) have no writer and are left out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/core/Record.h"

// clang-format off
#define RECORD(Type)
#include "DescribedRecords.inc"
#undef RECORD
// clang-format on

namespace {

using Platform::JsonReader;
using Platform::JsonWriter;

template <class Member>
struct MemberOf;
template <class Class, class Field>
struct MemberOf<Field Class::*> {
  using type = Field;
};

enum class Way { Write, Read };

template <Way way, class T>
constexpr bool Handles();

template <Way way, class T>
constexpr bool HandlesFields() {
  bool all = true;
  T::VisitFields(
      [&](std::string_view, auto field) { all = all && Handles<way, typename MemberOf<decltype(field)>::type>(); });
  return all;
}

/// Whether the platform's JSON writes, or reads, the type all the way down: the same choices as `Platform::Write` and
/// `Platform::Read` make, in their order.
template <Way way, class T>
constexpr bool Handles() {
  if constexpr (way == Way::Write && requires(JsonWriter json, const T& value) { WriteJson(json, value); }) {
    return true;
  } else if constexpr (way == Way::Read && requires(const JsonReader& json, T& value) { ReadJson(json, value); }) {
    return true;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
    return true;
  } else if constexpr (Platform::Described<T>) {
    return HandlesFields<way, T>();
  } else if constexpr (Platform::detail::JsonOptional<T>) {
    return Handles<way, typename T::value_type>();
  } else if constexpr (Platform::detail::JsonPointer<T>) {
    return Handles<way, std::remove_const_t<typename T::element_type>>();
  } else if constexpr (Platform::detail::JsonMap<T>) {
    return Handles<way, typename T::mapped_type>();
  } else if constexpr (Platform::detail::JsonList<T>) {
    // A list's reader makes each element with empty braces.
    return requires { typename T::value_type{}; } && Handles<way, typename T::value_type>();
  } else {
    return false;
  }
}

template <class T>
constexpr bool RoundTrips() {
  // The reader makes the record with empty braces too, which a record whose base hides its constructor refuses.
  return requires { T{}; } && Handles<Way::Write, T>() && Handles<Way::Read, T>();
}

/// Gives every field a value of its own that differs from its default, so that a value lost or moved shows.
class Filler {
public:
  template <class T>
  void Fill(T& value) {
    if constexpr (Platform::Described<T>) {
      T::VisitFields([&](std::string_view, auto field) { Fill(value.*field); });
    } else if constexpr (std::is_same_v<T, bool>) {
      value = !value;
    } else if constexpr (Platform::DescribedEnum<T>) {
      const auto& members = Platform::kEnumMembers<T>;
      const auto& member = members[next++ % members.size()];
      value = member.value != value ? member.value : members[(&member - members.data() + 1) % members.size()].value;
    } else if constexpr (std::is_enum_v<T>) {
      value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
    } else if constexpr (std::is_integral_v<T>) {
      value = static_cast<T>(value + static_cast<T>(1 + next++ % 100));
    } else if constexpr (std::is_floating_point_v<T>) {
      value += static_cast<T>(0.25 * static_cast<double>(1 + next++ % 100));
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = "text " + std::to_string(next++);
    } else if constexpr (Platform::detail::JsonOptional<T>) {
      Fill(value.emplace());
    } else if constexpr (Platform::detail::JsonPointer<T>) {
      auto made = std::make_shared<std::remove_const_t<typename T::element_type>>();
      Fill(*made);
      value = std::move(made);
    } else if constexpr (Platform::detail::JsonMap<T>) {
      typename T::key_type key{};
      Fill(key);
      Fill(value[key]);
    } else if constexpr (Platform::detail::JsonList<T>) {
      typename T::value_type element{};
      Fill(element);
      value.push_back(std::move(element));
    }
    // Anything else has a form of its own (a date, a raw JSON object) and keeps its default.
  }

private:
  int next = 0;
};

/// The first place where the two texts differ, as a path of keys and indices, with both values.
std::string FirstDifference(const nlohmann::ordered_json& written, const nlohmann::ordered_json& read,
                            const std::string& path) {
  if (written.is_object() && read.is_object()) {
    for (const auto& [key, value] : written.items()) {
      if (!read.contains(key)) return path + "." + key + ": not read back";
      if (std::string found = FirstDifference(value, read[key], path + "." + key); !found.empty()) return found;
    }
    return {};
  }
  if (written.is_array() && read.is_array() && written.size() == read.size()) {
    for (size_t i = 0; i < written.size(); ++i)
      if (std::string found = FirstDifference(written[i], read[i], path + "[" + std::to_string(i) + "]");
          !found.empty())
        return found;
    return {};
  }
  if (written == read) return {};
  return path + ": wrote " + written.dump() + ", read back " + read.dump();
}

struct Outcome {
  std::string name;
  bool walked = false;
  std::string fault;
};

/// Kept out of line: with every record's check inlined into the one test, the optimiser takes far longer over it.
template <class T>
[[gnu::noinline]] Outcome Check(std::string name) {
  Outcome outcome{.name = std::move(name)};
  if constexpr (RoundTrips<T>()) {
    outcome.walked = true;
    T filled{};
    Filler().Fill(filled);
    const std::string written = Platform::ToJson(filled);
    try {
      const std::string read = Platform::ToJson(Platform::FromJson<T>(written, outcome.name));
      outcome.fault =
          FirstDifference(nlohmann::ordered_json::parse(written), nlohmann::ordered_json::parse(read), outcome.name);
    } catch (const std::exception& error) {
      outcome.fault = outcome.name + ": " + error.what() + " in " + written;
    }
  }
  return outcome;
}

TEST(DescribedRecords, EveryWrittenRecordReadsBackAsWritten) {
  const std::vector<Outcome> outcomes = {
#define RECORD(Type) Check<Type>(#Type),
#include "DescribedRecords.inc"
#undef RECORD
  };
  for (const Outcome& outcome : outcomes) EXPECT_TRUE(outcome.fault.empty()) << outcome.fault;
  // A list that missed the save record, or a walk that refused it, would pass above without testing anything.
  const auto save = std::ranges::find(outcomes, std::string("UserData"), &Outcome::name);
  ASSERT_NE(save, outcomes.end());
  EXPECT_TRUE(save->walked);
}

}  // namespace
