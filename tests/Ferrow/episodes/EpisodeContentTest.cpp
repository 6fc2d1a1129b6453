// The job rows against the rooms they build: a look, a touch point or a loop that a row names and its room lacks plays
// nothing, and a look the room has that no row offers is never seen. The story lines against the cast, the pictures and
// the player that shows them, and each episode's card art: what a designer can get wrong without the game saying so.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/render/Sprite.h"
#include "Platform/storage/Content.h"
#include "support/platform/Driver.h"

namespace {

/// The tables as they ship, read from their files into the game's tables with their indexes.
void LoadShippedTables() {
  SpecDataManager& manager = SpecDataManager::Instance();
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    using Rows = typename std::remove_reference_t<decltype(*(manager.specData.*table))>;
    const std::string path = fmt::format("tables/{}.json", key);
    // A skipped table keeps whatever the manager already held, and nothing is reported here. A
    // missing file therefore shows up later, as empty rows or as faults in the tests that read
    // that table.
    if (key == "map_data" || !Content::Exists(path)) return;
    Rows rows;
    Platform::Read(JsonReader::Parse(Content::Read(path), path), rows);
    manager.specData.*table = std::move(rows);
  });
  // This has to follow the whole loop: the indexes are made from the loaded rows, so running it
  // earlier would leave out the tables still to come.
  manager.onCompleteLoadSpecData();
}

// An unset field reads the same as an empty one, so callers need no check of their own before
// walking the entries.
std::vector<int> Entries(const SpecText& text) {
  return BaseSpineManager::ListEntries(text ? std::string_view(*text) : std::string_view());
}

/// What is wrong between one room job and its room, one line for each fault.
std::vector<std::string> Disagreements(const SpecEpisodeJobData& job, const SkeletonData& room, int swatches) {
  // Faults are added in the order of the checks below, and the tests compare the whole list, so
  // moving a check changes the expected results. The checks don't stop at the first fault: one row
  // can give several lines.
  std::vector<std::string> faults;
  const int prop = job.prob_id;
  const std::string where = fmt::format("episode {} prop {}", job.episode_id, prop);
  const auto has = [&room](const std::string& name) { return room.FindAnimation(name) != nullptr; };
  // Looks are numbered from 1 and counted up to the first gap: with looks 1, 2 and 4 in the room
  // the count is 2.
  int looks = 0;
  while (room.skins.Find(BaseSpineManager::SkinName(prop, looks + 1))) ++looks;
  if (looks == 0) faults.push_back(where + ": the room has no such prop");
  // A prop with a single look must have 0 in its row, not 1; from two looks up the row holds the
  // real count. So three looks need a 3, and a row saying 2 is named.
  if (job.prob_variation != (looks > 1 ? looks : 0))
    faults.push_back(fmt::format("{}: {} looks in the row, {} in the room", where, job.prob_variation, looks));
  // Colours are numbered from 1. A piece that is not a number becomes 0 through atoi and is
  // reported as colour 0, while an unset field has no pieces and passes.
  for (const std::string& piece : Text::Split(job.prob_variation_color.value_or(""), ',', Text::Empties::Skip))
    if (const int colour = std::atoi(piece.c_str()); colour < 1 || colour > swatches)
      faults.push_back(fmt::format("{}: colour {} has no swatch", where, colour));
  if (!has(BaseSpineManager::BuildAnimationName(prop))) faults.push_back(where + ": no build animation");
  // Common start of the animation names of one prop: for prop 3 it is "LV03_01_0", so touch point
  // 1 is looked up as "LV03_01_01_touch", then with the endings "_on" and "_dialog".
  const std::string stem = fmt::format("LV0{}_01_0", prop);
  const auto touch = Entries(job.touch);
  const auto click = Entries(job.click);
  // One of the three endings is enough for a touch point. A click point below has only "_click",
  // and an idle loop takes "_idle" or "_on", so one "_on" animation can answer for both a touch
  // point and a loop.
  for (const int point : touch) {
    const std::string name = fmt::format("{}{}", stem, point);
    if (!has(name + "_touch") && !has(name + "_on") && !has(name + "_dialog"))
      faults.push_back(fmt::format("{}: touch point {} plays nothing", where, point));
  }
  for (const int point : click)
    if (!has(fmt::format("{}{}_click", stem, point)))
      faults.push_back(fmt::format("{}: click point {} plays nothing", where, point));
  for (const int loop : Entries(job.idle_anim)) {
    const std::string name = fmt::format("{}{}", stem, loop);
    if (!has(name + "_idle") && !has(name + "_on"))
      faults.push_back(fmt::format("{}: idle loop {} plays nothing", where, loop));
  }
  // This compares two fields of the row with each other and doesn't look at the room: with touch
  // "0", a loop of "2" is named even if the room has an animation for it.
  for (const int loop : Entries(job.loop))
    if (std::ranges::find(touch, loop) == touch.end())
      faults.push_back(fmt::format("{}: loop {} is no touch point", where, loop));
  // A point the room can play that the row never offers.
  for (int point = 1; point <= 9; ++point) {
    const std::string name = fmt::format("{}{}", stem, point);
    // Either list counts as an offer. A point listed under click that the room plays only by touch
    // is thus named once, by the click check above, and not a second time here. Point 0 lies
    // outside this scan, and an "_idle" animation alone asks for no offer.
    const bool offered =
        std::ranges::find(touch, point) != touch.end() || std::ranges::find(click, point) != click.end();
    if (!offered && (has(name + "_touch") || has(name + "_on") || has(name + "_click") || has(name + "_dialog")))
      faults.push_back(fmt::format("{}: point {} is never offered", where, point));
  }
  return faults;
}

