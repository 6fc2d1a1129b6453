#pragma once

#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class LocalizedLabel;
}

/// A box of tutorial text, worded by a term.
class TutorialBox : public Component {
public:
  void Init(std::string term);

  Ref<LocalizedLabel> localization;
};
