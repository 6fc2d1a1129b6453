#include "Platform/audio/Synthesizer.h"

#include <array>
#include <random>

#include "Platform/audio/SoundRecipe.h"
#include "Platform/core/Math.h"

namespace Platform {
namespace {

constexpr float kSampleSeconds = 1.f / kSamplesPerSecond;
constexpr float kHighestHertz = 0.4f * kSamplesPerSecond;
/// Pitch, cut-off and overtones move slowly, so they are worked out only once in this many samples.
constexpr size_t kControlSamples = 16;
/// An echo is over when it has fallen to this share of the sound.
constexpr float kFaintestEcho = 0.002f;

size_t SampleCount(float seconds) { return static_cast<size_t>(std::lround(seconds * kSamplesPerSecond)); }

float Sine(float turns) { return std::sin(2 * kPi * turns); }

struct Partial {
  float ratio = 0;
  float level = 0;
  /// How much faster than the note itself it dies away.
  float damping = 0;
};

using Timbre = std::array<Partial, 6>;

/// Every pitched wave is a few sines, which keeps even the square and the saw round and free of aliasing.
Timbre TimbreOf(Waveform wave) {
  switch (wave) {
    case Waveform::Sine: return {{{1, 1}}};
    case Waveform::Triangle: return {{{1, 1}, {3, -1 / 9.f}, {5, 1 / 25.f}, {7, -1 / 49.f}}};
    case Waveform::Square: return {{{1, 0.8f}, {3, 0.27f}, {5, 0.16f}, {7, 0.11f}, {9, 0.07f}, {11, 0.04f}}};
    case Waveform::Saw: return {{{1, 0.7f}, {2, 0.35f}, {3, 0.23f}, {4, 0.17f}, {5, 0.12f}, {6, 0.08f}}};
    case Waveform::Bell: return {{{1, 0.8f}, {2, 0.25f, 2}, {2.76f, 0.2f, 5}, {5.4f, 0.08f, 12}}};
    case Waveform::Marimba: return {{{1, 0.9f}, {4, 0.3f, 12}, {9.9f, 0.06f, 30}}};
    case Waveform::Pluck: return {{{1, 0.7f}, {2, 0.4f, 3}, {3, 0.25f, 6}, {4, 0.15f, 9}, {5, 0.08f, 13}}};
    case Waveform::Noise: break;
  }
  return {};
}

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class Filter {
public:
  struct Output {
    float low, high;
  };

  void SetCutOff(float hertz) { gain = std::tan(kPi * std::clamp(hertz, 10.f, kHighestHertz) * kSampleSeconds); }

  Output Pass(float input) {
    const float high = (input - (kDamping + gain) * bandState - lowState) / (1 + gain * (kDamping + gain));
    const float band = gain * high + bandState;
    const float low = gain * band + lowState;
    bandState = band + gain * high;
    lowState = low + gain * band;
    return {low, high};
  }

private:
  static constexpr float kDamping = 1.3f;

  float gain = 0;
  float bandState = 0;
  float lowState = 0;
};

/// One note of a layer while it sounds.
class Voice {
public:
  Voice(const SoundLayer& layer, float hertz, float seconds, std::minstd_rand& noise)
      : layer(layer), timbre(TimbreOf(layer.wave)), hertz(hertz), seconds(seconds), noise(noise) {}

  /// What runs past the end of `mix` wraps round, which closes a tune's loop without a seam.
  void AddTo(Samples& mix, size_t start) {
    for (size_t i = 0, count = SampleCount(seconds); i < count; ++i) {
      const float time = static_cast<float>(i) * kSampleSeconds;
      if (i % kControlSamples == 0) Steer(time);
      float sample = Oscillate();
      if (layer.lowPass > 0) sample = lowPass.Pass(sample).low;
      if (layer.highPass > 0) sample = highPass.Pass(sample).high;
      mix[(start + i) % mix.size()] += sample * Envelope(time) * loudness;
    }
  }

private:
  struct Oscillator {
    float turns = 0;
    float turnsPerSample = 0;
    float level = 0;
  };

