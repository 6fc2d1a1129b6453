/*
 * Saves design tables as files, loads them through the manager and checks which copy ends up in
 * use. Save's second argument picks the folder: true writes the shipped copy and false the
 * downloaded one, and a load prefers the downloaded copy unless it belongs to another app version
 * or cannot be read. Refreshes are mostly simulated by handing version lists and replies straight
 * to the manager, so each outcome can be set up without a server. The tests then compare three
 * things that must agree: the tables in memory, the files on disk and the version list that
 * decides what the next refresh asks for.
 */
#include "Ferrow/data/options/OptionDataManager.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Files.h"
#include "SpecStoreFixture.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::Pair;
namespace fs = std::filesystem;

// Reads the downloaded version list from disk without going through the manager, so a test sees
// what was really saved. The map sorts by name, which fixes the order that ElementsAre expects. A
// list that cannot be read gives an empty map, and a repeated name keeps its last version.
std::map<std::string, int> VersionFile() {
  std::map<std::string, int> versions;
  if (const auto list = DataEncryption::DecryptJsonFromFile<std::vector<PacketDataSpecDataVersion>>(
          SpecDataSavePath::PersistentDataSavePath() / SpecTableFiles::kVersionFileName, false))
    for (const PacketDataSpecDataVersion& entry : *list) versions[entry.spec_name] = entry.version;
  return versions;
}

using SpecDataStore = SpecStoreTest;

TEST_F(SpecDataStore, LoadsTheShippedTablesWithTheDownloadedCopyFirst) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  // Only the shipped folder gets an item table, so its unlock level of 3 shows that the choice
  // between the folders is made per table and not for the whole set.
  DefaultSpecDataSaver::Save(std::vector<SpecItem>{{.id = 4, .unlock_level = 3}}, true, "item.bin");
  DefaultSpecDataSaver::Save(Versions({{"option", 1}, {"item", 1}}), true, SpecTableFiles::kVersionFileName);
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "8"}}), false, "option.bin");
  DefaultSpecDataSaver::Save(Versions({{"option", 3}, {"item", 1}}), false, SpecTableFiles::kVersionFileName);
  // Without this mark the load could take the downloads for those of another app version and drop
  // them, and the expected 8 would become the shipped 6.
  KeepDownloads();

  Manager().LoadLocalSpecData();
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 8);
  ASSERT_TRUE(Manager().GetItemData(ItemType::PreBoosterHBomb));
  EXPECT_EQ(Manager().GetItemData(ItemType::PreBoosterHBomb)->unlock_level, 3);
  EXPECT_EQ(Manager().GetSpecVersion("option"), 3);
  // Neither version list names shop, and the answer for such a table is 1, not 0.
  EXPECT_EQ(Manager().GetSpecVersion("shop"), 1);
  EXPECT_FALSE(Manager().specData.shop) << "a table in neither folder stays absent";
}

TEST_F(SpecDataStore, TheFirstStartOfAnotherAppVersionDropsTheDownloadedTables) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "8"}}), false, "option.bin");
  // A saved version that differs from the running one is what makes the load discard the
  // downloads. The load then stores the running version, so the next start keeps what is
  // downloaded from here on.
  Preferences::SetString(SpecDataManager::kSavedAppVersionKey, "0.0.1");

  Manager().LoadLocalSpecData();
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 6);
  EXPECT_FALSE(fs::exists(Downloaded("option.bin")));
  EXPECT_EQ(Preferences::GetString(SpecDataManager::kSavedAppVersionKey), DeviceInfo::Current().appVersion);
}

TEST_F(SpecDataStore, ATornDownloadedTableIsSetAsideAndTheShippedOneUsed) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "8"}}), false, "option.bin");
  const std::string whole = *Files::Read(Downloaded("option.bin"));
  // Cutting five bytes off the end leaves a file that exists but no longer reads as a table, as
  // after an interrupted write.
  Files::Replace(Downloaded("option.bin"), whole.substr(0, whole.size() - 5));
  KeepDownloads();

  {
    const ExpectedLog unreadable("option.bin");
    Manager().LoadLocalSpecData();
    EXPECT_EQ(unreadable.Count(), 1);
  }
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 6);
  EXPECT_FALSE(fs::exists(Downloaded("option.bin")));
  // The damaged file is renamed, not deleted. With the original name free, a later load does not
  // trip over it again.
  EXPECT_TRUE(fs::exists(Downloaded("option.bin.unreadable")));
}

