/*
 * Drives one pooled reward icon. `InitData` comes first: it stores the item type that later calls
 * branch on, resets picture, trail and effects, and for a box settles its contents and look. The
 * animation calls then play named states, whose clip events run the stored action. A tap on a box
 * fills the speech panel from `boxRewardData`, and `Update` empties it at the next press. The free
 * functions turn an item type, with its count where needed, into text and a sprite.
 */
#include "Ferrow/common/reward/RewardItem.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

// The test is on the enum's name, so renaming a timed item, or adding one without "UnlimitedSec"
// in its name, changes how its count is shown.
bool IsTimedItem(ItemType type) { return EnumName(type).find("UnlimitedSec") != std::string_view::npos; }

// Integer division drops the remainder: 1800 gives "30m", 5400 gives "1h", and a timed count below
// 60 gives "0m".
std::string RewardCountText(ItemType type, int cnt) {
  if (!IsTimedItem(type)) return "x" + std::to_string(cnt);
  if (cnt < kSecondsPerHour) return std::to_string(cnt / kSecondsPerMinute) + "m";
  return std::to_string(cnt / kSecondsPerHour) + "h";
}

Sprite RewardSprite(ItemType type) {
  const Sprite* sprite = MNRes::Instance().GetRewardSprite(type);
  return sprite ? *sprite : Sprite();
}

void RewardItem::Awake() {
  if (!rectTr) rectTr = RectTransform::Of(GetNode());
  if (anim) anim->onEvent.Subscribe(this, &RewardItem::OnAnimationPlay);
  if (btnSpeech) btnSpeech->onClick.Subscribe(this, &RewardItem::OnClickBubble);
}

void RewardItem::InitData(ItemType type, int cnt, Action onEventAction, bool isAnim, int boxGrade) {
  // A pooled icon may still run at the speed its last user set.
  SettingSpeed(1);
  rewardCnt = cnt;
  rewardType = type;
  grade = boxGrade;
  if (txtCnt) txtCnt->GetNode().SetActive(false);

  const bool isBox = type == ItemType::RewardBox;
  if (imgItem) {
    imgItem->SetSprite(RewardSprite(type));
    imgItem->SetNativeSize();
    // A box shows its own frames instead.
    imgItem->GetNode().SetActive(!isBox);
  }
  Show(objBox, isBox);
  // The trail emits nothing until `TrailRoutine` raises its rate in flight.
  if (trail) trail->ratePerUnit = 0;
  for (const Ref<Node>& effect : effectObj) Show(effect, false);
  if (anim) {
    anim->Rebind();
    if (isAnim) {
      anim->SetEnabled(true);
      onAction = std::move(onEventAction);
    }
  }
  // A box shows no count, so it shows no empty pill where the count would stand.
  Show(pnTextBg, !isBox);
  if (!isBox) return;

  int shownGrade = grade;
  if (grade == 0) {
    // Before the design tables are loaded there is no group to show.
    const SpecDataManager* tables = SpecDataManager::Find();
    boxRewardData = tables ? tables->GetRewardBox(rewardCnt) : std::vector<SpecReward>();
    if (boxRewardData.empty()) {
      // Nothing says what such a box looks like; it keeps the frames it had.
      Log::Warning("The reward box {} has no rewards", rewardCnt);
      shownGrade = 0;
    } else {
      // The look comes from the group's first reward alone, so the grades of the others have no
      // effect.
      shownGrade = boxRewardData.front().grade;
    }
  }
  if (shownGrade != 0) ChangeBoxImage(shownGrade);
  if (btnSpeech) {
    // Only the tap's own binding survives what earlier users of this icon subscribed.
    btnSpeech->onClick.Clear();
    btnSpeech->onClick.Subscribe(this, &RewardItem::OnClickBubble);
  }
}

// The format depends on `rewardType`, so `InitData` has to run first. The text is written even
// when it stays hidden.
void RewardItem::InitText(int cnt, bool isText) {
  // The background goes off even when there is no count label, but comes on only with one, so no
  // empty pill shows.
  if (!isText) Show(pnTextBg, false);
  if (!txtCnt) return;
  if (isText) Show(pnTextBg, true);
  txtCnt->GetNode().SetActive(isText);
  txtCnt->SetText(RewardCountText(rewardType, cnt));
}

// Call this after `InitData`, which would otherwise put the item's own sprite back. A name without
// an icon leaves an empty sprite.
void RewardItem::InitCollectImg(std::string_view idx, int cnt, bool isText) {
  InitText(cnt, isText);
  if (!imgItem) return;
  const Sprite* icon = MNRes::Instance().GetCollectData(idx);
  imgItem->SetSprite(icon ? *icon : Sprite());
  imgItem->SetNativeSize();
  imgItem->GetNode().SetActive(true);
}

