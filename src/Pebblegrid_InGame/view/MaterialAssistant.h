#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/render/Paint.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// A way of painting that a view can switch to.
struct Material : Paint {
  DESCRIBE(Material, color, blend, isGrey)
};

using DictionaryOfMaterials = OrderedMap<std::string, Material>;

/// The materials of a view, by name.
class MaterialAssistant : public Component {
public:
  DictionaryOfMaterials materials;

  DESCRIBE(MaterialAssistant, materials)
};

}  // namespace Pebblegrid