  void Steer(float time) {
    const float progress = time / seconds;
    const float glide = 1 - std::pow(1 - progress, 3.f);
    const float semitones = layer.slide * glide + layer.vibrato.depth * Sine(layer.vibrato.rate * time);
    const float pitch = hertz * std::exp2(semitones / 12);
    for (size_t i = 0; i < timbre.size(); ++i) {
      const float frequency = pitch * timbre[i].ratio;
      oscillators[i].turnsPerSample = frequency * kSampleSeconds;
      oscillators[i].level = frequency < kHighestHertz ? timbre[i].level * std::exp(-timbre[i].damping * progress) : 0;
    }
    const float sweep = std::exp2(layer.sweep * progress);
    lowPass.SetCutOff(layer.lowPass * sweep);
    highPass.SetCutOff(layer.highPass * sweep);
    loudness = layer.volume * (1 - layer.tremolo.depth * (1 + Sine(layer.tremolo.rate * time)) / 2);
  }

  float Oscillate() {
    if (layer.wave == Waveform::Noise) return static_cast<float>(noise()) / static_cast<float>(noise.max()) * 2 - 1;
    float sample = 0;
    for (Oscillator& oscillator : oscillators) {
      if (oscillator.level == 0) continue;
      sample += oscillator.level * Sine(oscillator.turns);
      oscillator.turns += oscillator.turnsPerSample;
      if (oscillator.turns >= 1) oscillator.turns -= 1;
    }
    return sample;
  }

  float Envelope(float time) const {
    // A note that began or ended at once would click.
    constexpr float kShortestRampSeconds = 0.001f;
    const float rise = Clamp01(time / std::max(layer.attack, kShortestRampSeconds));
    const float fall = Clamp01((seconds - time) / std::max(layer.decay, kShortestRampSeconds));
    return rise * fall * fall * fall;
  }

  const SoundLayer& layer;
  const Timbre timbre;
  const float hertz;
  const float seconds;
  std::minstd_rand& noise;
  std::array<Oscillator, Timbre().size()> oscillators;
  Filter lowPass;
  Filter highPass;
  float loudness = 0;
};

void AddLayer(Samples& mix, const SoundRecipe& recipe, const SoundLayer& layer, std::minstd_rand& noise) {
  const float transposition = std::exp2(recipe.transpose / 12);
  // Half a step short of the loop, so that rounding never doubles the first note at the end.
  const float lastStart = recipe.loop - layer.step / 2;
  for (const Melody::Note& note : layer.notes.notes) {
    const float hertz = note.hertz.value_or(layer.pitch) * transposition;
    int step = note.step;
    do {
      const float start = layer.start + static_cast<float>(step) * layer.step;
      Voice(layer, hertz, layer.Length(note), noise).AddTo(mix, SampleCount(start));
      step += layer.notes.stepCount;
    } while (static_cast<float>(step) * layer.step < lastStart);
  }
}

void AddEcho(Samples& mix, const SoundRecipe::Echo& echo, bool isLooped) {
  const size_t delay = SampleCount(echo.delay);
  if (delay == 0 || echo.feedback == 0) return;
  const size_t dryCount = mix.size();
  const auto repeats = static_cast<size_t>(std::log(kFaintestEcho) / std::log(echo.feedback));
  mix.resize(dryCount + repeats * delay);
  for (size_t i = delay; i < mix.size(); ++i) mix[i] += mix[i - delay] * echo.feedback;
  if (!isLooped) return;
  for (size_t i = dryCount; i < mix.size(); ++i) mix[i % dryCount] += mix[i];
  mix.resize(dryCount);
}

void Normalize(Samples& mix, float peak) {
  float loudest = 0;
  for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
  if (loudest == 0) return;
  for (float& sample : mix) sample = sample / loudest * peak;
}

}  // namespace

Samples Synthesize(const SoundRecipe& recipe) {
  const bool isLooped = recipe.loop > 0;
  // One to spare, since a note's start and its length may both round up.
  Samples mix(isLooped ? std::max<size_t>(SampleCount(recipe.loop), 1) : SampleCount(recipe.DrySeconds()) + 1);
  std::minstd_rand noise;
  for (const SoundLayer& layer : recipe.layers) AddLayer(mix, recipe, layer, noise);
  AddEcho(mix, recipe.echo, isLooped);
  Normalize(mix, recipe.volume);
  return mix;
}

}  // namespace Platform
