#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Ferrow/data/player/ListedUserData.h"
#include "Platform/core/Record.h"

/// Copies, changed rows and upload deltas of saved records, all driven by the records' descriptions.
namespace RecordDelta {

namespace detail {
template <class T>
struct RowList : std::false_type {};
template <ListedUserData Row>
struct RowList<std::vector<std::shared_ptr<Row>>> : std::true_type {
  using Type = Row;
};
template <class T>
struct SharedPointer : std::false_type {};
template <class T>
struct SharedPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct Vector : std::false_type {};
template <class T>
struct Vector<std::vector<T>> : std::true_type {};

template <class Row>
bool IsSent(const Row& row) {
  if constexpr (requires { row.IsSent(); })
    return row.IsSent();
  else
    return true;
}

template <class Record>
bool IsAlwaysSent(std::string_view key) {
  if constexpr (requires { Record::kAlwaysSentKeys; }) {
    for (const std::string_view always : Record::kAlwaysSentKeys)
      if (always == key) return true;
  }
  return false;
}
}  // namespace detail

/// A copy that shares nothing with the original: rows held by pointer are copied too.
template <class T>
T DeepCopy(const T& value) {
  if constexpr (detail::SharedPointer<T>::value) {
    using Element = typename T::element_type;
    return value ? std::make_shared<Element>(DeepCopy(*value)) : nullptr;
  } else if constexpr (detail::Vector<T>::value) {
    T copy;
    copy.reserve(value.size());
    for (const auto& element : value) copy.push_back(DeepCopy(element));
    return copy;
  } else {
    return value;
  }
}

/// Copies every described field of `from` into `to`, deeply.
template <Platform::Described T>
void CopyFields(T& to, const T& from) {
  T::VisitFields([&](std::string_view, auto field) { to.*field = DeepCopy(from.*field); });
}

/// The rows of `now` that are new against `old` (no row of their key) or differ from the old row of their key, in the
/// order of `now`. Rows that left the list are not reported; of several old rows with one key the first counts.
template <ListedUserData Row>
std::vector<std::shared_ptr<Row>> ChangedRows(const std::vector<std::shared_ptr<Row>>& old,
                                              const std::vector<std::shared_ptr<Row>>& now) {
  std::map<RowKey, const Row*> oldByKey;
  for (const auto& row : old)
    if (row) oldByKey.try_emplace(row->GetDictionaryKeyValue(), row.get());
  std::vector<std::shared_ptr<Row>> changed;
  for (const auto& row : now) {
    if (!row) continue;
    const auto found = oldByKey.find(row->GetDictionaryKeyValue());
    if (found == oldByKey.end() || !Equals(*row, found->second)) changed.push_back(row);
  }
  return changed;
}

/// Whether a row of `old` has a key that no row of `now` holds.
template <ListedUserData Row>
bool LostRows(const std::vector<std::shared_ptr<Row>>& old, const std::vector<std::shared_ptr<Row>>& now) {
  std::set<RowKey> kept;
  for (const auto& row : now)
    if (row) kept.insert(row->GetDictionaryKeyValue());
  return std::ranges::any_of(old, [&](const auto& row) {
    return row && detail::IsSent(*row) && !kept.contains(row->GetDictionaryKeyValue());
  });
}

/// The delta's array that names the lists it holds whole, each to replace the server's copy of it.
inline constexpr std::string_view kWholeListsKey = "whole_lists";

/// What changed from one copy of a record to another, as JSON.
struct Changes {
  /// An object holding the changed fields; lists of keyed rows hold their changed rows only.
  Platform::JsonWriter json;
  /// Whether anything but the fields that are always sent and the lists that are always sent whole changed.
  bool isChanged = false;
};

/// The delta from `old` to `now`, for the server, which merges it into its copy of `old`:
/// - a list of keyed rows is always present, with the rows that are new or changed and are sent at all;
/// - a list of rows that are sent whole (`kSentWhole`) is always present, whole, and never counts as a change;
/// - a list of rows that are sent whole once a row has left (`kSentWholeWhenRowsLeave`) is so sent, in its order,
///   and named under `kWholeListsKey`; the name is present only then, so that a server that predates it reads every
///   other delta as before;
/// - a field that the record always sends (`kAlwaysSentKeys`) is present and does not count as a change;
/// - any other field is present when its JSON differs from the old one.
template <Platform::Described T>
Changes Delta(const T& old, const T& now) {
  Changes delta;
  delta.json.SetEmptyObject();
  T::VisitFields([&](std::string_view key, auto field) {
    using Field = std::remove_cvref_t<decltype(now.*field)>;
    const Field& value = now.*field;
    if constexpr (detail::RowList<Field>::value) {
      using Row = typename detail::RowList<Field>::Type;
      if constexpr (IsSentWhole<Row>()) {
        Platform::Write(delta.json[key], value);
      } else {
        const bool whole = IsSentWholeWhenRowsLeave<Row>() && LostRows(old.*field, value);
        Field changed = whole ? value : ChangedRows(old.*field, value);
        std::erase_if(changed, [](const auto& row) { return !row || !detail::IsSent(*row); });
        delta.isChanged |= whole || !changed.empty();
        Platform::Write(delta.json[key], changed);
        if (whole) delta.json[kWholeListsKey].Append().SetText(key);
      }
    } else if (detail::IsAlwaysSent<T>(key)) {
      Platform::Write(delta.json[key], value);
    } else if (Platform::ToJson(value) != Platform::ToJson(old.*field)) {
      Platform::Write(delta.json[key], value);
      delta.isChanged = true;
    }
  });
  return delta;
}

}  // namespace RecordDelta