TEST_F(SpecDataStore, ARefreshDownloadsTheChangedTablesAndKeepsThemAcrossARestart) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  // The list gives reward version 4 although no reward table is saved: the comparison below works
  // on the lists alone.
  DefaultSpecDataSaver::Save(Versions({{"option", 1}, {"reward", 4}}), true, SpecTableFiles::kVersionFileName);
  Manager().LoadLocalSpecData();

  // The server has a newer option table, the same rewards and an item table that this device never had.
  const auto versions = Versions({{"option", 2}, {"reward", 4}, {"item", 1}});
  // Option goes from 1 to 2 and is wanted, while reward stays at 4 and is not. Item is missing
  // from the device's list, so even its version 1 counts as newer. The names come in the order of
  // the server's list.
  EXPECT_THAT(Manager().NewerSpecNames(versions), ElementsAre("option", "item"));

  ResGetSpecAllData reply;
  // Both rows have the same key, so the value depends on the order in which the index is built: 4
  // is read first and 9 replaces it.
  reply.option = Options({{"LIFE_MAX_COUNT", "4"}, {"LIFE_MAX_COUNT", "9"}});
  int calls = 0;
  Manager().OnSpecDataReply(reply, versions, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 9) << "the later row of a key wins";
  // The item table did not come: the list says so, and the next refresh asks for it again.
  EXPECT_THAT(VersionFile(), ElementsAre(Pair("item", 0), Pair("option", 2), Pair("reward", 4)));
  // Item is now listed with version 0, so the server's 1 is still newer. Recording the server's
  // number for a table that never arrived would stop it from being asked for again.
  EXPECT_THAT(Manager().NewerSpecNames(versions), ElementsAre("item"));

  // After the restart the values have to come from the files, which proves that the reply was
  // saved and not just applied in memory.
  Restart();
  KeepDownloads();
  Manager().LoadLocalSpecData();
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 9);
  EXPECT_EQ(Manager().GetSpecVersion("option"), 2);
  EXPECT_EQ(Manager().GetSpecVersion("item"), 0);
}

TEST_F(SpecDataStore, AFullDiskDuringADownloadKeepsTheGoodCopyInUseAndOnDisk) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  Manager().LoadLocalSpecData();
  ResGetSpecAllData earlier;
  earlier.option = Options({{"LIFE_MAX_COUNT", "8"}});
  // A null callback is accepted. This reply leaves option version 2 with the value 8 on disk as
  // the good copy that the failed download must not damage.
  Manager().OnSpecDataReply(earlier, Versions({{"option", 2}}), nullptr);

  Files::SimulateFullDisk(SpecDataSavePath::PersistentDataSavePath());
  ResGetSpecAllData reply;
  reply.option = Options({{"LIFE_MAX_COUNT", "9"}});
  int calls = 0;
  {
    const ExpectedLog full("No space left on device");
    Manager().OnSpecDataReply(reply, Versions({{"option", 3}}), [&] { ++calls; });
    // The version list is written even though the table's write failed, hence two messages, one
    // for each file.
    EXPECT_EQ(full.Count(), 2) << "the table and the version list";
  }
  EXPECT_EQ(calls, 1);
  // A table that could not be saved is not used either. If memory moved on to 9 while the disk
  // kept 8, the value would jump back at the next start.
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 8);
  EXPECT_EQ(Manager().GetSpecVersion("option"), 2) << "the next refresh asks again";

  Restart();
  KeepDownloads();
  Manager().LoadLocalSpecData();
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 8);
  EXPECT_EQ(Manager().GetSpecVersion("option"), 2);
}

