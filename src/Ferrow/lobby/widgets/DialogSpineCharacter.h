#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// Where a character stands on the dialogue's stage.
DESCRIBED_ENUM(DialogShowPosType, None = 0, Left = 1, Right = 2)

/// What the dialogue's stage knows of a character it put up: who it is, in which slot, on which side.
class DialogSpineCharacter : public Component {
public:
  /// The `CharacterType` member it was made for.
  std::string name;
  int slotIdx = 0;
  DialogShowPosType type = DialogShowPosType::None;
};
