/*
 * Tracks how play is going: tries and wins in a row, installed episode props, the extra help given
 * to struggling or returning players, the streak gift, and a few flags and the Apple sign-in id.
 * Progress lives in the live user record, while the flags and the id go to device preferences. The
 * help works in two steps: one method raises the level up to which it applies, and another draws
 * by chance whether it is active now.
 */
#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/Period.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LiveUserData.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Random.h"
#include "Platform/storage/Preferences.h"

namespace {

constexpr std::string_view kRankingNameInputTutorialKey = "IsRankingNameInputTutorial";
constexpr std::string_view kChangeNameKey = "IsGetChangeName";
constexpr std::string_view kAppleUserIdKey = "SignWithAppleUserId";
/// The streak gift has three steps.
constexpr int kPumbleGiftMaxStep = 3;

}  // namespace

// Tries and successes in a row exclude each other: a positive count of one resets the other, while
// setting 0 leaves the other alone.
void PlayerDataManager::SetTryCount(int count) {
  UserData& record = LiveUserData();
  record.try_count = count;
  if (record.try_count > 0) record.success_count = 0;
}

void PlayerDataManager::IncreaseTryCount() { SetTryCount(LiveUserData().try_count + 1); }

void PlayerDataManager::ClearSuccessCount() { LiveUserData().success_count = 0; }

void PlayerDataManager::SetSuccessCount(int count) {
  UserData& record = LiveUserData();
  record.success_count = count;
  if (record.success_count > 0) record.try_count = 0;
}

int PlayerDataManager::GetContinueData() { return LiveUserData().is_continue; }

void PlayerDataManager::SaveContinueData() { LiveUserData().is_continue = 1; }

std::vector<std::shared_ptr<UserEpisodeData>>& PlayerDataManager::GetEpisodeListData() {
  return LiveUserData().user_episode_list;
}

// A prop counts once it has a row with build_state 1; duplicate rows give one entry, and the order
// is that of the list.
std::vector<int> PlayerDataManager::GetInstalledPropIndexList(int episode) {
  std::vector<int> props;
  for (const auto& row : LiveUserData().user_episode_list)
    if (row->episode_id == episode && row->build_state == 1 && std::ranges::find(props, row->prop_id) == props.end())
      props.push_back(row->prop_id);
  return props;
}

void PlayerDataManager::EpisodeClear(int episode) {
  UserData& record = LiveUserData();
  // Progress never moves back here: clearing episode 4 while on 7 keeps 7, and clearing 7 gives 8.
  record.episode_id = std::max(record.episode_id, episode + 1);
}

void PlayerDataManager::CheateGetEpisodeListData() { LiveUserData().user_episode_list.clear(); }

void PlayerDataManager::ChagneEpisode(int idx) {
  // An index past the last episode is ignored, but a smaller one is taken, so this can move the
  // player back.
  if (idx > maxEpisode()) return;
  LiveUserData().episode_id = idx;
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->CompleteEpisodeCheat();
}

bool PlayerDataManager::GetDynamicBalanceActive() {
  if (LiveUserData().dynamic_apply_level < Level() || IsLeagueEnter()) return false;
  // For help only, never for the board: the board's own stream must replay.
  const int draw = Platform::Random::Range(0, 100);
  // Fewer tries than the retry count use the revisit chance, and from that count on the retry
  // chance applies. With a chance of 30, a draw of 29 gives help and one of 30 does not.
  const int chance = LevelTryCount() < OptionDataManager::DynamicRetryCount() ? OptionDataManager::DynamicRevisitProb()
                                                                              : OptionDataManager::DynamicRetryProb();
  return draw < chance;
}

void PlayerDataManager::SetDynamicBalanceLevel(int level) {
  if (IsLeagueEnter()) return;
  UserData& record = LiveUserData();
  // The limit is only ever raised, so a shorter grant cannot cut off a longer one.
  record.dynamic_apply_level = std::max(record.dynamic_apply_level, level);
}

void PlayerDataManager::CheckDynamicBalanceRevisit() {
  // A first login has no earlier one to count from: the player is new here, not back after a long absence.
  if (state->lastLoginDatetime.Year() <= 1970) return;
  const int days = Modules::GameUtils::GetDurationDay(state->lastLoginDatetime, ServerTime::GetServerTime());
  // The current level is the first one covered, hence the minus one: at level 50 with 5 levels to
  // apply, the limit is 54 and levels 50 to 54 qualify.
  if (days >= OptionDataManager::DynamicRevisitDays())
    SetDynamicBalanceLevel(Level() + OptionDataManager::DynamicRevisitApplyLevel() - 1);
}

int PlayerDataManager::GetPumbleGiftStep() {
  // The step is held back by both the levels since the start and the streak. With a start level of
  // 10, level 11 and five wins give step 2; level 9 gives 0 whatever the streak.
  const int step = std::min(Level() - OptionDataManager::PumbleGiftStartLevel() + 1, LevelSuccessCount());
  return std::clamp(step, 0, kPumbleGiftMaxStep);
}

bool PlayerDataManager::IsRankingNameInputTutorial() {
  // Counts as on until a value is stored, unlike the name-change flag below, which starts off.
  return Platform::Preferences::GetInt(kRankingNameInputTutorialKey, 1) != 0;
}

void PlayerDataManager::SetRankingNameInputTutorial(bool value) {
  Platform::Preferences::SetInt(kRankingNameInputTutorialKey, value ? 1 : 0);
  Platform::Preferences::Flush();
}

bool PlayerDataManager::IsGetChangeName() { return Platform::Preferences::GetInt(kChangeNameKey, 0) != 0; }

void PlayerDataManager::IsSetChangeName() { Platform::Preferences::SetInt(kChangeNameKey, 1); }

std::string PlayerDataManager::GetAppleUserId() { return Platform::Preferences::GetString(kAppleUserIdKey); }

void PlayerDataManager::SetAppleUserId(std::string userId) {
  // The cached state changes together with the stored id, so the two agree within the session.
  playProgress->cachedAppleSignInState = AppleSignInState::Authorized;
  Platform::Preferences::SetString(kAppleUserIdKey, std::move(userId));
}

void PlayerDataManager::ClearAppleUserId() {
  playProgress->cachedAppleSignInState = AppleSignInState::NotFound;
  Platform::Preferences::SetString(kAppleUserIdKey, "");
}

bool PlayerDataManager::CheckEvent(int eventType) {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->specData.event_list) return false;
  for (const SpecEventList& row : *spec->specData.event_list) {
    // The first open row of the type decides alone: if its period does not hold the current
    // Pacific time, later rows of the same type are not tried.
    if (row.is_open != 1 || row.event_type != eventType) continue;
    const Modules::Period period(row.start_datetime.value_or(""), row.end_datetime.value_or(""));
    return period.IsValid(MNTimer::CurrentTimePST());
  }
  return false;
}
