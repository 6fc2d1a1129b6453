/*
 * Dresses the group popups and rows of two ranked events and leaves the building to
 * RankingPopupLayout. Both popups give an info handler and ask for the reward box. The winning
 * rows also lay a shine and a frame of their own over the shared row.
 */
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/layout/RankingPopupLayout.h"

using namespace Kit;

Widget PopupTalentShowRank::Compose() {
  return RankingPopupLayout::ComposeGroup<TalentShowDynamicContentPanel, TalentShowRankingSlot>(
      *this, "TalentShow",
      {.title = "Popup_TalentShow_Rank_Title",
       .tone = Tone::Special,
       .emblem = "events/talent_cup",
       .scoreIcon = "events/talent_cup",
       .onInfo = &PopupTalentShowRank::OnInfoButtonPress,
       .hasRewardBox = true});
}

Widget TalentShowRankingSlot::Compose() { return RankingPopupLayout::ComposeRow(*this, "events/talent_cup"); }

Widget PopupWinningRank::Compose() {
  return RankingPopupLayout::ComposeGroup<WinningDynamicContentPanel, WinningRankingSlot>(
      *this, "Winning",
      {.title = "Popup_Winning_Rank_Title",
       .tone = Tone::Warm,
       .emblem = "events/streak_flame",
       .scoreIcon = "events/streak_flame",
       .onInfo = &PopupWinningRank::OnInfoButtonPress,
       .hasRewardBox = true});
}

Widget WinningRankingSlot::Compose() {
  sprRankBg = {Sprite::Load("events/rank_bg_1"), Sprite::Load("events/rank_bg_2"), Sprite::Load("events/rank_bg_3")};
  const Vec2 size = RankingPopupLayout::kRowSize;
  // Must come before the lines below: ComposeRow binds imgFrame and scoreFrame, which they read.
  const Widget row = RankingPopupLayout::ComposeRow(*this, "events/streak_flame");
  // Makes imgRankBg a second handle on the shared row's frame picture instead of adding another
  // image.
  imgRankBg = imgFrame;
  // The score is written in white on the dark pill in every row.
  if (scoreFrame) scoreFrame->SetSprite(Sprite::Load("ui/pill_dark"));
  // The outer stack repeats the row's 600 by 104, so the stretched frame covers exactly the row.
  return Stack(row, Icon("ui/icon_sparkle", 44).At(Anchor::kTopLeft, {6, -4}).Name("Shine").Bind(uiShiny).Hidden(),
               Picture("events/streak_frame").Stretch().Name("MyFrame").Bind(frame).Hidden())
      .Size(size.x, size.y);
}
