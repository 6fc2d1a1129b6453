#include <fmt/format.h>

#include <cstdio>

#include "Ferrow/data/player/LiveUserData.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Preferences.h"

namespace {

/// What an ended season still owes the player, from the month reset until the season close has granted it. It is
/// kept on the device, because the reset takes the paid pass away and a restart in between must not lose it.
constexpr std::string_view kSeasonPayoutKey = "SeasonPassPayout";

std::vector<std::shared_ptr<UserSeasonPassData>>& Rows() { return LiveUserData().user_season_pass_reward_list; }

/// The season a kept payout belongs to: the year and month of the ended season's marker row.
struct PayoutSeason {
  int year = 0;
  int month = 0;
  bool operator==(const PayoutSeason&) const = default;
};

/// A first line "season,year,month", then one reward a line: id, group, item, count, grade and track.
std::string WritePayout(const std::vector<SpecReward>& rewards, PayoutSeason season) {
  std::string text = fmt::format("season,{},{}\n", season.year, season.month);
  for (const SpecReward& reward : rewards)
    text += fmt::format("{},{},{},{},{},{}\n", reward.id, reward.group_id, reward.item_id, reward.reward_count,
                        reward.grade, reward.isPass);
  return text;
}

std::vector<SpecReward> ReadPayout(std::string_view text) {
  std::vector<SpecReward> rewards;
  for (const std::string& line : Platform::Text::Split(text, "\n")) {
    if (line.empty() || line.starts_with("season,")) continue;
    SpecReward reward;
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d", &reward.id, &reward.group_id, &reward.item_id,
                    &reward.reward_count, &reward.grade, &reward.isPass) != 6) {
      Log::Warning("A line of the kept season payout cannot be read and is left out: {}", line);
      continue;
    }
    rewards.push_back(reward);
  }
  return rewards;
}

std::optional<std::vector<SpecReward>> KeptPayout() {
  if (!Platform::Preferences::HasKey(kSeasonPayoutKey)) return std::nullopt;
  return ReadPayout(Platform::Preferences::GetString(kSeasonPayoutKey));
}

/// Whether the kept payout is the one of that ended season. One of an earlier season, whose release did not reach the
/// disk after it was granted, is not.
bool IsPayoutKeptFor(PayoutSeason season) {
  if (!Platform::Preferences::HasKey(kSeasonPayoutKey)) return false;
  PayoutSeason kept;
  const std::string text = Platform::Preferences::GetString(kSeasonPayoutKey);
  return std::sscanf(text.c_str(), "season,%d,%d", &kept.year, &kept.month) == 2 && kept == season;
}

void KeepPayout(const std::vector<SpecReward>& rewards, PayoutSeason season) {
  Platform::Preferences::SetString(kSeasonPayoutKey, WritePayout(rewards, season));
  Platform::Preferences::Flush();
}

/// The season's marker: the first row of step 0.
std::shared_ptr<UserSeasonPassData> SeasonMarker() {
  for (const auto& row : Rows())
    if (row->season_pass_id == 0) return row;
  return nullptr;
}

/// Last month's unclaimed rows as rewards, the paid track while the pass is owned.
std::vector<SpecReward> FindMonthItems() {
  std::vector<SpecReward> rewards;
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->specData.season_pass) return rewards;
  const std::vector<SpecSeasonPassReward>& steps = *spec->specData.season_pass;
  const int lastMonth = MNTimer::CurrentTimePST().AddMonths(-1).Month();
  for (const std::shared_ptr<UserSeasonPassData>& row : Rows()) {
    if (row->month != lastMonth || row->is_reward != 0) continue;
    // A step beyond a table that has shrunk since has nothing to pay.
    if (row->season_pass_id < 0 || static_cast<std::size_t>(row->season_pass_id) >= steps.size()) {
      Log::Warning("The season pass has no step {}; its reward is not paid", row->season_pass_id);
      continue;
    }
    const SpecSeasonPassReward& step = steps[static_cast<std::size_t>(row->season_pass_id)];
    const bool isPaid = row->is_season_pass == 1;
    if (isPaid && (!PlayerDataManager::IsSeasonPass() || step.goal_value == 0)) continue;
    const int group = isPaid ? step.pass_reward_group_id : step.reward_group_id;
    for (SpecReward reward : spec->GetSeasonDataList(group).specReward) {
      reward.isPass = isPaid ? 1 : 0;
      rewards.push_back(reward);
    }
  }
  // Past the last step every ten keys banked 100 coins; the whole bank is paid, whatever its display shows.
  const UserData& record = LiveUserData();
  if (!steps.empty() && record.season_pass_step >= static_cast<int>(steps.size()) - 1) {
    int stepTotal = 0;
    for (const SpecSeasonPassReward& step : steps) stepTotal += step.goal_value;
    const int banked = (record.season_pass_key - stepTotal) / PlayerDataManager::kSeasonBankKeyStep *
                       PlayerDataManager::kSeasonBankCoinsPerStep;
    if (banked > 0) {
      SpecReward coins;
      coins.item_id = static_cast<int>(ItemType::Coin);
      coins.reward_count = banked;
      rewards.push_back(coins);
    }
  }
  return rewards;
}

}  // namespace

