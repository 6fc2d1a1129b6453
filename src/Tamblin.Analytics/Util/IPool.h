#pragma once

namespace Tamblin::Analytics::Util {

/// A record that the pool hands out again and again.
class IPool {
public:
  virtual ~IPool() = default;
  /// Each time the record is taken from the pool.
  virtual void OnSpawn() = 0;
};

}  // namespace Tamblin::Analytics::Util
