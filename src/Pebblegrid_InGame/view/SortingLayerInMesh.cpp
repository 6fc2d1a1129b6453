/*
 * Copies the layer name and order to the renderer on the same node in `Start` only, so later
 * changes to the fields do not reach it.
 */
#include "Pebblegrid_InGame/view/SortingLayerInMesh.h"

#include "Platform/render/Renderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SortingLayerInMesh);

void SortingLayerInMesh::Start() {
  const Ref<Renderer> renderer = GetNode().Get<Renderer>();
  renderer->sortingLayer = SortingLayer::Named(layerName);
  renderer->sortingOrder = layerOrder;
}

}  // namespace Pebblegrid
