#include "Platform/audio/Audio.h"

#include <random>

#include "Platform/audio/SoundLibrary.h"
#include "Platform/audio/Speaker.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Math.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"

namespace Platform {
namespace {

struct Tune {
  std::string id;
  float volume = 0;
  bool isPaused = false;
  /// Falls from 1 to 0 while the tune fades out.
  float fade = 1;
  float fadePerFrame = 0;
};

struct AudioState {
  AudioState() {
    FrameLoop::On(FrameLoop::Phase::Results).Subscribe([this] { BeginFrame(); });
  }

  const SoundRecipe* RecipeOf(std::string_view id) {
    const SoundRecipe* recipe = library.Find(id);
    if (!recipe && !id.empty()) Log::Missing("sound", id);
    return recipe;
  }

  void SetTune(Tune next) {
    tune = std::move(next);
    if (speaker) speaker->SetTune(library.Find(tune.id));
  }

  void BeginFrame() {
    tune.fade -= tune.fadePerFrame;
    if (tune.fade <= 0) SetTune({});
    if (!speaker) return;
    speaker->GetMixer().SetSoundGain(areSoundsMuted ? 0 : soundVolume);
    speaker->GetMixer().SteerTune(tune.volume * tune.fade * musicVolume, tune.isPaused);
  }

  /// Twenty pieces that break together should sound like one, not twenty times as loud.
  bool IsFirstThisFrame(const SoundRecipe& recipe) {
    if (std::exchange(frameOfStarted, Time::Frame()) != Time::Frame()) started.clear();
    return started.insert(&recipe);
  }

  SoundLibrary library = SoundLibrary::Shipped();
  std::shared_ptr<Speaker> speaker;
  OrderedSet<const SoundRecipe*> started;
  std::int64_t frameOfStarted = 0;
  /// The sound started last, and in which frame: a blast asks for one sound hundreds of times in a frame, and only the
  /// first may start it, so the others need not find it first.
  std::string lastStarted;
  std::int64_t frameOfLastStarted = -1;
  /// Its own source, so that a game draws the same numbers whether or not it is heard.
  std::minstd_rand detuning;
  bool areSoundsMuted = false;
  float soundVolume = 1;
  Tune tune;
  bool isMusicEnabled = true;
  float musicVolume = 1;
  Event<std::string_view> played;
};

ProcessState<AudioState> state;

}  // namespace

void Audio::OpenDevice() {
  if (state->speaker) return;
  state->speaker = Speaker::Open();
  state->SetTune(state->tune);
}

void Audio::PlaySound(std::string_view id, float volume, float pitch) {
  if (state->frameOfLastStarted == Time::Frame() && id == state->lastStarted) return;
  const SoundRecipe* recipe = state->RecipeOf(id);
  if (!recipe || state->areSoundsMuted || !state->IsFirstThisFrame(*recipe)) return;
  state->lastStarted.assign(id);
  state->frameOfLastStarted = Time::Frame();
  if (state->speaker) {
    const float semitones = recipe->vary * std::uniform_real_distribution(-1.f, 1.f)(state->detuning);
    state->speaker->StartSound(*recipe, Clamp01(volume), pitch * std::exp2(semitones / 12));
  }
  state->played.Raise(id);
}

void Audio::StopSound(std::string_view id) {
  const SoundRecipe* recipe = state->RecipeOf(id);
  if (recipe && state->speaker) state->speaker->StopSound(*recipe);
}

bool Audio::AreSoundsMuted() { return state->areSoundsMuted; }

void Audio::SetSoundsMuted(bool isMuted) { state->areSoundsMuted = isMuted; }

void Audio::SetSoundVolume(float volume) { state->soundVolume = Clamp01(volume); }

void Audio::PlayMusic(std::string_view id, float volume) {
  if (!state->RecipeOf(id) || !state->isMusicEnabled) return;
  // A copy, because `id` may be a view of the tune that is about to be replaced.
  const Tune tune{.id = std::string(id), .volume = Clamp01(volume)};
  state->SetTune(tune);
  state->played.Raise(tune.id);
}

void Audio::StopMusic(float fadeSeconds) {
  if (fadeSeconds > 0)
    state->tune.fadePerFrame = Time::RealDelta() / fadeSeconds;
  else
    state->SetTune({});
}

void Audio::PauseMusic() { state->tune.isPaused = !state->tune.id.empty(); }

void Audio::ResumeMusic() { state->tune.isPaused = false; }

const std::string& Audio::CurrentMusic() { return state->tune.id; }

bool Audio::IsMusicPaused() { return state->tune.isPaused; }

bool Audio::IsMusicEnabled() { return state->isMusicEnabled; }

void Audio::SetMusicEnabled(bool isEnabled) {
  state->isMusicEnabled = isEnabled;
  if (!isEnabled) StopMusic();
}

void Audio::SetMusicVolume(float volume) { state->musicVolume = Clamp01(volume); }

bool Audio::Exists(std::string_view id) { return state->library.Find(id) != nullptr; }

Event<std::string_view>& Audio::OnPlayed() { return state->played; }

}  // namespace Platform
