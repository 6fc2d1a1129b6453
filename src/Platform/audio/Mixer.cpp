/*
 * Sums the playing sounds and one looping tune into a block of output, then limits the result. The
 * steering calls only change state under the mutex, and `Mix` holds the same mutex for its whole
 * block, so a change is heard from the next block on.
 */
#include "Platform/audio/Mixer.h"

#include "Platform/core/Math.h"

namespace Platform {
namespace {

constexpr float kLowestPitch = 0.05f;
/// The tune's gain takes 10 ms from silent to full, since a jump would click.
constexpr float kGainPerSample = 100.f / kSamplesPerSecond;

/// Leaves quiet samples alone and bends loud ones towards full scale, so a big cascade swells instead of crackling.
float Limit(float sample) {
  // A sample of 1.0 exceeds the knee by 0.3 and becomes 0.7 + 0.3 * tanh(1), about 0.93. However
  // loud the sum, the result does not pass 1.
  constexpr float kKnee = 0.7f;
  const float excess = std::abs(sample) - kKnee;
  return excess <= 0 ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

void Mixer::StartSound(const Samples& samples, float volume, float pitch) {
  const std::lock_guard lock(mutex);
  // New sounds go to the end, so the first is the oldest.
  if (sounds.size() == kMaxSounds) sounds.erase(sounds.begin());
  sounds.push_back({.samples = &samples, .volume = volume, .speed = std::max(kLowestPitch, pitch)});
}

void Mixer::StopSound(const Samples& samples) {
  const std::lock_guard lock(mutex);
  std::erase_if(sounds, [&](const Sound& sound) { return sound.samples == &samples; });
}

void Mixer::SetSoundGain(float gain) {
  const std::lock_guard lock(mutex);
  soundGain = gain;
}

void Mixer::SetTune(const Samples* samples) {
  const std::lock_guard lock(mutex);
  tune = samples;
  tunePosition = 0;
  tuneGain = 0;
}

void Mixer::SteerTune(float gain, bool isPaused) {
  const std::lock_guard lock(mutex);
  wantedTuneGain = isPaused ? 0 : gain;
  isTunePaused = isPaused;
}

void Mixer::Mix(std::span<float> output) {
  const std::lock_guard lock(mutex);
  std::ranges::fill(output, 0.f);
  for (Sound& sound : sounds) AddSound(sound, output);
  // Interpolation reads the sample after `position`, so of 100 samples a sound is over at position
  // 99.
  std::erase_if(sounds,
                [](const Sound& sound) { return sound.position + 1 >= static_cast<double>(sound.samples->size()); });
  if (tune) AddTune(output);
  for (float& sample : output) sample = Limit(sample);
}

void Mixer::AddSound(Sound& sound, std::span<float> output) const {
  const Samples& samples = *sound.samples;
  for (float& sum : output) {
    if (sound.position + 1 >= static_cast<double>(samples.size())) return;
    const auto index = static_cast<size_t>(sound.position);
    const auto between = static_cast<float>(sound.position - static_cast<double>(index));
    sum += LerpUnclamped(samples[index], samples[index + 1], between) * sound.volume * soundGain;
    sound.position += sound.speed;
  }
}

void Mixer::AddTune(std::span<float> output) {
  for (float& sum : output) {
    // A paused tune plays on until its gain has faded to 0, and only then does its position stand
    // still.
    if (isTunePaused && tuneGain == 0) return;
    tuneGain = std::clamp(wantedTuneGain, tuneGain - kGainPerSample, tuneGain + kGainPerSample);
    sum += (*tune)[tunePosition] * tuneGain;
    tunePosition = (tunePosition + 1) % tune->size();
  }
}

}  // namespace Platform
