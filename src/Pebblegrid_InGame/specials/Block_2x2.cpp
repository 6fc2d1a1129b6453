/*
 * Launches the missile's effects when the piece is crushed. Crush and CrushAtOnce pass the same
 * delay and the same TakeOff callback to the inherited helpers, so a change to the launch reaches
 * both. TakeOff starts the flight in either case, but leaves out the effect and the crush around
 * the start when a rainbow ball set the missile off.
 */
#include "Pebblegrid_InGame/specials/Block_2x2.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/audio/Audio.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

void TakeOff(Vec2i pos, const CrushInfo& info) {
  BoardManager& board = BoardManager::Instance();
  const std::string floor = Activate::SpreadKeyOf(info.spreadBlock);
  // A swarm made by a rainbow ball would clear most of the board before it had left the ground.
  const bool isOfSwarm = info.block && info.block->BlockID() == Block_5x1::kId;
  if (!isOfSwarm) {
    board.CreateEffect(pos, "2x2");
    board.CreateActivate(pos, Activates::Block_2x2_Crush, info.parameter, 0, floor);
  }
  Haptics::Play(HapticPreset::MediumImpact);
  // The text "short" marks a flight that belongs to a swarm; any other gets an empty parameter.
  board.CreateActivate(pos, Activates::Special_2x2, isOfSwarm ? "short" : "", 0, floor);
}

}  // namespace

REGISTER_BLOCK(Block_2x2);

void Block_2x2::SetShape(ResourceObject& view, Vec2i) { Audio::PlaySound(view.createSoundId); }

void Block_2x2::OnDespawn() {
  // The view or its sprites may be absent, and then only the base step runs.
  if (const ResourceObject* view = View())
    if (SpriteAssistant* sprites = view->SpriteAssistant()) sprites->SetMaskEnable(true);
  SpecialBlock::OnDespawn();
}

Routine Block_2x2::Crush(CrushInfo info) { return Detonate(std::move(info), Global::Crush2x2ContinuousDelay, TakeOff); }

bool Block_2x2::CrushAtOnce(const CrushInfo& info) {
  return DetonateAtOnce(info, Global::Crush2x2ContinuousDelay, TakeOff);
}

}  // namespace Pebblegrid
