#pragma once

#include <string>
#include <variant>

#include "Platform/core/OrderedMap.h"

/// The text parameters of one analytics event, by key.
using AppEventParams = Platform::OrderedMap<std::string, std::string>;
/// Its numeric values, by key. They pass through 32-bit floats on their way to the service, as the service expects.
using AppEventValues = Platform::OrderedMap<std::string, float>;
/// Both, as the analytics client receives them: one entry per key, a text parameter winning over a value.
using AppEventCustomParams = Platform::OrderedMap<std::string, std::variant<std::string, float>>;
