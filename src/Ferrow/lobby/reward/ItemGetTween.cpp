#include "Ferrow/lobby/reward/ItemGetTween.h"

#include <cmath>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Random.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(ItemGetTween);

namespace {

/// How far a curve's bend stands off the line between its ends, in pixels.
constexpr float kBezierBend = 120.0f;
/// The straight shot backs off this many pixels, times its effect amount, before it leaves.
constexpr float kBackOffDistance = 150.0f;
constexpr float kBackOffSeconds = 0.3f;
/// A straight non-coin reward waits this much longer before it moves, so that it is seen first.
constexpr float kNonCoinLeadInSeconds = 0.3f;
/// Between the back-off and the shot home.
constexpr float kShotPauseSeconds = 0.1f;
/// Created icons that grow in start at this share of their size and reach it over the grow time.
constexpr float kGrowFrom = 0.7f;
constexpr float kGrowSeconds = 0.3f;
constexpr int kFastIconSpeed = 2;
/// The floating "+N" over coins in the Lobby grows to this scale.
constexpr float kPointTextScale = 1.2f;
/// How far a counter shrinks as a reward lands on it.
constexpr float kBumpSize = 0.1f;

}  // namespace

FlyOptions FlyOptions::StraightItem() {
  FlyOptions options;
  options.startScale = 1;
  options.endScale = 0.8f;
  options.delay = 0.4f;
  options.radius = 0;
  options.effectAmount = 0.7f;
  return options;
}

FlyOptions FlyOptions::CoinBurst(float startScale, float endScale) {
  FlyOptions options;
  options.startScale = startScale;
  options.endScale = endScale;
  options.delay = 0.7f;
  options.radius = 50;
  options.isSpawnEffct = true;
  options.effectAmount = 1.0f;
  return options;
}

namespace {

bool IsBoost(ItemType type) {
  const int value = static_cast<int>(type);
  return (value >= static_cast<int>(ItemType::PreBoosterHBomb) &&
          value <= static_cast<int>(ItemType::BoosterShuffle)) ||
         (value >= static_cast<int>(ItemType::PreBoosterHBombUnlimitedSec) &&
          value <= static_cast<int>(ItemType::PreBoosterRainbowUnlimitedSec));
}

/// Empty for an item whose landing makes no sound.
const char* ArrivalSound(ItemType type) {
  switch (type) {
    case ItemType::Life: return "life_collect";
    case ItemType::Coin: return "coin_collect";
    case ItemType::Star: return "star_collect";
    default: return IsBoost(type) ? "boost_collect" : "";
  }
}

/// The number of icons that stand for a counted amount: one for every five, at most eight; none for nothing.
int CountedIcons(int cnt) {
  if (cnt <= 0) return 0;
  // Rounded up without adding first, so that a count as large as an int does not wrap.
  const int icons = cnt / ItemGetTween::kAmountPerIcon + (cnt % ItemGetTween::kAmountPerIcon != 0 ? 1 : 0);
  return std::min(icons, ItemGetTween::kMaxIcons);
}

Vec3 Flat(Vec3 point) { return {point.x, point.y, 0}; }

}  // namespace

/// One call's reward on its way; shared by the objects of its burst.
struct ItemGetTween::Flight {
  Lease<Node> item;
  ShowGetItemType type = ShowGetItemType::Straight;
  ItemType rewardType = ItemType::None;
  int cnt = 0;
  Vec3 start{0};
  /// The landing point in screen pixels.
  Vec3 end{0};
  /// The straight shot's start in screen pixels.
  Vec3 straightStart{0};
  Ref<Node> endTransform;
  FlyOptions options;
  int count = 0;
  float radius = 0;
};

void ItemGetTween::Awake() {
  MonoSingleton::Awake();
  // One made on demand has no scene to give it a layer: it flies over everything, where the world is in pixels.
  if (!trParentPos) trParentPos = Kit::MakeCanvas("FlyLayer", &GetNode());
}

int ItemGetTween::FlyCount(ShowGetItemType type, ItemType rewardType, int cnt, bool hasItem) {
  switch (type) {
    case ShowGetItemType::Beizer:
      if (rewardType == ItemType::Tiara || rewardType == ItemType::Star) return std::max(cnt, 0);
      return hasItem ? 1 : CountedIcons(cnt);
    case ShowGetItemType::Straight: return !hasItem && rewardType == ItemType::Coin ? CountedIcons(cnt) : 1;
    case ShowGetItemType::Parabola:
      if (rewardType == ItemType::Star) return std::max(cnt, 0);
      return hasItem ? 1 : CountedIcons(cnt);
  }
  return 0;
}

