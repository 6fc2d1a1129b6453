#pragma once

#include <optional>
#include <string>

#include "Larchway.Module.Template/core/SingletonScriptableObject.h"
#include "Larchway.Module.Template/utils/E_Sound.h"
#include "Platform/core/OrderedMap.h"

/// The tune that plays for each music id, as a sound id of `content/sound/`. Read from JSON as
/// `{ "dicBGMList": { "Null": "tune_id" } }` and loaded with `DataAssets::Load`.
class BGMList : public SingletonScriptableObject<BGMList> {
public:
  /// The tune's id, or nothing when the list has none for the type.
  std::optional<std::string> GetBGM(E_BGM type) const;

  OrderedMap<E_BGM, std::string> dicBGMList;

  DESCRIBE(BGMList, dicBGMList)
};

/// The sound that plays for each sound id, as a sound id of `content/sound/`.
class SFXList : public SingletonScriptableObject<SFXList> {
public:
  std::optional<std::string> GetSFX(E_SFX type) const;

  OrderedMap<E_SFX, std::string> dicSFXList;

  DESCRIBE(SFXList, dicSFXList)
};
