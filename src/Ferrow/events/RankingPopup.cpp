/*
 * Holds what the contests' ranking popups share: the list, its rows, the player's pinned row, the
 * ended layout and the granting of rewards. A popup first stores its reward rows, its ranking and
 * the player's rank, then calls InitList, which fills the list, lays out the running or ended view
 * and pins the player's row. From the end of that frame on, Update shows the pinned row only while
 * the list has no item for the player. Contest differences come in through virtual methods for
 * rewards, names, time left and the result.
 */
#include "Ferrow/events/RankingPopup.h"

#include <algorithm>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/RankingRewardItem.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

// One slot shared by all ranking popups; ShowSpeechBubble reads it and does nothing while it is
// empty.
Ref<RankingRewardItem> RankingPopup::clickedObj;

namespace {

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

/// The look of a two-entry array: [0] the player's row, [1] the others.
template <class T>
const T* LookOf(const std::vector<T>& looks, bool mine) {
  const std::size_t look = mine ? 0 : 1;
  // A missing entry gives null and the caller keeps the present look: with one entry, the player's
  // row is styled and the others are not.
  return looks.size() > look ? &looks[look] : nullptr;
}

}  // namespace

// The list

void RankingListPanel::Init(std::vector<RankInfo> rows) { SetContent(std::move(rows), rankPrefab, false); }

// The rows

void RankingRowSlot::Init(const RankInfo& row, bool mine) {
  data = row;
  // A pinned row counts as the player's whatever its uid, so this must be set before Refresh.
  isPinned = mine;
  Refresh(false);
}

void RankingRowSlot::Refresh(bool) {
  const RankInfo& row = data;
  // A uid of 0 never matches, or rows without an id would pass as the player's while the player's
  // own id is 0.
  isMine = isPinned || (row.uid != 0 && row.uid == PlayerDataManager::UserID());
  if (isMine) {
    SetNameLook(PlayerDataManager::IsSeasonPass());
  } else {
    // Only other players' rows are switched on here; the pinned row's visibility belongs to
    // SetMyRank and CheckMyPos.
    GetNode().SetActive(true);
    SetNameLook(row.is_season_pass);
  }
  ShowGuild(row);

  // A medal needs both a place within MedalCount and a sprite: with a count of 3 and two sprites,
  // rank 3 falls back to its number.
  const bool isMedal = row.rank >= 1 && row.rank <= MedalCount() && row.rank <= static_cast<int>(sprRank.size());
  if (imgRank) {
    imgRank->GetNode().SetActive(isMedal);
    if (isMedal) imgRank->SetSprite(sprRank[static_cast<std::size_t>(row.rank - 1)]);
  }
  if (txtRank) {
    txtRank->GetNode().SetActive(!isMedal);
    txtRank->SetText(row.rank >= 1 ? std::to_string(row.rank) : std::string("-"));
  }
  if (objReward) objReward->Initialize(RewardsFor(row));
  if (txtUserName) txtUserName->SetText(NameFor(row));
  if (txtScore) txtScore->SetText(std::to_string(row.score));

  if (const Sprite* frame = LookOf(sprFrame, isMine); frame && imgFrame) imgFrame->SetSprite(*frame);
  // Virtual, so a contest can leave the score frame alone, as the win streak's row does.
  ChangeImg(isMine);
  if (const Color* color = LookOf(colorTxtTeam, isMine); color && txtGuildName) txtGuildName->SetTextColor(*color);
  if (const Color* color = LookOf(colorTxtScore, isMine); color && txtScore) txtScore->SetTextColor(*color);
  if (const Color* color = LookOf(colorTxtRank, isMine); color && txtRank) txtRank->SetTextColor(*color);
}

void RankingRowSlot::ChangeImg(bool mine) {
  if (const Sprite* bg = LookOf(sprBg, mine); bg && scoreFrame) scoreFrame->SetSprite(*bg);
}

void RankingRowSlot::ShowGuild(const RankInfo& row) {
  // Id 0 means no guild. The name is then emptied and the blank logo set, so a row that is filled
  // again keeps nothing of its former guild.
  const bool hasGuild = row.guild_id != 0;
  Show(pnGuild, hasGuild);
  if (txtGuildName) {
    txtGuildName->GetNode().SetActive(hasGuild);
    txtGuildName->SetText(hasGuild ? row.guild_name : std::string());
  }
  if (!logo) return;
  if (hasGuild)
    ShowTeamLogo(*logo, row.guild_logo);
  else if (nullLogo)
    logo->SetSprite(*nullLogo);
}

void RankingRowSlot::SetNameLook(bool isVip) {
  // The flag is inverted for LookOf, so entry 0 is the plain name style and entry 1 the season
  // pass style.
  if (const TextStyle* style = LookOf(fontMaterial, !isVip); style && txtUserName) txtUserName->SetStyle(*style);
}

// The popup

void RankingPopup::InitList(std::vector<RankInfo> rows, bool ended) {
  // Keeps Update from calling CheckMyPos until InitDelay has let the frame end.
  isInitEnd = false;
  isEnd = ended;
  rankingList = rows;
  if (dynamicContent) dynamicContent->Init(std::move(rows));
  // Reads myRankIdx and, through IsRewardRank and SetResult, the reward rows, so the popup must
  // have set them before it calls InitList.
  EndContentsCheck(ended);
  SetMyRank();
  StartRoutine(InitDelay());
  if (rewardBubble) rewardBubble->CloseImmediately();
}

Routine RankingPopup::InitDelay() {
  co_await EndOfFrame();
  isInitEnd = true;
}

