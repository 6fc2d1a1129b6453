#include "Platform/assets/BuiltTemplates.h"

#include <map>
#include <stdexcept>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

/// Filled before `main` and only read afterwards, so it is no process state.
std::map<std::string, BuiltTemplates::Maker, std::less<>>& Makers() {
  static std::map<std::string, BuiltTemplates::Maker, std::less<>> makers;
  return makers;
}

/// The templates made so far, so that each id is one template for the whole run.
ProcessState<std::map<std::string, Template, std::less<>>> made;

}  // namespace

bool BuiltTemplates::Register(std::string_view id, Maker make) {
  if (!Makers().emplace(id, make).second) throw std::logic_error("a built template is registered twice");
  return true;
}

Template BuiltTemplates::Find(std::string_view id) {
  if (const auto found = made->find(id); found != made->end()) return found->second;
  const auto maker = Makers().find(id);
  if (maker == Makers().end()) return {};
  return made->emplace(id, maker->second()).first->second;
}

}  // namespace Platform
