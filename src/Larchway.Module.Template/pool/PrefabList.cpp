/*
 * Asks the list's single instance first, then its map.
 */
#include "Larchway.Module.Template/pool/PrefabList.h"

Template PrefabList::GetPrefab(E_Prefab type) {
  const PrefabList* list = Instance();
  return list ? list->dicPrefabList.ValueOr(type) : Template();
}