/// The story as the dialogue player reads it: the lines with their shown texts, the pictures it can find.
struct Story {
  std::vector<SpecDialogData> dialog;
  std::vector<SpecDialogData> interaction;
  /// The English text of a line's `key`: by text id for the story, by text key for the interactions.
  std::map<int, std::string> storyTexts;
  // Kept apart from the story's map because the two number their lines differently: the same
  // number can stand for different texts in each.
  std::map<int, std::string> interactionTexts;
  // Needed to tell whether a line that plays before a prop names a prop its episode really builds.
  std::vector<SpecEpisodeJobData> jobs;
  // Passed in so that a test can decide which pictures exist without loading any. It must be set:
  // calling an empty std::function throws.
  std::function<bool(std::string_view)> hasPicture;
};

/// The choice buttons of the dialogue popup and of its messenger.
constexpr size_t kChoiceButtons = 3;
/// The commands that the dialogue player acts on; any other name in braces does nothing.
const std::set<std::string, std::less<>> kCommands{"prob",       "phone", "phoneOk", "phoneEnd", "phoneExit", "message",
                                                   "messageEnd", "image", "imaEnd",  "bg",       "init"};

/// What is wrong with the story's lines, one line for each fault.
std::vector<std::string> StoryFaults(const Story& story) {
  // The result lists the story lines first, then the interactions, then the commands nobody used,
  // then the two faults of the story as a whole. Within a line the faults follow the order of the
  // checks.
  std::vector<std::string> faults;
  // Filled by the lines of both tables, so a command found in an interaction counts as used for
  // the story too.
  std::set<std::string, std::less<>> used;
  bool hasChoice = false;
  bool hasDecline = false;
  const auto check = [&](const SpecDialogData& line, bool isInteraction) {
    const std::string where = fmt::format("{} line {}", isInteraction ? "interaction" : "dialog", line.id);
    const std::string_view own = line.text ? std::string_view(*line.text) : std::string_view();
    const auto& texts = isInteraction ? story.interactionTexts : story.storyTexts;
    const auto text = texts.find(line.key);
    // Key 0 means the line carries its own words; any other key is looked up in the map of its
    // table. A key with no entry gives an empty text, in which no command is found.
    const std::string shown = line.key == 0 ? std::string(own) : text == texts.end() ? std::string() : text->second;
    const auto field = [](const SpecText& value) { return value ? std::string_view(*value) : std::string_view(); };
    if (!ParseEnum<DialogCharPos>(field(line.pos)))
      faults.push_back(fmt::format("{}: side \"{}\"", where, field(line.pos)));
    if (!ParseEnum<SpeechType>(field(line.sb_type)))
      faults.push_back(fmt::format("{}: bubble \"{}\"", where, field(line.sb_type)));
    if (!ParseEnum<DialogType>(field(line.dialog_type)))
      faults.push_back(fmt::format("{}: type \"{}\"", where, field(line.dialog_type)));
    // A line may have no talker, so an empty name passes; only a name that is given must be a
    // known character.
    if (!field(line.talker_name).empty() && !ParseEnum<CharacterType>(field(line.talker_name)))
      faults.push_back(fmt::format("{}: talker \"{}\"", where, field(line.talker_name)));
    // The field holds several names joined by underscores, and a piece containing "None" stands
    // for no character. "None_Pumbel" therefore gives one fault, for "Pumbel".
    for (const std::string& name : Text::Split(field(line.show_charcter_name), '_', Text::Empties::Skip))
      if (name.find("None") == std::string::npos && !ParseEnum<CharacterType>(name))
        faults.push_back(fmt::format("{}: character \"{}\"", where, name));
    for (const std::string& mood : Text::Split(field(line.cha_anim), '_', Text::Empties::Skip))
      if (!ParseEnum<AnimationType>(mood)) faults.push_back(fmt::format("{}: mood \"{}\"", where, mood));
    // Main and reply lines follow their build; any other number is a line played before that prop of its room.
    const bool beforeBuild = std::ranges::any_of(story.jobs, [&](const SpecEpisodeJobData& job) {
      // The line's group_id has to match the job's episode, so the same prop number in another
      // episode doesn't count. With a job for prop 3 in episode 1, a line of group 1 may name 3
      // but not 7.
      return job.episode_id == line.group_id && job.prob_id == line.pre_prob_id && job.prob_id >= 1 &&
             job.prob_id <= 49;
    });
    // -100 is the value of the lines that follow their build. An interaction may hold no other,
    // even one that names a real prop.
    if (line.pre_prob_id != -100 && (isInteraction || !beforeBuild))
      faults.push_back(fmt::format("{}: played before prop {}", where, line.pre_prob_id));
    const std::vector<SpecDialogData>& table = isInteraction ? story.interaction : story.dialog;
    const auto options = std::ranges::count(table, line.id, &SpecDialogData::q_parent_id);
    if (options > static_cast<long>(kChoiceButtons))
      faults.push_back(fmt::format("{}: {} options for {} buttons", where, options, kChoiceButtons));
    // In the chat a picture takes the place of a message's words, and the closing line makes no message: the words
    // of either are never read.
    const bool hidesWords =
        shown.find("{image}") != std::string::npos || shown.find("{messageEnd}") != std::string::npos;
    // Only lines of type "Message" are checked: "{messageEnd}Bye for now." is named there, while
    // the same text in a "Basic" line passes.
    if (field(line.dialog_type) == "Message" && hidesWords &&
        PopupDialog::VisibleLength(PopupDialog::SetAnimationDescEnd(shown)) > 0)
      faults.push_back(fmt::format("{}: words never shown", where));
    // Both flags gather over all lines, so one question and one call that can be declined are
    // enough for the whole story.
    hasChoice |= options > 0;
    hasDecline |= line.close_phone_desc != 0;
    static const std::regex command(R"(\{([^{}]*)\})");
    // The iterator keeps pointing into both the text and the pattern, so each must be a named
    // object that outlives the loop; a temporary string here would leave it dangling.
    for (auto match = std::sregex_iterator(shown.begin(), shown.end(), command); match != std::sregex_iterator();
         ++match) {
      const std::string name = (*match)[1];
      // A command that contains "prob" carries the prop in its name, so "prob_3" is folded into
      // "prob" before the lookup. Other names must match exactly, including case: "phoneend" is
      // not "phoneEnd".
      const std::string kind = name.find("prob") != std::string::npos ? "prob" : name;
      if (!kCommands.contains(kind)) faults.push_back(fmt::format("{}: command {{{}}} does nothing", where, name));
      // Unknown names are stored as well, which does no harm: the final loop asks only about the
      // names in kCommands.
      used.insert(kind);
      const std::string_view picture = field(line.background);
      // "Episode1" is accepted as a background without a picture of that name, but only for "bg";
      // an "image" command needs its picture whatever the name.
      if ((kind == "image" || (kind == "bg" && picture != "Episode1")) && !story.hasPicture(picture))
        faults.push_back(fmt::format("{}: picture \"{}\" missing", where, picture));
    }
  };
  for (const SpecDialogData& line : story.dialog) check(line, false);
  for (const SpecDialogData& line : story.interaction) check(line, true);
  for (const std::string& name : kCommands)
    if (!used.contains(name)) faults.push_back(fmt::format("{{{}}} is never used", name));
  if (!hasChoice) faults.push_back("no line offers a choice");
  if (!hasDecline) faults.push_back("no call can be declined");
  return faults;
}

