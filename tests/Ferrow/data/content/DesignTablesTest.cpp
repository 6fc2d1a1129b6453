// The design tables in content/tables, read through the game's own row readers, and the references between them: a
// reward group, an item, a shop row or a level that a row names must be there, or the game shows an empty reward, a
// shop slot that sells nothing or a level it cannot open.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Backend/guild/GuildStore.h"
#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"
#include "Ferrow/events/RankingEvent.h"
#include "Ferrow/guild/data/GuildRecords.h"
#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Content.h"

namespace {

using namespace Platform;

/// Option keys whose value is a text or a list rather than one integer.
const std::set<std::string, std::less<>> kTextOptions = {"CSMAIL",
                                                         "ABTEST_NAME",
                                                         "CDN_URL",
                                                         "SAFE_AREA_MARGIN_RATIO",
                                                         "DONT_GIVE_UP_BUNDLE_POPUP_DURATION_BY_PUTIER",
                                                         "DONT_GIVE_UP_BUNDLE_BUY_DURATION_BY_PUTIER"};
/// Option keys that hold a reward group.
const std::set<std::string, std::less<>> kRewardGroupOptions = {"COLLECT_ALBUM_PIECE_REWARD_GROUP_ID"};
/// Option keys that hold a level the player can reach.
const std::set<std::string, std::less<>> kLevelOptions = {"PUMBLE_GIFT_START_LEVEL",
                                                          "COLLECTION_START_LEVEL",
                                                          "PUMBLE_COOKIE_START_LEVEL",
                                                          "BALLOON_COLLECT_START_LEVEL",
                                                          "SEASONPASS_START_LEVEL",
                                                          "TALENTSHOW_START_LEVEL",
                                                          "WINSTREAK_START_LEVEL",
                                                          "GUILD_CREATE_LEVEL",
                                                          "SKIP_LEVEL",
                                                          "WELCOME_BUNDLE_SHOW_LEVEL",
                                                          "DONT_GIVE_UP_BUNDLE_SHOW_LEVEL",
                                                          "WEEKEND_BUNDLE_SHOW_LEVEL",
                                                          "EASTER_BUNDLE_SHOW_LEVEL"};

/// Item kinds that a reward row or an item row may name: the stored kinds and the two tickets.
bool IsHeldItem(int item) {
  // Both ends are shut out: None and RewardBox themselves fail, and above RewardBox only the two
  // tickets pass. BrokenReferences uses this for reward rows and item rows alike, so a new stored
  // kind has to fall inside this range or be named here.
  return (item > static_cast<int>(ItemType::None) && item < static_cast<int>(ItemType::RewardBox)) ||
         item == static_cast<int>(ItemType::photo_album_ticket) ||
         item == static_cast<int>(ItemType::event_ticket_spring_2023);
}

/// Every reference between the tables that does not resolve, one line each. `levelIds` are the levels on disk.
std::vector<std::string> BrokenReferences(const ResGetSpecAllData& tables, const std::set<int>& levelIds) {
  // Findings are collected rather than ending the check at the first, so one run shows them all.
  // The test with broken tables compares the lines word for word, so a changed message needs the
  // same change there.
  std::vector<std::string> broken;
  auto fail = [&](std::string line) { broken.push_back(std::move(line)); };
  // A table that is not set reads as an empty one. The static empty container and decltype(auto)
  // make both branches give a const reference, so no table is copied and no loop runs over a
  // temporary.
  auto rows = [](const auto& table) -> decltype(auto) {
    static const std::remove_cvref_t<decltype(*table)> none;
    return table ? *table : none;
  };

  // Must be filled before the first look-up, since the group lambda reads it by reference. A group
  // counts as there as soon as one row names it, even if that row is itself reported.
  std::set<int> groups;
  for (const SpecReward& row : rows(tables.reward)) {
    groups.insert(row.group_id);
    if (!IsHeldItem(row.item_id)) fail(fmt::format("reward {}: item {} is no item", row.id, row.item_id));
    if (row.reward_count <= 0) fail(fmt::format("reward {}: gives {}", row.id, row.reward_count));
  }
  // With zeroIsNone, a group of 0 means that the row names no reward and passes. Without it, 0 is
  // looked up like any other number and fails unless some reward row has group 0.
  auto group = [&](std::string_view where, int id, int groupId, bool zeroIsNone) {
    if ((groupId != 0 || !zeroIsNone) && !groups.contains(groupId))
      fail(fmt::format("{} {}: reward group {} has no rows", where, id, groupId));
  };

  // Every field named like a reward group, in every table, through the row records' own descriptions.
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    for (const auto& row : rows(tables.*table)) {
      using Row = std::remove_cvref_t<decltype(row)>;
      // A table whose rows carry no field description is passed over at compile time, as there is
      // nothing to visit.
      if constexpr (Described<Row>) {
        // The cast is needed for ids that are enum members: the shop_coin row of Life_Max is
        // reported as "shop_coin 1".
        const int id = static_cast<int>(row.id);
        // Any int field with "reward_group_id" somewhere in its name is checked, so a new field
        // named that way is covered without a change here. The type test has to be if constexpr,
        // because group takes an int and the call would not compile for a text field. The three
        // tables named in the call may leave the group at 0.
        Row::VisitFields([&](std::string_view name, auto field) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row.*field)>, int>)
            if (name.find("reward_group_id") != std::string_view::npos)
              group(key, id, row.*field, key == "job" || key == "job_build" || key == "gatcha_reward");
        });
      }
    }
  });
  // The rewards of the days sit in a list inside the row. The sweep above takes plain int fields
  // only and does not enter that list, so each day's group is looked up here.
  for (const SpecAttendanceReward& calendar : rows(tables.attendance_reward)) {
    std::set<int> days;
    for (const SpecAttendanceReward::Reward& day : calendar.reward_extra) {
      group("attendance_reward", calendar.id, day.reward_group_id, false);
      // insert gives false when the day is already in the set. In a calendar of 7 days, the days
      // 1, 1 and 9 give two findings: day 1 twice, and day 9 outside the 7 days.
      if (!days.insert(day.day).second) fail(fmt::format("attendance_reward {}: day {} twice", calendar.id, day.day));
      // The spring calendar lists its days by their total, one cycle of slots after the other.
      const bool isByTotal = calendar.id == 2;
      // A day below 1 fails in every calendar; only the upper limit is waived for calendar 2.
      if (day.day < 1 || (!isByTotal && day.day > calendar.day_count))
        fail(fmt::format("attendance_reward {}: day {} outside {} days", calendar.id, day.day, calendar.day_count));
    }
  }

  std::set<int> options;
  for (const SpecOptionData& row : rows(tables.option)) {
    const std::string key = row.option_id.value_or("");
    // This compares the rows' numbers. A key that stands in two rows is caught by the test that
    // collects the option values by key.
    if (!options.insert(row.id).second) fail(fmt::format("option row {} twice", row.id));
    // Placed after the duplicate check, so text options still need an id of their own and skip
    // only the number checks.
    if (kTextOptions.contains(key)) continue;
    const std::optional<int> value = OptionDataManager::ParseInt(row.option_value.value_or(""));
    if (!value) {
      fail(fmt::format("option {}: \"{}\" is no integer", key, row.option_value.value_or("")));
      // There is no number to look up, and reading *value below would be undefined. SKIP_LEVEL
      // with "2.5" therefore gives one finding and not a second one about its level.
      continue;
    }
    if (kRewardGroupOptions.contains(key)) group("option", row.id, *value, false);
    if (kLevelOptions.contains(key) && !levelIds.contains(*value))
      fail(fmt::format("option {}: level {} has no level file", key, *value));
  }

  std::set<int> items;
  for (const SpecItem& row : rows(tables.item)) {
    // The order of the two tests matters: an id that is no held item is never inserted. An album
    // photo whose ticket names such an id is then reported further down as well.
    if (!IsHeldItem(row.id) || !items.insert(row.id).second) fail(fmt::format("item {}: no item, or twice", row.id));
    if (!levelIds.contains(row.unlock_level))
      fail(fmt::format("item {}: unlocks at level {}, which has no level file", row.id, row.unlock_level));
  }

  std::set<int> shops;
  // Both sets are filled before the shop loop, which looks up each pinata group in the two of
  // them.
  std::set<int> gachaGroups, pinataGroups;
  for (const SpecGachaReward& row : rows(tables.gatcha_reward)) gachaGroups.insert(row.group_id);
  for (const SpecPinyataProb& row : rows(tables.pinyata_prob)) pinataGroups.insert(row.gatcha_group_id);
  for (const SpecShop& row : rows(tables.shop)) {
    shops.insert(row.id);
    for (const std::string& part : Text::Split(row.gatcha_group_id_list.value_or(""), ',', Text::Empties::Skip)) {
      const std::optional<int> gacha = OptionDataManager::ParseInt(part);
      // A group must have rows in both tables. In the broken tables group 4 has gacha rows but no
      // pinata row, and so is reported. The message prints the part as text because it may not be
      // a number at all.
      if (!gacha || !gachaGroups.contains(*gacha) || !pinataGroups.contains(*gacha))
        fail(fmt::format("shop {}: pinata group {} has no gacha or pinata rows", row.id, part));
    }
  }
  // Runs after the whole shop loop, so the order of the shop rows does not matter to a period or a
  // promotion.
  for (const SpecShopPeriod& row : rows(tables.shop_period))
    if (!shops.contains(row.shop_id)) fail(fmt::format("shop_period {}: shop {} missing", row.id, row.shop_id));
  for (const SpecShopPromotion& row : rows(tables.shop_promotion))
    if (!shops.contains(row.shop_id)) fail(fmt::format("shop_promotion {}: shop {} missing", row.id, row.shop_id));

  std::set<ShopCoin> goods;
  for (const SpecShopCoin& row : rows(tables.shop_coin)) goods.insert(row.id);
  // Walks the enum's members instead of the table's rows, so a member added without a row is
  // reported by its name. The broken tables have a row for Life_Max alone and get seven such
  // findings.
  for (const auto& member : kEnumMembers<ShopCoin>)
    if (!goods.contains(member.value)) fail(fmt::format("shop_coin: no row sells {}", member.name));

  // An empty table needs its own finding, because the loop below would have nothing to report.
  if (rows(tables.continue_info).empty()) fail("continue_info: no continue");
  for (const SpecContinueInfo& row : rows(tables.continue_info)) {
    const std::string list = row.pre_booster_list.value_or("");
    // Looks for a digit, a bar and a digit, and takes the first digit as the item: "7|1" gives
    // item 7. Writing at + 2 < size keeps the look-ahead inside the text and, unlike size - 2,
    // does not wrap around when the list is shorter than two characters. The casts are there
    // because isdigit must not be given a negative value.
    for (size_t at = 0; at + 2 < list.size(); ++at)
      if (std::isdigit(static_cast<unsigned char>(list[at])) && list[at + 1] == '|' &&
          std::isdigit(static_cast<unsigned char>(list[at + 2]))) {
        const int item = list[at] - '0';
        if (item < static_cast<int>(ItemType::PreBoosterHBomb) || item > static_cast<int>(ItemType::PreBoosterRainbow))
          fail(fmt::format("continue_info {}: item {} is no pre-booster", row.id, item));
      }
  }

  std::set<int> leagues, episodes;
  for (const SpecLeague& row : rows(tables.league)) leagues.insert(row.id);
  for (const SpecEpisodeData& row : rows(tables.episode)) episodes.insert(row.id);
  if (rows(tables.mobile_version).empty()) fail("mobile_version: no row");
  for (const SpecMobileVersion& row : rows(tables.mobile_version)) {
    // League 0 stands for no league and passes.
    if (row.league_id != 0 && !leagues.contains(row.league_id))
      fail(fmt::format("mobile_version {}: league {} missing", row.id, row.league_id));
    // Episodes and levels must run from 1 to the row's maximum without a gap. With a max_level of
    // 3 and files for levels 1 and 2, level 3 is reported; a maximum of 0 asks for nothing.
    for (int episode = 1; episode <= row.max_episode; ++episode)
      if (!episodes.contains(episode)) fail(fmt::format("mobile_version {}: episode {} missing", row.id, episode));
    for (int level = 1; level <= row.max_level; ++level)
      if (!levelIds.contains(level)) fail(fmt::format("mobile_version {}: level {} has no file", row.id, level));
  }
  for (const auto* jobs : {&tables.job, &tables.job_build}) {
    // The pair ties a prop to its episode, so the same prop number in another episode does not
    // count. The set is new for each of the two job tables. It is filled in a pass of its own
    // because a job may wait for a prop whose row comes later.
    std::set<std::pair<int, int>> props;
    // -1 is the episode's start row, there from the moment the episode opens.
    for (const SpecEpisodeJobData& row : rows(*jobs)) {
      props.emplace(row.episode_id, row.prob_id);
      props.emplace(row.episode_id, -1);
    }
    for (const SpecEpisodeJobData& row : rows(*jobs)) {
      if (!episodes.contains(row.episode_id)) fail(fmt::format("job {}: episode {} missing", row.id, row.episode_id));
      // A job waits for these props of its episode, so one that is missing holds it back for ever.
      for (const std::string& prop : Text::Split(row.precede_build_id.value_or(""), ',', Text::Empties::Skip)) {
        // A part that is no number is reported like a missing prop. With "1,2" and a row for prop
        // 1 alone, only 2 is reported.
        const std::optional<int> number = OptionDataManager::ParseInt(prop);
        if (!number || !props.contains({row.episode_id, *number}))
          fail(fmt::format("job {}: waits for prop {}, which episode {} lacks", row.id, prop, row.episode_id));
      }
    }
  }

  std::set<int> stepGroups;
  for (const SpecCollection& row : rows(tables.collection)) stepGroups.insert(row.group_id);
  for (const SpecCollectionEvent& row : rows(tables.collection_event))
    if (!stepGroups.contains(row.collection_group_id))
      fail(fmt::format("collection_event {}: step group {} missing", row.id, row.collection_group_id));
  // Each collect event pays its own steps: no reward group serves two of them.
  std::map<int, int> groupOfReward;
  // try_emplace leaves an entry that is already there as it is and returns it, so the first row
  // that names a reward group claims it for its collect group. More steps of that same collect
  // group may share the reward; a row of another one is reported together with the first.
  for (const SpecCollection& row : rows(tables.collection))
    if (const auto [at, isNew] = groupOfReward.try_emplace(row.reward_group_id, row.group_id);
        !isNew && at->second != row.group_id)
      fail(fmt::format("collection {}: reward group {} also pays collect group {}", row.id, row.reward_group_id,
                       at->second));
  for (const SpecCollectionMiscEvent& row : rows(tables.collection_misc))
    if (row.collection_group_id == 3 && !stepGroups.contains(3))
      fail(fmt::format("collection_misc {}: the cookie steps (group 3) are missing", row.id));

  for (const SpecCollectionMiscEvent& row : rows(tables.collection_misc)) {
    const std::string info = row.reward_value_info.value_or("");
    // The size is tested first because front() and back() must not be called on empty text.
    const bool bracketed = info.size() >= 2 && info.front() == '[' && info.back() == ']';
    // "[1,2]" loses its first and last character and becomes "1" and "2". Text without brackets
    // gives an empty list, which the next check reports. Empty parts are kept, so a stray comma as
    // in "[1,,2]" leaves a part for the number check instead of vanishing.
    const auto gains = bracketed
                           ? Text::Split(std::string_view(info).substr(1, info.size() - 2), ',', Text::Empties::Keep)
                           : std::vector<std::string>();
    // A list that cannot be read is not counted as well, so a row gets at most one of these two
    // findings. In the broken tables "[1,2]" is readable but has two gains, while "1,2" is
    // reported for its missing brackets.
    if (gains.empty() || !std::ranges::all_of(gains, [](const std::string& gain) {
          return OptionDataManager::ParseInt(gain).has_value();
        }))
      fail(fmt::format("collection_misc {}: gains \"{}\" are no bracketed list of integers", row.id, info));
    // A cookie gain is read by the level's difficulty, a balloon gain by the try that won: three of each.
    else if ((row.collection_group_id == 3 || row.collection_group_id == 6) && gains.size() != 3)
      fail(fmt::format("collection_misc {}: {} gains, not 3", row.id, gains.size()));
    // Stands outside the chain above, so a balloon row with an unreadable list gets this finding
    // too, as row 2 of the broken tables does.
    if (row.collection_group_id == 6 && rows(tables.collection_balloon_set).empty())
      fail(fmt::format("collection_misc {}: no balloon step set", row.id));
  }

  for (const SpecGachaReward& row : rows(tables.gatcha_reward)) {
    const std::string desc = row.reward_desc.value_or("");
    // The sweep lets group 0 pass in this table because a row with a coin range needs no reward
    // group. A row marked "0" has no range, so for it a group of 0 is looked up and fails.
    if (desc == "0") {
      // Any other group is checked with every reward group above.
      if (row.reward_group_id == 0) group("gatcha_reward", row.id, 0, false);
      continue;
    }
    const auto range = Text::Split(desc, '-', Text::Empties::Keep);
    // Anything but two parts leaves both bounds empty. A minus sign also splits the text: "-5-10"
    // has three parts, so negative bounds are refused.
    const std::optional<int> min = range.size() == 2 ? OptionDataManager::ParseInt(range[0]) : std::nullopt;
    const std::optional<int> max = range.size() == 2 ? OptionDataManager::ParseInt(range[1]) : std::nullopt;
    // The empty bounds are tested before they are compared. The minimum must be strictly smaller,
    // so "20-10" fails and "10-10" would too.
    if (!min || !max || *min >= *max)
      fail(fmt::format("gatcha_reward {}: \"{}\" is neither \"0\" nor a coin range", row.id, desc));
  }

  for (const SpecRankingEventReward& row : rows(tables.ranking_event_reward)) {
    // The name must match in upper and lower case: "League" is an event, "league" is reported.
    if (!ParseEnum<RankingEvent>(row.event_type.value_or("")))
      fail(fmt::format("ranking_event_reward {}: \"{}\" is no ranking event", row.id, row.event_type.value_or("")));
    // "group|year,week|year,week": the group that replaces the row's in that range of weeks.
    const std::string extra = row.extra_info.value_or("");
    // Text without a bar names no replacement group and is passed over. Once there is a bar, all
    // three parts have to be readable: "7|2023" has two and is reported.
    if (extra.find('|') == std::string::npos) continue;
    const auto parts = Text::Split(extra, '|', Text::Empties::Keep);
    const auto isWeek = [](const std::string& week) {
      const auto numbers = Text::Split(week, ',', Text::Empties::Keep);
      return numbers.size() == 2 && OptionDataManager::ParseInt(numbers[0]).has_value() &&
             OptionDataManager::ParseInt(numbers[1]).has_value();
    };
    const std::optional<int> replacement = parts.size() == 3 ? OptionDataManager::ParseInt(parts[0]) : std::nullopt;
    // The order keeps the indexing in range: replacement is set only when there are exactly three
    // parts, so parts[1] and parts[2] are not touched otherwise. A readable entry still has its
    // group looked up, as with group 6 in "6|2023,10|2023,12".
    if (!replacement || !isWeek(parts[1]) || !isWeek(parts[2]))
      fail(fmt::format("ranking_event_reward {}: extra_info \"{}\" is unreadable", row.id, extra));
    else
      group("ranking_event_reward", row.id, *replacement, false);
  }

  for (const auto* albums : {&tables.collect_album, &tables.collect_album_event})
    for (const SpecCollectAlbum& row : rows(*albums)) {
      // Ticket 0 means none. A valid item kind is not enough, since the ticket needs a row in the
      // item table; this is why the item loop must have run before.
      if (row.exclusive_ticket_id != 0 && !items.contains(row.exclusive_ticket_id))
        fail(fmt::format("collect_album {}: ticket {} has no item row", row.id, row.exclusive_ticket_id));
      // There must be one weight for each piece, so "1,1" fails for a photo of 3 pieces.
      const auto weights = Text::Split(row.probability.value_or(""), ',', Text::Empties::Keep);
      if (static_cast<int>(weights.size()) != row.max_piece_count)
        fail(fmt::format("collect_album {}: {} weights for {} pieces", row.id, weights.size(), row.max_piece_count));
    }

  // The dialogue texts: the story and album lines name a text by its row id, the room interactions by its key.
  std::set<int> textIds;
  std::set<std::string, std::less<>> textKeys;
  for (const auto* texts : {&tables.dialog_localization, &tables.dialog_localization_ja_de}) {
    // The set is new for each table: an id must be unique within its own table but may stand in
    // both.
    std::set<int> ids;
    for (const SpecLocalizingData& row : rows(*texts))
      if (!ids.insert(row.id).second) fail(fmt::format("dialogue text {} twice", row.id));
  }
  // Only this table feeds the look-ups below, so a text that stands in the ja_de table alone
  // counts as missing.
  for (const SpecLocalizingData& row : rows(tables.dialog_localization)) {
    textIds.insert(row.id);
    if (row.key) textKeys.insert(*row.key);
  }
  for (const auto* dialogs : {&tables.dialog, &tables.interaction, &tables.album_story}) {
    // Parents are looked up within the same table. All ids are gathered first, since a line may
    // name a parent that comes after it. A parent of 0 means none.
    std::set<int> lines;
    for (const SpecDialogData& row : rows(*dialogs)) lines.insert(row.id);
    for (const SpecDialogData& row : rows(*dialogs)) {
      for (const int parent : {row.q_parent_id, row.a_parent_id})
        if (parent != 0 && !lines.contains(parent))
          fail(fmt::format("dialogue line {}: line {} missing", row.id, parent));
      // The address tells which table the loop is at. For interactions, the number is turned into
      // text and looked up among the keys; for the other two tables it is a row id. With two texts
      // that both have id 1 and the keys "1" and "2", an interaction finds 2, but a dialogue line
      // does not find 3.
      const bool byKey = dialogs == &tables.interaction;
      if (row.key != 0 && !(byKey ? textKeys.contains(std::to_string(row.key)) : textIds.contains(row.key)))
        fail(fmt::format("dialogue line {}: text {} missing", row.id, row.key));
    }
  }
  return broken;
}

