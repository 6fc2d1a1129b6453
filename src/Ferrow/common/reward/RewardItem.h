#pragma once

#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Animator;
class ParticleSystem;
}  // namespace Platform

/// The icon of a reward wherever one is shown or flies: an item's picture with its count, or a reward box whose look
/// depends on its grade. A fly-in pops it in, sends it off with a trail, lets a box glow where it lands and bursts it
/// open; a tap on a box lists what it holds in a small speech panel, which the next touch anywhere closes.
///
/// Icons are pooled. One taken again keeps its box contents, its action and whether its animator runs from its last
/// use, unless `InitData` is told them again.
class RewardItem : public Component {
public:
  static constexpr float kTrailDelaySeconds = 0.1f;
  /// Trail particles for each unit that the icon flies.
  static constexpr float kTrailRateInFlight = 0.02f;

  Kit::Widget Compose();

  /// For a box, `cnt` is the box's reward group, or 0 with `grade` given; a box given a grade keeps the contents it
  /// held. `onEventAction` and the animator's running are only set when `isAnim`.
  void InitData(ItemType type, int cnt, Action onEventAction = {}, bool isAnim = true, int grade = 0);
  /// Timed items count minutes below an hour and hours from there on; everything else "x" and the count.
  void InitText(int cnt = 0, bool isText = false);
  /// An icon of the collect event, by the name of its goal.
  void InitCollectImg(std::string_view idx, int cnt = 0, bool isText = false);
  void SettingSpeed(int speed);
  void ChangeBoxImage(int grade);
  void SetAction(Action action) { onAction = std::move(action); }
  /// From the state's start.
  void PlayAnim(std::string_view animName);

  /// Coins come in without a pop.
  void SetSpawnAnim();
  void SetReSpawnAnim();
  /// Sends the icon off; a box does not fly.
  void WingAnim();
  /// Where a box has landed: it glows and waits, and the lobby takes input again.
  void RewardBoxPlayEffect();
  /// Bursts a box open, as the screen that showed it closes.
  void RewardBoxOpen();

  /// The clips' events; they run the action whatever their name.
  void OnAnimationPlay(const std::string& animName);
  /// The tap on a box.
  void OnClickBubble();
  void SpeechActiveFalse();

  bool IsSpeechOn() const { return isSpeechOn; }

  Ref<Image> imgItem;
  Ref<Animator> anim;
  Ref<RectTransform> rectTr;
  Ref<ParticleSystem> trail;
  Ref<Label> txtCnt;
  ItemType rewardType = ItemType::None;
  int rewardCnt = 0;
  int grade = 0;
  Ref<Node> pnTextBg;
  std::vector<Ref<Node>> effectObj;
  Ref<Button> btnSpeech;
  Ref<Node> pnSpeech;
  Ref<Node> trSpeechParent;
  Template speechRewardIcon;
  Template speechPlusIcon;
  /// The box's frames as it opens, closed first; they show only for a box, in place of `imgItem`.
  std::vector<Ref<Image>> imgBox;
  Ref<Node> objBox;
  /// The spring event's decoration of a box.
  Ref<Node> objBoxImg;
  Ref<Image> imgBoxFlower;
  /// Shown by the season pass's reward popup, which hides it as the icon flies.
  Ref<Node> seasonPassEffect;
  /// What a box holds, as its tap lists it.
  std::vector<SpecReward> boxRewardData;

private:
  void Awake() override;
  void Update() override;
  Routine TrailRoutine();

  Action onAction;
  bool isSpeechOn = false;
};

/// Whether an item counts seconds of unlimited use rather than pieces.
bool IsTimedItem(ItemType type);
/// "x5", or for a timed item "30m" below an hour and "2h" from there on.
std::string RewardCountText(ItemType type, int cnt);
/// The item's icon from the lobby's registry; none for a kind that it lacks.
Sprite RewardSprite(ItemType type);