const RankInfo* RankingPopup::MyRow() const {
  const int uid = PlayerDataManager::UserID();
  const auto row = std::ranges::find_if(rankingList, [uid](const RankInfo& r) { return r.uid == uid; });
  // Points into rankingList and is valid only until that list is assigned again.
  return row == rankingList.end() ? nullptr : &*row;
}

int RankingPopup::MyListedRank() const {
  const RankInfo* row = MyRow();
  // 0 stands for both a player who is not listed and a listed one without a valid place.
  return row && row->rank >= 1 ? row->rank : 0;
}

void RankingPopup::SetMyRank() {
  const RankInfo* row = MyRow();
  if (!myRank) return;
  if (myRankIdx == 0 || !row) {
    myRank->GetNode().SetActive(false);
    return;
  }
  myRank->GetNode().SetActive(true);
  myRank->Init(*row, true);
}

void RankingPopup::EndContentsCheck(bool ended) {
  Show(btnClose, !ended);
  Show(btnInfo, !ended);
  if (txtBtnClose) txtBtnClose->SetText(Localization::Get(IsRewardRank(myRankIdx) ? "Claim" : "OK"));
  if (!backgrounds.empty()) Show(backgrounds[0], !ended);
  if (backgrounds.size() > 1) Show(backgrounds[1], ended);
  Show(pnBottom, ended);
  Show(btnBottom, ended);
  if (rtRanking) {
    const Vec2 min = rtRanking->OffsetMin();
    // Raises the list's lower edge to make room for the bottom panel, by 200 in the league and 158
    // in the talent show; a running ranking goes back to 0.
    rtRanking->SetOffsetMin({min.x, ended ? EndedListOffset() : 0.f});
  }
  if (ended) SetResult(myRankIdx);
}

void RankingPopup::ShowSpeechBubble() {
  RankingRewardItem* item = clickedObj.Get();
  // The bubble opens only for a prize of two or more rewards.
  if (!item || item->rewards.size() < 2 || !rewardBubble) return;
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  rewardBubble->CloseImmediately();
  rewardBubble->SetRewards(item->rewards, "");
  // With the list's rectangle the bubble is opened against that area; without it, a fixed anchor
  // is used.
  if (dynamicContent && dynamicContent->RT)
    rewardBubble->Open(item->GetNode(), *dynamicContent->RT, true);
  else
    rewardBubble->Open(item->GetNode(), LW::UI::SpeechBubble::Anchor::UpperCenter, true);
}

void RankingPopup::InitRewardBox() {
  // A parent that already has a child is left alone, so calling Init again adds no second box.
  if (!tfRewardBox || !tfRewardBox->Children().empty()) return;
  const MNRes* res = MNRes::Find() ? MNRes::Find() : &MNRes::Instance();
  RewardItem* box = res->CreateRewardItem(ItemType::RewardBox, tfRewardBox.Get());
  if (!box) return;
  rewardBox = box;
  box->GetNode().SetLocalPosition(Vec3(0));
  box->GetNode().SetLocalScale(Vec3(0.5f, 0.5f, 1));
  // A box of the first grade, with no count: made bare, the item shows only its empty count tag.
  box->InitData(ItemType::RewardBox, 0, {}, false, 1);
}

void RankingPopup::CheckMyPos() {
  if (!myRank || !dynamicContent || myRankIdx <= 0 || dynamicContent->Items().empty()) return;
  // Items are indexed from 0 in rank order, so rank 7 looks for item 6. If the list has no such
  // item at the moment, the pinned row stands in for it; otherwise it hides, so the player is not
  // shown twice.
  myRank->GetNode().SetActive(!dynamicContent->FindItem(myRankIdx - 1));
}

void RankingPopup::Update() {
  // The clamp keeps the countdown at zero once the time has run out.
  if (txtTime)
    Modules::GameUtils::SetLocalizedTimeFormat(*txtTime, static_cast<std::int64_t>(std::max(RemainTime(), 0.0)));
  if (isInitEnd) CheckMyPos();
}

void RankingPopup::CloseAll() {
  PopupManager& popups = PopupManager::Instance();
  while (popups.IsOpendedPopup()) popups.Close();
}

void RankingPopup::GrantRankRewards(const std::vector<SpecReward>& rewards, EarnedBy earnedBy, const char* tag,
                                    int rank) {
  // Returns before the transaction opens, so an empty prize leaves no empty transaction behind.
  if (rewards.empty()) return;
  AppEventManager::StartTransaction();
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, earnedBy, tag, std::to_string(rank));
  AppEventManager::EndTransaction();
  // The items are already saved by now; outside the lobby only their display is left out.
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) return;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->CreateRewardItem(rewards, {});
}

namespace {

const SpecRankingEventReward* WeeklyRowOf(const std::vector<SpecRankingEventReward>& rows, int rank) {
  if (rank < 1) return nullptr;
  // Matches the ranking column, not the position: with rows for places 1, 2, 3 and 5, rank 4 finds
  // nothing. The pointer lasts only as long as the caller's rows.
  const auto row = std::ranges::find(rows, rank, &SpecRankingEventReward::ranking);
  return row == rows.end() ? nullptr : &*row;
}

}  // namespace

bool RankingPopup::HasWeeklyReward(const std::vector<SpecRankingEventReward>& rows, int rank) {
  return WeeklyRowOf(rows, rank) != nullptr;
}

std::vector<SpecReward> RankingPopup::WeeklyRewards(const std::vector<SpecRankingEventReward>& rows, int rank, int year,
                                                    int week) {
  const SpecRankingEventReward* row = WeeklyRowOf(rows, rank);
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!row || !spec) return {};
  // One row can name different reward groups for different weeks, so the group is resolved here;
  // it may still hold no rewards although HasWeeklyReward is true.
  return spec->GetRewardDataList(row->GetRewardGroupId(year, week));
}
