#pragma once

#include <string>
#include <typeinfo>

namespace Platform {

/// A class's name without its namespaces, such as "Block_Box".
std::string TypeName(const std::type_info& type);

}  // namespace Platform
