#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/TypeName.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"

namespace Pebblegrid {

/// A component of which a scene has one. A second one destroys its node when it wakes.
template <class T>
class MonoSingleton : public Component {
public:
  /// The instance; if the scene has none, it is made on a node of its own.
  static T& Instance() {
    if (T* live = Find()) [[likely]]
      return *live;
    return Make();
  }
  /// The instance if there is one, for code that must not make it, such as a destroy hook.
  static T* Find() {
    const Ref<T>* instance = _instance.Peek();
    return instance ? instance->Get() : nullptr;
  }
  static bool IsLive() { return Find() != nullptr; }

protected:
  void Awake() override {
    if (!IsLive())
      *_instance = static_cast<T*>(this);
    else if (Find() != this)
      GetNode().Destroy();
  }
  // The instance stays reachable while its scene is torn down; the handle empties once it is gone.
  void OnDestroy() override {}

private:
  /// Out of line, so that the look-up in `Instance` is small enough to be inlined where it is asked: a blast asks for
  /// the board's managers a few times for each of hundreds of pieces in a frame.
  [[gnu::noinline]] static T& Make() {
    T* found = Scenes::Find<T>();
    if (!found) found = &Node::Create(TypeName(typeid(T))).template Add<T>();
    *_instance = found;
    return *found;
  }

  static inline ProcessState<Ref<T>> _instance;
};

}  // namespace Pebblegrid
