// What design rows work out from their own fields.

#include <fmt/format.h>

#include <regex>

#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/shop/IAPManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"

using namespace Platform;

namespace {

/// A member by its exact name or by its number. A text that is neither, or no text, gives the first member: the
/// screens that read these expect valid data, and a typo should cost a look, not the dialogue.
template <DescribedEnum Enum>
Enum ParseRowMember(const SpecText& text, std::string_view field) {
  // The name is tried before the number, and a number counts only when a member has that value:
  // for `DialogCharPos`, "1" gives `Right`, while "5" falls through to the warning and gives
  // `Left`.
  if (text) {
    if (const std::optional<Enum> member = ParseEnum<Enum>(*text)) return *member;
    if (const std::optional<int> number = Text::ParseInt(*text))
      for (const auto& member : kEnumMembers<Enum>)
        if (static_cast<int>(member.value) == *number) return member.value;
  }
  Log::WriteWarningOnce(fmt::format("The design text \"{}\" of \"{}\" names no member; {} is used", text.value_or(""),
                                    field, kEnumMembers<Enum>.front().name));
  return kEnumMembers<Enum>.front().value;
}

/// The rows of a reward group, or none while there are no tables.
std::vector<SpecReward> RewardGroup(int groupId) {
  // `Find` may give null, so a row can be asked for its rewards before the manager exists.
  const SpecDataManager* manager = SpecDataManager::Find();
  return manager ? manager->GetRewardDataList(groupId) : std::vector<SpecReward>();
}

/// "year,week" as a number that orders weeks by year first.
std::optional<long> YearWeek(std::string_view text) {
  const std::vector<std::string> parts = Text::Split(text, ',');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<int> year = Text::ParseInt(parts[0]);
  const std::optional<int> week = Text::ParseInt(parts[1]);
  if (!year || !week) return std::nullopt;
  // The factor 100 leaves two digits for the week, so 2023,52 becomes 202352 and sorts before
  // 2024,1 as 202401.
  return static_cast<long>(*year) * 100 + *week;
}

// Shared by the coin shop and the continue prices, so the test raises both by the same amount. The
// stored `price` is left as it is, and the test is asked at every call.
int WithShopTestAddition(int price) {
  return ABTest::ShopTest::IsABTestRunning() ? price + ABTest::ShopTest::GetCoinAdditionalPrice() : price;
}

}  // namespace

DialogCharPos SpecDialogData::posType() const { return ParseRowMember<DialogCharPos>(pos, "pos"); }
SpeechType SpecDialogData::sbType() const { return ParseRowMember<SpeechType>(sb_type, "sb_type"); }
DialogType SpecDialogData::dialogType() const { return ParseRowMember<DialogType>(dialog_type, "dialog_type"); }
AnimationType SpecDialogData::chaAnim() const { return ParseRowMember<AnimationType>(cha_anim, "cha_anim"); }

EpisodeJobType SpecEpisodeJobData::job_type() const { return ParseRowMember<EpisodeJobType>(type, "type"); }

const Modules::Version& SpecCollectionEvent::Version() const {
  // Parsed on the first call and kept in the row, so a later change to `version` would not be
  // seen.
  if (!versionTmp) versionTmp.emplace(version.value_or(""));
  return *versionTmp;
}

bool SpecCollectionEvent::IsValidVersion() const {
  // The row's version is the lowest app version it applies to; an equal version passes.
  return Version() <= Modules::Version(DeviceInfo::Current().appVersion);
}

bool SpecCollectionEvent::IsValidPeriod() const {
  if (!period) period.emplace(start_day.value_or(""), end_day.value_or(""));
  if (period->IsValid(MNTimer::CurrentTimePST())) return true;
  // A row with neither date readable has no time limit and is valid. With just one of them
  // readable, the period check above decides alone.
  return !period->startDate.IsValid() && !period->endDate.IsValid();
}

::InAppID SpecShop::InAppID() const {
  // `None` also marks "not resolved yet", so a key that matches no product is looked up again at
  // each call.
  if (inAppID != ::InAppID::None) return inAppID;
  if (item_bundle) inAppID = IAPManager::FindByServerKey(*item_bundle);
  return inAppID;
}

int SpecShopCoin::Price() const { return WithShopTestAddition(price); }

int SpecContinueInfo::Price() const { return WithShopTestAddition(price); }

const std::vector<SpecContinueInfo::RewardPreBoosterInfo>& SpecContinueInfo::PreBoosters() const {
  // The list is created before the checks, so an empty outcome is kept too, and the state of the
  // test at the first call settles it for this row.
  if (preBoosters) return *preBoosters;
  preBoosters.emplace();
  if (!pre_booster_list || (ABTest::ShopTest::IsABTestRunning() && !ABTest::ShopTest::GiveMoreContinueBenefit()))
    return *preBoosters;
  // Only single digits can be written: "14|2" gives item 4.
  static const std::regex pair(R"(([0-9])\|([0-9]))");
  // Matches are picked out wherever they occur, whatever separates them: "3|2,5|1" gives two of
  // item 3 and one of item 5. Each group is a single digit, so `stoi` cannot fail.
  for (auto match = std::sregex_iterator(pre_booster_list->begin(), pre_booster_list->end(), pair);
       match != std::sregex_iterator(); ++match)
    preBoosters->push_back(
        {.itemType = static_cast<ItemType>(std::stoi((*match)[1])), .count = std::stoi((*match)[2])});
  return *preBoosters;
}

int SpecRankingEventReward::GetRewardGroupId(int year, int week) const {
  // Without a "|" the field counts as unused and the normal group is returned with no warning; the
  // warning below is for text that has one but cannot be read.
  if (!extra_info || !Text::Contains(*extra_info, "|")) return reward_group_id;
  const std::vector<std::string> parts = Text::Split(*extra_info, '|');
  const std::optional<int> group = parts.size() == 3 ? Text::ParseInt(parts[0]) : std::nullopt;
  const std::optional<long> first = parts.size() == 3 ? YearWeek(parts[1]) : std::nullopt;
  const std::optional<long> last = parts.size() == 3 ? YearWeek(parts[2]) : std::nullopt;
  if (!group || !first || !last) {
    Log::WriteWarningOnce(
        fmt::format("The ranking reward row {} has an unreadable extra_info \"{}\"", id, *extra_info));
    return reward_group_id;
  }
  // Uses the same scale as `YearWeek`. With "12|2024,50|2025,3", week 1 of 2025 is 202501, between
  // 202450 and 202503, and gives group 12; week 4 gives `reward_group_id`.
  const long asked = static_cast<long>(year) * 100 + week;
  return *first <= asked && asked <= *last ? *group : reward_group_id;
}

std::optional<std::vector<SpecReward>> SpecAttendanceReward::GetRewards(int day) const {
  // The first call reads the groups of all days at once, and later calls only search the map.
  if (!rewards) {
    rewards.emplace();
    // A day named twice keeps its first entry.
    for (const Reward& entry : reward_extra) rewards->try_emplace(entry.day, RewardGroup(entry.reward_group_id));
  }
  const auto found = rewards->find(day);
  // A missing day gives no value, whereas a named day whose group has no rows gives an empty list.
  if (found == rewards->end()) return std::nullopt;
  return found->second;
}

// The reference points into this row, so it must not be kept longer than the row itself.
const std::vector<SpecReward>& SpecComebackReward::Rewards() const {
  if (!rewards) rewards = RewardGroup(reward_group_id);
  return *rewards;
}
