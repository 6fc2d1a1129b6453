#pragma once

#include <memory>
#include <mutex>

#include "Platform/core/ProcessState.h"

/// A plain object of which there is one, made on first use. The creation is the framework's one locked section, so
/// the first use may come from any thread; what the object does afterwards is up to it.
template <class T>
class Singleton {
public:
  static T& Instance() {
    const std::lock_guard lock(_lock);
    std::unique_ptr<T>& instance = *_instance;
    // A constructor that throws leaves the lock and makes nothing.
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

  /// The instance if something has made it, without making it.
  static T* Find() {
    const std::lock_guard lock(_lock);
    const std::unique_ptr<T>* instance = _instance.Peek();
    return instance ? instance->get() : nullptr;
  }

private:
  static inline std::mutex _lock;
  static inline Platform::ProcessState<std::unique_ptr<T>> _instance;
};