std::vector<std::shared_ptr<UserSeasonPassData>> PlayerDataManager::GetSeasonPassData(int idx) {
  std::vector<std::shared_ptr<UserSeasonPassData>> found;
  for (const auto& row : Rows())
    if (row->season_pass_id == idx) found.push_back(row);
  return found;
}

bool PlayerDataManager::GetSeasonStep() {
  const UserData& record = LiveUserData();
  return record.season_pass_step == 0 && record.season_pass_key == 0;
}

int PlayerDataManager::GetSeasonPassRewardCnt() {
  const Platform::DateTime now = MNTimer::CurrentTimePST();
  const bool isPass = IsSeasonPass();
  int count = 0;
  for (const auto& row : Rows())
    if (row->is_reward == 0 && row->year == now.Year() && row->month == now.Month() &&
        (row->is_season_pass == 0 || isPass))
      ++count;
  return count;
}

void PlayerDataManager::UpdateSeasonPassData(int seasonPassId, int isPass, int isReward) {
  const Platform::DateTime now = MNTimer::CurrentTimePST();
  for (const auto& row : Rows())
    if (row->season_pass_id == seasonPassId && row->is_season_pass == isPass) {
      row->year = now.Year();
      row->month = now.Month();
      row->is_reward = isReward;
      return;
    }
  Rows().push_back(std::make_shared<UserSeasonPassData>(seasonPassId, now.Year(), now.Month(), isPass, isReward));
}

bool PlayerDataManager::IsResetSeasonData() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && scenes->currentSceneType == E_SCENE::TestScene) return false;
  if (state->isResetSeasonPass) return false;
  const auto& rows = Rows();
  if (rows.empty()) {
    ResetSeasonPass();
    return false;
  }
  const std::shared_ptr<UserSeasonPassData> season = SeasonMarker();
  if (!season) {
    ResetSeasonPass();
    return false;
  }
  const Platform::DateTime now = MNTimer::CurrentTimePST();
  if (season->year == now.Year() && season->month == now.Month()) return false;
  MonthResetSeasonPass();
  return true;
}

void PlayerDataManager::MonthResetSeasonPass() {
  // The payout is taken while the ended season's pass is still owned, and kept until it is granted; a payout kept
  // from an earlier reset of this same season that was never closed stands.
  const std::shared_ptr<UserSeasonPassData> marker = SeasonMarker();
  const PayoutSeason ended{marker ? marker->year : 0, marker ? marker->month : 0};
  if (!IsPayoutKeptFor(ended)) KeepPayout(FindMonthItems(), ended);
  SetSeasonPass(0);
  NextMonthSeasonPass();
  state->isResetSeasonPass = true;
  state->currentSeasonLevel = 0;
  // In the lobby the season ends at once, and the month-end popup's closing runs the season's close (the payout and the
  // reset of the pass); elsewhere the lobby's chain opens it later.
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnSeasonMonthTurn();
}

void PlayerDataManager::ResetSeasonPass() {
  UpdateSeasonPassData(0, 0, 0);
  UpdateSeasonPassData(0, 1, 0);
}

std::vector<SpecReward> PlayerDataManager::ResetFindMonthItemData() {
  if (std::optional<std::vector<SpecReward>> kept = KeptPayout()) return *std::move(kept);
  return FindMonthItems();
}

void PlayerDataManager::AllSeasonPassRewardReset() {
  for (const auto& row : Rows()) row->is_reward = 1;
}

void PlayerDataManager::ForgetSeasonPayout() {
  Platform::Preferences::DeleteKey(kSeasonPayoutKey);
  Platform::Preferences::Flush();
}

void PlayerDataManager::SetSeasonPass(int inOn) { LiveUserData().is_season_pass = inOn; }

void PlayerDataManager::NextMonthSeasonPass() {
  SetResetSessonPass(0);
  SetResetSessonPassKey(0);
}

void PlayerDataManager::SetResetSessonPass(int count) { LiveUserData().season_pass_step = count; }

void PlayerDataManager::SetResetSessonPassKey(int count) { LiveUserData().season_pass_key = count; }

void PlayerDataManager::GainSeasonPass(int lv, [[maybe_unused]] bool isReset) {
  LiveUserData().season_pass_step += lv;
  SetInitSeasonPass();
}

void PlayerDataManager::SetInitSeasonPass() {
  const int step = LiveUserData().season_pass_step;
  UpdateSeasonPassData(step, 0, 0);
  UpdateSeasonPassData(step, 1, 0);
}

void PlayerDataManager::GainSeasonPassKey(int key) { LiveUserData().season_pass_key += key; }
