#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// Keeps the application's root unique: the first scene builds the root again each time it is loaded, and the copy
/// that finds one already standing removes itself and everything under it.
class FirstLoadGame : public Component {
public:
  static constexpr std::string_view kRootTag = "FirstLoadObject";

private:
  void Awake() override;
};

/// Moves its node into the persistent scene on its first frame, so that it outlives every scene load.
class DontDestoryObject : public Component {
private:
  void Start() override;
};
