/*
 * Checks that loading a text asset into DataAssets drops its rows but keeps its sheet names and
 * the very same object.
 */
#include "Ferrow/data/options/LangCommon.h"

#include <gtest/gtest.h>

#include "Platform/core/Record.h"

TEST(LangCommon, ComesWithItsSheetNamesButNoRowsOnceLoaded) {
  auto asset = std::make_shared<LangCommon>(FromJson<LangCommon>(
      R"({"SheetName": "Texts", "WorksheetName": "Common",
          "dataArray": [{"key": "Common_Yes", "en": "Yes", "kr": "네"}]})",
      "a common text asset"));
  // The rows must be there before the load, or finding them empty afterwards would prove nothing.
  ASSERT_EQ(asset->dataArray.size(), 1U);
  EXPECT_EQ(asset->dataArray[0].Kr(), "네");

  DataAssets::Load(asset);
  EXPECT_EQ(DataAssets::FindFirst<LangCommon>(), asset.get());
  EXPECT_TRUE(asset->dataArray.empty());
  EXPECT_EQ(std::tuple(asset->SheetName, asset->WorksheetName), std::tuple("Texts", "Common"));
}
