/*
 * Stored levels pass between JSON and plain structs here, their packed texts staying strings until
 * `ConvertToData` builds a `MapData` from them.
 */
#include "Pebblegrid_InGame/level/GameJsonData.h"

#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/core/Record.h"

namespace Pebblegrid {

// The caller cannot name the source, so errors always call it "board".
MapJsonData MapJsonData::FromJson(std::string_view text) { return Platform::FromJson<MapJsonData>(text, "board"); }

std::string MapJsonData::ToJson() const { return Platform::ToJson(*this); }

GameJsonData GameJsonData::FromJson(std::string_view text, std::string source) {
  return Platform::FromJson<GameJsonData>(text, std::move(source));
}

std::string GameJsonData::ToJson() const { return Platform::ToJson(*this); }

MapData GameJsonData::ConvertToData() const { return MapData(*this); }

}  // namespace Pebblegrid
