#pragma once

#include <gmock/gmock.h>

#include "Platform/core/Routine.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {

/// A stand-in for the obstacles, so that the board's own rules are tested apart from theirs. It is written "Q:" and a
/// role, then its hit points if it has several: "Q:crate2".
///
///     crate   stays where it is        floor   lies under the pieces     cover   hides and holds them
///     big     two by two, and falls    paint   a floor that spreads      seal    a cover that nothing gets under
///     button  fires when tapped
class Block_Probe : public Block {
public:
  std::string BlockID() const override { return "Q"; }
  std::string Parameter() const override { return level > 1 ? role + std::to_string(level) : role; }
  Pebblegrid::Layer Layer() const override;
  BlockPtr Clone() const override { return std::make_shared<Block_Probe>(*this); }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  std::vector<Vec2i> InitialShape() const override;

  bool IsAttactedAtSlot() const override { return Layer() != Layer::Block; }
  bool IsDropable() const override { return role == "big" || role == "button"; }
  bool IsSearchable() const override { return Layer() != Layer::Overlay; }
  bool IsSpread() const override { return role == "paint"; }
  bool IsUnCrushable() const override { return role == "seal"; }
  bool IsCrushOnUserInput() const override { return role == "button"; }
  bool IsHideFromMapTool() const override { return true; }

  Routine Crush(CrushInfo info) override;
  void OnNearCrush(CrushInfo info) override;
  void OnInteract() override { ++taps; }
  void OnJoinBoard() override { isListed = true; }
  void OnLeaveBoard() override { isListed = false; }

  std::string role = "crate";
  std::vector<CrushInfo> nearHits;
  int taps = 0;
  bool isListed = false;

  DESCRIBE_DERIVED(Block_Probe, Block, role)
};

/// A board whose levels may hold probes.
class ProbeFixture : public BoardFixture {
protected:
  void SetUp() override;
  std::shared_ptr<Block_Probe> ProbeAt(Vec2i cell, Layer layer = Layer::Block) const;
};

}  // namespace Pebblegrid