// Reads the tables as they stand, so LoadShippedTables must run first. A table that was not loaded
// becomes an empty list, which then shows as commands never used and no choice offered.
Story ShippedStory() {
  const ResGetSpecAllData& tables = SpecDataManager::Instance().specData;
  Story story{.dialog = tables.dialog.value_or(std::vector<SpecDialogData>{}),
              .interaction = tables.interaction.value_or(std::vector<SpecDialogData>{}),
              .jobs = tables.job.value_or(std::vector<SpecEpisodeJobData>{}),
              .hasPicture = [](std::string_view name) {
                // A null pointer and a sprite that tests false both count as missing.
                const Sprite* picture = MNRes::Instance().GetBgSprite(name);
                return picture && *picture;
              }};
  for (const SpecLocalizingData& row : tables.dialog_localization.value_or(std::vector<SpecLocalizingData>{})) {
    story.storyTexts[row.id] = row.en.value_or("");
    // Every row goes into the story map by its id; a row whose key is a number is filed under that
    // number for the interactions too. When a number repeats, the later row wins.
    if (const std::optional<int> key = row.key ? OptionDataManager::ParseInt(*row.key) : std::nullopt)
      story.interactionTexts[*key] = row.en.value_or("");
  }
  return story;
}

/// A prop's looks that dress different parts of the room: a change of look leaves parts of the old one behind.
std::vector<std::string> LookFaults(const SkeletonData& room, int episode) {
  std::vector<std::string> faults;
  for (int prop = 0; prop <= 49; ++prop) {
    // A prop without a first look is skipped without a fault: the inner loop's condition fails at
    // once.
    const Skin* first = room.skins.Find(BaseSpineManager::SkinName(prop, 1));
    // Each look is compared with look 1, not with its neighbour, so if look 1 is the odd one out,
    // all the others are named.
    for (int look = 2; first && room.skins.Find(BaseSpineManager::SkinName(prop, look)); ++look) {
      const Skin& other = *room.skins.Find(BaseSpineManager::SkinName(prop, look));
      std::vector<std::string> a, b;
      for (const auto& [part, attachment] : first->attachments) a.push_back(part);
      for (const auto& [part, attachment] : other.attachments) b.push_back(part);
      // Sorting makes the comparison independent of the order in which a skin holds its parts.
      // Only the part names count, and a part too few is a fault just like a part too many.
      std::ranges::sort(a);
      std::ranges::sort(b);
      if (a != b) faults.push_back(fmt::format("episode {} prop {}: look {} dresses other parts", episode, prop, look));
    }
  }
  return faults;
}

