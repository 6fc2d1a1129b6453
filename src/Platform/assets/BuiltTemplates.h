#pragma once

#include <string_view>

#include "Platform/scene/Template.h"

/// Makes a template that the program lays out itself loadable as a catalogue location of the source `Built`, under
/// `Id`, from the function `Make`. Write it once, in the source file of the component `Type` whose layout it is.
#define REGISTER_BUILT_TEMPLATE(Type, Id, Make) \
  static const bool kIsBuiltTemplateRegistered##Type = ::Platform::BuiltTemplates::Register(Id, Make)

namespace Platform {

namespace BuiltTemplates {

using Maker = Template (*)();

bool Register(std::string_view id, Maker make);
/// An empty template when nothing is registered under `id`.
Template Find(std::string_view id);

}  // namespace BuiltTemplates
}  // namespace Platform
