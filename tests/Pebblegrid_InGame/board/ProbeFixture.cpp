/*
 * A test block reads its layer, shape and crush resistance from one parameter string and records
 * near crushes for inspection. The fixture adds its template to the board's catalogue after a
 * first play.
 */
#include "Pebblegrid_InGame/board/ProbeFixture.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Probe);

Layer Block_Probe::Layer() const {
  if (role == "floor" || role == "paint") return Layer::Floor;
  return role == "cover" || role == "seal" ? Layer::Overlay : Layer::Block;
}

void Block_Probe::Initialize(BlockObject* object, const std::string& parameter) {
  Block::Initialize(object, parameter);
  // "cover2" gives role "cover" and level 2; without digits, npos makes the whole string the role
  // and level becomes 1.
  const size_t digits = parameter.find_first_of("0123456789");
  role = parameter.substr(0, digits);
  level = digits == parameter.npos ? 1 : std::stoi(parameter.substr(digits));
}

std::vector<Vec2i> Block_Probe::InitialShape() const {
  return role == "big" ? std::vector<Vec2i>{{0, 0}, {0, 1}, {1, 0}, {1, 1}} : Block::InitialShape();
}

Routine Block_Probe::Crush(CrushInfo info) {
  if (role == "paint") co_return;
  // Level 2 against power 1 only reduces HP, while an equal power of 2 goes on to the base crush.
  if (level > info.power)
    ReduceHp(info);
  else
    co_await Block::Crush(info);
}

void Block_Probe::OnNearCrush(CrushInfo info) {
  // It may be this very floor, which would then own itself.
  info.spreadBlock = nullptr;
  nearHits.push_back(std::move(info));
}

void ProbeFixture::SetUp() {
  // The first play builds the scene, and with it the catalogue.
  Start({.rows = {"R"}});
  Board().objects.blocks["Block_Probe"] = Template("Probe", [](Node& root) { root.Add<ResourceObject>(); });
}

std::shared_ptr<Block_Probe> ProbeFixture::ProbeAt(Vec2i cell, Layer layer) const {
  // The result is null when the piece found there is not a probe.
  return std::dynamic_pointer_cast<Block_Probe>(PieceAt(cell, layer));
}

}  // namespace Pebblegrid