void ItemGetTween::ShowGetItemffect(Node* item, ShowGetItemType type, ItemType rewardType, int cnt, Vec3 startViewport,
                                    Vec3 endViewport, Node* endTransform, FlyOptions options) {
  if (type != ShowGetItemType::Straight && type != ShowGetItemType::Parabola && type != ShowGetItemType::Beizer) return;
  auto flight = std::make_shared<Flight>();
  flight->item = item;
  flight->type = type;
  flight->rewardType = rewardType;
  flight->cnt = cnt;
  flight->start = startViewport;
  flight->end = Flat(cam ? cam->WorldToScreenPoint(endViewport) : endViewport);
  // The start is a place on the fly layer, whose world is in screen pixels.
  flight->straightStart = trParentPos ? trParentPos->TransformPoint(startViewport) : startViewport;
  flight->endTransform = endTransform;
  flight->count = FlyCount(type, rewardType, cnt, item != nullptr);
  // A single trophy on a curve lands where it is handed over, not scattered round it.
  flight->radius = type == ShowGetItemType::Beizer && rewardType == ItemType::Tiara && cnt == 1 ? 0 : options.radius;
  flight->options = std::move(options);

  // Nothing to show still ends: a chain waits on this, often with the screen's input off.
  if (flight->count <= 0 || (!item && cnt <= 0)) {
    Arrive(*flight, nullptr, true, true);
    return;
  }
  StartRoutine(Launch(std::move(flight)));
}

Routine ItemGetTween::Launch(std::shared_ptr<Flight> flight) {
  const bool isCoin = flight->rewardType == ItemType::Coin;
  if (flight->type == ShowGetItemType::Straight && isCoin) {
    Audio::PlaySound("coin_appear");
    if (UIManagerLobby* lobby = IsInLobby() ? UIManagerLobby::Find() : nullptr)
      lobby->StartRoutine(
          lobby->SetPointText(flight->cnt, trParentPos, flight->start.x, flight->start.y, kPointTextScale, {}));
  }
  for (int i = 0; i < flight->count; ++i) {
    const bool isFirst = i == 0;
    const bool isLast = i == flight->count - 1;
    if (flight->type != ShowGetItemType::Straight && flight->rewardType == ItemType::Star)
      Audio::PlaySound("ep_task_star_fly");

    Node* object = MakeObject(*flight);
    if (!object) {
      // An item without an icon lands at once, so that its callbacks still run.
      Arrive(*flight, nullptr, isFirst, isLast);
    } else {
      Action arrival = [this, flight, lease = Lease<Node>(object), isFirst, isLast] {
        Arrive(*flight, lease.Get(), isFirst, isLast);
      };
      switch (flight->type) {
        case ShowGetItemType::Beizer: MoveBezier(flight, *object, std::move(arrival)); break;
        case ShowGetItemType::Straight: MoveStraight(flight, *object, std::move(arrival)); break;
        case ShowGetItemType::Parabola: MoveParabola(flight, *object, std::move(arrival)); break;
      }
    }
    if (!isLast) co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kLaunchGapSeconds);
  }
}

Node* ItemGetTween::MakeObject(const Flight& flight) {
  const FlyOptions& options = flight.options;
  if (Node* given = flight.item.Get()) {
    given->SetParent(trParentPos.Get());
    given->SetLocalPosition(flight.start);
    given->SetLocalScale(options.startScale);
    if (RewardItem* icon = given->Get<RewardItem>()) {
      if (options.isWingEffect) icon->WingAnim();
      if (options.isSpawnEffct) icon->SetSpawnAnim();
    }
    return given;
  }

  RewardItem* icon = MNRes::Instance().CreateRewardItem(flight.rewardType, trParentPos.Get());
  if (!icon) return nullptr;
  Node& node = icon->GetNode();
  const Vec2 scatter = Random::InsideUnitCircle() * flight.radius;
  node.SetLocalPosition({flight.start.x + scatter.x, flight.start.y + scatter.y, 0});
  const bool isStar = flight.rewardType == ItemType::Star;
  if (!options.isCreateScale) {
    node.SetLocalScale(options.startScale);
  } else if (!isStar) {
    node.SetLocalScale(kGrowFrom * options.startScale);
    Tweens::Scale(node, options.startScale, kGrowSeconds)
        .OnComplete([lease = Lease<Node>(node), scale = options.startScale] {
          if (lease) lease->SetLocalScale(scale);
        });
  }
  node.SetActive(true);
  icon->InitData(flight.rewardType, flight.cnt, {}, options.isSpawnEffct, 0);
  icon->InitText(flight.cnt, flight.type == ShowGetItemType::Straight && options.isText);
  if (options.isWingEffect) icon->WingAnim();
  icon->SettingSpeed(IsInLobby() && IsFastAnim() ? kFastIconSpeed : 1);
  if (options.isSpawnEffct) icon->SetSpawnAnim();
  return &node;
}