TEST(EpisodeContent, TheStoryNamesOnlyWhatThePlayerCanShowAndUsesEveryOneOfItsForms) {
  Driver driver([] {});
  LoadShippedTables();
  EXPECT_EQ(StoryFaults(ShippedStory()), std::vector<std::string>{});
}

TEST(EpisodeContent, EachBrokenStoryRuleIsNamed) {
  // Makes a line that passes the checks, so that each change made further down brings its own
  // fault. The story below has no translated texts, so the checks work on the words given here.
  const auto line = [](int id, std::string text) {
    return SpecDialogData{.id = id,
                          .group_id = 1,
                          .step = 1,
                          .text = std::move(text),
                          .talker_name = "Ravelle",
                          .show_charcter_name = "Ravelle_None",
                          .pos = "Left",
                          .sb_type = "Basic",
                          .cha_anim = "Smile",
                          .dialog_type = "Basic",
                          .pre_prob_id = -100};
  };
  Story story{.jobs = {{.episode_id = 1, .type = "Room", .prob_id = 3}},
              .hasPicture = [](std::string_view name) { return name == "Garden"; }};
  // The first three lines together use all eleven commands, which keeps "is never used" faults out
  // of the expected list. No line sets close_phone_desc, hence its last entry.
  story.dialog = {line(1, "{prob_3}{phone}{phoneOk}{phoneEnd}{phoneExit}{message}{messageEnd}{imaEnd}{init}"),
                  line(2, "{image}"),
                  line(3, "{bg}{phoneend}"),
                  line(4, "Which?"),
                  line(5, "a"),
                  line(6, "b"),
                  line(7, "c"),
                  line(8, "d"),
                  line(9, "Before the lamp"),
                  line(10, "Before the door"),
                  line(11, "{messageEnd}Bye for now.")};
  story.dialog[1].background = "Garden";
  story.dialog[2].background = "Gardne";
  story.dialog[3].talker_name = "Ravele";
  story.dialog[3].show_charcter_name = "None_Pumbel";
  story.dialog[3].cha_anim = "Smile_Grin";
  story.dialog[3].pos = "left";
  for (size_t i = 4; i < 8; ++i) story.dialog[i].q_parent_id = 4;
  story.dialog[8].pre_prob_id = 3;
  story.dialog[9].pre_prob_id = 7;
  story.dialog[9].sb_type = "Shout";
  story.dialog[9].dialog_type = "Chat";
  story.dialog[10].dialog_type = "Message";
  story.interaction = {line(50001, "Tap")};
  story.interaction[0].pre_prob_id = 0;
  EXPECT_EQ(
      StoryFaults(story),
      (std::vector<std::string>{
          "dialog line 3: picture \"Gardne\" missing", "dialog line 3: command {phoneend} does nothing",
          "dialog line 4: side \"left\"", "dialog line 4: talker \"Ravele\"", "dialog line 4: character \"Pumbel\"",
          "dialog line 4: mood \"Grin\"", "dialog line 4: 4 options for 3 buttons", "dialog line 10: bubble \"Shout\"",
          "dialog line 10: type \"Chat\"", "dialog line 10: played before prop 7", "dialog line 11: words never shown",
          "interaction line 50001: played before prop 0", "no call can be declined"}));
}

