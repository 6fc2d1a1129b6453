/*
 * Tests the node's layer against the camera's, after ruling out a null camera.
 */
#include "Platform/render/Renderer.h"

#include "Platform/scene/Camera.h"

namespace Platform {

bool Renderer::IsSeenBy(const Camera* camera) const { return camera && camera->Sees(GetNode().layer); }

}  // namespace Platform
