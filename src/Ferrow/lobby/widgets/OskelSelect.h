#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Label;
}

/// The coins that choosing the story's companion pays, on the choice's card.
class OskelSelect : public Component {
public:
  Ref<Label> txtGold;

private:
  void Start() override;
};