/// Members of a row that its record has no field for: a misspelt column reads as its default without a word.
template <class Row>
void ExpectKnownColumns(std::string_view key, const JsonReader& table) {
  // Works on the raw JSON, because the rows once read no longer show a column that was ignored.
  // The comparison goes one way: a field that the file leaves out is not reported.
  std::set<std::string, std::less<>> fields;
  Row::VisitFields([&](std::string_view name, auto) { fields.emplace(name); });
  for (const JsonReader& row : table.Elements())
    for (const auto& [name, value] : row.Members())
      EXPECT_TRUE(fields.contains(name)) << key << ": unknown column \"" << name << "\"";
}

/// The level files, by id, as the game server serves them: the files directly in content/levels.
std::map<int, Pebblegrid::GameJsonData> ShippedLevels() {
  std::map<int, Pebblegrid::GameJsonData> levels;
  for (const std::string& path : Content::List("levels", ".json")) {
    // A slash after the "levels/" prefix means a subfolder: levels/1.json is kept and
    // levels/a/1.json is left out.
    if (path.find('/', std::string_view("levels/").size()) != std::string::npos) continue;
    Pebblegrid::GameJsonData level = Pebblegrid::GameJsonData::FromJson(Content::Read(path), path);
    // The id comes from the file's content, so two files can claim the same one. This has to come
    // before the assignment, which would replace the first level and hide the clash.
    EXPECT_FALSE(levels.contains(level.id)) << path << ": level " << level.id << " twice";
    levels[level.id] = std::move(level);
  }
  return levels;
}

