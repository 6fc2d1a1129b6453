#pragma once

#include "Larchway.Module.Template/core/DataAssets.h"
#include "Platform/core/Object.h"
#include "Platform/core/ProcessState.h"

/// A data asset of which the game loads one, such as the popup list or the sound list. Until it is loaded `Instance()`
/// is null, and it looks again at every call.
template <class T>
class SingletonScriptableObject : public DataAsset {
public:
  static T* Instance() {
    Ref<T>& instance = *_instance;
    if (!instance) instance = DataAssets::FindFirst<T>();
    return instance;
  }

private:
  static inline ProcessState<Ref<T>> _instance;
};
