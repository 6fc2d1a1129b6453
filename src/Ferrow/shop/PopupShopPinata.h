#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/shop/PinataData.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// The opening of reward boxes: each box is hit ten times, faster and faster, and breaks to let its rewards out, box
/// after box. A tap skips the hits to the break, and after a break opens the next box.
class PopupShopPinata : public Popup {
public:
  static constexpr int kHits = 10;

  PopupShopPinata();

  Kit::Widget Compose();

  void Init(std::vector<PinataData> datas, std::vector<SpecReward> allData, bool isGacha);
  /// Plays the current box again from its spawn.
  void BoxOpen();
  void InitRewardObjects() {}
  void OnPopupClose() override;

  /// The animation that the box plays now, such as "Hit2".
  const std::string& CurrentAnimation() const { return currentAnimation; }

  std::vector<SpecReward> allList;
  bool isGacha = false;
  Ref<Node> pinataObj;
  Ref<Image> boxImage;
  Ref<Node> rewardRow;
  Ref<Node> hint;
  std::vector<PinataData> pinataDatas;
  int dataIndex = 0;
  bool isSkip = false;
  bool isEnd = false;
  float intervalTime = 0.5f;
  std::vector<Ref<Node>> effectList;
  /// The waits after each hit of the box being opened, in seconds.
  std::vector<float> hitWaits;

private:
  void Update() override;
  Routine BoxRoutine();
  Routine HitRoutine();
  Routine BreakRoutine();
  void Play(const char* common, const char* coin);
  bool IsCoinBox() const;
  void ShowRewards(bool shown);

  std::string currentAnimation;
  bool isHitting = false;
};
