/*
 * Preferences, files, settings, the device id and the folder layout are tested against a real
 * temporary folder. The fixture points the data folder there, and a simulated restart shuts the
 * frame loop down and sets the same folder again, so what is read afterwards has to come from
 * disk. Crashes are played in a child process that kills itself, after which the parent looks at
 * what was saved. Failures such as damaged files, a full disk or an unusable folder must leave the
 * earlier data in place.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"

namespace {

namespace fs = std::filesystem;

/// A data folder that outlives restarts of the application.
class Storage : public testing::Test {
protected:
  Storage() { DataFolder::Set(folder); }
  ~Storage() override {
    // The shutdown comes first, so that nothing is still to be written when the folder is removed.
    FrameLoop::Shutdown();
    fs::remove_all(folder);
  }

  // The folder is set again after the shutdown, and the files in it are left alone.
  void Restart() {
    FrameLoop::Shutdown();
    DataFolder::Set(folder);
  }

  // The process id keeps test processes running side by side apart. The path is fixed when the
  // fixture is built, so a forked child still works in its parent's folder.
  const fs::path folder = fs::temp_directory_path() / fmt::format("ferrow-storage-{}", getpid());
};

TEST_F(Storage, PreferencesKeepTheirTypesAcrossARestart) {
  // The length is given because the text holds a zero byte, at which a plain C string would end
  // after 27 characters. The quote tests escaping, and the last byte is not valid UTF-8.
  const std::string awkward("'); DROP TABLE preferences;\0\xFF", 29);
  Preferences::SetInt("level", -12);
  Preferences::SetFloat("volume", 1);
  Preferences::SetString(awkward, awkward);
  Preferences::SetString("digits", "42");
  Preferences::SetString("empty", "");
  Preferences::SetInt("deleted", 1);
  ASSERT_TRUE(Preferences::Flush());
  // This comes after the flush, so it is the shutdown in the restart that has to save the
  // deletion.
  Preferences::DeleteKey("deleted");
  Restart();

  EXPECT_EQ(Preferences::GetInt("level"), -12);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetString(awkward), awkward);
  // A stored string is not converted to a number, even if it reads as one: the fallback 7 comes
  // back, not 42.
  EXPECT_EQ(Preferences::GetInt("digits", 7), 7);
  // An empty string is a stored value, so the fallback must not replace it.
  EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
  EXPECT_FALSE(Preferences::HasKey("deleted"));

  Preferences::DeleteAll();
  Restart();
  EXPECT_FALSE(Preferences::HasKey("level"));
}

TEST_F(Storage, FlushedPreferencesSurviveAKill) {
  // SIGKILL cannot be caught, so no shutdown code gets to save the 0 that was set after the flush.
  // Only the flushed 500 may be found later.
  const auto saveAndDie = [] {
    Preferences::SetInt("coins", 500);
    Preferences::Flush();
    Preferences::SetInt("coins", 0);
    raise(SIGKILL);
  };
  // The lambda runs in a child process, so the parent's check below depends on the file and not on
  // values the child held in memory.
  EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Preferences::GetInt("coins"), 500);
}

TEST_F(Storage, AnUnreadableStoreIsSetAsideAndNeverOverwritten) {
  const ExpectedLog warning("preferences.db: file is not a database");
  for (const char* damage : {"the first damaged store", "the second damaged store"}) {
    // The restart closes the store before its file is damaged. The next preference call then opens
    // the damaged file, sets it aside and starts a new store, which is why the flush succeeds.
    Restart();
    Files::Replace(folder / "preferences.db", damage);
    Preferences::SetInt("level", 1);
    EXPECT_TRUE(Preferences::Flush());
  }
  EXPECT_EQ(Files::Read(folder / "preferences.db.unreadable"), "the first damaged store");
  // The second damaged store gets a numbered name, as the plain one is taken and must not be
  // overwritten.
  EXPECT_EQ(Files::Read(folder / "preferences.db.unreadable2"), "the second damaged store");
}

TEST_F(Storage, WithoutAUsableFolderPreferencesWorkButSayTheyAreNotSaved) {
  Files::Replace(folder / "file", "");
  // The parent of this path is a regular file, so the folder cannot be created.
  DataFolder::Set(folder / "file/below");
  const ExpectedLog warning("nothing will be saved");
  Preferences::SetInt("level", 3);
  EXPECT_EQ(Preferences::GetInt("level"), 3);
  EXPECT_FALSE(Preferences::Flush());
}

TEST_F(Storage, FilesAreReplacedWholeAndLeaveNoDraft) {
  EXPECT_EQ(Files::Read(folder / "saves/a"), std::nullopt);
  Files::Replace(DataFolder::File("saves/a"), std::string(100'000, 'x'));
  // The shorter text must not leave the tail of the 100,000 characters behind it.
  Files::Replace(DataFolder::File("saves/a"), "short");
  EXPECT_EQ(Files::Read(folder / "saves/a"), "short");

  EXPECT_THROW(Files::Replace(folder / "saves", "over a folder"), fs::filesystem_error);
  EXPECT_THROW(Files::Read(folder / "saves"), fs::filesystem_error);
  // The two entries are the folder "saves" and the file "a" in it. A draft left by a replacement,
  // including the one that failed, would make it three.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder), {}), 2);
  EXPECT_THROW(DataFolder::File("../outside"), std::invalid_argument);
}

TEST_F(Storage, AFullDiskKeepsTheFileThatWasThere) {
  Files::Replace(folder / "saves/a", "the good copy");
  // The trailing slash limits the fault to what lies inside "saves". The file "savesb", whose path
  // starts with the same letters, can still be written.
  Files::SimulateFullDisk(folder / "saves/");
  try {
    Files::Replace(folder / "saves/a", std::string(10'000, 'x'));
    ADD_FAILURE() << "the write went through";
  } catch (const fs::filesystem_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_space_on_device);
  }
  EXPECT_EQ(Files::Read(folder / "saves/a"), "the good copy");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "saves"), {}), 1) << "no draft is left";
  Files::Replace(folder / "savesb", "beside the full folder");
  EXPECT_EQ(Files::Read(folder / "savesb"), "beside the full folder");
}

TEST_F(Storage, AFullDiskKeepsTheLastSavedPreferences) {
  Preferences::SetInt("coins", 500);
  Preferences::SetString("record", "the good copy");
  ASSERT_TRUE(Preferences::Flush());
  // The full disk is simulated in the child process alone. Each early return means an expectation
  // failed: the child then does not die by the signal, and the death test reports it.
  const auto saveOnAFullDiskAndDie = [this] {
    Files::SimulateFullDisk(folder);
    Preferences::SetInt("coins", 900);
    Preferences::SetString("record", std::string(100'000, 'x'));
    if (Preferences::Flush()) return;
    // What could not be saved is tried again, and the run goes on with it.
    if (Preferences::Flush() || Preferences::GetInt("coins") != 900) return;
    raise(SIGKILL);
  };
  EXPECT_EXIT(saveOnAFullDiskAndDie(), testing::KilledBySignal(SIGKILL),
              "could not be saved: database or disk is full");
  EXPECT_EQ(Preferences::GetInt("coins"), 500);
  EXPECT_EQ(Preferences::GetString("record"), "the good copy");
}

TEST_F(Storage, SettingsComeFromAFlagThenThePlayersFileThenTheDefaults) {
  EXPECT_EQ(Settings::GetString("serverUrl"), "");
  EXPECT_THROW(Settings::GetBool("serverUrl"), FormatError);
  Files::Replace(folder / "settings.json", R"({"serverUrl": "https://file.test"})");
  // The file was written after the first reads, so a restart is needed for it to be picked up. The
  // override below takes effect at once.
  Restart();
  EXPECT_EQ(Settings::GetString("serverUrl"), "https://file.test");
  Settings::Override("serverUrl", "https://flag.test");
  EXPECT_EQ(Settings::GetString("serverUrl"), "https://flag.test");
}

// The four texts are cut short, have an unknown key, have a value of the wrong type, and are no
// object. The second has a valid address, yet the default is returned: one fault rejects the whole
// file.
TEST_F(Storage, AFaultySettingsFileGivesOneLineWithoutItsValues) {
  for (const char* text :
       {R"({"serverUrl": "secret)", R"({"serverUrl": "secret", "typo": 1})", R"({"serverUrl": 5})", R"(["secret"])"}) {
    Restart();
    Files::Replace(folder / "settings.json", text);
    std::vector<std::string> lines;
    // Listening starts after the restart, so lines logged by the shutdown are not counted.
    const Log::Listener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(Settings::GetString("serverUrl"), "");
    using namespace testing;
    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("settings.json: "), Not(HasSubstr("secret"))))) << text;
  }
}

TEST_F(Storage, TheDeviceIdLastsUntilItsFileIsDamaged) {
  const std::string id = DeviceInfo::Current().id;
  Restart();
  EXPECT_EQ(DeviceInfo::Current().id, id);

  Files::Replace(folder / "device-id", "junk");
  Restart();
  const ExpectedLog warning("not a device id");
  // Junk is replaced by a new id of 32 lower-case hexadecimal digits, not by the old one.
  EXPECT_THAT(DeviceInfo::Current().id, testing::AllOf(testing::MatchesRegex("[0-9a-f]{32}"), testing::Ne(id)));
}

/// Points the base directories at folders of the test's own, and puts them back.
class Environment {
public:
  // An empty optional unsets the variable. A name should be listed once: for a repeated name, the
  // second entry would keep the first new value and put that back last.
  Environment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      // The old value is copied before the change, because setenv may invalidate the pointer from
      // getenv.
      kept.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
  }
  // A variable that was not set before is unset again, rather than left empty.
  ~Environment() {
    for (const auto& [name, value] : kept) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

TEST_F(Storage, TheDefaultLayoutFollowsTheBaseDirectoriesAndFallsBackToHome) {
  {
    // The inner block ends this environment, restoring the old values before the second one is set
    // up.
    const Environment environment{{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_CACHE_HOME", "/k"}};
    const DataFolder::Layout layout = DataFolder::DefaultLayout();
    EXPECT_EQ(std::tuple(layout.data, layout.settings, layout.cache),
              std::tuple(fs::path("/d/ferrow"), fs::path("/c/ferrow"), fs::path("/k/ferrow")));
  }
  // A relative base directory is to be ignored, as if it were not set.
  const Environment environment{
      {"HOME", "/home/pip"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_CACHE_HOME", ""}};
  const DataFolder::Layout layout = DataFolder::DefaultLayout();
  // A relative, a missing and an empty base directory lead to the same fallback under HOME.
  EXPECT_EQ(std::tuple(layout.data, layout.settings, layout.cache),
            std::tuple(fs::path("/home/pip/.local/share/ferrow"), fs::path("/home/pip/.config/ferrow"),
                       fs::path("/home/pip/.cache/ferrow")));
}

TEST_F(Storage, AnOlderDataFolderGivesUpItsSettingsAndCachesOnceAndKeepsThePlayersData) {
  const DataFolder::Layout layout{.data = folder / "data", .settings = folder / "config", .cache = folder / "cache"};
  Files::Replace(layout.data / "settings.json", R"({"serverUrl": "https://old.test"})");
  Files::Replace(layout.data / "assets/Episode 1/prop.json", "{}");
  Files::Replace(layout.data / "asset-catalogue.json", "{}");
  Files::Replace(layout.data / "fb_profile/42.jpg", "jpeg");
  Files::Replace(layout.data / "preferences.sqlite", "kept");
  // Settings go to one folder and the three kinds of cache to another, keeping their relative
  // paths. The preferences file is not among them and stays.
  DataFolder::MoveOlderLayout(layout);
  EXPECT_EQ(Files::Read(layout.settings / "settings.json"), R"({"serverUrl": "https://old.test"})");
  EXPECT_EQ(Files::Read(layout.cache / "assets/Episode 1/prop.json"), "{}");
  EXPECT_TRUE(fs::exists(layout.cache / "asset-catalogue.json"));
  EXPECT_EQ(Files::Read(layout.cache / "fb_profile/42.jpg"), "jpeg");
  EXPECT_FALSE(fs::exists(layout.data / "settings.json"));
  EXPECT_FALSE(fs::exists(layout.data / "assets"));
  EXPECT_EQ(Files::Read(layout.data / "preferences.sqlite"), "kept");

  // Settings written since win over an older file that turns up again: nothing is moved over them.
  Files::Replace(layout.settings / "settings.json", "{}");
  Files::Replace(layout.data / "settings.json", R"({"serverUrl": "https://older.test"})");
  DataFolder::MoveOlderLayout(layout);
  EXPECT_EQ(Files::Read(layout.settings / "settings.json"), "{}");
  // The older file stays where it was, so nothing is lost when the move is refused.
  EXPECT_TRUE(fs::exists(layout.data / "settings.json"));
}

// This is why the tests above can write settings.json straight into the data folder.
TEST_F(Storage, ASetDataFolderKeepsItsSettingsAndCachesInItself) {
  EXPECT_EQ(DataFolder::SettingsFolder(), DataFolder::Path());
  EXPECT_EQ(DataFolder::CacheFolder(), DataFolder::Path());
}

TEST(Content, OnlyFilesInsideTheFolderExist) {
  // A folder is not a file, so it does not count as existing. Empty and "." parts are accepted,
  // but ".." is refused even where it leads back inside. The last path has 11 characters with a
  // zero byte after "templates", which must not cut it short.
  const std::pair<std::string_view, bool> cases[] = {{"templates/board/catalogue.json", true},
                                                     {"templates//board/./catalogue.json", true},
                                                     {"templates/board", false},
                                                     {"templates/board/none.json", false},
                                                     {"templates/../templates/board/catalogue.json", false},
                                                     {"../content/templates/board/catalogue.json", false},
                                                     {"templates/board/..", false},
                                                     {"", false},
                                                     {"/etc/passwd", false},
                                                     {std::string_view("templates\0x", 11), false}};
  for (const auto& [path, exists] : cases) EXPECT_EQ(Content::Exists(path), exists) << path;
  // Only a part that is exactly ".." leaves the folder; names that merely begin with dots are
  // allowed.
  EXPECT_TRUE(IsContainedPath("a/...b/..c/"));
  EXPECT_FALSE(IsContainedPath(".."));
}

}  // namespace