/// The rules that the episodes' code puts on their jobs: broken, the room stalls or never opens a job. `levelIds` are
/// the levels on disk, each of which gives one star.
std::vector<std::string> BrokenEpisodeRules(const ResGetSpecAllData& tables, const std::set<int>& levelIds) {
  std::vector<std::string> broken;
  auto fail = [&](std::string line) { broken.push_back(std::move(line)); };
  const std::vector<SpecEpisodeJobData> none;
  const std::vector<SpecEpisodeJobData>& jobs = tables.job ? *tables.job : none;
  // The pointers look into the job table, which must not change while the map is in use. Each list
  // keeps the order of the table's rows, and the position rules below depend on that order.
  std::map<int, std::vector<const SpecEpisodeJobData*>> byEpisode;
  for (const SpecEpisodeJobData& row : jobs) byEpisode[row.episode_id].push_back(&row);
  int price = 0;
  for (const auto& [episode, list] : byEpisode) {
    for (size_t i = 0; i < list.size(); ++i) {
      const SpecEpisodeJobData& job = *list[i];
      const std::string where = fmt::format("episode {} job {}", episode, job.id);
      // Added before any check, so a job that breaks another rule still counts towards the total.
      price += job.star;
      // The open-job search and the job list count positions from 1 in each episode.
      if (job.id != static_cast<int>(i) + 1) fail(fmt::format("{}: is number {} of its episode", where, i + 1));
      // Only the exact text "-1" counts as opening at the start. The first job must have it and no
      // later job of the episode may.
      const bool startsAlone = job.precede_build_id.value_or("") == "-1";
      if (i == 0 && !startsAlone) fail(fmt::format("{}: the first job waits for more than the start", where));
      if (i > 0 && startsAlone) fail(fmt::format("{}: opens at the start beside the first job", where));
      // Props 1 to 49 belong to room jobs and 50 to 99 to dialogue jobs. Good rows of both types
      // also reach the last branch, which is why it tests the type once more.
      const std::string type = job.type.value_or("");
      if (type == "Dialog" && (job.prob_id < 50 || job.prob_id > 99))
        fail(fmt::format("{}: a dialogue job on prop {}", where, job.prob_id));
      else if (type == "Room" && (job.prob_id < 1 || job.prob_id > 49))
        fail(fmt::format("{}: a room job on prop {}", where, job.prob_id));
      else if (type != "Room" && type != "Dialog")
        fail(fmt::format("{}: type \"{}\"", where, type));
      // Skipping empty parts makes an empty text count as no colours, which fits a job with 0
      // looks.
      const auto colours = Text::Split(job.prob_variation_color.value_or(""), ',', Text::Empties::Skip);
      if (static_cast<int>(colours.size()) != job.prob_variation)
        fail(fmt::format("{}: {} colours for {} looks", where, colours.size(), job.prob_variation));
      // Both 0 and prob_variation itself are accepted: with 2 looks, the values 0, 1 and 2 pass
      // and 3 is reported.
      if (job.prob_variation_job < 0 || job.prob_variation_job > job.prob_variation)
        fail(fmt::format("{}: story look {} of {}", where, job.prob_variation_job, job.prob_variation));
      if (job.star <= 0) fail(fmt::format("{}: costs {} stars", where, job.star));
    }
  }
  // The lobby tutorial goes on through the variation picker of the very first job.
  if (!byEpisode.contains(1) || byEpisode[1].front()->prob_variation == 0)
    fail("episode 1: its first job offers no looks");
  if (tables.mobile_version && !tables.mobile_version->empty()) {
    // Only the last version row sets the limits. Without any version row, neither the episode
    // range nor the price is checked.
    const SpecMobileVersion& version = tables.mobile_version->back();
    for (int episode = 1; episode <= version.max_episode; ++episode)
      if (!byEpisode.contains(episode)) fail(fmt::format("episode {}: no jobs", episode));
    // Levels above max_level do not pay. The jobs of all episodes are weighed against this one
    // sum: with levels 1 to 3 there are 3 stars, so jobs that cost 4 are too dear.
    const int stars =
        static_cast<int>(std::ranges::count_if(levelIds, [&](int id) { return id <= version.max_level; }));
    if (price > stars) fail(fmt::format("the jobs cost {} stars, the levels give {}", price, stars));
  }
  // Every episode with jobs has its intro (-1), the story character's tale (-2) and its ending (100).
  const std::vector<SpecDialogData> noLines;
  const std::vector<SpecDialogData>& lines = tables.dialog ? *tables.dialog : noLines;
  // Gives the first line that matches episode and prop and has pre_prob_id -100, or null if there
  // is none. The pointer looks into the dialogue table itself, so it stays good after the lambda
  // returns.
  const auto dialogue = [&](int episode, int prop) -> const SpecDialogData* {
    const auto line = std::ranges::find_if(lines, [&](const SpecDialogData& l) {
      return l.group_id == episode && l.prob_id == prop && l.pre_prob_id == -100;
    });
    return line == lines.end() ? nullptr : &*line;
  };
  // Goes over the episodes that have jobs, so an episode without any is reported once for that and
  // not again for its dialogues.
  for (const auto& [episode, list] : byEpisode)
    for (const int prop : {-1, -2, 100})
      if (!dialogue(episode, prop)) fail(fmt::format("episode {}: no dialogue for prop {}", episode, prop));
  // Episode 1's mess goes with the sweep of its intro, in a line's own text or in its English text.
  if (const SpecDialogData* intro = dialogue(1, -1)) {
    std::map<std::string, std::string> english;
    if (tables.dialog_localization)
      for (const SpecLocalizingData& row : *tables.dialog_localization)
        english[row.key.value_or("")] = row.en.value_or("");
    const bool sweeps = std::ranges::any_of(lines, [&](const SpecDialogData& l) {
      // Every line of episode 1 with the intro's step may carry the sweep, not just the one that
      // dialogue found.
      if (l.group_id != 1 || l.step != intro->step) return false;
      // Looking up an unknown key with [] adds an empty text, so a line without an English text
      // simply shows no sweep. This is also why the map cannot be const.
      const std::string shown = l.key != 0 ? english[std::to_string(l.key)] : l.text.value_or("");
      return shown.find("{prob_0}") != std::string::npos || l.text.value_or("").find("{prob_0}") != std::string::npos;
    });
    if (!sweeps) fail("episode 1: its intro never sweeps the mess ({prob_0})");
  }
  return broken;
}

