#pragma once

#include "Ferrow/data/net/GamePackets.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Widget.h"

/// The question behind the pause popup's quit button: it lists what giving the level up loses (a life, the streak
/// gift's step, the collect-event pieces gathered in this try), and confirming spends the life, reports the end of
/// the play and offers a retry. Cancelling it resumes the level at once, pause included.
class PopupGameQuit : public Popup {
public:
  /// What the warning shows for one set of stakes.
  struct Warning {
    std::string description;
    bool showsHeart = false;
    bool showsHeartMini = false;
    /// Within whichever life panel shows: the life-lost part, else the unlimited part.
    bool showsLifeLost = true;
    bool showsStakes = true;
  };
  /// The warning for these stakes: whether unlimited lives run, and whether a gift step or collected pieces are lost.
  static Warning WarningFor(bool isUnlimitedLife, bool hasStakes);

  PopupGameQuit();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// Also closes the pause under it, which resumes the level.
  void OnPopupClose() override;
  void OnClickQuit();
  /// The reply to the quit's game end.
  static void OnSuccess(const ResponsePacket_GameEnd& reply);

  void InitPopup();
  void ReSettingPopup();
  void SetPumble(int step);
  void SetCollect(int count);

  Ref<Node> pnBg;
  Ref<Node> pnHeart;
  Ref<Node> panelHeartLose;
  Ref<Node> panelHeartUnLimited;
  Ref<Node> pnHeartMini;
  Ref<Node> panelHeartLoseMini;
  Ref<Node> panelHeartUnLimitedMini;
  Ref<Node> imgBlock;
  Ref<Image> imgBlockIcon;
  Ref<Label> txtBlockCnt;
  Ref<LocalizedLabel> localization;
  Ref<Node> pnPumbleGift;
  Ref<Image> imgPumble;
  /// The gift of each step, the first step first.
  std::vector<Sprite> sprPumble;
  int collectCnt = 0;
  Ref<Button> buttonYes;

protected:
  void Update() override;
};
