// The look-ups of app versions, levels, episodes, dialogues, texts, items and rewards.

#include <fmt/format.h>

#include <cstdint>
#include <random>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/MapDataSaver.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableSearch.h"
#include "Platform/core/Log.h"
#include "Platform/core/Random.h"
#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"

using namespace SpecTableSearch;

namespace {

// Used when no league row matches the running version. GetLeagueMapData adds the level to it, so
// league level 15 then draws with seed 1015.
constexpr int kDefaultLeagueSeed = 1000;
/// The league level's last digit that draws from the hard and the super-hard pool; every other digit draws normal.
constexpr int kHardLeagueDigit = 5;
constexpr int kSuperHardLeagueDigit = 9;

/// The text columns of the design data, by the device's language.
enum class TextColumn { En, Kr, Ja, De };

// The language code is compared whole, so anything but exactly "ko", "ja" or "de" reads the
// English column.
TextColumn DeviceTextColumn() {
  const std::string& language = DeviceInfo::Current().language;
  if (language == "ko") return TextColumn::Kr;
  if (language == "ja") return TextColumn::Ja;
  if (language == "de") return TextColumn::De;
  return TextColumn::En;
}

// A null column comes back as an empty string, and the callers take an empty string as "not
// translated" when they fall back to English.
std::string TextIn(const SpecLocalizingData& row, TextColumn column) {
  switch (column) {
    case TextColumn::Kr: return row.kr.value_or("");
    case TextColumn::Ja: return row.ja.value_or("");
    case TextColumn::De: return row.de.value_or("");
    default: return row.en.value_or("");
  }
}

/// The same position for the same seed and pool size on every device: the first output of a fully specified
/// generator, scaled to the pool.
size_t LeagueDraw(int seed, size_t poolSize) {
  // The standard fixes the output sequence of mt19937, while the way std::uniform_int_distribution
  // maps it may differ between libraries. That is why the scaling below is done by hand. A
  // negative seed wraps to a large unsigned value, which is still the same on every device.
  std::mt19937 generator(static_cast<std::uint32_t>(seed));
  // The 32-bit output is taken as a fraction of 2^32 and multiplied by the pool size: an output of
  // 2^31 with a pool of 10 gives position 5. The product needs 64 bits, and the result stays below
  // poolSize. An empty pool would also give 0, which is no valid position, so the caller has to
  // rule that out first.
  return static_cast<size_t>((static_cast<std::uint64_t>(generator()) * poolSize) >> 32);
}

/// Walks weighted rows with a draw from 0 to the total weight. Nothing when the draw runs past them all, which a draw
/// of the whole total or rounding can do.
template <class Row>
const Row* WeightedDraw(const std::vector<Row>& rows) {
  // The weights need not add up to 1 or 100, since the draw is scaled by their sum. With weights
  // 1, 3 and 6 a draw of 3.5 fails the first row, becomes 2.5 and lands on the second.
  float total = 0;
  for (const Row& row : rows) total += row.probability;
  float draw = total * Random::Value();
  for (const Row& row : rows) {
    // The strict comparison keeps a row of weight 0 from being drawn, even by a draw of exactly 0.
    if (draw < row.probability) return &row;
    draw -= row.probability;
  }
  // Both callers take the last row of the group instead. This is also the way out when all the
  // weights are 0. The pointer returned above points into the caller's vector, which must outlive
  // it.
  return nullptr;
}

// Lines with a parent in either column belong to a choice and are fetched through the Select
// look-ups instead.
bool IsPlainLine(const SpecDialogData& row) { return row.q_parent_id == 0 && row.a_parent_id == 0; }

}  // namespace

// App version, league and levels

