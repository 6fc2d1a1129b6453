/*
 * Builds the popup that offers to continue a failed level for coins or by watching an ad. Compose
 * prepares the sprites and the animator, then makes the parts from the inside out: rewards, losses
 * and button faces first, the dialog around them last. Nearly every part is bound to a member and
 * many start hidden, so the popup can switch between its variants later without building anything
 * again.
 */
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/shop/BottomPack.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kCharacterSide = 150;
// Shared by the main pictures in the row of losses, so that heart, gift, flower, medal and balloon
// line up whichever of them are shown.
constexpr float kStakeSide = 84;
constexpr float kBoosterSide = 76;

/// A life at stake: the heart that breaks, or the infinite heart while unlimited lives run.
Widget LifePanel(Ref<Node>& lose, Ref<Node>& unlimited) {
  // Both hearts lie in one stack, so either can take the other's place without moving the row. The
  // "-1" badge is inside "Lose" and disappears with it.
  return Stack(Stack(Icon("ui/heart", kStakeSide), Badge(Verbatim("-1")).At(Anchor::kTopRight)).Name("Lose").Bind(lose),
               Icon("hud/heart_infinite", kStakeSide).Name("UnLimited").Bind(unlimited).Hidden());
}

/// The moves that a continue adds, as a footprint and a bold "+5".
Widget Moves(std::vector<Ref<Label>>& labels, float side) {
  // Each call adds its label to the same list, so the reward row and the sticker on the coin
  // button can be updated together. The side sizes only the icon: 72 in the row, 36 on the
  // sticker, with the same text type in both.
  return Row(Icon("ui/icon_moves", side),
             Number(Verbatim("+5")).Bind(labels).Type(TypeSize::Button).Outline(Tone::Night))
      .Gap(Space::kTight);
}

}  // namespace

