#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// What a view offers by name: parts of itself, and the templates of the effects that it can show. No name is both.
class ComponentDictionary : public Component {
public:
  /// The part of that name, or null.
  Node* operator[](std::string_view key) const;
  /// The effect of that name, or no template. Asked for every piece that a blast crushes, so it hands out the
  /// dictionary's own, which stays as long as the dictionary is not changed.
  const Template& GetEffect(std::string_view key) const;
  std::vector<Node*> Objects() const;
  std::vector<Template> Effects() const;

  /// For the view's own animations. An unknown name changes nothing.
  void SetActiveOn(std::string_view key) const;
  void SetActiveOff(std::string_view key) const;

  OrderedMap<std::string, Ref<Node>> objects;
  OrderedMap<std::string, Template> effects;

  DESCRIBE(ComponentDictionary, objects, effects)
};

}  // namespace Pebblegrid
