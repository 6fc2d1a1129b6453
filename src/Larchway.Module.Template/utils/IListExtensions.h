#pragma once

#include <stdexcept>
#include <vector>

/// A list used as a stack, its last element on top.
namespace IListExtensions {

/// The top element. Throws `std::out_of_range` for an empty list.
template <class T>
T& Peek(std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("Peek on an empty list");
  return list.back();
}

/// Removes and returns the top element; an empty list gives the type's default, such as null.
template <class T>
T Pop(std::vector<T>& list) {
  if (list.empty()) return T{};
  T top = std::move(list.back());
  list.pop_back();
  return top;
}

template <class T>
void Push(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
}

}  // namespace IListExtensions
