#pragma once

#include "Pebblegrid_InGame/specials/SpecialBlock.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The missile, made from a square. It crushes the cells beside it and flies off to whatever is most worth hitting.
class Block_2x2 final : public SpecialBlock {
public:
  static constexpr std::string_view kId = "S2";

  std::string BlockID() const override { return std::string(kId); }
  BlockPtr Clone() const override { return std::make_shared<Block_2x2>(); }

  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnDespawn() override;
  Routine Crush(CrushInfo info) override;
  bool CrushAtOnce(const CrushInfo& info) override;
};

}  // namespace Pebblegrid
