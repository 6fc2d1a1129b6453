/*
 * Fills a strip of pooled ranking rows for the event in which the player is ranked, and keeps its
 * countdown running. Init reads the lists already held in the player state, builds the rows
 * through MakeRows, picks the look in SetUI and starts a Tick that hides the strip when the time
 * is up. MakeRows adds to objRankList without emptying it; RemoveAllData is what hands the rows
 * back and resets myIdx, which is an index into that list.
 */
#include "Ferrow/events/WinStreakStartPopupBottom.h"

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

using TalentState = PlayerEvent::TalentShowEventData::State;
using WinningState = PlayerEvent::WinningEventData::State;

/// The rows before the player's that the strip shows from its start.
constexpr int kRowsAtStart = 3;
/// Half the strip's width: the player's row is brought to the middle.
constexpr float kHalfStrip = 357.5f;

}  // namespace

void WinStreakBottomSlot::Init(bool isMy, int idx, const std::string& name, int cnt, int logo) {
  // Places 0 to 2 show a medal and no number; later places show the badge and a number. So idx 2
  // takes sprite 2 with empty text, while idx 3 takes sprite 3 with the text "4". A negative idx
  // falls to the badge as well.
  const bool isMedal = idx >= 0 && idx < kRowsAtStart;
  // kRowsAtStart doubles as the index of the plain badge, so at least four sprites are needed
  // before either kind can be set.
  if (imgRank && sprRank.size() > static_cast<std::size_t>(kRowsAtStart))
    imgRank->SetSprite(sprRank[static_cast<std::size_t>(isMedal ? idx : kRowsAtStart)]);
  if (txtRank) txtRank->SetText(isMedal ? std::string() : std::to_string(idx + 1));
  if (imgFrame && sprFrame.size() >= 2) imgFrame->SetSprite(sprFrame[isMy ? 0 : 1]);
  if (txtName) txtName->SetText(isMy ? PlayerDataManager::NickName() : name);
  if (txtCnt) {
    // The talent rows come one lower than their cups; the win streak's as they are.
    if (UIManagerLobby::isCheckTalentRank()) txtCnt->SetText(std::to_string(cnt + 1));
    if (UIManagerLobby::isCheckRank()) txtCnt->SetText(std::to_string(cnt));
  }
  if (imgGuild) {
    const MNRes* res = MNRes::Find();
    // Crest numbers start at 1 and sprites at 0, so logo 1 reads sprite 0. Rows are pooled, so the
    // crest's node is switched both on and off here; otherwise a row last used without a crest
    // would keep it hidden.
    const Sprite* crest = res && logo != 0 ? res->GetLogoSprite(logo - 1) : nullptr;
    imgGuild->GetNode().SetActive(crest != nullptr);
    if (crest) imgGuild->SetSprite(*crest);
  }
}

void WinStreakBottomSlot::OnClickRanking() {
  PopupManager& popups = PopupManager::Instance();
  const auto& player = *PlayerDataManager::state;
  if (UIManagerLobby::isCheckTalentRank()) {
    if (auto* popup = popups.Open<PopupTalentShowRank>(E_Popup::PopupTalentShowRank))
      popup->Init(player.talentRankingList, false);
  } else if (UIManagerLobby::isCheckRank()) {
    if (auto* popup = popups.Open<PopupWinningRank>(E_Popup::PopupWinningRank))
      popup->Init(player.winRankingList, false);
  }
}

bool WinStreakStartPopupBottom::IsShowAble() {
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) return false;
  const WinningState streak = PlayerDataManager::GetWinningState();
  // A streak that is being settled or waits for its claim keeps the strip away even when the
  // player is also ranked in the talent show.
  if (streak == WinningState::Calculate || streak == WinningState::RewardAble) return false;
  if (PlayerDataManager::GetTalentShowState() == TalentState::RewardAble) return false;
  return UIManagerLobby::isCheckRank() || UIManagerLobby::isCheckTalentRank();
}