// Several members are lists that grow here, so this should run once per popup: a second run would
// leave six sprites in sprPumble instead of three, and the later ones would never match a step
// from 0 to 2.
Widget PopupGameContinue::Compose() {
  // The streak gift grows with each step: one gift, then a ribbon on it, then a trophy.
  for (const char* sprite : {"ui/icon_gift", "ui/icon_ribbon", "ui/icon_trophy"})
    sprPumble.push_back(Sprite::Load(sprite));
  Node& root = ComposedRoot();
  // A canvas group already on the root is reused, whereas the animator is always added new.
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("level/continue#popup");
  anim = animator;

  // One hidden plate is made per entry of rewardBoosters, so the entries must exist before this
  // point; with none, the row stays empty. The loop takes each slot by reference because the
  // bindings write into the popup's own slots, not into copies.
  std::vector<Widget> boosters;
  for (ContinueRewardBoosterUI& slot : rewardBoosters)
    boosters.push_back(
        Plate(Tone::Reward, Stack(Icon("", kBoosterSide).Name("Icon").Bind(slot.boosterIcon),
                                  Number(Verbatim("x2")).Name("Count").Bind(slot.textCount).At(Anchor::kBottomRight)))
            .Name("Booster")
            .Bind(slot.mainNode)
            .Hidden());

  // The loop binds the badges in order, so the crown is the third entry of objWinBadge. All three
  // lie over each other at the medal's corner and start hidden.
  std::vector<Widget> badges;
  for (const char* sprite : {"ui/icon_hard", "ui/icon_hard", "ui/icon_crown"})
    badges.push_back(Icon(sprite, 40).Name("Badge").Bind(objWinBadge).Hidden());
  const Widget winStreak = Stack(Icon("ui/icon_medal", kStakeSide).Name("Best").Bind(objWinningBest),
                                 Icon("ui/icon_medal_gold", kStakeSide).Name("Best2").Bind(objWinningBest).Hidden(),
                                 Stack(badges).At(Anchor::kTopRight))
                               .Name("WinStreak")
                               .Bind(objWinningIcon);

  // Nothing hides these five groups here, so they all start visible; each has its own binding and
  // can be hidden alone. The gift is bound twice, as the image whose sprite changes and as the
  // part to show or hide.
  const Widget lost =
      Row(LifePanel(panelHeartLose, panelHeartUnLimited).Name("Heart").Bind(pnHeart),
          Icon("ui/icon_gift", kStakeSide).Name("GiftStep").Bind(imgPumble).Bind(pnPumbleGift),
          Column(Icon("ui/icon_flower", kStakeSide).Name("Icon").Bind(imgBlockIcon), Number(Bind(txtBlockCnt)))
              .Name("CollectPieces")
              .Bind(imgBlock),
          winStreak, Icon("ui/icon_balloon", kStakeSide).Name("Balloon").Bind(objBalloon))
          .Name("LoseObjects")
          .Bind(loseObjectsNode);

  const Widget rewards =
      Plate(Tone::Reward, Row(Moves(textMoveCount, 72), Row(boosters).Gap(Space::kTight)).Name("RewardRow"))
          .Name("Rewards")
          .Bind(continueRewards);

  // What the coin button buys stands on one line under its name: the price, or "Free"; the moves that the ad button
  // would give too sit on a sticker at its corner.
  const Widget coinFace =
      Column(Line(Term("Popup_GameContinue_Button")).Type(TypeSize::Button).Outline(Tone::Go),
             Row(Icon("ui/coin", 48), Number(Bind(textCoinPrice)).Type(TypeSize::Button).Outline(Tone::Go))
                 .Gap(Space::kTight)
                 .Name("Price")
                 .Bind(coinPrice),
             Number(Term("Popup_VIPPass_Free").Bind(txtCoin)).Name("Free").Type(TypeSize::Button).Outline(Tone::Go))
          .Gap(0);
  // The sticker and the lock stand on the button's corners; the lock shows while the player cannot pay.
  const Widget coinButton =
      Stack(
          FaceButton(Tone::Go, coinFace, &PopupGameContinue::OnClickContinue).Name("Continue").Wide().Bind(btnContinue),
          Slab(Tone::Night, Moves(textMoveCount, 36))
              .Name("Moves")
              .Over(Anchor::kTopRight, {-34, 4})
              .Bind(moveCountInContinue),
          Icon("ui/lock", 60).Name("Lock").Over(Anchor::kTopLeft, {22, -6}).Bind(continueLock).Hidden())
          .Wide();
  // The ad's count has its own label, txtRewardAdMoveCount, so updating textMoveCount does not
  // change it.
  const Widget adFace = Column(
      Row(Icon("ui/icon_ad", 48), Line(Term("Popup_GameContinue_Watch")).Type(TypeSize::Button).Outline(Tone::Warm))
          .Gap(Space::kTight),
      Row(Icon("ui/icon_moves", 40), Number(Bind(txtRewardAdMoveCount)).Type(TypeSize::Button).Outline(Tone::Night))
          .Gap(Space::kTight));

  // The close button and "GiveUp" share OnPopupClose, so that handler has to treat both as the
  // same choice.
  return Dialog(
      {.title = Term("Popup_GameContinue_Title"), .onClose = &PopupGameContinue::OnPopupClose, .width = 640},
      Column(
          Stack(Icon("cast/portrait_pumble_sad", kCharacterSide).Name("FailCharacter").Bind(imgFailChar),
                Icon("cast/portrait_pumble_wink", kCharacterSide).Name("SeasonCharacter").Bind(imgSeasonChar).Hidden()),
          rewards, Paragraph(Term("Popup_GameContinue_Desc").Bind(localization)).Name("Desc"), lost)
          .Name("Body")
          .Bind(pnBg),
      Row(coinButton, FaceButton(Tone::Warm, adFace, &PopupGameContinue::OnClickContinueByAd)
                          .Name("ContinueByAd")
                          .Wide()
                          .Bind(btnRewardAdContinue)),
      TextButton(Tone::Danger, Term("Ingame_Quit_GiveUp"), &PopupGameContinue::OnPopupClose, ButtonSize::Small)
          .Name("GiveUp")
          .Bind(btnGiveUp),
      Embed<BottomPackContainer>("OfferStrip").Bind(bottomPackContainer).Hidden(),
      Note(Term("Popup_GameContinue_Info")).Name("Info").Bind(txtInfo));
}