/// Every table from its file, read as the game reads the server's reply.
ResGetSpecAllData ShippedTables() {
  ResGetSpecAllData tables;
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    using Rows = typename std::remove_reference_t<decltype(*(tables.*table))>;
    // No file is asked for here, and the member keeps the state it had before the visit.
    if (key == "map_data") return;
    const std::string path = fmt::format("tables/{}.json", key);
    // A fatal assertion can stand only in a function that returns void, which this lambda does and
    // ShippedTables does not. It leaves the lambda alone: the visit goes on with the next table,
    // and the failed one stays unset.
    ASSERT_TRUE(Content::Exists(path)) << path;
    const JsonReader json = JsonReader::Parse(Content::Read(path), path);
    ASSERT_TRUE(json.IsArray()) << path;
    Rows rows;
    Platform::Read(json, rows);
    ExpectKnownColumns<typename Rows::value_type>(key, json);
    tables.*table = std::move(rows);
  });
  return tables;
}

TEST(DesignTables, EveryTableReadsAndEveryReferenceResolves) {
  const std::map<int, Pebblegrid::GameJsonData> levels = ShippedLevels();
  std::set<int> levelIds;
  for (const auto& [id, level] : levels) levelIds.insert(id);
  const ResGetSpecAllData tables = ShippedTables();
  EXPECT_THAT(BrokenReferences(tables, levelIds), testing::IsEmpty());

  // What the game needs before any later feature: the boosters and tickets, and one version row for every level.
  std::set<int> items;
  for (const SpecItem& row : *tables.item) items.insert(row.id);
  // The sets must be equal, so an item row too many fails just like a missing one, and a new item
  // has to be added here as well.
  EXPECT_EQ(items, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 22, 23}));
  // Names that a screen shows are terms of the text table.
  const JsonReader terms = JsonReader::Parse(Content::Read("text/en.json"), "en.json");
  for (const SpecShop& row : *tables.shop)
    EXPECT_TRUE(terms.Find(row.item_name.value_or(""))) << "shop " << row.id << ": no term " << *row.item_name;
  for (const auto* albums : {&tables.collect_album, &tables.collect_album_event})
    for (const SpecCollectAlbum& row : **albums)
      EXPECT_TRUE(terms.Find(row.title_name.value_or(""))) << "album photo " << row.id << ": no term";
  // Has to be fatal, because back() on an empty table is undefined.
  ASSERT_FALSE(tables.mobile_version->empty());
  // The map is ordered by id, so rbegin() is the highest level. Adding a level file fails here
  // until the last version row's max_level is raised to it.
  EXPECT_EQ(tables.mobile_version->back().max_level, levels.rbegin()->first);
  // Any version row may match the running build, not only the last.
  EXPECT_THAT(*tables.mobile_version,
              testing::Contains(testing::Field(&SpecMobileVersion::android, DeviceInfo::Current().appVersion)))
      << "this build has a version row of its own";
}

