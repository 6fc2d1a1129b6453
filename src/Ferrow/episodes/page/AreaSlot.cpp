/*
 * Fills an episode's card with its title, progress, look and milestone boxes, and handles its
 * taps. The card's state and episode number steer nearly all of it: SetLook() turns the state into
 * visible parts, SetProgress() compares the number with the player's current episode, and
 * SetRewardBox() puts boxes on the bar only where both fit. Init() runs these steps once, and
 * UpdateSlotSld() repeats them as building goes on. State has to be set before Init(), which reads
 * it but does not set it.
 */
#include "Ferrow/episodes/page/AreaSlot.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(AreaSlot);

namespace {

/// The UI layer that the milestone boxes are drawn on.
constexpr int kUiLayer = 5;

// The "{}" format gives the fewest digits that still stand for the value: 2.5 prints as 2.5, not
// as 2.500000.
std::string Shortest(float value) { return fmt::format("{}", value); }

}  // namespace

// The index is stored first because Episode() is derived from it and the steps below call that: an
// idx of 4 is episode 5. Without the spec tables the name stays empty and the title is just "5. ".
void AreaSlot::Init(int seasonValue, int idxValue) {
  season = seasonValue;
  idx = idxValue;
  SetProgress();
  SetLook();
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::string name = tables ? tables->GetLocalizeString(fmt::format("EPISODE_NAME_{}", Episode())) : "";
  if (txtTitle) txtTitle->SetText(fmt::format("{}. {}", Episode(), name));
  SetRewardBox();
}

void AreaSlot::SetProgress() {
  // Each card tells its own episode: the current one as far as it is built, a finished one whole, a later one not
  // begun.
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const int current = PlayerDataManager::CurrentEpisode();
  // With no job manager the bar and its text keep what they last showed.
  if (!jobs) return;
  const float props = static_cast<float>(jobs->maxProbCount);
  if (Episode() == current)
    SetProbSld(static_cast<float>(jobs->BuiltCount()), props);
  else {
    const SpecDataManager* tables = SpecDataManager::Find();
    // A set, because several jobs may share one prob_id and should count once: ids 3, 3 and 7 give
    // 2. A finished episode then reads 2/2 and a later one 0/2.
    std::set<int> own;
    if (tables)
      for (const SpecEpisodeJobData& job : tables->GetEpisodeJobSpecList(Episode())) own.insert(job.prob_id);
    const float count = static_cast<float>(own.size());
    SetProbSld(Episode() < current ? count : 0, count);
  }
}

// Both outputs are capped at the maximum: 12 of 10 fills the bar and reads 10/10. A maximum of 0
// skips the division, leaving the bar empty and the text 0/0.
void AreaSlot::SetProbSld(float value, float max) {
  if (sldProb) sldProb->SetValue(max > 0 ? std::min(value / max, 1.0f) : 0);
  if (txtProb) txtProb->SetText(Shortest(std::min(value, max)) + "/" + Shortest(max));
}

void AreaSlot::SetLook() {
  const std::vector<Sprite>* pictures = MNRes::Instance().GetEpisodeThum(Episode());
  // Entry 0 is used for the current and locked looks, entry 1 for the finished one. If the list is
  // absent or too short, the card keeps the picture it has.
  const auto picture = [&](size_t k) {
    if (episodeBg && pictures && pictures->size() > k) episodeBg->SetSprite((*pictures)[k]);
  };
  const auto show = [](const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
  };
  if (episodeBg) episodeBg->isGrey = state == chapterState::Lock;
  switch (state) {
    case chapterState::Select:
      picture(0);
      show(sldProb ? Ref<Node>(&sldProb->GetNode()) : Ref<Node>(), true);
      show(sldFrame, true);
      show(pnBottom, true);
      show(imgLock, false);
      show(btnGroup, true);
      show(goComplete, false);
      show(showEpisodeBtn, false);
      show(goBtn, true);
      break;
    case chapterState::Lock:
      picture(0);
      show(pnBottom, false);
      show(sldProb ? Ref<Node>(&sldProb->GetNode()) : Ref<Node>(), false);
      show(imgLock, true);
      show(btnGroup, false);
      show(goComplete, false);
      break;
    case chapterState::NotSelect:
      picture(1);
      show(sldFrame, false);
      show(pnBottom, true);
      show(imgLock, false);
      show(btnGroup, true);
      show(goComplete, true);
      show(goBtn, false);
      show(showEpisodeBtn, true);
      break;
  }
}

