#pragma once

#include "Pebblegrid_InGame/specials/SpecialBlock.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The bomb, made from two runs that cross. It blasts the area around it.
class Block_3x3 final : public SpecialBlock {
public:
  static constexpr std::string_view kId = "S3";

  std::string BlockID() const override { return std::string(kId); }
  BlockPtr Clone() const override { return std::make_shared<Block_3x3>(); }

  Routine Crush(CrushInfo info) override;
  bool CrushAtOnce(const CrushInfo& info) override;
};

}  // namespace Pebblegrid