// The text table is read into a map, where a key written twice silently keeps its last text: one term, one text.
TEST(DesignTables, EveryTermOfTheTextTableIsWrittenOnce) {
  // The parser calls back for each key as it is read, before equal keys fall together in the
  // object, so a term written twice is counted as 2.
  std::map<std::string, int> seen;
  (void)nlohmann::json::parse(Content::Read("text/en.json"),
                              [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& key) {
                                // Depth 1 means the keys of the outermost object; keys inside
                                // nested objects are not counted.
                                if (event == nlohmann::json::parse_event_t::key && depth == 1)
                                  ++seen[key.get<std::string>()];
                                // A false would make the parser discard the element.
                                return true;
                              });
  std::vector<std::string> doubled;
  for (const auto& [key, count] : seen)
    if (count > 1) doubled.push_back(key);
  EXPECT_THAT(doubled, testing::IsEmpty());
  // Were no key counted at all, the list of doubled terms would be empty too and the check above
  // would pass on nothing.
  EXPECT_GT(seen.size(), 100u);
}

TEST(DesignTables, TheEpisodesKeepTheirRulesAndTheLevelsPayForEveryJob) {
  const std::map<int, Pebblegrid::GameJsonData> levels = ShippedLevels();
  std::set<int> levelIds;
  for (const auto& [id, level] : levels) levelIds.insert(id);
  // The temporary tables live until the whole call is done, and the findings are strings of their
  // own that do not point into them.
  EXPECT_THAT(BrokenEpisodeRules(ShippedTables(), levelIds), testing::IsEmpty());
}