// A finished last episode is still the player's current one, so comparing numbers alone would
// never give it the done look. The state changes before SetRewardBox() runs, which then removes
// the old boxes and adds none.
void AreaSlot::UpdateSlotSld() {
  const std::optional<SpecMobileVersion> version = SpecDataManager::Instance().GetVersionSpec();
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  if (version && Episode() == version->max_episode && Episode() == PlayerDataManager::CurrentEpisode() && jobs &&
      EpisodeJobManager::Instance().IsCheckCompleteEpisode()) {
    state = chapterState::NotSelect;
    SetLook();
  }
  SetProgress();
  SetRewardBox();
}

void AreaSlot::SetRewardBox() {
  // Old boxes go before any check below can return, so a card that no longer qualifies ends up
  // with none and repeated calls do not pile boxes up.
  for (const Ref<JobRewardItem>& box : rewardItems)
    if (box) box->GetNode().Destroy();
  rewardItems.clear();
  // The milestones ahead lie on the bar of the episode being built.
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  if (!tfRewardGroup || !jobs || state != chapterState::Select || Episode() != PlayerDataManager::CurrentEpisode())
    return;
  const std::vector<SpecEpisodeJobData>& list = jobs->listCurrentEpisodeJob;
  const int built = jobs->BuiltCount();
  const Ref<AreaSlot> self = this;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const SpecEpisodeJobData& job = list[static_cast<size_t>(i)];
    // Jobs without a reward get no box, nor do those before the latest built one. With 3 built,
    // indexes 0 and 1 are skipped, while index 2, the third job, keeps its box.
    if (i < built - 1 || job.reward_group_id == 0) continue;
    auto* box = JobRewardItem::MakeTemplate().Instantiate(tfRewardGroup.Get()).Get<JobRewardItem>();
    if (!box) continue;
    box->GetNode().name = fmt::format("AreaMilestone_{}", i + 1);
    box->GetNode().layer = kUiLayer;
    // The callback holds a Ref to the card and tests it at the tap, instead of relying on a bare
    // this.
    box->Initialize(
        i, job,
        [self](JobRewardItem& item) {
          if (self) self->ShowSpeechBubble(item);
        },
        built >= job.id);
    RectTransform& rect = *box->GetNode().Get<RectTransform>();
    // Boxes sit at the end of their job's share of the bar: with 5 jobs, index 1 lies at 2/5 = 0.4
    // and the last at 1. The zero x offset below keeps the box on that anchor, while its own
    // height offset is kept.
    const float share = static_cast<float>(i + 1) / static_cast<float>(list.size());
    rect.SetAnchors({share, 0.5f});
    rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
    rewardItems.push_back(box);
  }
}

// A box with a single reward or none opens no bubble and gives no sound or haptic.
void AreaSlot::ShowSpeechBubble(JobRewardItem& item) {
  if (item.rewards.size() <= 1 || !rewardBubble) return;
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  rewardBubble->SetRewards(item.rewards, "");
  // With a mask rect the bubble is opened against that area; otherwise a fixed upper centre anchor
  // is used.
  if (bubbleMaskRect)
    rewardBubble->Open(item.GetNode(), *bubbleMaskRect, true);
  else
    rewardBubble->Open(item.GetNode(), RewardBubble::Anchor::UpperCenter, true);
}

void AreaSlot::OnClickLock() {
  if (state != chapterState::Lock || !imgLock) return;
  // The lock shakes: this episode opens after the ones before it.
  Tweens::PunchRotation(*imgLock, 14, 0.4f, {.vibrato = 8});
}

// The event is sent before the lobby is looked up, so the tap is recorded even when there is no
// lobby to open the episode.
void AreaSlot::OnClickShowEpisode(int episode) {
  AppEventManager::SendAppEvent("EPISODE_VIEW", {{"episode_id", std::to_string(episode)}}, {},
                                AppEventManager::AppEventType::All);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickShowEpisode(episode);
}

void AreaSlot::OnClickGoBtn() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->mnScroll)
    lobby->mnScroll->OnClickTab(ScrollManager::kHomeTab);
}
