#pragma once

#include "Larchway.Module.Template/core/SingletonScriptableObject.h"
#include "Larchway.Module.Template/pool/E_Prefab.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Template.h"

/// The framework's templates by id, for screens that ask for one by name rather than hold it.
class PrefabList : public SingletonScriptableObject<PrefabList> {
public:
  /// Empty when the list is not loaded or has nothing for the id.
  static Template GetPrefab(E_Prefab type);

  OrderedMap<E_Prefab, Template> dicPrefabList;
};
