#include "Pebblegrid_InGame/board/Block_Normal.h"

#include <array>
#include <iterator>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Template.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

/// Orange pieces are made by obstacles rather than dropped, so each stands for this many hits.
constexpr int kOrangeMissionWeight = 4;

/// The bursts that the views of one template name, by colour.
struct KnownBursts {
  Template view;
  std::array<Template, std::size(Block_Normal::kCrushEffectNames)> bursts;
  /// The number of `view` in `shapedViews`.
  std::uint32_t viewNumber = 0;
  /// The templates of the views that pieces have been shaped with, which a piece names by its place here counted from
  /// 1: a number is the piece's whole note, and a template stays here as long as a piece may name it. A catalogue has
  /// one for the coloured pieces.
  std::vector<Template> shapedViews;
};
ProcessState<KnownBursts> knownBursts;

/// The number of a view template among `KnownBursts::shapedViews`, added if new; 0 for no template.
std::uint32_t NumberOfView(const Template& origin) {
  if (!origin) return 0;
  std::vector<Template>& views = knownBursts->shapedViews;
  auto found = std::ranges::find(views, origin);
  if (found == views.end()) found = views.insert(views.end(), origin);
  return static_cast<std::uint32_t>(found - views.begin()) + 1;
}

/// The burst that a view names for a colour. The views that the pool makes of one template name the same bursts, and a
/// blast hides a thousand pieces in a frame, whose views' lists would each be read for this alone: the bursts of the
/// last template asked are kept. Checked builds compare with the view's own list.
const Template& CrushBurstOf(const ResourceObject& view, BlockColor color) {
  KnownBursts& known = *knownBursts;
  const std::string_view name = Block_Normal::CrushEffectName(color);
  const Template origin = ObjectGenerator::Instance().GetOriginObject(&view.GetNode());
  if (!origin) {
    static const Template kNone;
    const ComponentDictionary* parts = view.Entity();
    return parts ? parts->GetEffect(name) : kNone;
  }
  if (origin != known.view) {
    const ComponentDictionary* parts = view.Entity();
    known.view = origin;
    known.viewNumber = NumberOfView(origin);
    for (size_t index = 0; index < known.bursts.size(); ++index)
      known.bursts[index] = parts ? parts->GetEffect(Block_Normal::kCrushEffectNames[index]) : Template();
  }
  // As `CrushEffectName` picks the name.
  const auto index = static_cast<size_t>(color) < known.bursts.size() ? static_cast<size_t>(color) : 0;
#ifndef NDEBUG
  const ComponentDictionary* parts = view.Entity();
  if (known.bursts[index] != (parts ? parts->GetEffect(name) : Template()))
    throw std::logic_error("the view " + view.GetNode().name + " names another burst than its template");
#endif
  return known.bursts[index];
}

/// The burst that a view of the template of that number names for a colour, if it is the template last asked; null
/// otherwise.
const Template* KnownBurstOf(std::uint32_t viewNumber, BlockColor color) {
  const KnownBursts& known = *knownBursts;
  if (viewNumber == 0 || viewNumber != known.viewNumber) return nullptr;
  return &known.bursts[static_cast<size_t>(color) < known.bursts.size() ? static_cast<size_t>(color) : 0];
}

/// Whether a piece of the main layer in that cell may have a floor piece beneath it. Most boards hold none, and a blast
/// hides a thousand pieces in a frame: their cells are not read then.
bool MayLieOnAFloor([[maybe_unused]] const SlotObject& cell) {
  if (BoardManager::Instance().FloorPieces() > 0) return true;
#ifndef NDEBUG
  if (cell.Blocks[Layer::Floor])
    throw std::logic_error("a board that counts no floor pieces holds one beneath a piece that hides");
#endif
  return false;
}

struct ColourTexts {
  std::string letter;
  std::string key;
};

/// A colour's letter and a plain piece's collect key for it, made once. A value that is no colour reads as red.
const ColourTexts& TextsOf(BlockColor color) {
  static const std::array<ColourTexts, kBlockColorCount> kTexts = [] {
    std::array<ColourTexts, kBlockColorCount> texts;
    for (int at = 0; at < kBlockColorCount; ++at) {
      ColourTexts& colour = texts[static_cast<size_t>(at)];
      colour.letter = ColorLetter(static_cast<BlockColor>(at));
      colour.key = std::string(Block_Normal::kId) + colour.letter;
    }
    return texts;
  }();
  const auto at = static_cast<size_t>(color);
  return kTexts[at < kTexts.size() ? at : 0];
}

}  // namespace