std::optional<SpecMobileVersion> SpecDataManager::GetVersionSpec() const {
  // An exact match on the version text wins. A version without a row of its own takes the last row
  // of the table, so the order of the rows matters: the row at the end sets the level cap and the
  // league for unlisted versions.
  const std::string& appVersion = DeviceInfo::Current().appVersion;
  if (auto row = First(specData.mobile_version, [&](const SpecMobileVersion& r) { return r.android == appVersion; }))
    return row;
  const std::vector<SpecMobileVersion>& rows = Rows(specData.mobile_version);
  if (rows.empty()) return std::nullopt;
  return rows.back();
}

// The highest level itself does not count as over: with a max_level of 500, level 500 gives false
// here and true in IsCheckVersionSpecMaxLevel. Without any version row both give false, so no cap
// applies.
bool SpecDataManager::IsOverMaxLevel(int level) const {
  const std::optional<SpecMobileVersion> version = GetVersionSpec();
  return version && level > version->max_level;
}

bool SpecDataManager::IsCheckVersionSpecMaxLevel(int level) const {
  const std::optional<SpecMobileVersion> version = GetVersionSpec();
  return version && level >= version->max_level;
}

// Without a version row the id is 0, and GetCurrentLeagueSpec then searches for a league with that
// id.
int SpecDataManager::GetLeagueId() const {
  const std::optional<SpecMobileVersion> version = GetVersionSpec();
  return version ? version->league_id : 0;
}

std::optional<SpecLeague> SpecDataManager::GetCurrentLeagueSpec() const {
  const int leagueId = GetLeagueId();
  return First(specData.league, [&](const SpecLeague& row) { return row.id == leagueId; });
}

int SpecDataManager::GetVersionSpecSeed() const {
  const std::optional<SpecLeague> league = GetCurrentLeagueSpec();
  return league ? league->random_seed : kDefaultLeagueSeed;
}

// Packs a version into one number that can be compared: "2.13.4" gives 200000 + 1300 + 4 = 201304.
// Missing or unreadable parts count as 0, and a fourth part is ignored. The order holds as long as
// the second part stays below 1000 and the third below 100.
int SpecDataManager::GetAppIntVersion(std::string_view version) {
  const std::vector<std::string> parts = Text::Split(version, '.');
  const auto part = [&](size_t i) { return i < parts.size() ? Text::ParseInt(parts[i]).value_or(0) : 0; };
  return part(0) * 100000 + part(1) * 100 + part(2);
}

std::optional<Pebblegrid::GameJsonData> SpecDataManager::GetMapData() {
  // Before the save is loaded there is no level of the player's.
  if (!PlayerDataManager::state->userData) return std::nullopt;
  // Both conditions must hold for a league level; in every other case the player's common level is
  // loaded.
  if (PlayerDataManager::IsLeagueEnterable() && PlayerDataManager::IsLeagueEnter())
    return GetLeagueMapData(PlayerDataManager::LeagueLevel());
  return GetCommonMapData(PlayerDataManager::Level());
}

std::optional<Pebblegrid::GameJsonData> SpecDataManager::GetLeagueMapData(int level) {
  // The seed moves with the level, so each level draws anew, yet the same level with the same
  // league seed and an unchanged pool gives the same map again. Adding, removing or reordering
  // pool entries can change which map a level gets.
  const int seed = GetVersionSpecSeed() + level;
  // Only the last digit sets the difficulty: level 25 is hard, 39 super-hard and 40 normal. The
  // sign is dropped for the digit but kept in the seed.
  const int digit = Modules::GameUtils::UnitsOfCount(level < 0 ? -level : level, 0);
  const Pebblegrid::DifficultyType difficulty = digit == kHardLeagueDigit        ? Pebblegrid::DifficultyType::Hard
                                                : digit == kSuperHardLeagueDigit ? Pebblegrid::DifficultyType::SuperHard
                                                                                 : Pebblegrid::DifficultyType::Normal;
  if (!difficultyMapCash) return std::nullopt;
  const auto pool = difficultyMapCash->find(difficulty);
  // An empty pool has to stop here, because LeagueDraw would answer 0 and the indexing below would
  // read past the end.
  if (pool == difficultyMapCash->end() || pool->second.empty()) {
    Log::WriteWarningOnce(
        fmt::format("The league has no {} levels to draw level {} from", EnumName(difficulty), level));
    return std::nullopt;
  }
  return MapDataLoader::Load(pool->second[LeagueDraw(seed, pool->second.size())], Pebblegrid::MapType::League);
}

