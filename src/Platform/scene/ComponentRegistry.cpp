/*
 * Keeps one table from component names to the functions that add and read them, filled by static
 * initializers and then searched by name.
 */
#include "Platform/scene/ComponentRegistry.h"

#include <map>

namespace Platform {
namespace {

/// Filled before `main` and never changed afterwards.
std::map<std::string_view, ComponentRegistry::Entry>& Entries() {
  // Built on first use, so initializers in any source file may register in any order. The keys are
  // views, so the names' characters must outlive the table.
  static std::map<std::string_view, ComponentRegistry::Entry> entries;
  return entries;
}

}  // namespace

bool ComponentRegistry::Register(std::string_view name, Entry entry) {
  // A duplicate leaves the first entry in place; thrown from a static initializer, the error
  // terminates the program.
  if (!Entries().emplace(name, entry).second) throw std::logic_error("two components are named " + std::string(name));
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  const auto found = Entries().find(name);
  return found == Entries().end() ? nullptr : &found->second;
}

}  // namespace Platform
