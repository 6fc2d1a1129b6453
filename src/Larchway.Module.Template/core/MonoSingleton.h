#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/TypeName.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"

/// A manager that lives on a node, of which there is one: the popup stack, the scene switcher, the pool and some thirty
/// of the game's managers.
///
/// `Instance()` takes the registered one, else the first active one in the open scenes, else makes one on a node of its
/// own in the persistent scene, so that a manager made on demand outlives the scene that first asked for it. A copy
/// that wakes while another is registered removes its own component, not its node. A subclass that overrides `Awake`
/// or `OnDestroy` calls this class's version.
template <class T>
class MonoSingleton : public Component {
public:
  /// Never null: the manager is made if there is none. One made here has its constructor's defaults only.
  static T& Instance() {
    State& state = *_state;
    if (!state._instanciated) {
      if (!state._instance) state._instance = Scenes::Find<T>();
      if (!state._instance) {
        // Waking registers it.
        Node& node = Node::Create(TypeName(typeid(T)), &Scenes::Persistent());
        node.template Add<T>();
      }
      state._instanciated = true;
    }
    return *state._instance;
  }

  /// The registered instance, without searching or making one: for code that must not bring a manager into being,
  /// such as a destroy hook or a check whether some screen is up.
  static T* Find() {
    const State* state = _state.Peek();
    return state ? state->_instance.Get() : nullptr;
  }

  /// Whether an instance has been resolved since the last one was destroyed.
  static bool IsLive() {
    const State* state = _state.Peek();
    return state && state->_instanciated;
  }

protected:
  void Awake() override {
    State& state = *_state;
    if (!state._instance) {
      state._instance = static_cast<T*>(this);
      state._instanciated = true;
    } else if (state._instance.Get() != this) {
      Destroy();
    }
  }

  /// Unconditional, even for a copy that removed itself: the survivor is found again by the next search.
  void OnDestroy() override {
    State& state = *_state;
    state._instance = nullptr;
    state._instanciated = false;
  }

private:
  struct State {
    Ref<T> _instance;
    bool _instanciated = false;
  };

  static inline ProcessState<State> _state;
};