// The moves are owned by the fly-in rather than by the object, so that an object taken away on the way still lands
// and its callbacks run.

void ItemGetTween::MoveBezier(std::shared_ptr<Flight> flight, Node& object, Action arrival) {
  const FlyOptions& options = flight->options;
  const Vec3 start = Flat(object.Position());
  const Vec3 end = flight->end;
  const float bend = options.isXPos ? -kBezierBend : kBezierBend;
  const Vec3 control = options.isMovePos ? Vec3(end.x, start.y + bend, 0) : Vec3(start.x, end.y + bend, 0);
  object.SetLocalScale(options.startScale);
  const Lease<Node> lease = object;
  Tweens::Value(*this, options.startScale, options.endScale, options.delay,
                [lease](float scale) {
                  if (lease) lease->SetLocalScale(scale);
                })
      .Ease(Ease::InQuad)
      .Delay(options.spawnDelay);
  Tweens::Progress(*this, options.delay,
                   [lease, start, control, end](float t) {
                     t = std::clamp(t, 0.0f, 1.0f);
                     if (lease) lease->SetPosition(Lerp(Lerp(start, control, t), Lerp(control, end, t), t));
                   })
      .Ease(Ease::InQuad)
      .Delay(options.spawnDelay)
      .OnComplete(std::move(arrival));
}

void ItemGetTween::MoveStraight(std::shared_ptr<Flight> flight, Node& object, Action arrival) {
  const FlyOptions& options = flight->options;
  const bool isCoin = flight->rewardType == ItemType::Coin;
  const bool isLobby = IsInLobby();
  const Vec3 start = isCoin && isLobby ? object.Position() : flight->straightStart;
  const Vec3 end = flight->end;

  const Vec3 toEnd = end - object.Position();
  const float distance = glm::length(toEnd);
  const Vec3 direction = distance > 0.00001f ? toEnd / distance : Vec3(0);

  float leadIn = 2 * options.spawnDelay;
  if (isCoin)
    object.SetPosition(start);
  else
    leadIn += kNonCoinLeadInSeconds;
  const float backOffSeconds =
      isLobby && IsFastAnim() ? kBackOffSeconds * PlayerDataManager::GetCheateSpeed() : kBackOffSeconds;

  const Lease<Node> lease = object;
  const float startScale = options.startScale;
  Tweens::Value(*this, startScale, options.endScale, options.delay,
                [lease](float scale) {
                  if (lease) lease->SetLocalScale(scale);
                })
      .Ease(Ease::Linear)
      .Delay(leadIn)
      .OnStart([lease, startScale] {
        if (lease) lease->SetLocalScale(startScale);
      });

  const Vec3 from = object.Position();
  const Vec3 backTo = from - direction * (kBackOffDistance * options.effectAmount);
  const float seconds = options.delay;
  Tweens::Value(*this, from, backTo, backOffSeconds,
                [lease](Vec3 at) {
                  if (lease) lease->SetPosition(at);
                })
      .Delay(leadIn)
      .OnComplete([this, lease, backTo, end, seconds, arrival = std::move(arrival)] {
        Tweens::Value(*this, backTo, end, seconds,
                      [lease](Vec3 at) {
                        if (lease) lease->SetPosition(at);
                      })
            .Ease(Ease::InQuad)
            .Delay(kShotPauseSeconds)
            .OnComplete(arrival);
      });
}

