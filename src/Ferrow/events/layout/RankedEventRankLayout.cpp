#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/layout/RankingPopupLayout.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/kit/Compose.h"

using namespace Kit;

Widget PopupTalentShowRank::Compose() {
  const auto list = DynamicList<TalentShowDynamicContentPanel>(Axis::Vertical)
                        .Name("TalentShowRankingList")
                        .Tune<TalentShowDynamicContentPanel>([](TalentShowDynamicContentPanel& panel) {
                          panel.rankPrefab = TemplateOf<TalentShowRankingSlot>("TalentShowRankingSlot");
                          panel.spacing = Space::kTight;
                          panel.fillSize = true;
                        });
  dynamicContent = &list.Get<TalentShowDynamicContentPanel>();
  const auto pinned = Embed<TalentShowRankingSlot>("TalentShowMyRow");
  auto& pinnedRow = pinned.Get<TalentShowRankingSlot>();
  pinnedRow.isShowSlot = true;
  myRank = &pinnedRow;
  return RankingPopupLayout::Compose(*this,
                                     {.title = "Popup_TalentShow_Rank_Title",
                                      .tone = Tone::Special,
                                      .emblem = "events/talent_cup",
                                      .scoreIcon = "events/talent_cup",
                                      .onInfo = &PopupTalentShowRank::OnInfoButtonPress,
                                      .hasRewardBox = true},
                                     list, pinned);
}

Widget TalentShowRankingSlot::Compose() { return RankingPopupLayout::ComposeRow(*this, "events/talent_cup"); }

Widget PopupWinningRank::Compose() {
  const auto list = DynamicList<WinningDynamicContentPanel>(Axis::Vertical)
                        .Name("WinningRankingList")
                        .Tune<WinningDynamicContentPanel>([](WinningDynamicContentPanel& panel) {
                          panel.rankPrefab = TemplateOf<WinningRankingSlot>("WinningRankingSlot");
                          panel.spacing = Space::kTight;
                          panel.fillSize = true;
                        });
  dynamicContent = &list.Get<WinningDynamicContentPanel>();
  const auto pinned = Embed<WinningRankingSlot>("WinningMyRow");
  auto& pinnedRow = pinned.Get<WinningRankingSlot>();
  pinnedRow.isShowSlot = true;
  pinnedRow.isShowSlotWin = true;
  myRank = &pinnedRow;
  return RankingPopupLayout::Compose(*this,
                                     {.title = "Popup_Winning_Rank_Title",
                                      .tone = Tone::Warm,
                                      .emblem = "events/streak_flame",
                                      .scoreIcon = "events/streak_flame",
                                      .onInfo = &PopupWinningRank::OnInfoButtonPress,
                                      .hasRewardBox = true},
                                     list, pinned);
}

Widget WinningRankingSlot::Compose() {
  sprRankBg = {Sprite::Load("events/rank_bg_1"), Sprite::Load("events/rank_bg_2"), Sprite::Load("events/rank_bg_3")};
  const Vec2 size = RankingPopupLayout::kRowSize;
  const Widget row = RankingPopupLayout::ComposeRow(*this, "events/streak_flame");
  imgRankBg = imgFrame;
  // The score is written in white on the dark pill in every row.
  if (scoreFrame) scoreFrame->SetSprite(Sprite::Load("ui/pill_dark"));
  return Stack(row, Icon("ui/icon_sparkle", 44).At(Anchor::kTopLeft, {6, -4}).Name("Shine").Bind(uiShiny).Hidden(),
               Picture("events/streak_frame").Stretch().Name("MyFrame").Bind(frame).Hidden())
      .Size(size.x, size.y);
}
