#include <gtest/gtest.h>

#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/storage/Content.h"
#include "support/tester/Designer.h"

namespace Pebblegrid {
namespace {

TEST(ShippedLevels, AllOpenInTheEditorAndPassItsValidation) {
  Designer designer;
  const std::vector<std::string> paths = Content::List("levels", ".json");
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    designer.Editor().SetMaptoolByData(GameJsonData::FromJson(Content::Read(path), path));
    designer.Step();
    EXPECT_EQ(designer.Editor().GetValidationErrors(), "") << path;
  }
}

}  // namespace
}  // namespace Pebblegrid