void ItemGetTween::MoveParabola(std::shared_ptr<Flight> flight, Node& object, Action arrival) {
  const FlyOptions& options = flight->options;
  const Vec2 start(object.Position());
  const Vec2 end(flight->end);
  const float distance = glm::length(end - start);
  float r = std::abs(options.radius);
  float rho = options.radius;
  if (distance > 2 * std::abs(options.radius)) {
    // Too far for the arc asked for: half a circle over the whole way.
    r = distance / 2;
    rho = distance / 2;
  }
  const float h = (rho >= 0 ? 1.0f : -1.0f) * std::sqrt(std::max(rho * rho - distance * distance / 4, 0.0f));
  const Vec2 normal = distance > 0 ? Vec2(end.y - start.y, -(end.x - start.x)) / distance : Vec2(0);
  const Vec2 centre = start + (end - start) / 2.0f + h * normal;
  const float a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  const float a1 = std::atan2(end.y - centre.y, end.x - centre.x);
  float sweep = 0;
  float sense = 1;
  if (!options.isIcon) {
    sweep = std::fmod(a1 - a0 + 5 * kPi, 2 * kPi) + (options.isMovePos ? -kPi : kPi);
  } else {
    sweep = std::fmod(a0 - a1 + 5 * kPi, 2 * kPi) + (options.isMovePos ? kPi : -kPi);
    sense = -1;
  }

  object.SetLocalScale(options.startScale);
  const Lease<Node> lease = object;
  Tweens::Value(*this, options.startScale, options.endScale, options.delay, [lease](float scale) {
    if (lease) lease->SetLocalScale(scale);
  }).Ease(Ease::Linear);
  Tweens::Progress(*this, options.delay,
                   [lease, centre, r, a0, sweep, sense](float t) {
                     const float angle = a0 + sense * sweep * t;
                     if (lease) lease->SetPosition({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), 0});
                   })
      .Ease(Ease::Linear)
      .Delay(options.spawnDelay)
      .OnComplete(std::move(arrival));
}

void ItemGetTween::Arrive(const Flight& flight, Node* object, bool isFirst, bool isLast) {
  const FlyOptions& options = flight.options;
  const ItemType type = flight.rewardType;
  if (object) {
    if (flight.type == ShowGetItemType::Beizer) object->SetPosition(flight.end);
    if (flight.type == ShowGetItemType::Beizer && type == ItemType::RewardBox && options.isWingEffect)
      if (RewardItem* icon = object->Get<RewardItem>()) icon->RewardBoxPlayEffect();
    if (options.isDestory) ObjectGenerator::Instance().UnActiveObject(object);
  }

  // A reward that did not fly lands silently.
  if (object && type == ItemType::Star && flight.endTransform) {
    if (flight.type == ShowGetItemType::Beizer) Audio::PlaySound("star_collect");
    if (flight.type == ShowGetItemType::Parabola && !options.isSound) Audio::PlaySound("boost_collect");
  }
  if (object && IsInLobby() && flight.type == ShowGetItemType::Straight && options.isLobby)
    Haptics::Play(HapticPreset::UIInteract);
  // The whole counter bumps, not just the point where lives, coins and stars land.
  Node* target = flight.endTransform.Get();
  if (target && (type == ItemType::Life || type == ItemType::Coin || type == ItemType::Star) && target->Parent())
    target = target->Parent();
  const bool isBumped = flight.type != ShowGetItemType::Straight || options.isLobby;
  if (UIManagerLobby* lobby = IsInLobby() ? UIManagerLobby::Find() : nullptr; lobby && object && target && isBumped)
    lobby->GetRewardItemTween(target, kBumpSize);

  if (isFirst && options.OnActionStart) options.OnActionStart();
  if (isLast && options.onComplete) options.onComplete();
  if (!object) return;

  const char* sound = ArrivalSound(type);
  if (*sound && (flight.type != ShowGetItemType::Parabola || options.isSound)) Audio::PlaySound(sound);

  const Template effect = EndGetEffect(type);
  if (!effect) return;
  Node* spark = ObjectGenerator::Instance().GenerateObject(effect, trParentPos.Get());
  if (!spark) return;
  spark->SetPosition(flight.end);
  spark->SetLocalScale(1);
  Tweens::After(*this, kEffectSeconds, [lease = Lease<Node>(spark)] {
    if (lease) ObjectGenerator::Instance().UnActiveObject(lease.Get());
  });
}

Template ItemGetTween::EndGetEffect(ItemType type) const {
  const RewardResource* resource = MNRes::Instance().GetRewardData(type);
  return resource ? resource->getRewardItemEffect : Template();
}

bool ItemGetTween::IsInLobby() const {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == E_SCENE::Lobby;
}

bool ItemGetTween::IsFastAnim() const {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return lobby && lobby->isFastAnim;
}
