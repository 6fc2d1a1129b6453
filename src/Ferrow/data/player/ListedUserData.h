#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <variant>

/// The key that tells a saved row apart from the others of its list: a number or a text.
using RowKey = std::variant<long long, std::string>;

/// A row of a saved list that names its own key, which is how the save upload finds the rows that changed. Within one
/// list of a saved record no two rows share a key.
///
/// Each row type also says which of its fields make two rows equal (`operator==`). A row type whose list is always
/// sent whole, because its key does not tell its rows apart, sets `kSentWhole`. A row type that has rows which are
/// never sent gives `IsSent`. A row type whose rows may leave their list, which must then leave the server's copy too,
/// sets `kSentWholeWhenRowsLeave`.
template <class T>
concept ListedUserData = requires(const T& row) {
  { row.GetDictionaryKeyValue() } -> std::convertible_to<RowKey>;
  { row == row } -> std::convertible_to<bool>;
};

/// Whether the row's list goes to the server whole rather than by changed rows.
template <ListedUserData T>
constexpr bool IsSentWhole() {
  if constexpr (requires { T::kSentWhole; })
    return T::kSentWhole;
  else
    return false;
}

/// Whether the row's list goes to the server whole, in place of the server's copy, once a row has left it.
template <ListedUserData T>
constexpr bool IsSentWholeWhenRowsLeave() {
  if constexpr (requires { T::kSentWholeWhenRowsLeave; })
    return T::kSentWholeWhenRowsLeave;
  else
    return false;
}

/// `Equals` of a row against another that may be absent: false for an absent one.
template <ListedUserData T>
bool Equals(const T& row, const T* other) {
  return other && row == *other;
}

/// Two rows that may each be absent: equal when both are absent, unequal when one is.
template <ListedUserData T>
bool SameRow(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}
