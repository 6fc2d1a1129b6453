#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Platform/audio/Mixer.h"

namespace Platform {

/// The open audio device, and the samples that have been synthesised for it. Recipes must outlive it.
class Speaker : public std::enable_shared_from_this<Speaker> {
public:
  /// Null when the machine has no device.
  static std::shared_ptr<Speaker> Open();
  ~Speaker();

  void StartSound(const SoundRecipe& recipe, float volume, float pitch);
  void StopSound(const SoundRecipe& recipe);
  /// Null for no tune. A tune is too long to synthesise within a frame, so it begins a moment late the first time.
  void SetTune(const SoundRecipe* recipe);
  Mixer& GetMixer() { return mixer; }

private:
  Speaker() = default;

  std::map<const SoundRecipe*, Samples> synthesized;
  const SoundRecipe* wantedTune = nullptr;
  Mixer mixer;
  std::uint32_t device = 0;
};

}  // namespace Platform
