#pragma once

#include "Platform/core/Record.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

/// Lets JSON templates name a component and set its described fields. Write it once, in the component's source file,
/// inside its namespace.
#define REGISTER_COMPONENT(Type) \
  static const bool kIsRegistered##Type = ::Platform::ComponentRegistry::Register<Type>(#Type)

namespace Platform {

/// The components that templates can name.
namespace ComponentRegistry {

struct Entry {
  Component& (*add)(Node&);
  void (*read)(const JsonReader&, Component&);
};

bool Register(std::string_view name, Entry entry);
const Entry* Find(std::string_view name);

template <class T>
bool Register(std::string_view name) {
  return Register(name, {[](Node& node) -> Component& { return node.Add<T>(); },
                         [](const JsonReader& json, Component& component) { Read(json, static_cast<T&>(component)); }});
}

}  // namespace ComponentRegistry

/// The node that a path in a template names, seen from the component being read.
Node& ResolveTemplatePath(const JsonReader& path);

/// A reference in a template is the path from the component's own node: ".", "Body/Glow", "../Shadow".
template <class T>
void ReadJson(const JsonReader& json, Ref<T>& value) {
  Node& node = ResolveTemplatePath(json);
  if constexpr (std::is_same_v<T, Node>)
    value = node;
  else if (value = node.Get<T>(); !value)
    json.Fail("that node lacks the component");
}

}  // namespace Platform
