#pragma once

#include "Pebblegrid_InGame/board/Block.h"

namespace Pebblegrid {

/// Makes a cell start empty instead of getting a random piece: it is gone again as soon as it is placed.
class Block_Blank final : public Block {
public:
  static constexpr std::string_view kId = "X";

  std::string BlockID() const override { return std::string(kId); }
  Pebblegrid::Layer Layer() const override { return Layer::Block; }
  BlockPtr Clone() const override { return std::make_shared<Block_Blank>(); }
  bool IsDropable() const override { return false; }

  int MaptoolOrder() const override { return -2; }
  bool IsHideFromMissionRegister() const override { return true; }

  void OnEnable() override;
};

}  // namespace Pebblegrid