TEST(DesignTables, TheEpisodeCheckFindsEachBrokenRule) {
  ResGetSpecAllData tables;
  tables.mobile_version = std::vector<SpecMobileVersion>{{.id = 1, .max_episode = 2, .max_level = 3}};
  // Two rows carry id 3: the one at position 2 breaks the numbering, while the one at position 3
  // is numbered rightly and fails on its prop, colours and story look. The stars come to 2 + 1 + 1
  // = 4, against the 3 that the levels give.
  tables.job = std::vector<SpecEpisodeJobData>{
      {.id = 1, .episode_id = 1, .type = "Room", .prob_id = 1, .star = 2, .precede_build_id = "-1"},
      {.id = 3, .episode_id = 1, .type = "Dialog", .prob_id = 7, .star = 1, .precede_build_id = "-1"},
      {.id = 3,
       .episode_id = 1,
       .type = "Room",
       .prob_id = 60,
       .star = 1,
       .precede_build_id = "1",
       .prob_variation = 2,
       .prob_variation_color = "1",
       .prob_variation_job = 3}};
  // A well-formed opening line for prop -1, so the intro is not reported as missing and the sweep
  // check runs. Its text lacks {prob_0}, which brings the last finding.
  SpecDialogData intro;
  intro.group_id = 1;
  intro.step = 1;
  intro.prob_id = -1;
  intro.pre_prob_id = -100;
  intro.text = "Hello.";
  tables.dialog = std::vector<SpecDialogData>{intro};
  // The order of the findings is free, but the list must be complete: one too many fails as well
  // as one missing.
  EXPECT_THAT(
      BrokenEpisodeRules(tables, {1, 2, 3}),
      testing::UnorderedElementsAre(
          "episode 1 job 3: is number 2 of its episode", "episode 1 job 3: opens at the start beside the first job",
          "episode 1 job 3: a dialogue job on prop 7", "episode 1 job 3: a room job on prop 60",
          "episode 1 job 3: 1 colours for 2 looks", "episode 1 job 3: story look 3 of 2",
          "episode 1: its first job offers no looks", "episode 2: no jobs", "the jobs cost 4 stars, the levels give 3",
          "episode 1: no dialogue for prop -2", "episode 1: no dialogue for prop 100",
          "episode 1: its intro never sweeps the mess ({prob_0})"));
}

