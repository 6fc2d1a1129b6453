/*
 * Feeds the levels shipped with the game through the editor. One test reads each file straight
 * into it and expects no validation errors. The other goes through the map type and level number
 * fields, as a designer does, and checks that timed and common levels with the same number stay
 * apart when one is saved.
 */
#include <gtest/gtest.h>

#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/storage/Content.h"
#include "support/tester/Designer.h"

namespace Pebblegrid {
namespace {

TEST(ShippedLevels, AllOpenInTheEditorAndPassItsValidation) {
  Designer designer;
  const std::vector<std::string> paths = Content::List("levels", ".json");
  // Without this, an empty listing would let the loop pass with nothing tested.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    designer.Editor().SetMaptoolByData(GameJsonData::FromJson(Content::Read(path), path));
    designer.Step();
    EXPECT_EQ(designer.Editor().GetValidationErrors(), "") << path;
  }
}

TEST(ShippedLevels, TheLevelsAgainstTheClockOpenAndSaveAsTimeLimitLevelsBesideTheCommonOnes) {
  Designer designer;
  const auto shipped = [](const std::string& path) { return GameJsonData::FromJson(Content::Read(path), path); };
  // The type comes first because it decides which level 3 is meant, and its levels must have
  // arrived before the number is entered.
  const auto open = [&](MapType type) {
    designer.Choose("MapType", static_cast<int>(type));
    // The editor asks whether to save edits first, even saved ones; they are on the server already.
    if (!designer.Alert().empty()) designer.Tap("NO");
    designer.Settle();
    designer.Enter("LevelNumber", "3");
    designer.Settle();
    return designer.Record();
  };
  const GameJsonData timed = open(MapType::TimeLimit);
  EXPECT_EQ(timed.map_type, static_cast<int>(MapType::TimeLimit));
  EXPECT_EQ(timed.missions, shipped("levels/timed/3.json").missions);
  designer.Enter("Moves", "98");
  designer.Save();
  EXPECT_EQ(designer.Alert(), "");

  EXPECT_EQ(open(MapType::Common).missions, shipped("levels/3.json").missions);
  // Coming back through the common levels makes the editor load the timed ones anew, so the 98
  // moves must have been stored under their own type.
  const GameJsonData saved = open(MapType::TimeLimit);
  EXPECT_EQ(saved.moves, 98);
  EXPECT_EQ(saved.map_type, static_cast<int>(MapType::TimeLimit));
}

}  // namespace
}  // namespace Pebblegrid
