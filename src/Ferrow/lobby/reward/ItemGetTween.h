#pragma once

#include "Ferrow/data/ItemType.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Camera;
}

/// The path that a reward takes home.
DESCRIBED_ENUM(ShowGetItemType, Straight = 0, Parabola = 1, Beizer = 2)

/// How one fly-in looks and ends; every field has the value that most callers want.
struct FlyOptions {
  float startScale = 1.0f;
  float endScale = 0.5f;
  /// Seconds of the move and of the scale change.
  float delay = 0.5f;
  /// When the last object lands.
  Action onComplete;
  /// The scatter of created icons; on the arc also its radius.
  float radius = 100.0f;
  /// Curve: the bend takes the end's x and the start's y. Arc: which way it turns.
  bool isMovePos = false;
  /// Curve: the bend sits below the line rather than above.
  bool isXPos = false;
  /// Seconds before the move starts.
  float spawnDelay = 0.0f;
  /// Created icons grow in.
  bool isCreateScale = false;
  bool isWingEffect = false;
  /// The object goes back to the pool when it lands; without it the caller owns it there.
  bool isDestory = true;
  bool isSpawnEffct = false;
  /// Straight: how far the object backs off before it shoots home.
  float effectAmount = 1.0f;
  /// Straight: a haptic tick and the target's bump in the Lobby.
  bool isLobby = true;
  /// Straight: created icons show their count.
  bool isText = false;
  /// When the first object lands.
  Action OnActionStart;
  /// Arc: turns the other way round.
  bool isIcon = false;
  /// Arc: the landing sound plays.
  bool isSound = true;

  /// A reward that flies home itself in a straight shot: at full size, backing off a little first.
  static FlyOptions StraightItem();
  /// A burst of new coin icons, scattered about where the coins were won, each growing in.
  static FlyOptions CoinBurst(float startScale, float endScale);
};

/// Shows rewards flying to where they are counted: coins into the coin counter, stars into the star counter, and
/// lives, boosters, boxes, trophies and event icons into their buttons. One call launches a small burst of icons, or
/// one given object, along a curve, a straight shot with a short back-off, or an arc; each landing bumps the target,
/// sounds, leaves the item's sparkle and calls back. Calls are independent and any number may overlap.
///
/// A reward that cannot fly (nothing to count, or an item without an icon) still completes: its callbacks run at
/// once, so that a chain waiting on it goes on and the input it turned off comes back.
class ItemGetTween : public MonoSingleton<ItemGetTween> {
public:
  /// Seconds between two launches of one burst.
  static constexpr float kLaunchGapSeconds = 0.1f;
  /// Seconds that a landing sparkle stays before it goes back to the pool.
  static constexpr float kEffectSeconds = 1.0f;
  /// The most icons that a counted reward sends.
  static constexpr int kMaxIcons = 8;
  /// Amounts that one icon stands for.
  static constexpr int kAmountPerIcon = 5;

  /// `startViewport` is a local position under the fly layer; `endViewport` a world point as `cam` sees it, which
  /// becomes the landing point once. `item`, when given, flies instead of created icons and is moved under the layer.
  void ShowGetItemffect(Node* item, ShowGetItemType type, ItemType rewardType, int cnt, Vec3 startViewport,
                        Vec3 endViewport, Node* endTransform, FlyOptions options = {});

  /// The sparkle that the item leaves where it lands; empty for an item without one.
  Template EndGetEffect(ItemType type) const;

  /// How many objects a fly-in sends.
  static int FlyCount(ShowGetItemType type, ItemType rewardType, int cnt, bool hasItem);

  /// Everything that flies and every sparkle is parented here. Its canvas measures the world in screen pixels.
  Ref<Node> trParentPos;
  /// The camera through which landing points become screen points; none takes them as they are.
  Ref<Camera> cam;

protected:
  void Awake() override;

private:
  struct Flight;

  Routine Launch(std::shared_ptr<Flight> flight);
  Node* MakeObject(const Flight& flight);
  void MoveBezier(std::shared_ptr<Flight> flight, Node& object, Action arrival);
  void MoveStraight(std::shared_ptr<Flight> flight, Node& object, Action arrival);
  void MoveParabola(std::shared_ptr<Flight> flight, Node& object, Action arrival);
  void Arrive(const Flight& flight, Node* object, bool isFirst, bool isLast);
  bool IsInLobby() const;
  bool IsFastAnim() const;
};
