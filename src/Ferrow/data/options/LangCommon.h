#pragma once

#include <string>
#include <vector>

#include "Larchway.Module.Template/core/DataAssets.h"

/// One row of the common texts: a text key with its English and Korean texts.
class LangCommonData {
public:
  const std::string& Key() const { return key; }
  void Key(std::string value) { key = std::move(value); }
  const std::string& En() const { return en; }
  void En(std::string value) { en = std::move(value); }
  const std::string& Kr() const { return kr; }
  void Kr(std::string value) { kr = std::move(value); }

  DESCRIBE(LangCommonData, key, en, kr)

private:
  std::string key;
  std::string en;
  std::string kr;
};

/// The common texts as imported from a worksheet of a spreadsheet. The game does not read them: what the player sees
/// comes from the text tables by term. Loading the asset empties its rows, whatever it carried.
class LangCommon : public DataAsset {
public:
  void OnEnable() override { dataArray.clear(); }
  /// Nothing to do: the rows are never taken into the game.
  void SetData() {}

  std::string SheetName;
  std::string WorksheetName;
  std::vector<LangCommonData> dataArray;

  DESCRIBE(LangCommon, SheetName, WorksheetName, dataArray)
};
