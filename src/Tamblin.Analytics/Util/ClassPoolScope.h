#pragma once

#include <memory>
#include <vector>

#include "Platform/core/ProcessState.h"

namespace Tamblin::Analytics::Util {

/// One record of type `T` borrowed from the process-wide stack of idle ones, given back when the scope ends, also when
/// it ends by an exception. Values that the record reads when it is made stay those of its first making.
template <class T>
class ClassPoolScope {
public:
  static ClassPoolScope Spawn() {
    std::vector<std::unique_ptr<T>>& idle = *idleRecords;
    std::unique_ptr<T> record;
    if (idle.empty()) {
      record = std::make_unique<T>();
    } else {
      record = std::move(idle.back());
      idle.pop_back();
    }
    record->OnSpawn();
    return ClassPoolScope(std::move(record));
  }

  ClassPoolScope(ClassPoolScope&&) noexcept = default;
  ClassPoolScope& operator=(ClassPoolScope&&) = delete;
  ~ClassPoolScope() {
    if (value) idleRecords->push_back(std::move(value));
  }

  T& Value() const { return *value; }

  /// Idle records, for tests.
  static size_t IdleCount() { return idleRecords->size(); }

private:
  explicit ClassPoolScope(std::unique_ptr<T> value) : value(std::move(value)) {}

  static inline Platform::ProcessState<std::vector<std::unique_ptr<T>>> idleRecords;
  std::unique_ptr<T> value;
};

}  // namespace Tamblin::Analytics::Util