std::optional<Pebblegrid::GameJsonData> SpecDataManager::GetCommonMapData(int level) {
  // The cache holds a single common map and is checked by the id inside the map, so a hit needs
  // that id to equal the level asked for. League and time-limit maps do not pass through it.
  if (!cachedMapData || cachedMapData->id != level) {
    // A level that has no file leaves the cache empty, so asking again looks again.
    cachedMapData = MapDataLoader::Load(level);
  }
  return cachedMapData;
}

// A list that cannot be loaded looks the same to the caller as an empty one.
std::vector<int> SpecDataManager::GetTimeLimitLevelIds() const {
  return MapDataLoader::LoadTimeLimitList().value_or(std::vector<int>());
}

std::optional<Pebblegrid::GameJsonData> SpecDataManager::GetTimeLimitMapData(int level) const {
  return MapDataLoader::Load(level, Pebblegrid::MapType::TimeLimit);
}

// Episodes and jobs

const std::vector<SpecEpisodeData>& SpecDataManager::GetEpisodeSpec() const { return Rows(specData.episode); }

// Matches the chapter column and can return several rows, while the GetEpisodeSpec below matches
// the row id and returns one.
std::vector<SpecEpisodeData> SpecDataManager::GetEpisodeListSpec(int episode) const {
  return All(specData.episode, [&](const SpecEpisodeData& row) { return row.chapter == episode; });
}

std::optional<SpecEpisodeData> SpecDataManager::GetEpisodeSpec(int episode) const {
  return First(specData.episode, [&](const SpecEpisodeData& row) { return row.id == episode; });
}

std::vector<SpecEpisodeJobData> SpecDataManager::GetEpisodeJobSpecList(int episode) const {
  return All(specData.job, [&](const SpecEpisodeJobData& row) { return row.episode_id == episode; });
}

std::optional<SpecEpisodeJobData> SpecDataManager::GetEpisodeJobSpec(int episode, int idx) const {
  return First(specData.job,
               [&](const SpecEpisodeJobData& row) { return row.episode_id == episode && row.prob_id == idx; });
}

// Dialogues

std::vector<SpecDialogData> SpecDataManager::GetDialogSpecList(int episode, int step) const {
  // Keeps the plain lines of the step only. GetDialogSelectSpecListAll is the same search with the
  // lines that belong to choices left in.
  return All(specData.dialog, [&](const SpecDialogData& row) {
    return row.group_id == episode && row.step == step && IsPlainLine(row);
  });
}

// rno is the parent question's number. Plain lines carry 0 there, so asking for 0 returns them too
// rather than nothing.
std::vector<SpecDialogData> SpecDataManager::GetDialogSelectSpecList(int episode, int rno) const {
  return All(specData.dialog,
             [&](const SpecDialogData& row) { return row.group_id == episode && row.q_parent_id == rno; });
}

std::vector<SpecDialogData> SpecDataManager::GetDialogSelectSpecListAll(int episode, int step) const {
  return All(specData.dialog, [&](const SpecDialogData& row) { return row.group_id == episode && row.step == step; });
}

std::optional<SpecDialogData> SpecDataManager::GetDialogSpec(int episode, int step) const {
  return First(specData.dialog,
               [&](const SpecDialogData& row) { return row.group_id == episode && row.prob_id == step; });
}

// Searches backwards along the chain: it finds the line that names the given one as its
// predecessor, where GetDialogSpec finds the line itself.
std::optional<SpecDialogData> SpecDataManager::GetDialogPreSpec(int episode, int step) const {
  return First(specData.dialog,
               [&](const SpecDialogData& row) { return row.group_id == episode && row.pre_prob_id == step; });
}

