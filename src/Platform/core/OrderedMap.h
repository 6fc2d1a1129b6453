#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform {

/// A map that is walked in the order its keys were added. It searches linearly, which beats hashing at the sizes of a
/// board or a template and needs nothing of a key but `==`. Adding or removing a key invalidates references.
template <class Key, class Value>
class OrderedMap {
public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) : entries(initial) {}

  /// The key's value, or null.
  template <class Like = Key>
  const Value* Find(const Like& key) const {
    for (const value_type& entry : entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  template <class Like = Key>
  Value* Find(const Like& key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
  }
  template <class Like = Key>
  Value ValueOr(const Like& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : std::move(fallback);
  }
  template <class Like = Key>
  bool contains(const Like& key) const {
    return Find(key) != nullptr;
  }

  const Value& at(const Key& key) const {
    const Value* value = Find(key);
    if (!value) throw std::out_of_range("the map has no such key");
    return *value;
  }
  Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
  Value& operator[](const Key& key) {
    Value* value = Find(key);
    return value ? *value : entries.emplace_back(key, Value{}).second;
  }

  /// Returns false, and changes nothing, when the key is there already.
  bool TryAdd(Key key, Value value) {
    if (contains(key)) return false;
    entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  bool erase(Key key) {
    return std::erase_if(entries, [&](const value_type& entry) { return entry.first == key; }) > 0;
  }
  void clear() { entries.clear(); }

  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  bool operator==(const OrderedMap&) const = default;

private:
  std::vector<value_type> entries;
};

/// A set that is walked in the order its members were added. Like `OrderedMap`, it is meant for small sizes.
template <class T>
class OrderedSet {
public:
  using value_type = T;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> initial) {
    for (const T& member : initial) insert(member);
  }

  /// Returns whether the member is new.
  bool insert(T member) {
    if (contains(member)) return false;
    members.push_back(std::move(member));
    return true;
  }
  bool erase(T member) { return std::erase(members, member) > 0; }
  void clear() { members.clear(); }

  bool contains(const T& member) const { return std::find(begin(), end(), member) != end(); }
  const std::vector<T>& Members() const { return members; }
  size_t size() const { return members.size(); }
  bool empty() const { return members.empty(); }
  auto begin() const { return members.begin(); }
  auto end() const { return members.end(); }

private:
  std::vector<T> members;
};

}  // namespace Platform
