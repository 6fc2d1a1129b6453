#pragma once

#include <mutex>
#include <span>

#include "Platform/audio/Synthesizer.h"

namespace Platform {

/// Adds up the sounds and the tune that are playing. The main thread steers it while the audio thread calls `Mix`.
/// The samples that it is given must outlive it.
class Mixer {
public:
  /// One sound too many takes the place of the oldest.
  static constexpr size_t kMaxSounds = 32;

  void StartSound(const Samples& samples, float volume, float pitch);
  void StopSound(const Samples& samples);
  void SetSoundGain(float gain);

  /// Loops these samples from their start; null for no tune.
  void SetTune(const Samples* samples);
  /// A paused tune keeps its place.
  void SteerTune(float gain, bool isPaused);

  void Mix(std::span<float> output);

private:
  struct Sound {
    const Samples* samples;
    float volume;
    double speed;
    double position = 0;
  };

  void AddSound(Sound& sound, std::span<float> output) const;
  void AddTune(std::span<float> output);

  std::mutex mutex;
  std::vector<Sound> sounds;
  float soundGain = 1;
  const Samples* tune = nullptr;
  size_t tunePosition = 0;
  float tuneGain = 0;
  float wantedTuneGain = 0;
  bool isTunePaused = false;
};

}  // namespace Platform
