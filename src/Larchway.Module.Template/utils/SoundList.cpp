/*
 * Both lists share one look-up, which returns a copy of the id, so the result stays valid when the
 * list changes.
 */
#include "Larchway.Module.Template/utils/SoundList.h"

namespace {

template <class Key>
std::optional<std::string> Lookup(const OrderedMap<Key, std::string>& list, Key type) {
  const std::string* id = list.Find(type);
  return id ? std::optional<std::string>(*id) : std::nullopt;
}

}  // namespace

std::optional<std::string> BGMList::GetBGM(E_BGM type) const { return Lookup(dicBGMList, type); }

std::optional<std::string> SFXList::GetSFX(E_SFX type) const { return Lookup(dicSFXList, type); }