std::optional<SpecDialogData> SpecDataManager::GetDialogNextSpec(int episode, int step) const {
  // -100 marks the dialogue that follows the building of the prop.
  return First(specData.dialog, [&](const SpecDialogData& row) {
    return row.group_id == episode && row.prob_id == step && row.pre_prob_id == -100;
  });
}

// Matches the parent answer across the whole table with no episode filter, so an a_parent_id
// shared by two episodes would return the lines of both.
std::vector<SpecDialogData> SpecDataManager::GetDialogSelectSpec(int idx) const {
  return All(specData.dialog, [&](const SpecDialogData& row) { return row.a_parent_id == idx; });
}

std::vector<SpecDialogData> SpecDataManager::GetInterationSpecList(int episode, int step) const {
  return All(specData.interaction, [&](const SpecDialogData& row) {
    return row.group_id == episode && row.step == step && IsPlainLine(row);
  });
}

std::vector<SpecDialogData> SpecDataManager::GetInterationSelectSpecList(int episode, int rno) const {
  return All(specData.interaction,
             [&](const SpecDialogData& row) { return row.group_id == episode && row.q_parent_id == rno; });
}

std::vector<SpecDialogData> SpecDataManager::GetInterationSelectSpec(int idx) const {
  return All(specData.interaction, [&](const SpecDialogData& row) { return row.a_parent_id == idx; });
}

// The episode is not used: the plain lines of this step are returned from every group in the album
// table. The choices below are filtered by group.
std::vector<SpecDialogData> SpecDataManager::GetAlbumStorySpecList(int, int step) const {
  return All(specData.album_story, [&](const SpecDialogData& row) { return row.step == step && IsPlainLine(row); });
}

std::vector<SpecDialogData> SpecDataManager::GetAlbumStorySelectSpecList(int episode, int rno) const {
  return All(specData.album_story,
             [&](const SpecDialogData& row) { return row.group_id == episode && row.q_parent_id == rno; });
}

std::vector<SpecDialogData> SpecDataManager::GetAlbumStorySelectSpec(int idx) const {
  return All(specData.album_story, [&](const SpecDialogData& row) { return row.a_parent_id == idx; });
}

// Texts

const std::vector<SpecLocalizingData>& SpecDataManager::GetLocalizeDataList() const {
  return Rows(specData.localization);
}

std::string SpecDataManager::GetLocalizeString(std::string_view key) const {
  const std::optional<SpecLocalizingData> row =
      First(specData.localization, [&](const SpecLocalizingData& r) { return r.key == key; });
  if (!row) return {};
  // A text not yet translated into the device's language reads in English rather than as nothing.
  std::string text = TextIn(*row, DeviceTextColumn());
  return text.empty() ? TextIn(*row, TextColumn::En) : text;
}

std::string SpecDataManager::GetLangValue(int key) const {
  // The main table decides whether a key exists at all: a key found only in the Japanese and
  // German table gives an empty string. This check also keeps the at() in the last line from
  // throwing.
  if (!dicDialogLocalization.contains(key)) return {};
  const TextColumn column = DeviceTextColumn();
  // Japanese and German live in a table of their own.
  const std::map<int, SpecLocalizingData>& table =
      column == TextColumn::Ja || column == TextColumn::De ? dicDialogLocalization_ja_de : dicDialogLocalization;
  // A key missing from the chosen table is treated like an empty translation and ends in the
  // English text.
  const auto row = table.find(key);
  std::string text = row == table.end() ? std::string() : TextIn(row->second, column);
  // A line not yet translated into the device's language plays in English rather than as an empty bubble.
  return text.empty() ? TextIn(dicDialogLocalization.at(key), TextColumn::En) : text;
}

