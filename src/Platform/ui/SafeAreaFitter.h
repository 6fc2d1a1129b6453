#pragma once

#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Keeps its rectangle on the part of the screen that no notch or system bar covers. Its parent should fill the screen.
class SafeAreaFitter : public UIComponent {
private:
  void OnEnable() override;
  void OnDisable() override;
  void Fit();
};

}  // namespace Platform
