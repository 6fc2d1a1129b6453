/*
 * Checks that the game still starts and logs in when one file of its data folder is damaged, and
 * that the damaged bytes stay on the disk. A played folder is copied as a pristine snapshot; then,
 * for each file and each kind of damage that fits it, a restart runs on a fresh copy with that
 * file replaced. The folder is prepared in a hook that runs before the backend and the game start,
 * so the hook must be set before the restart.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Json.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "support/platform/Driver.h"

namespace {

namespace fs = std::filesystem;

/// Steps until the start-up has left the title for a scene that is fully shown.
void WaitForSceneAfterTitle(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

/// The same document with every value of its top level, or the top level itself, of another type.
std::string WithOtherTypes(const std::string& text) {
  Platform::Json json = Platform::Json::parse(text, nullptr, false);
  // An object or null becomes an array. For example, {"a": 1, "b": [2]} comes out as {"a": "many",
  // "b": {}}.
  const auto other = [](const Platform::Json& value) -> Platform::Json {
    if (value.is_number()) return "many";
    if (value.is_string()) return 7;
    if (value.is_boolean()) return "no";
    if (value.is_array()) return Platform::Json::object();
    return Platform::Json::array();
  };
  if (!json.is_object()) return other(json).dump();
  for (auto& [key, value] : json.items()) value = other(value);
  return json.dump();
}

struct Damage {
  const char* name;
  std::string (*apply)(const std::string& whole);
  bool isForJsonOnly;
};

const Damage kDamages[] = {
    {"empty", [](const std::string&) { return std::string(); }, false},
    {"truncated", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }, false},
    {"random bytes",
     [](const std::string& whole) {
       // At least 64 bytes, so that an empty or tiny file gets noise too.
       std::string bytes(std::max<size_t>(whole.size(), 64), '\0');
       // A fixed seed gives the same bytes in every run. It must not be 0, since shifts and xors
       // would keep it 0.
       std::uint32_t state = 2463534242u;
       for (char& byte : bytes) {
         state ^= state << 13, state ^= state >> 17, state ^= state << 5;
         byte = static_cast<char>(state);
       }
       return bytes;
     },
     false},
    {"wrong JSON types", WithOtherTypes, true},
};

/// Whether the damaged bytes are still on the disk: in place, or set aside beside it.
bool IsKept(const fs::path& file, const std::string& bytes) {
  if (Platform::Files::Read(file) == bytes) return true;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable") &&
        Platform::Files::Read(entry.path()) == bytes)
      return true;
  return false;
}

TEST(DamagedFiles, NoFileOfTheDataFolderStopsAStartAndEachDamagedOneIsKept) {
  const fs::path pristine = fs::temp_directory_path() / fmt::format("ferrow-pristine-{}", getpid());
  std::function<void(const fs::path&)> beforeStart;
  // Captures the hook by reference, so a function assigned later takes effect at the next restart;
  // the first start finds it empty.
  Driver driver([&] {
    if (beforeStart) beforeStart(Platform::DataFolder::Path());
    Backend::StartUnlessNamed();
    GameStart::Begin();
  });
  // A player's folder after a first start, a level won and a second start.
  WaitForSceneAfterTitle(driver);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  WaitForSceneAfterTitle(driver);
  beforeStart = [&](const fs::path& folder) {
    fs::remove_all(pristine);
    fs::copy(folder, pristine, fs::copy_options::recursive);
  };
  driver.Restart();
  WaitForSceneAfterTitle(driver);

  std::vector<fs::path> files;
  // The -wal and -shm files belong to SQLite databases: they are not damaged themselves, but the
  // snapshot keeps them and each case restores them.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pristine))
    if (entry.is_regular_file() && !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      files.push_back(fs::relative(entry.path(), pristine));
  // Without this, an empty or short list would let the loop below pass with little or nothing
  // tested.
  ASSERT_THAT(files, testing::IsSupersetOf(
                         {fs::path("backend.db"), fs::path("preferences.db"), fs::path("signing-keys.json")}));

  for (const fs::path& file : files) {
    const std::string whole = Platform::Files::Read(pristine / file).value();
    const bool isJson = file.extension() == ".json" && Platform::Json::accept(whole);
    for (const Damage& damage : kDamages) {
      if (damage.isForJsonOnly && !isJson) continue;
      SCOPED_TRACE(fmt::format("{}, {}", file.string(), damage.name));
      const std::string damaged = damage.apply(whole);
      // The folder is emptied first, because fs::copy fails on files that exist and earlier damage
      // must not carry over. The hook holds file and damaged by reference, so it may run only
      // within this pass of the loop.
      beforeStart = [&](const fs::path& folder) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        fs::copy(pristine, folder, fs::copy_options::recursive);
        Platform::Files::Replace(folder / file, damaged);
      };
      driver.Restart();
      EXPECT_NO_THROW(WaitForSceneAfterTitle(driver));
      EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
      // An empty file holds nothing to keep.
      if (!damaged.empty()) EXPECT_TRUE(IsKept(driver.Folder() / file, damaged));
      // With the backend's database damaged, the player's save has to come from the device: once
      // no change waits for upload, exactly one row for this user is expected.
      if (file == "backend.db") {
        driver.WaitUntil([] { return !PlayerDataManager::GetChangedUserdata(); });
        const auto saves = Backend::Database(driver.Folder() / "backend.db")
                               .Run("SELECT json_extract(record, '$.gid') FROM game_saves WHERE uid = ?",
                                    {std::int64_t{PlayerDataManager::UserID()}});
        EXPECT_THAT(saves, testing::ElementsAre(Backend::Database::Row{"2"})) << "the device's save went up into it";
      }
    }
  }
  fs::remove_all(pristine);
}

}  // namespace