TEST(EpisodeContent, EveryLookOfAPropDressesTheSamePartsAndEachEpisodeHasItsCardArtAndNames) {
  Driver driver([] {});
  LoadShippedTables();
  const SpecDataManager& tables = SpecDataManager::Instance();
  const int episodes = tables.GetVersionSpec()->max_episode;
  // Holds the count at the 3 that the room job test below has written into its loop. When an
  // episode is added this fails first, and both places need the new number.
  ASSERT_EQ(episodes, 3);
  std::vector<std::string> faults;
  for (int episode = 1; episode <= episodes; ++episode) {
    const auto room = SkeletonData::Load(fmt::format("rooms/episode{}", episode));
    ASSERT_TRUE(room);
    std::ranges::move(LookFaults(*room, episode), std::back_inserter(faults));
    // LookFaults says nothing about a skin that is absent, so the two that each room must have are
    // looked up by name.
    for (const std::string_view skin : {"BE", "LV00_01"})
      if (!room->skins.Find(skin)) faults.push_back(fmt::format("episode {}: no skin {}", episode, skin));
    const std::vector<Sprite>* thumbnails = MNRes::Instance().GetEpisodeThum(episode);
    if (!thumbnails || thumbnails->size() < 2 || !std::ranges::all_of(*thumbnails, [](const Sprite& s) { return !!s; }))
      faults.push_back(fmt::format("episode {}: no card pictures", episode));
    if (tables.GetLocalizeString(fmt::format("EPISODE_NAME_{}", episode)).empty())
      faults.push_back(fmt::format("episode {}: no name", episode));
    // Every job's card shows a picture of its own: a room job its prop, a story job what its dialogue is about.
    std::map<const Sprite*, int> iconOf;
    // The icon map is new for each episode, so two episodes may share an icon but two jobs of one
    // episode may not. It compares sprite addresses, and emplace keeps the first entry: a third
    // job with the same icon is also reported against the first.
    for (const SpecEpisodeJobData& job : tables.GetEpisodeJobSpecList(episode)) {
      if (job.prob_id < 1) continue;
      const Sprite* icon = MNRes::Instance().GetEpisodeProbData(episode, job.prob_id);
      if (!icon || !*icon)
        faults.push_back(fmt::format("episode {} prop {}: no icon", episode, job.prob_id));
      else if (const auto [at, fresh] = iconOf.emplace(icon, job.prob_id); !fresh)
        faults.push_back(fmt::format("episode {} prop {}: the icon of prop {}", episode, job.prob_id, at->second));
      // Jobs above 49 need an icon, checked above, but no prop name; only props 1 to 49 have a
      // PROB_NAME text.
      if (job.prob_id > 49) continue;
      if (tables.GetLocalizeString(fmt::format("PROB_NAME_{}_{}", episode, job.prob_id)).empty())
        faults.push_back(fmt::format("episode {} prop {}: no name", episode, job.prob_id));
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  // A look that dresses a part its sister looks leave bare is named.
  SkeletonData broken;
  // Both looks dress "LV04" and only the second adds "LV04_shade", so the sorted lists differ. The
  // episode number 9 is merely copied into the message.
  broken.skins["LV04_01"].attachments["LV04"] = Attachment{};
  broken.skins["LV04_02"].attachments["LV04"] = Attachment{};
  broken.skins["LV04_02"].attachments["LV04_shade"] = Attachment{};
  EXPECT_EQ(LookFaults(broken, 9), std::vector<std::string>{"episode 9 prop 4: look 2 dresses other parts"});
}

TEST(EpisodeContent, EveryRoomJobOffersWhatItsRoomCanShowAndNothingElse) {
  Driver driver([] {});
  LoadShippedTables();
  int swatches = 0;
  while (MNRes::Instance().GetBuildColor(swatches + 1)) ++swatches;
  // Without swatches every colour in the rows would be called a fault, burying the real cause, so
  // the test stops here.
  ASSERT_GT(swatches, 0);
  std::vector<std::string> faults;
  for (int episode = 1; episode <= 3; ++episode) {
    const auto room = SkeletonData::Load(fmt::format("rooms/episode{}", episode));
    ASSERT_TRUE(room);
    for (const SpecEpisodeJobData& job : SpecDataManager::Instance().GetEpisodeJobSpecList(episode))
      if (job.prob_id >= 1 && job.prob_id <= 49)
        std::ranges::move(Disagreements(job, *room, swatches), std::back_inserter(faults));
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(EpisodeContent, ADisagreementIsNamed) {
  Driver driver([] {});
  // The room is the real one but the row is made by hand, so the expected faults depend on how the
  // lamp is drawn: a change to its looks or animations in this room can alter them.
  const auto room = SkeletonData::Load("rooms/episode1");
  ASSERT_TRUE(room);
  SpecEpisodeJobData lamp;
  lamp.episode_id = 1;
  lamp.prob_id = 3;
  lamp.prob_variation = 2;
  lamp.prob_variation_color = "4,13";
  lamp.touch = "0";
  lamp.click = "1";  // a click the lamp lacks, where its switch is a touch point
  lamp.idle_anim = "0";
  lamp.loop = "2";
  // The room has three looks against the row's 2, and of colours 4 and 13 only the second exceeds
  // the 12 swatches passed in. Touch point 0 and idle loop 0 do play, so they are absent from the
  // list.
  EXPECT_EQ(Disagreements(lamp, *room, 12),
            (std::vector<std::string>{
                "episode 1 prop 3: 2 looks in the row, 3 in the room", "episode 1 prop 3: colour 13 has no swatch",
                "episode 1 prop 3: click point 1 plays nothing", "episode 1 prop 3: loop 2 is no touch point"}));
}

TEST(EpisodeContent, EveryStoryCharacterIsDrawnWithAPictureAndEveryMoodTheLinesCanAskFor) {
  Driver driver([] {});
  const Task<> fetch = Tamblin::Larchway::ResourceManager::DownloadAllInBackgroundAsync({"Characters"});
  // The character files are fetched first because the loads below draw on them; the driver has to
  // run until the task is done.
  driver.WaitUntil([&] { return fetch.IsDone(); }, 10);
  std::vector<std::string> faults;
  // Walks the enum itself, so a character or mood added to it is checked without a change here.
  for (const auto& character : kEnumMembers<CharacterType>) {
    const std::string who(character.name);
    const std::optional<std::string> key = MNRes::Instance().GetSpineCharacterAddressable(character.value, "");
    const Sprite* picture = MNRes::Instance().GetSpriteCharacterProfileData(character.value);
    if (!key || !picture || !*picture) {
      faults.push_back(who + ": no entry or no picture");
      // The key is read through the optional just below, so a character without one must be left
      // here; the others are still checked.
      continue;
    }
    const Task<std::shared_ptr<const SkeletonData>> load = AddressableLoader::LoadCharacterAsync(*key);
    // Result is read only after this wait, and each character is finished before the next one
    // starts.
    driver.WaitUntil([&] { return load.IsDone(); }, 10);
    const std::shared_ptr<const SkeletonData> skeleton = load.Result();
    if (!skeleton) {
      faults.push_back(who + ": no skeleton");
      continue;
    }
    for (const auto& mood : kEnumMembers<AnimationType>) {
      // Basic is the one mood whose animations don't carry its name: it uses "normal_start" and
      // "normal_idle". The others use their name in lower case, so Smile needs both "smile_start"
      // and "smile_idle"; having just one is a fault.
      const std::string base = mood.value == AnimationType::Basic ? "normal" : Text::ToLower(mood.name);
      if (!skeleton->FindAnimation(base + "_start") || !skeleton->FindAnimation(base + "_idle"))
        faults.push_back(fmt::format("{}: no {}", who, base));
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
