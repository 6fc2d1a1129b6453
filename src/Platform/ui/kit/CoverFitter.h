#pragma once

#include "Platform/ui/UIComponent.h"

namespace Platform {
class Image;
}

namespace Platform::Kit {

/// Sizes a picture so that it covers this rectangle and keeps its proportions.
class CoverFitter : public UIComponent {
public:
  Ref<Image> picture;

private:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit() const;
};

}  // namespace Platform::Kit