TEST_F(SpecDataStore, DownloadedLevelsGoToTheirFilesAndRebuildTheLeaguePoolsFromTheLeaguesOwnLevels) {
  Manager().specData.mobile_version = {{.android = DeviceInfo::Current().appVersion, .max_level = 2000}};
  ResGetSpecAllData reply;
  // Builds one level row. The row stores the map type as a plain number, hence the cast, and a
  // level is a Common one without a tutorial unless the call says otherwise.
  const auto level = [](int id, int difficulty, Pebblegrid::MapType type = Pebblegrid::MapType::Common,
                        std::string tutorials = "") {
    Pebblegrid::GameJsonData data;
    data.id = id;
    data.difficulty = difficulty;
    data.map_type = static_cast<int>(type);
    data.tutorials = std::move(tutorials);
    return data;
  };
  using enum Pebblegrid::MapType;
  // The ids overlap between map types on purpose: 1 is both a TimeLimit and a League level, and
  // 120 both a Common and a League one. A store keyed by id alone would let one overwrite the
  // other.
  reply.map_data = {level(101, 0),          level(120, 0, Common, "T1"), level(150, 1),
                    level(1, 2, TimeLimit), level(1, 0, League),         level(2, 1, League),
                    level(9, 2, League),    level(4, 0, League),         level(120, 2, League)};
  Manager().OnSpecDataReply(reply, Versions({{"map_data", 7}}), nullptr);

  // The level rows do not stay in the live tables once they are in their files, but their version
  // is still recorded.
  EXPECT_FALSE(Manager().specData.map_data);
  EXPECT_EQ(Manager().mapDataVersion(), 7);
  ASSERT_TRUE(Manager().GetCommonMapData(120));
  EXPECT_EQ(Manager().GetCommonMapData(120)->tutorials, "T1") << "the league's 120 is not the story's";
  using Pebblegrid::DifficultyType;
  ASSERT_TRUE(Manager().difficultyMapCash);
  // Pools hold League ids grouped by difficulty: 0 gives 1 and 4, 1 gives 2, and 2 gives 9 and
  // 120. The TimeLimit level 1 also has difficulty 2, yet it is not in the last pool.
  EXPECT_THAT(*Manager().difficultyMapCash,
              ElementsAre(Pair(DifficultyType::Normal, ElementsAre(1, 4)), Pair(DifficultyType::Hard, ElementsAre(2)),
                          Pair(DifficultyType::SuperHard, ElementsAre(9, 120))));
}

TEST_F(SpecDataStore, EveryRefreshEndsWithOneCallBackAndAFailureChangesNothing) {
  DefaultSpecDataSaver::Save(Options({{"LIFE_MAX_COUNT", "6"}}), true, "option.bin");
  DefaultSpecDataSaver::Save(Versions({{"option", 1}}), true, SpecTableFiles::kVersionFileName);
  Manager().LoadLocalSpecData();
  int calls = 0;
  const auto count = [&] { ++calls; };

  Reachability::Set(false);
  // Offline, the callback runs before the call returns, so no frames need to be stepped.
  Manager().LoadSpecData(false, count);
  EXPECT_EQ(calls, 1) << "offline";
  // No game server answers here, so both requests fail.
  Reachability::Set(true);
  Manager().LoadSpecData(false, count);
  EXPECT_TRUE(StepUntilInRealTime([&] { return calls == 2; })) << "waited for the version list to fail";

  // Version 1 equals the device's own, so no tables are requested and the refresh ends at once.
  Manager().OnSpecDataVersionReply(Versions({{"option", 1}}), count);
  EXPECT_EQ(calls, 3) << "nothing newer";
  // Version 2 is newer than 1, so a request for the table goes out, and the callback has to wait
  // until that request fails.
  Manager().OnSpecDataVersionReply(Versions({{"option", 2}}), count);
  EXPECT_TRUE(StepUntilInRealTime([&] { return calls == 4; })) << "waited for the newer table to fail";
  // Two more frames would bring out a second callback from the same refresh.
  StepFrames(2);
  EXPECT_EQ(calls, 4);
  Manager().OnSpecDataReply(ResGetSpecAllData(), Versions({{"option", 2}}), count);
  EXPECT_EQ(calls, 5) << "a reply without the table";
  // None of the failures above recorded version 2, so the option table is still wanted.
  EXPECT_EQ(Manager().GetSpecVersion("option"), 1);

  // A data folder that cannot be written to: the refresh still ends, and the old tables stay in use.
  fs::remove_all(SpecDataSavePath::PersistentDataSavePath());
  fs::create_directories(SpecDataSavePath::PersistentDataSavePath().parent_path());
  // A plain file now stands where the folder should be, so no table can be created beneath it.
  Files::Replace(SpecDataSavePath::PersistentDataSavePath(), "not a folder");
  ResGetSpecAllData reply;
  reply.option = Options({{"LIFE_MAX_COUNT", "9"}});
  {
    const ExpectedLog unwritable("cannot be written");
    Manager().OnSpecDataReply(reply, Versions({{"option", 2}}), count);
  }
  EXPECT_EQ(calls, 6) << "a table that cannot be written";
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 6);
  EXPECT_EQ(Manager().GetSpecVersion("option"), 1);

  // A file key that AES cannot take fails every read of a file.
  Restart();
  // The key has 9 characters, a length that AES does not have. It is set after the restart because
  // the manager must meet it on its first read.
  Settings::Override("specDataFileKey", "too short");
  {
    const ExpectedLog fault("16, 24 or 32 characters");
    Manager().LoadSpecData(false, count);
  }
  // Even this fault reaches the caller as a finished refresh and not as an exception, so a start
  // that waits for the callback does not hang.
  EXPECT_EQ(calls, 7) << "a faulty installation";
}

}  // namespace