TEST(DesignTables, EveryOptionTheGameReadsHasARowWithItsDefault) {
  std::map<std::string, std::string> values;
  const ResGetSpecAllData tables = ShippedTables();
  // emplace gives false when the key is already there, so this also checks that no option key has
  // two rows.
  for (const SpecOptionData& row : *tables.option)
    EXPECT_TRUE(values.emplace(row.option_id.value_or(""), row.option_value.value_or("")).second) << *row.option_id;
  // A few that start-up and every level read.
  EXPECT_EQ(values["DEFAULT_COIN"], "1000");
  EXPECT_EQ(values["DEFAULT_LIFE"], "5");
  EXPECT_EQ(values["LIFE_MAX_COUNT"], "5");
  EXPECT_EQ(values["LIFE_RECOVER_TIME"], "1800");
  EXPECT_EQ(values["CLEAR_COIN_DEFAULT_BY_DIFFICULTY_1_2"], "30");
  EXPECT_EQ(values["SAFE_AREA_MARGIN_RATIO"], "1|1|0.5|0.5");
  EXPECT_EQ(values["CDN_URL"], "");
  // A team is as large in the tables as on the team screens and on the server.
  EXPECT_EQ(values["DEFAULT_MAX_GUILD_USER_COUNT"], std::to_string(Community::Guild::Data::kGuildCapacity));
  // Together with the line above, this ties three numbers to each other: the option row, the
  // game's constant and the server's. A change to one has to be made in all three.
  EXPECT_EQ(Community::Guild::Data::kGuildCapacity, Backend::GuildStore::kCapacity);
}

