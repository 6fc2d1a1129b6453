/*
 * Plays recipes through an SDL audio device. Samples are cached by the recipe's address, and the
 * mixer plays them from a callback that SDL runs on its own thread. StartSound synthesizes a
 * missing sound on the spot; SetTune leaves a missing tune to a worker and is called again once
 * the samples are in the cache.
 */
#include "Platform/audio/Speaker.h"

#include <SDL.h>

#include "Platform/audio/SoundRecipe.h"
#include "Platform/core/Log.h"
#include "Platform/core/Worker.h"

namespace Platform {
namespace {

/// About 12 ms: short enough for a tap to sound at once.
constexpr int kBufferSamples = 512;

void FillBuffer(void* mixer, Uint8* buffer, int bytes) {
  static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), static_cast<size_t>(bytes) / sizeof(float)});
}

}  // namespace

std::shared_ptr<Speaker> Speaker::Open() {
  std::shared_ptr<Speaker> speaker(new Speaker);
  const SDL_AudioSpec format{.freq = kSamplesPerSecond,
                             .format = AUDIO_F32SYS,
                             .channels = 1,
                             .samples = kBufferSamples,
                             .callback = FillBuffer,
                             .userdata = &speaker->mixer};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) speaker->device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  // Returning null also destroys `speaker`, whose destructor shuts down the audio subsystem if it
  // did start.
  if (speaker->device == 0) {
    Log::Info("Playing without sound: {}", SDL_GetError());
    return nullptr;
  }
  SDL_PauseAudioDevice(speaker->device, 0);
  return speaker;
}

Speaker::~Speaker() {
  // The device is closed first because its callback uses `mixer`, which is destroyed after this
  // body.
  if (device != 0) SDL_CloseAudioDevice(device);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::StartSound(const SoundRecipe& recipe, float volume, float pitch) {
  if (!synthesized.contains(&recipe)) synthesized.emplace(&recipe, Synthesize(recipe));
  mixer.StartSound(synthesized.at(&recipe), volume, pitch);
}

void Speaker::StopSound(const SoundRecipe& recipe) {
  if (synthesized.contains(&recipe)) mixer.StopSound(synthesized.at(&recipe));
}

void Speaker::SetTune(const SoundRecipe* recipe) {
  wantedTune = recipe;
  const bool isReady = synthesized.contains(recipe);
  // While a new tune is being synthesized the mixer has none, rather than the former one.
  mixer.SetTune(isReady ? &synthesized.at(recipe) : nullptr);
  if (!recipe || isReady) return;

  const auto samples = std::make_shared<Samples>();
  Worker::Post([samples, copy = *recipe] { *samples = Synthesize(copy); },
               Guarded(this, [this, recipe, samples](std::exception_ptr error) {
                 if (error) std::rethrow_exception(error);
                 // Switching from A to B and back before A is ready posts A twice: the first
                 // result starts the tune, the second finds the entry taken and does not restart
                 // it. A tune no longer wanted is only cached.
                 const bool isNew = synthesized.try_emplace(recipe, std::move(*samples)).second;
                 if (isNew && wantedTune == recipe) SetTune(recipe);
               }));
}

}  // namespace Platform
