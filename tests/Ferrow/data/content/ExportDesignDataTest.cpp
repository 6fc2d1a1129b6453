/*
 * Runs the design-data export against a backend in the test process, then checks what it leaves in
 * a shipped folder below the data folder and how it ends when something fails. The fixture points
 * the shippedAssetsFolder setting at that folder, and Run starts an exporter and waits until it
 * leaves Running. Each test therefore prepares its server and faults first, and looks at state,
 * failure text and files afterwards. The success test reads the output back through the game's
 * loaders, while the two failure tests require that no version file exists.
 */
#include <gmock/gmock.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/spec/MapDataSaver.h"
#include "Ferrow/data/spec/SceneSaveLocalSpecData.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableFiles.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/net/Http.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

/// The export into a shipped folder of its own, against the game server started in this process.
class ExportDesignData : public testing::Test {
protected:
  void SetUp() override {
    shipped = DataFolder::Path() / "shipped";
    Settings::Override("shippedAssetsFolder", shipped.string());
  }
  void TearDown() override { FrameLoop::Shutdown(); }

  SceneSaveLocalSpecData::State Run(SceneSaveLocalSpecData& exporter) {
    exporter.Start();
    // Outstanding requests are waited for before the state is read; with none in flight the
    // predicate only reads the state.
    EXPECT_TRUE(StepUntil([&] {
      if (Http::InFlightCount() > 0) Http::WaitUntilIdle();
      return exporter.state() != SceneSaveLocalSpecData::State::Running;
    }));
    return exporter.state();
  }

  fs::path shipped;
};

TEST_F(ExportDesignData, WritesEveryTableAndLevelReadableByTheGame) {
  Backend::StartUnlessNamed();
  SceneSaveLocalSpecData exporter;
  ASSERT_EQ(Run(exporter), SceneSaveLocalSpecData::State::Saved) << exporter.failure();

  // The game's own readers, from the shipped folder: the data folder holds no downloaded copy.
  const auto versions =
      DefaultSpecDataLoader::Load<std::vector<PacketDataSpecDataVersion>>(SpecTableFiles::kVersionFileName);
  ASSERT_TRUE(versions);
  EXPECT_EQ(versions->size(), 35u);
  // The member pointer serves only to name the row type. It is applied inside decltype, which is
  // never evaluated, so the empty temporary record is not touched.
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    using Rows = typename std::remove_reference_t<decltype(*(ResGetSpecAllData{}.*table))>;
    // This table has no file of its own in the output, as checked below; its levels are read
    // through MapDataLoader.
    if (key == "map_data") return;
    const auto rows = SpecTableFiles::Load<typename Rows::value_type>(key);
    ASSERT_TRUE(rows) << key;
    const JsonReader source = JsonReader::Parse(Content::Read(fmt::format("tables/{}.json", key)), std::string(key));
    EXPECT_EQ(rows->size(), source.Elements().size()) << key;
  });
  const auto option = SpecTableFiles::Load<SpecOptionData>("option");
  EXPECT_THAT(*option, testing::Contains(
                           testing::Field(&SpecOptionData::option_id, std::optional<std::string>("DEFAULT_COIN"))));
  EXPECT_FALSE(fs::exists(SpecDataSavePath::AssetsSavePath() / "map_data.bin"));
  const auto first = MapDataLoader::Load(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 1);
  EXPECT_TRUE(MapDataLoader::LoadDifficulties());

  // The league draws its rounds from its own levels, of all three difficulties, and from no story level.
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.onCompleteLoadSpecData();
  ASSERT_TRUE(spec.difficultyMapCash);
  using Pebblegrid::DifficultyType;
  for (const DifficultyType difficulty : {DifficultyType::Normal, DifficultyType::Hard, DifficultyType::SuperHard}) {
    const auto pool = spec.difficultyMapCash->find(difficulty);
    ASSERT_NE(pool, spec.difficultyMapCash->end()) << EnumName(difficulty);
    EXPECT_GE(pool->second.size(), 8u) << EnumName(difficulty);
    for (const int id : pool->second) {
      // The id is looked up together with the map type, and the loaded level must carry the
      // difficulty of the pool that listed it.
      const std::optional<Pebblegrid::GameJsonData> level = MapDataLoader::Load(id, Pebblegrid::MapType::League);
      ASSERT_TRUE(level) << id;
      EXPECT_EQ(level->map_type, static_cast<int>(Pebblegrid::MapType::League)) << id;
      EXPECT_EQ(level->difficulty, static_cast<int>(difficulty)) << id;
      EXPECT_TRUE(level->tutorials.empty()) << id;
    }
  }
  // With the three keys found above, a size of 3 rules out a pool for any other difficulty.
  EXPECT_EQ(spec.difficultyMapCash->size(), 3u);
}

TEST_F(ExportDesignData, ATableThatCannotBeWrittenFailsTheRunBeforeTheVersionList) {
  Backend::StartUnlessNamed();
  // The fault covers this one path, so other tables can still be written, which the shop_promotion
  // check relies on.
  Files::SimulateFullDisk(SpecDataSavePath::MapDataPath(true));
  SceneSaveLocalSpecData exporter;
  {
    const ExpectedLog full("No space left on device");
    EXPECT_EQ(Run(exporter), SceneSaveLocalSpecData::State::Failed);
  }
  EXPECT_EQ(exporter.failure(), "the tables map_data cannot be written");
  // One failed table does not stop the ones after it; the run fails at the end and leaves out the
  // version list.
  EXPECT_TRUE(fs::exists(SpecDataSavePath::AssetsSavePath() / "shop_promotion.bin")) << "the last table after it";
  EXPECT_FALSE(fs::exists(SpecDataSavePath::AssetsSavePath() / SpecTableFiles::kVersionFileName));
}

TEST_F(ExportDesignData, AFailingServerEndsTheRunWithoutAVersionList) {
  // Nothing listens on the discard port of loopback.
  Backend::StartUnlessNamed("http://127.0.0.1:9/");
  NetworkManager::defaultReties() = 0;
  SceneSaveLocalSpecData exporter;
  EXPECT_EQ(Run(exporter), SceneSaveLocalSpecData::State::Failed);
  // The text has to name the request that failed, here the one for the versions.
  EXPECT_THAT(exporter.failure(), testing::HasSubstr("spec/getSpecDataVersion"));
  EXPECT_FALSE(fs::exists(SpecDataSavePath::AssetsSavePath() / SpecTableFiles::kVersionFileName));
}

}  // namespace
