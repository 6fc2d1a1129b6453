#include "Ferrow/data/player/LocalUserData.h"

#include "Platform/core/Record.h"

void ReadJson(const Platform::JsonReader& json, PurchaseHistory& history) {
  history = {};
  std::size_t slot = 0;
  for (const Platform::JsonReader& element : json.Elements()) {
    if (slot == history.slots.size()) break;
    Platform::Read(element, history.slots[slot++]);
  }
}

void WriteJson(Platform::JsonWriter json, const PurchaseHistory& history) {
  json.SetEmptyArray();
  for (const int shopId : history.slots) json.Append().SetInteger(shopId);
}

LocalUserData LocalUserData::FromJson(std::string_view text) {
  const Platform::JsonReader json = Platform::JsonReader::Parse(text, "LocalUserData");
  if (!json.IsObject()) json.Fail("is not a device record");
  return Platform::Read<LocalUserData>(json);
}

std::string LocalUserData::ToJson() const { return Platform::ToJson(*this); }
