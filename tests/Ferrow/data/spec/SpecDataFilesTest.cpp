/*
 * Writes design data through the savers and reads it back, checking the round trip, the order in
 * which folders are searched, and what happens to damaged files. Sample tables are built by
 * overloads of one fill function that walk each record's fields with a shared running seed. The
 * fixture keeps a downloaded and a shipped folder under one root; the flag given to the savers
 * picks the shipped one when true. General tables are one enciphered file each, while levels get a
 * file each plus an index of difficulties.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Ferrow/data/spec/SpecTableFiles.h"
#include "Platform/core/Crypto.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// Sample rows: every field of a row gets a value of its own, and the texts take turns being absent, empty and set.
void Fill(int& field, int& seed) { field = ++seed * 7 - 20; }
// Thirds mostly have no exact binary form, for example 4 / 3, so a float written with too few
// digits would come back changed.
void Fill(float& field, int& seed) { field = static_cast<float>(++seed) / 3; }
void Fill(std::string& field, int& seed) { field = fmt::format("text {}", ++seed); }
// The remainder by three picks the state: seed 3 gives an absent text, 4 an empty one and 5 a set
// one. The quotes and Korean letters exercise escaping and multi-byte characters.
void Fill(SpecText& field, int& seed) {
  ++seed;
  if (seed % 3 == 0) field.reset();
  if (seed % 3 == 1) field = "";
  if (seed % 3 == 2) field = fmt::format("text {}, with \"quotes\" and 글자", seed);
}
void Fill(DateTime& field, int& seed) { field = DateTime(2024, 1, 1).AddHours(++seed); }
// The remainder is taken before adding one, so values stay within 1 to 8: seed 7 gives 8 and seed
// 8 gives 1.
void Fill(ShopCoin& field, int& seed) { field = static_cast<ShopCoin>(++seed % 8 + 1); }
// Declared ahead because records can hold lists and lists hold records; the record overload below
// has to find this one by name.
template <class T>
void Fill(std::vector<T>& list, int& seed);
template <Described T>
void Fill(T& record, int& seed) {
  // The visitor hands over a pointer to each member, and overload resolution picks the matching
  // fill. The seed goes by reference, so numbering runs on through nested records.
  T::VisitFields([&](std::string_view, auto field) { Fill(record.*field, seed); });
}
template <class T>
void Fill(std::vector<T>& list, int& seed) {
  list.resize(2);
  for (T& element : list) Fill(element, seed);
}

template <class Row>
std::vector<Row> SampleRows(int& seed) {
  std::vector<Row> rows;
  Fill(rows, seed);
  // A third row keeps its default values, so fields that were not set have to survive the round
  // trip too.
  rows.emplace_back();
  return rows;
}

ResGetSpecAllData SampleTables() {
  ResGetSpecAllData tables;
  // One seed serves all tables, so rows of different tables differ as well. An int filled at seed
  // 1 gets 1 * 7 - 20 = -13, so negative numbers occur.
  int seed = 0;
  ResGetSpecAllData::VisitFields([&](std::string_view, auto table) {
    (tables.*table).emplace(SampleRows<typename std::remove_reference_t<decltype(*(tables.*table))>::value_type>(seed));
  });
  return tables;
}

/// A data folder and a shipped folder of its own, across restarts.
class SpecDataFiles : public testing::Test {
protected:
  // Start can use root although it is declared last, because members are initialised before the
  // constructor's body runs.
  SpecDataFiles() { Start(); }
  ~SpecDataFiles() override {
    FrameLoop::Shutdown();
    fs::remove_all(root);
  }

  // Names both folders from the same root each time, so files written before a restart are found
  // after it.
  void Start() {
    DataFolder::Set(root / "data");
    Settings::Override("shippedAssetsFolder", (root / "shipped").string());
  }
  void Restart() {
    FrameLoop::Shutdown();
    Start();
  }

  static std::vector<SpecOptionData> Options(std::string_view value) {
    return {SpecOptionData{.id = 1, .option_id = "LIFE_MAX_COUNT", .option_value = std::string(value)}};
  }
  // Folds a missing table, an empty one and an absent text into one empty result. A test that has
  // to tell these apart calls Load itself.
  static std::optional<std::string> LoadedOption() {
    const auto table = SpecTableFiles::Load<SpecOptionData>("option");
    return table && !table->empty() ? table->front().option_value : std::nullopt;
  }
  static fs::path Kept(std::string_view name) { return SpecDataSavePath::PersistentDataSavePath() / name; }

  // The process id keeps parallel runs apart. Tests within one process share the path, so the
  // destructor has to clear it for the next one.
  const fs::path root = fs::temp_directory_path() / fmt::format("ferrow-spec-files-{}", getpid());
};

TEST_F(SpecDataFiles, EveryTableComesBackAsItWasWritten) {
  const ResGetSpecAllData tables = SampleTables();
  ResGetSpecAllData::VisitFields(
      [&](std::string_view key, auto table) { EXPECT_TRUE(SpecTableFiles::Save(key, tables.*table, false)) << key; });
  const std::vector<PacketDataSpecDataVersion> versions = {{.id = 1, .spec_name = "option", .version = 12},
                                                           {.id = 2, .spec_name = "map_data", .version = 0}};
  ASSERT_TRUE(DefaultSpecDataSaver::Save(versions, false, SpecTableFiles::kVersionFileName));
  // Restarting before the reads makes the files, not anything held in memory, the source of what
  // is compared.
  Restart();

  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    const auto loaded =
        SpecTableFiles::Load<typename std::remove_reference_t<decltype(*(tables.*table))>::value_type>(key);
    if (key == "map_data") {
      EXPECT_EQ(loaded, std::nullopt) << "levels are kept one file each";
      return;
    }
    ASSERT_TRUE(loaded) << key;
    EXPECT_EQ(ToJson(*loaded), ToJson(*(tables.*table))) << key;
  });
  // Levels are fetched by id instead, which covers the row of default values too.
  for (const Pebblegrid::GameJsonData& level : *tables.map_data) EXPECT_EQ(MapDataLoader::Load(level.id), level);
  const auto loadedVersions =
      DefaultSpecDataLoader::Load<std::vector<PacketDataSpecDataVersion>>(SpecTableFiles::kVersionFileName);
  ASSERT_TRUE(loadedVersions);
  EXPECT_EQ(ToJson(*loadedVersions), ToJson(versions));

  const std::string bytes = *Files::Read(Kept("reward.bin"));
  // AES works on blocks of 16 bytes, so a padded file has a whole number of them.
  EXPECT_EQ(bytes.size() % 16, 0u);
  EXPECT_EQ(bytes.find("group_id"), std::string::npos) << "the file is enciphered";
}

TEST_F(SpecDataFiles, AnEmptyTableIsNotAMissingOneAndAShorterFileLeavesNothingBehind) {
  ASSERT_TRUE(
      SpecTableFiles::Save("option", ResGetSpecAllData::Table<SpecOptionData>(Options(std::string(500, 'x'))), false));
  ASSERT_TRUE(
      SpecTableFiles::Save("option", ResGetSpecAllData::Table<SpecOptionData>(std::vector<SpecOptionData>()), false));
  const auto empty = SpecTableFiles::Load<SpecOptionData>("option");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // The text of an empty list fits one padded block of 16 bytes. A larger size would mean that
  // part of the 500-letter row was still in the file.
  EXPECT_EQ(Files::Read(Kept("option.bin"))->size(), 16u);

  // Saving no table also succeeds, but unlike an empty list it reads back as missing, and the list
  // saved before is no longer found.
  ASSERT_TRUE(SpecTableFiles::Save("option", ResGetSpecAllData::Table<SpecOptionData>(), false));
  EXPECT_EQ(SpecTableFiles::Load<SpecOptionData>("option"), std::nullopt);
}

TEST_F(SpecDataFiles, TheDownloadedCopyComesFirstAndTheShippedOneAfter) {
  EXPECT_EQ(LoadedOption(), std::nullopt) << "neither folder has the file";
  ASSERT_TRUE(DefaultSpecDataSaver::Save(Options("shipped"), true, "option.bin"));
  EXPECT_EQ(LoadedOption(), "shipped");
  ASSERT_TRUE(DefaultSpecDataSaver::Save(Options("downloaded"), false, "option.bin"));
  EXPECT_EQ(LoadedOption(), "downloaded");

  // Clears the downloaded folder, directory included, so the next read falls through to the
  // shipped copy.
  DefaultSpecDataSaver::RemoveAllSavedSpecData();
  EXPECT_FALSE(fs::exists(SpecDataSavePath::PersistentDataSavePath()));
  EXPECT_EQ(LoadedOption(), "shipped");
  EXPECT_TRUE(fs::exists(SpecDataSavePath::AssetsSavePath() / "option.bin"));
}

TEST_F(SpecDataFiles, AnUnreadableDownloadedFileIsSetAsideForTheShippedCopy) {
  const std::string good = DataEncryption::EncryptBytes(R"([{"id":1,"option_id":"A","option_value":"downloaded"}])");
  struct Case {
    std::string_view name;
    std::string bytes;
  };
  // The last two cases are enciphered properly, so they get past the cipher and fail on their
  // content: one is an object where a list is needed, the other a row whose id is null.
  const Case cases[] = {
      {"torn", good.substr(0, good.size() / 2)},
      {"garbage", "\x01\x02 not a cipher at all"},
      {"under another key", Crypto::AesEcbEncrypt(std::string(32, 'k'), R"([{"option_value":"other"}])")},
      {"not a table", DataEncryption::EncryptBytes(R"({"option_value":"object"})")},
      {"a faulty row", DataEncryption::EncryptBytes(R"([{"id":null}])")},
  };
  ASSERT_TRUE(DefaultSpecDataSaver::Save(Options("shipped"), true, "option.bin"));
  for (const Case& c : cases) {
    Files::Replace(Kept("option.bin"), c.bytes);
    {
      // The expected warning is scoped to the one load that should cause it, and each case gets a
      // new one.
      const ExpectedLog warning("option.bin cannot be read");
      EXPECT_EQ(LoadedOption(), "shipped") << c.name;
    }
    EXPECT_FALSE(fs::exists(Kept("option.bin"))) << c.name;
    std::error_code error;
    fs::remove(Kept("option.bin.unreadable"), error);
    EXPECT_FALSE(error) << c.name << ": the file is kept aside";
  }
}

TEST_F(SpecDataFiles, AFaultyShippedFileIsAnErrorAndGivesNoTable) {
  Files::Replace(SpecDataSavePath::AssetsSavePath() / "option.bin", "torn");
  const ExpectedLog error("shipped design data file");
  EXPECT_EQ(LoadedOption(), std::nullopt);
  EXPECT_TRUE(fs::exists(SpecDataSavePath::AssetsSavePath() / "option.bin")) << "the shipped folder is only read";
}

// An empty tutorials text, the default, is what gives a level an entry in the difficulty index.
Pebblegrid::GameJsonData Level(int id, int difficulty, std::string tutorials = "") {
  return {.id = id, .moves = 20, .tutorials = std::move(tutorials), .difficulty = difficulty};
}

TEST_F(SpecDataFiles, LevelsGetAFileEachAndOnlyThoseWithoutTutorialsAnIndexEntry) {
  // The shipped index becomes 101 with 1 and 103 with 0; level 102 has a tutorial and is left out.
  ASSERT_TRUE(MapDataSaver::Save(std::vector{Level(101, 1), Level(102, 2, "T1"), Level(103, 0)}, true, "map_data.bin"));
  // Level 104 comes twice. The later one has a tutorial and wins, so 104 gets no entry and the
  // downloaded index holds 101 alone.
  ASSERT_TRUE(
      MapDataSaver::Save(std::vector{Level(101, 2), Level(104, 1), Level(104, 0, "T2")}, false, "map_data.bin"));

  EXPECT_EQ(MapDataLoader::Load(101)->difficulty, 2) << "the downloaded level comes first";
  EXPECT_EQ(MapDataLoader::Load(102)->tutorials, "T1");
  EXPECT_EQ(MapDataLoader::Load(103)->moves, 20) << "a level only shipped";
  EXPECT_EQ(MapDataLoader::Load(104)->tutorials, "T2") << "the later of two levels with one id wins";
  EXPECT_EQ(MapDataLoader::Load(999), std::nullopt);
  EXPECT_TRUE(fs::exists(SpecDataSavePath::MapDataPath(false) / "101.bin"));
  // Indexes are not merged: 103 is missing here although the shipped index lists it and its level
  // can be loaded.
  EXPECT_EQ(MapDataLoader::LoadDifficulties(), (std::map<int, int>{{101, 2}})) << "the downloaded index, whole";

  ASSERT_TRUE(MapDataSaver::Save(std::nullopt, false, "map_data.bin"));
  EXPECT_EQ(MapDataLoader::LoadDifficulties(), (std::map<int, int>{{101, 2}})) << "no table leaves the index";

  DefaultSpecDataSaver::RemoveAllSavedSpecData();
  // With the downloaded folder gone, saving no table creates the level directory again but no
  // index, so the shipped index is read below.
  ASSERT_TRUE(MapDataSaver::Save(std::nullopt, false, "map_data.bin"));
  EXPECT_TRUE(fs::is_directory(SpecDataSavePath::MapDataPath(false)));
  EXPECT_EQ(MapDataLoader::LoadDifficulties(), (std::map<int, int>{{101, 1}, {103, 0}}));
}

TEST_F(SpecDataFiles, LevelsAgainstTheClockAndOfTheLeagueKeepNumbersAndListsOfTheirOwn) {
  const auto timed = [](int id, int moves) {
    Pebblegrid::GameJsonData level = Level(id, 0);
    level.moves = moves;
    level.map_type = static_cast<int>(Pebblegrid::MapType::TimeLimit);
    return level;
  };
  // Three levels now share the number 1 and are told apart by their moves: 20 for the common one,
  // 92 for the timed one and 93 for the league's.
  Pebblegrid::GameJsonData league = timed(1, 93);
  league.map_type = static_cast<int>(Pebblegrid::MapType::League);
  league.difficulty = 2;
  ASSERT_TRUE(MapDataSaver::Save(std::vector{Level(1, 1), timed(3, 91), timed(1, 92), league, Level(2, 0)}, true,
                                 "map_data.bin"));

  EXPECT_EQ(MapDataLoader::Load(1)->difficulty, 1) << "the common level 1 is not the timed one";
  EXPECT_EQ(MapDataLoader::Load(1, Pebblegrid::MapType::TimeLimit)->moves, 92);
  EXPECT_EQ(MapDataLoader::Load(3), std::nullopt);
  // The list keeps the order of the saved table, 3 before 1, and is not sorted by id.
  EXPECT_EQ(MapDataLoader::LoadTimeLimitList(), (std::vector{3, 1}));
  EXPECT_EQ(MapDataLoader::Load(1, Pebblegrid::MapType::League)->moves, 93);
  EXPECT_EQ(MapDataLoader::LoadDifficulties(), (std::map<int, int>{{1, 1}, {2, 0}}));
  EXPECT_EQ(MapDataLoader::LoadLeagueDifficulties(), (std::map<int, int>{{1, 2}})) << "no league draws a timed one";
}

TEST_F(SpecDataFiles, TextCiphersOnlyWholeBase64) {
  EXPECT_EQ(DataEncryption::DecryptString(""), "");
  EXPECT_EQ(DataEncryption::DecryptString("abc"), std::nullopt);
  EXPECT_EQ(DataEncryption::DecryptString(DataEncryption::EncryptString("näive")), "näive");
  // Base64 and cipher are both sound here, but the two bytes inside are not valid UTF-8, so no
  // text is given.
  EXPECT_EQ(DataEncryption::DecryptString(Crypto::Base64Encode(DataEncryption::EncryptBytes("\xFF\xFE"))),
            std::nullopt);
  // Four characters make a whole group, unlike "abc" above, but the exclamation mark is outside
  // the alphabet, and that throws instead of giving an empty result.
  EXPECT_THROW(DataEncryption::DecryptString("ab!="), FormatError);
}

TEST_F(SpecDataFiles, AKeyOfALengthThatAesCannotTakeIsRefused) {
  // AES takes keys of 16, 24 or 32 bytes, and this one has 9. The error has to come before
  // anything is written, as the last check shows.
  Settings::Override("specDataFileKey", "too short");
  EXPECT_THROW(DefaultSpecDataSaver::Save(Options("x"), false, "option.bin"), FormatError);
  EXPECT_FALSE(fs::exists(Kept("option.bin")));
}

}  // namespace