void RewardItem::SettingSpeed(int speed) {
  if (anim) anim->SetSpeed(static_cast<float>(speed));
}

void RewardItem::ChangeBoxImage(int boxGrade) {
  const MNRes& resources = MNRes::Instance();
  if (const std::vector<Sprite>* frames = resources.GetRewardBoxAnimImgSprite(boxGrade)) {
    // Stops at the shorter list: with 2 images and 1 frame, the second image keeps its earlier
    // sprite.
    for (size_t i = 0; i < imgBox.size() && i < frames->size(); ++i)
      if (imgBox[i]) imgBox[i]->SetSprite((*frames)[i]);
  }
  // Event type 1 is the spring event, which dresses the boxes in flowers.
  const bool isSpringEvent = PlayerDataManager::CheckEvent(1);
  if (isSpringEvent && imgBoxFlower) {
    const Sprite* flower = resources.GetRewardBoxSpriteFlower(boxGrade);
    imgBoxFlower->SetSprite(flower ? *flower : Sprite());
  }
  Show(objBoxImg, isSpringEvent);
}

void RewardItem::PlayAnim(std::string_view animName) {
  if (anim) anim->Play(animName, 0, 0);
}

void RewardItem::SetSpawnAnim() {
  if (rewardType == ItemType::Coin) return;
  if (anim) anim->Rebind();
  PlayAnim("Spawn");
}

void RewardItem::SetReSpawnAnim() { PlayAnim("Respawn"); }

void RewardItem::WingAnim() {
  if (rewardType == ItemType::RewardBox) return;
  if (GetNode().IsActiveInHierarchy()) StartRoutine(TrailRoutine());
  if (rewardType == ItemType::Coin) Show(pnTextBg, false);
  PlayAnim("Wing");
}

Routine RewardItem::TrailRoutine() {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kTrailDelaySeconds);
  if (trail) trail->ratePerUnit = kTrailRateInFlight;
}

void RewardItem::RewardBoxPlayEffect() {
  for (const Ref<Node>& effect : effectObj) Show(effect, true);
  PlayAnim("Idle");
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
}

void RewardItem::RewardBoxOpen() {
  if (rewardType != ItemType::RewardBox || !GetNode().IsActiveInHierarchy()) return;
  for (const Ref<Node>& effect : effectObj) Show(effect, false);
  PlayAnim("Open");
}

// A clip with several events runs the action once for each, since the name is ignored and
// `onAction` is not cleared after a run.
void RewardItem::OnAnimationPlay(const std::string&) {
  if (onAction) onAction();
}

void RewardItem::Update() {
  if (Input::IsPointerDown()) SpeechActiveFalse();
}

void RewardItem::SpeechActiveFalse() {
  // `Update` calls this at every press, so the flag spares the walk through the children while no
  // panel is open.
  if (!isSpeechOn) return;
  if (trSpeechParent) {
    // Only what the panel took from the pool goes back: anything else that lies there belongs to the layout.
    ObjectGenerator& pool = ObjectGenerator::Instance();
    for (Node* child : trSpeechParent->Children())
      if (pool.GetOriginObject(child)) pool.UnActiveObject(child);
  }
  Show(pnSpeech, false);
  isSpeechOn = false;
}

void RewardItem::OnClickBubble() {
  // The whole icon takes taps, but only a box lists anything: an icon pooled after showing a box keeps that box's
  // contents. A box whose contents are unknown has nothing to list.
  if (rewardType != ItemType::RewardBox || boxRewardData.empty() || !trSpeechParent) return;
  ObjectGenerator& pool = ObjectGenerator::Instance();
  // Shared by icons and plus signs: a pooled node may keep the position, scale and hidden state of
  // its last use, so each is set anew.
  const auto take = [&](const Template& origin) -> Node* {
    Node* node = pool.GenerateObject(origin, trSpeechParent.Get());
    if (!node) return nullptr;
    node->SetLocalPosition(Vec3(0));
    node->SetLocalScale(1);
    node->SetActive(true);
    return node;
  };
  for (size_t i = 0; i < boxRewardData.size(); ++i) {
    if (Node* icon = take(speechRewardIcon))
      if (Image* image = icon->GetInChildren<Image>(Include::Inactive))
        image->SetSprite(RewardSprite(boxRewardData[i].Item()));
    // Plus signs go between entries: three rewards take two, a single one takes none.
    if (i + 1 < boxRewardData.size()) take(speechPlusIcon);
  }
  isSpeechOn = true;
  Show(pnSpeech, true);
}
