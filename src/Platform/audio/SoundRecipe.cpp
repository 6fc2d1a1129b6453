/*
 * Turns JSON into a checked SoundRecipe. The notes of a layer are split into steps, and HertzOf
 * turns their names into frequencies. The ranges are checked once all fields are read, ending with
 * the length from DrySeconds, which bounds how many samples the synthesizer makes.
 */
#include "Platform/audio/SoundRecipe.h"

#include <fmt/format.h>

#include "Platform/core/Record.h"
#include "Platform/core/Text.h"

namespace Platform {
namespace {

constexpr float kMaxSoundSeconds = 10;
constexpr float kMaxTuneSeconds = 120;
constexpr float kMaxHertz = 20'000;
constexpr float kMaxSemitones = 96;

/// "A4" is 440 Hz.
std::optional<float> HertzOf(std::string_view name) {
  // A letter's index is its semitone above C, the spaces standing for the black keys. "Bb3" gives
  // 11 - 1 = 10, then -12 + 10 - 9 = -11 semitones from A4, about 233 Hz.
  constexpr std::string_view kLettersBySemitone = "C D EF G A B";
  if (name.size() < 2 || name.back() < '0' || name.back() > '9') return std::nullopt;
  const size_t letter = kLettersBySemitone.find(name.front());
  const std::string_view accidental = name.substr(1, name.size() - 2);
  if (letter == name.npos || (!accidental.empty() && accidental != "#" && accidental != "b")) return std::nullopt;
  const int semitone = static_cast<int>(letter) + (accidental == "#") - (accidental == "b");
  const int fromA4 = (name.back() - '4') * 12 + semitone - 9;
  return 440 * std::exp2(static_cast<float>(fromA4) / 12);
}

}  // namespace

void ReadJson(const JsonReader& json, Melody& melody) {
  // A default Melody already holds one note, which has to go before the text's own are added.
  melody = {.notes = {}, .stepCount = 0};
  for (const std::string& token : Text::Split(json.Text(), ' ', Text::Empties::Skip)) {
    if (token == "|") continue;
    const int step = melody.stepCount++;
    if (token == "-") {
      // Only notes that end right here grow, so a whole chord is held, while a "-" after a rest
      // lengthens nothing. In "C4 - E4+G4 ." C4 gets two steps and the melody has four.
      for (Melody::Note& note : melody.notes)
        if (note.step + note.stepCount == step) ++note.stepCount;
    } else if (token != ".") {
      for (const std::string& name : Text::Split(token, '+')) {
        const std::optional<float> hertz = HertzOf(name);
        if (!hertz && name != "x") json.Fail(fmt::format("\"{}\" is not a note", name));
        melody.notes.push_back({.step = step, .hertz = hertz});
      }
    }
  }
  if (melody.notes.empty()) json.Fail("there are no notes");
}

float SoundRecipe::DrySeconds() const {
  float end = 0;
  for (const SoundLayer& layer : layers)
    for (const Melody::Note& played : layer.notes.notes)
      end = std::max(end, layer.start + static_cast<float>(played.step) * layer.step + layer.Length(played));
  return end;
}

void ReadJson(const JsonReader& json, SoundRecipe& recipe) {
  ReadFields(json, recipe);
  const auto require = [&](std::string_view name, float value, float min, float max) {
    if (value < min || value > max) json.Fail(fmt::format("{} must be from {} to {}", name, min, max));
  };
  if (recipe.layers.empty()) json.Fail("there are no layers");
  require("volume", recipe.volume, 0, 1);
  require("transpose", recipe.transpose, -kMaxSemitones, kMaxSemitones);
  require("vary", recipe.vary, 0, 12);
  require("echo.delay", recipe.echo.delay, 0, 1);
  // The synthesizer divides by the logarithm of the feedback, which is zero at 1; 0.9 gives 58
  // repeats.
  require("echo.feedback", recipe.echo.feedback, 0, 0.9f);
  require("loop", recipe.loop, 0, kMaxTuneSeconds);
  for (const SoundLayer& layer : recipe.layers) {
    for (const float seconds : {layer.start, layer.attack, layer.hold, layer.decay})
      require("a layer's times", seconds, 0, kMaxTuneSeconds);
    for (const float hertz : {layer.pitch, layer.lowPass, layer.highPass, layer.vibrato.rate, layer.tremolo.rate})
      require("a layer's frequencies", hertz, 0, kMaxHertz);
    // The finished mix is scaled to the recipe's volume, so this only weighs a layer against the
    // others.
    require("a layer's volume", layer.volume, 0, 100);
    // With a step of zero a looped layer would repeat its notes without end.
    require("step", layer.step, 0.001f, kMaxTuneSeconds);
    require("slide", layer.slide, -kMaxSemitones, kMaxSemitones);
    require("vibrato.depth", layer.vibrato.depth, 0, kMaxSemitones);
    require("tremolo.depth", layer.tremolo.depth, 0, 1);
    require("sweep", layer.sweep, -10, 10);
  }
  // A tune's last notes may run past its loop, since the synthesizer wraps them round to the
  // start.
  require("its length", recipe.DrySeconds(), 0, recipe.loop > 0 ? recipe.loop + kMaxSoundSeconds : kMaxSoundSeconds);
}

}  // namespace Platform
