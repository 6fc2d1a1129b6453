#pragma once

#include <string>
#include <string_view>

#include "Platform/core/Event.h"

namespace Platform {

/// Sounds and music by id. Each is synthesised from its recipe in `content/sound/` when first heard (docs/sound.md).
///
/// Until `OpenDevice` has succeeded nothing is synthesised, but everything else works the same. An empty id plays
/// nothing; an id without a recipe is reported as missing.
namespace Audio {

/// Starts the output. A machine without an audio device is no error: the game just stays silent.
void OpenDevice();

/// `pitch` multiplies the speed, so 2 is an octave up. The same sound starts only once a frame.
void PlaySound(std::string_view id, float volume = 1, float pitch = 1);
void StopSound(std::string_view id);
bool AreSoundsMuted();
void SetSoundsMuted(bool isMuted);
/// From 0 to 1, for all sounds.
void SetSoundVolume(float volume);

/// Loops the tune from its start, in place of any other. Does nothing while music is disabled.
void PlayMusic(std::string_view id, float volume = 1);
/// Fades run on real time.
void StopMusic(float fadeSeconds = 0);
void PauseMusic();
void ResumeMusic();
/// The tune that is playing, paused or fading out; empty when there is none.
const std::string& CurrentMusic();
bool IsMusicPaused();
bool IsMusicEnabled();
/// Disabling stops the tune; enabling starts none.
void SetMusicEnabled(bool isEnabled);
/// From 0 to 1, for all tunes.
void SetMusicVolume(float volume);

bool Exists(std::string_view id);
/// Raised with the id of every sound and tune that starts, whether or not there is a device to hear it on.
Event<std::string_view>& OnPlayed();

}  // namespace Audio
}  // namespace Platform