REGISTER_BLOCK(Block_Normal);

bool Block_Normal::IsEqualBlock(const Block* other) const {
  return other && typeid(*other) == typeid(Block_Normal) && static_cast<const Block_Normal*>(other)->color == color;
}

int Block_Normal::GetMissionWeight() const { return color == BlockColor::O ? kOrangeMissionWeight : 1; }

Sprite Block_Normal::GetMissionIcon(const ResourceObject& view) const {
  const SpriteAssistant* sprites = view.SpriteAssistant();
  return sprites ? sprites->GetSprite(Parameter()) : Sprite();
}

std::string Block_Normal::CollectKey() const { return CollectKeyOf(color); }

const std::string& Block_Normal::CollectKeyOf(BlockColor color) { return TextsOf(color).key; }

std::string_view Block_Normal::LetterOf(BlockColor color) { return TextsOf(color).letter; }

void Block_Normal::Initialize(BlockObject* object, const std::string& parameter) {
  Block::Initialize(object, parameter);
  shapedView = 0;
  const std::optional<BlockColor> named = ParseEnum<BlockColor>(parameter);
  color = named ? *named : static_cast<BlockColor>(LWRandom::GetUniversalRandomValue(0, kBlockColorCount));
}

void Block_Normal::OnEnable() {
  Block::OnEnable();
  if (color != BlockColor::O) return;
  // All of its weight but the last hit has been earned by making it.
  InGameManager& game = InGameManager::Instance();
  if (game.IsMissionBlock(*this))
    game.InvokeEvent(EventType::OnCCWChange, {.block = shared_from_this(), .param = kOrangeMissionWeight - 1});
}

void Block_Normal::SetShape(ResourceObject& view, Vec2i) {
  shapedView = &view == View() ? NumberOfView(ObjectGenerator::Instance().GetOriginObject(&view.GetNode())) : 0;
  SpriteAssistant* sprites = view.SpriteAssistant();
  if (!sprites) return;
  sprites->SetSprite(Parameter(), 0);
  sprites->SetSprite(Parameter(), 1);
}

float Block_Normal::BeginCrushAnimation(const CrushInfo& info) {
  // Only a match's pieces shrink away, and not one that is about to fly off to a goal or a collector. A blast's pieces
  // are hundreds in a frame.
  if (!obj || info.parameter != CrushInfo::kPlainMatch) return Global::Normal3MatchCrushDelay;
  const InGameManager& game = InGameManager::Instance();
  if (!game.IsMissionBlock(*this) && !game.collectAssistant->IsExistCollector(CollectKey()))
    obj->PlayAnimation("crush");
  return Global::Normal3MatchCrushDelay;
}

void Block_Normal::OnHide(const CrushInfo& info) {
  const SlotObject* cell = Cell();
  if (!cell) return;
  Block::OnHide(info);
  // A piece keeps the view that it was placed and shaped with.
  const Template* burst = KnownBurstOf(shapedView, color);
#ifndef NDEBUG
  if (burst && *burst != CrushBurstOf(*View(), color))
    throw std::logic_error("a piece's view names another burst than the view that it was shaped with");
#endif
  if (!burst) burst = &CrushBurstOf(*View(), color);
  if (*burst) BoardManager::Instance().ShowBurst(*cell, *burst, obj->GetNode().Position());
  if (!info.specialCrush) Haptics::Play(HapticPreset::LightImpact);
  if (MayLieOnAFloor(*cell)) LayerCrush(*cell, info);
}

Routine Block_Normal::Merge(CrushInfo info) {
  const SlotObject* cell = Cell();
  if (!cell) co_return;
  obj->StartRoutine(Block::Merge(info));
  if (MayLieOnAFloor(*cell)) LayerCrush(*cell, info);
}

void Block_Normal::LayerCrush(const SlotObject& cell, const CrushInfo& info) {
  if (BlockObject* floor = cell.Blocks.Beneath(Layer()))
    floor->StartRoutine(floor->info->OnCrush({.id = info.id,
                                              .block = shared_from_this(),
                                              .specialCrush = info.specialCrush,
                                              .power = std::max(1, info.power)}));
}

}  // namespace Pebblegrid
