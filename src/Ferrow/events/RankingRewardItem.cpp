/*
 * Shows a list of rewards as a box, coins or a single item, judged by its size and first entry,
 * and passes a press on to the ranking popup on top. The two meet in `rewards`, which `Initialize`
 * keeps and the popup's bubble lists.
 */
#include "Ferrow/events/RankingRewardItem.h"

#include "Ferrow/events/RankingPopup.h"
#include "Ferrow/lobby/MNRes.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(RankingRewardItem);

void RankingRewardItem::Initialize(const std::vector<SpecReward>& list) {
  rewards = list;
  if (rewards.empty()) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  // The item may be filled again for another rank, so the former look goes off before the new one
  // goes on.
  for (Ref<Node>* look : {&objGiftbox, &objCoin, &objItem})
    if (*look) (*look)->SetActive(false);
  const SpecReward& first = rewards.front();
  const MNRes* res = MNRes::Find();
  if (rewards.size() > 1) {
    if (objGiftbox) objGiftbox->SetActive(true);
    if (const Sprite* box = res ? res->GetRewardBoxSprite(first.grade) : nullptr; box && imgGiftbox)
      imgGiftbox->SetSprite(*box);
    return;
  }
  if (first.Item() == ItemType::Coin) {
    if (objCoin) objCoin->SetActive(true);
    if (txtCoinCount) txtCoinCount->SetText(std::to_string(first.reward_count));
    return;
  }
  if (objItem) objItem->SetActive(true);
  if (const Sprite* icon = res ? res->GetRewardSprite(first.Item()) : nullptr; icon && imgItem)
    imgItem->SetSprite(*icon);
  if (txtItemCount) {
    // A count of 1 hides the label; 3 shows "x3".
    txtItemCount->GetNode().SetActive(first.reward_count > 1);
    txtItemCount->SetText(Text::Format("x{0}", first.reward_count));
  }
}

void RankingRewardItem::OnClick() {
  const PopupManager* popups = PopupManager::Find();
  auto* top = popups ? dynamic_cast<RankingPopup*>(popups->GetCurrentPopup()) : nullptr;
  if (!top) return;
  switch (top->type) {
    case E_Popup::PopupTalentShowRank:
    case E_Popup::PopupLeagueRank:
    case E_Popup::PopupWinningRank: break;
    default: return;
  }
  // The bubble works from the item pressed last, so this must be set before `ShowSpeechBubble`
  // runs.
  RankingPopup::clickedObj = this;
  top->ShowSpeechBubble();
}
