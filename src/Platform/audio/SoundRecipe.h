#pragma once

#include <string>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/Json.h"

namespace Platform {

DESCRIBED_ENUM(Waveform, Sine, Triangle, Square, Saw, Noise, Bell, Marimba, Pluck)

/// A line of notes, read from a text such as "C4 - E4+G4 .".
struct Melody {
  struct Note {
    int step = 0;
    int stepCount = 1;
    /// Absent for a note at the layer's own pitch.
    std::optional<float> hertz;
  };

  std::vector<Note> notes{Note()};
  int stepCount = 1;
};

void ReadJson(const JsonReader& json, Melody& melody);

/// One voice of a recipe. Times are in seconds and frequencies in hertz; docs/sound.md tells each field.
struct SoundLayer {
  struct Wobble {
    float rate = 0;
    float depth = 0;
    DESCRIBE(Wobble, rate, depth)
  };

  /// From the start of a note until it has died away.
  float Length(const Melody::Note& played) const {
    return attack + hold + static_cast<float>(played.stepCount - 1) * step + decay;
  }

  Waveform wave = Waveform::Sine;
  float volume = 1;
  float start = 0;
  float pitch = 440;
  Melody notes;
  float step = 0.1f;
  float attack = 0.004f;
  float hold = 0;
  float decay = 0.2f;
  float slide = 0;
  Wobble vibrato;
  Wobble tremolo;
  float lowPass = 0;
  float highPass = 0;
  float sweep = 0;

  DESCRIBE(SoundLayer, wave, volume, start, pitch, notes, step, attack, hold, decay, slide, vibrato, tremolo, lowPass,
           highPass, sweep)
};

/// How to synthesise one sound or tune.
struct SoundRecipe {
  struct Echo {
    float delay = 0;
    float feedback = 0;
    DESCRIBE(Echo, delay, feedback)
  };

  /// Until the last note has died away, playing each layer once and leaving out the echo.
  float DrySeconds() const;

  std::vector<SoundLayer> layers;
  float volume = 0.6f;
  float transpose = 0;
  float vary = 0;
  Echo echo;
  float loop = 0;
  std::string base;
  std::string note;

  DESCRIBE(SoundRecipe, layers, volume, transpose, vary, echo, loop, base, note)
};

/// Refuses values that could not be synthesised.
void ReadJson(const JsonReader& json, SoundRecipe& recipe);

}  // namespace Platform