std::string SpecDataManager::GetLangInterValue(int key) const {
  const TextColumn column = DeviceTextColumn();
  // The key column of these rows is text, so the number is converted once before the search.
  const std::string keyText = std::to_string(key);
  const ResGetSpecAllData::Table<SpecLocalizingData>& table = column == TextColumn::Ja || column == TextColumn::De
                                                                  ? specData.dialog_localization_ja_de
                                                                  : specData.dialog_localization;
  const auto withKey = [&](const SpecLocalizingData& r) { return r.key == keyText; };
  const std::optional<SpecLocalizingData> row = First(table, withKey);
  std::string text = row ? TextIn(*row, column) : std::string();
  // For English the column has just been read from the main table, so a second search could only
  // give the same result.
  if (!text.empty() || column == TextColumn::En) return text;
  // A line not yet translated into the device's language plays in English rather than as an empty bubble.
  const std::optional<SpecLocalizingData> english = First(specData.dialog_localization, withKey);
  return english ? TextIn(*english, TextColumn::En) : std::string();
}

// Items, rewards and draws

std::optional<SpecItem> SpecDataManager::GetItemData(ItemType item) const {
  return First(specData.item, [&](const SpecItem& row) { return row.id == static_cast<int>(item); });
}

std::vector<SpecReward> SpecDataManager::GetRewardDataList(int idx) const {
  return All(specData.reward, [&](const SpecReward& row) { return row.group_id == idx; });
}

// A single reward shows as its own item and several show as one reward box. With no rewards
// reward_item keeps its default.
SpecSeasonPassRewardConvert SpecDataManager::GetSeasonDataList(int groupId) const {
  SpecSeasonPassRewardConvert convert{.specReward = GetRewardDataList(groupId)};
  if (convert.specReward.size() == 1)
    convert.reward_item = convert.specReward.front().item_id;
  else if (convert.specReward.size() > 1)
    convert.reward_item = static_cast<int>(ItemType::RewardBox);
  return convert;
}

int SpecDataManager::GetPinataRewardCnt(int groupId) const {
  const std::vector<SpecPinyataProb> rows =
      All(specData.pinyata_prob, [&](const SpecPinyataProb& row) { return row.gatcha_group_id == groupId; });
  // Has to come before the draw, because the fallback below takes rows.back().
  if (rows.empty()) return 0;
  const SpecPinyataProb* drawn = WeightedDraw(rows);
  return (drawn ? *drawn : rows.back()).reward_count;
}

// Works in two stages: a weighted draw picks a row of the group, then its reward_desc decides
// between the row's reward group and a random amount of coins.
std::vector<SpecReward> SpecDataManager::GetRewardGacha(int groupId) const {
  const std::vector<SpecGachaReward> rows =
      All(specData.gatcha_reward, [&](const SpecGachaReward& row) { return row.group_id == groupId; });
  if (rows.empty()) return {};
  const SpecGachaReward* drawnRow = WeightedDraw(rows);
  if (!drawnRow) return GetRewardDataList(rows.back().reward_group_id);
  const SpecGachaReward& drawn = *drawnRow;
  const std::string desc = drawn.reward_desc.value_or("");
  // "0" means that the row has no coin range and pays out its reward group.
  if (desc == "0") return GetRewardDataList(drawn.reward_group_id);
  // Otherwise coins from min up to but not including max.
  const std::vector<std::string> range = Text::Split(desc, '-');
  // Only two readable numbers around a single dash count as a range. "50-100" pays 50 to 99 coins,
  // while "50" or "5-10-20" goes to the warning and pays the row's reward group.
  const std::optional<int> min = range.size() == 2 ? Text::ParseInt(range[0]) : std::nullopt;
  const std::optional<int> max = range.size() == 2 ? Text::ParseInt(range[1]) : std::nullopt;
  if (!min || !max) {
    Log::WriteWarningOnce(fmt::format("The gacha row {} has an unreadable reward_desc \"{}\"", drawn.id, desc));
    return GetRewardDataList(drawn.reward_group_id);
  }
  return {SpecReward{.item_id = static_cast<int>(ItemType::Coin), .reward_count = Random::Range(*min, *max)}};
}