TEST(DesignTables, TheCheckFindsEachKindOfBrokenReference) {
  ResGetSpecAllData tables;
  // Group 7 is the good group that other rows below name, so those rows are reported only for what
  // they test. Row 2 fails on its item and row 3 on its count.
  tables.reward = std::vector<SpecReward>{{.id = 1, .group_id = 7, .item_id = 2, .reward_count = 100},
                                          {.id = 2, .group_id = 8, .item_id = 99, .reward_count = 1},
                                          {.id = 3, .group_id = 7, .item_id = 2, .reward_count = 0}};
  tables.shop = std::vector<SpecShop>{{.id = 1, .reward_group_id = 7, .gatcha_group_id_list = "4"}};
  tables.shop_promotion = std::vector<SpecShopPromotion>{{.id = 1, .shop_id = 2}};
  tables.shop_coin = std::vector<SpecShopCoin>{{.id = ShopCoin::Life_Max, .reward_group_id = 9}};
  tables.item = std::vector<SpecItem>{{.id = 4, .unlock_level = 3}};
  tables.option = std::vector<SpecOptionData>{
      {.id = 1, .option_id = "SKIP_LEVEL", .option_value = "2.5"},
      {.id = 2, .option_id = "COLLECT_ALBUM_PIECE_REWARD_GROUP_ID", .option_value = "400001"}};
  tables.continue_info = std::vector<SpecContinueInfo>{{.id = 1, .pre_booster_list = "7|1"}};
  tables.mobile_version = std::vector<SpecMobileVersion>{{.id = 1, .max_episode = 1, .max_level = 3, .league_id = 2}};
  tables.attendance_reward =
      std::vector<SpecAttendanceReward>{{.id = 1, .day_count = 7, .reward_extra = {{1, 7}, {1, 7}, {9, 7}}}};
  tables.job = std::vector<SpecEpisodeJobData>{{.id = 1, .episode_id = 1, .prob_id = 1, .precede_build_id = "1,2"}};
  tables.gatcha_reward =
      std::vector<SpecGachaReward>{{.id = 1, .group_id = 4, .reward_group_id = 5, .reward_desc = "0"},
                                   {.id = 2, .group_id = 4, .reward_desc = "20-10"}};
  tables.ranking_event_reward = std::vector<SpecRankingEventReward>{
      {.id = 1, .event_type = "League", .reward_group_id = 7, .extra_info = "6|2023,10|2023,12"},
      {.id = 2, .event_type = "League", .reward_group_id = 7, .extra_info = "7|2023"},
      {.id = 3, .event_type = "league", .reward_group_id = 7}};
  tables.shop_period = std::vector<SpecShopPeriod>{{.id = 1, .shop_id = 3}};
  tables.collection_event = std::vector<SpecCollectionEvent>{{.id = 1, .collection_group_id = 1}};
  tables.collect_album = std::vector<SpecCollectAlbum>{
      {.id = 1, .max_piece_count = 3, .reward_group_id = 7, .exclusive_ticket_id = 23, .probability = "1,1"}};
  tables.collection_misc =
      std::vector<SpecCollectionMiscEvent>{{.id = 1, .collection_group_id = 3, .reward_value_info = "[1,2]"},
                                           {.id = 2, .collection_group_id = 6, .reward_value_info = "1,2"}};
  // Both rows have id 1, which gives the duplicate finding and leaves 1 as the only text id, while
  // the two keys stay distinct for the interactions.
  tables.dialog_localization = std::vector<SpecLocalizingData>{{.id = 1, .key = "1"}, {.id = 1, .key = "2"}};
  tables.dialog = std::vector<SpecDialogData>{{.id = 1, .key = 3}, {.id = 2, .a_parent_id = 9}};
  tables.interaction = std::vector<SpecDialogData>{{.id = 1, .key = 2}, {.id = 2, .key = 4}};

  // Only levels 1 and 2 count as having files, so both the unlock level 3 and the max_level 3 are
  // reported. A new rule in BrokenReferences needs a row above that breaks it and its line here; a
  // rule that an existing row already breaks changes this list too.
  EXPECT_THAT(BrokenReferences(tables, {1, 2}),
              testing::UnorderedElementsAre(
                  "reward 2: item 99 is no item", "shop_coin 1: reward group 9 has no rows",
                  "shop 1: pinata group 4 has no gacha or pinata rows", "shop_promotion 1: shop 2 missing",
                  "option SKIP_LEVEL: \"2.5\" is no integer", "option 2: reward group 400001 has no rows",
                  "item 4: unlocks at level 3, which has no level file", "continue_info 1: item 7 is no pre-booster",
                  "mobile_version 1: league 2 missing", "mobile_version 1: level 3 has no file",
                  "attendance_reward 1: day 1 twice", "job 1: episode 1 missing",
                  "job 1: waits for prop 2, which episode 1 lacks", "gatcha_reward 1: reward group 5 has no rows",
                  "gatcha_reward 2: \"20-10\" is neither \"0\" nor a coin range",
                  "ranking_event_reward 1: reward group 6 has no rows",
                  "ranking_event_reward 2: extra_info \"7|2023\" is unreadable", "collection_misc 1: 2 gains, not 3",
                  "collection_misc 1: the cookie steps (group 3) are missing",
                  "collection_misc 2: gains \"1,2\" are no bracketed list of integers",
                  "collection_misc 2: no balloon step set", "dialogue text 1 twice", "dialogue line 1: text 3 missing",
                  "dialogue line 2: text 4 missing", "reward 3: gives 0", "mobile_version 1: episode 1 missing",
                  "attendance_reward 1: day 9 outside 7 days", "ranking_event_reward 3: \"league\" is no ranking event",
                  "shop_period 1: shop 3 missing", "collection_event 1: step group 1 missing",
                  "collect_album 1: ticket 23 has no item row", "collect_album 1: 2 weights for 3 pieces",
                  "dialogue line 2: line 9 missing", "shop_coin: no row sells PreBooster_Rocket_3",
                  "shop_coin: no row sells PreBooster_Bomb_3", "shop_coin: no row sells PreBooster_DiscoBall_3",
                  "shop_coin: no row sells InGameBooster_Hammer", "shop_coin: no row sells InGameBooster_Dart",
                  "shop_coin: no row sells InGameBooster_Roller", "shop_coin: no row sells InGameBooster_Shuffle"));
}

}  // namespace