void WinStreakStartPopupBottom::RemoveAllData() {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (const Ref<Node>& row : objRankList)
    if (row) pool.UnActiveObject(row.Get());
  objRankList.clear();
  myIdx = -1;
}

void WinStreakStartPopupBottom::Init() {
  isWin = false;
  isTalent = false;
  // Both countdowns stop before anything is rebuilt, so a Tick from an earlier Init cannot hide
  // the newly filled strip.
  winTick.Stop();
  talentTick.Stop();
  const auto& player = *PlayerDataManager::state;
  if (UIManagerLobby::isCheckRank() && rankSlot.size() > 0) {
    isWin = true;
    MakeRows(player.winRankingList, rankSlot[0], false);
    winTick = StartRoutine(Tick(true));
  }
  if (UIManagerLobby::isCheckTalentRank() && rankSlot.size() > 1) {
    isTalent = true;
    MakeRows(player.talentRankingList, rankSlot[1], true);
    talentTick = StartRoutine(Tick(false));
  }
  SetUI();
}

void WinStreakStartPopupBottom::MakeRows(const std::vector<RankInfo>& rows, const Template& slot, bool isTalentRows) {
  if (rows.empty() || !trParent) return;
  const int uid = PlayerDataManager::UserID();
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (const RankInfo& row : rows) {
    auto* item = pool.GenerateObject<WinStreakBottomSlot>(slot, trParent.Get());
    if (!item) continue;
    item->GetNode().SetLocalScale({1, 1, 1});
    item->GetNode().SetActive(true);
    objRankList.push_back(&item->GetNode());
    // A talent score goes in one lower and the slot adds the one back: a score of 12 is passed as
    // 11 and written as 12. The rank counts from 1 and the slot from 0, hence the other
    // subtraction.
    const bool isMine = row.uid == uid;
    item->Init(isMine, row.rank - 1, row.nickname, isTalentRows ? row.score - 1 : row.score, row.guild_logo);
    // Taken from objRankList and not from the position in `rows`, because a row that the pool did
    // not give is skipped and the list may already hold other rows.
    if (isMine) myIdx = static_cast<int>(objRankList.size()) - 1;
  }
  if (myIdx >= 0) StartRoutine(ScrollChange(objRankList[static_cast<std::size_t>(myIdx)]));
}

Routine WinStreakStartPopupBottom::ScrollChange(Ref<Node> target) {
  // The positions and sizes below are read only after the frame ends, when the rows just added
  // have had their layout.
  co_await EndOfFrame();
  if (!scrollRect || !target) co_return;
  float position = 0;
  if (myIdx >= kRowsAtStart && scrollRect->content) {
    const float room = scrollRect->content->Size().x - scrollRect->Viewport().Size().x;
    // Turns the row's place into a scroll share from 0 to 1. With a content of 1500 and a viewport
    // of 715 the room is 785, and a row at x 750 gives (750 - 357.5) / 785 = 0.5. The clamp holds
    // the last rows at the end, and content that fits the viewport stays at 0 instead of dividing
    // by zero.
    position = room > 0 ? std::clamp((target->LocalPosition().x - kHalfStrip) / room, 0.f, 1.f) : 0.f;
  }
  scrollRect->SetNormalizedPosition(Axis::Horizontal, position);
}

void WinStreakStartPopupBottom::SetUI() {
  // The win streak's look goes first when both flags are set.
  const std::size_t look = isWin ? 0 : 1;
  if (imgTitleBg && look < sprTitleBg.size()) imgTitleBg->SetSprite(sprTitleBg[look]);
  if (imgSlideBg && look < sprSlideBg.size()) imgSlideBg->SetSprite(sprSlideBg[look]);
  if (txtTitle && look < strLocalTitle.size()) txtTitle->SetTerm(strLocalTitle[look]);
}

Routine WinStreakStartPopupBottom::Tick(bool win) {
  while (true) {
    const double left = win ? MNTimer::GetWinningShowTimer() : MNTimer::GetTalentShowTimer();
    if (left <= 0) {
      GetNode().SetActive(false);
      co_return;
    }
    if (txtTimer) Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(left));
    co_await NextFrame();
  }
}
