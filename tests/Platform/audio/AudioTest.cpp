/*
 * Renders JSON recipes into samples and judges them by their zero crossings, looks recipes up in a
 * SoundLibrary, mixes small buffers whose output can be worked out by hand, and finally drives the
 * global Audio through stepped frames. The Audio tests look only at the ids reported by OnPlayed
 * and at the music state, not at the output, so the same expectations hold with a working device,
 * a failing one or none.
 */
#include "Platform/audio/Audio.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "Platform/Prelude.h"
#include "Platform/audio/Mixer.h"
#include "Platform/audio/SoundLibrary.h"
#include "Platform/core/Record.h"
#include "Platform/core/Time.h"
#include "Platform/core/Worker.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;

Samples SamplesOf(std::string_view recipe) { return Synthesize(FromJson<SoundRecipe>(recipe, "recipe")); }

/// How often the wave rises through zero between two times, per second.
float HertzBetween(const Samples& samples, float from, float to) {
  int rises = 0;
  // A rise needs a negative sample before it, so silence counts none. The sample at `to` is read
  // as well, so the samples must reach past that time.
  for (int i = RoundToInt(from * kSamplesPerSecond); i < RoundToInt(to * kSamplesPerSecond); ++i)
    rises += samples.at(i) < 0 && samples.at(i + 1) >= 0;
  return static_cast<float>(rises) / (to - from);
}

TEST(Synthesizer, PlaysNotesAtTheirPitchAndTime) {
  const Samples samples = SamplesOf(
      R"({"volume": 0.5, "transpose": 12, "layers": [{"notes": "A3 - | . Bb4", "step": 0.5, "decay": 0.5}]})");
  // A3 is 220 Hz and 12 semitones double it. The note and its `-` fill two steps of 0.5 s, `|`
  // takes no time, the rest lasts from 1 to 1.5 s, and Bb4 (466 Hz, doubled to 932) follows.
  EXPECT_NEAR(HertzBetween(samples, 0, 1), 440, 2);
  EXPECT_EQ(HertzBetween(samples, 1.1f, 1.4f), 0);
  // Over half a second each rise counts for 2 Hz, hence the wider tolerance.
  EXPECT_NEAR(HertzBetween(samples, 1.5f, 2), 932, 3);
  EXPECT_NEAR(std::ranges::max(samples), 0.5f, 0.001f);
  // A sound that stopped away from zero would end in a click.
  EXPECT_NEAR(samples.back(), 0, 0.001f);
}

TEST(Synthesizer, SlidesAndFilters) {
  EXPECT_NEAR(HertzBetween(SamplesOf(R"({"layers": [{"pitch": 400, "slide": 12, "decay": 1}]})"), 0.8f, 1), 800, 10);
  // Noise has no pitch, but the rate of its crossings follows the band that the filter leaves.
  EXPECT_LT(HertzBetween(SamplesOf(R"({"layers": [{"wave": "Noise", "lowPass": 300, "decay": 1}]})"), 0, 1), 600);
  EXPECT_GT(HertzBetween(SamplesOf(R"({"layers": [{"wave": "Noise", "highPass": 9000, "decay": 1}]})"), 0, 1), 12'000);
}

TEST(Synthesizer, ATuneRepeatsItsNotesAndLoopsWithoutASeam) {
  const Samples samples = SamplesOf(
      R"({"loop": 1, "echo": {"delay": 0.3, "feedback": 0.5}, "layers": [{"notes": "x", "step": 0.5, "decay": 0.8}]})");
  ASSERT_EQ(samples.size(), kSamplesPerSecond);
  // The 0.8 s decay and the echo outlast the 0.5 s step. The halves match only if the tail of the
  // second note wraps round to the start of the loop.
  for (size_t i = 0; i < samples.size() / 2; ++i) ASSERT_NEAR(samples[i], samples[i + samples.size() / 2], 0.005f) << i;
}

TEST(SoundLibrary, AFaultyRecipeIsNamedAndCostsOnlyItself) {
  SoundLibrary library;
  library.Add(JsonReader::Parse(R"({"pop": {"layers": [{}], "volume": 0.2}, "low": {"base": "pop", "transpose": -5},
      "tuneless": {"layers": [{"notes": "H4"}]}, "endless": {"layers": [{"hold": 100}]}, "circle": {"base": "circle"}})",
                                "sounds.json"));
  // A recipe that is its own base must end in null too, not in endless recursion.
  for (const std::string id : {"tuneless", "endless", "circle"}) {
    const ExpectedLog error("sounds.json: " + id);
    EXPECT_EQ(library.Find(id), nullptr);
  }
  ASSERT_NE(library.Find("low"), nullptr);
  // "low" sets no volume, so this one comes from "pop".
  EXPECT_EQ(library.Find("low")->volume, 0.2f);
}

TEST(SoundLibrary, EveryShippedRecipeIsSound) {
  SoundLibrary library = SoundLibrary::Shipped();
  for (const std::string& id : library.Ids()) EXPECT_NE(library.Find(id), nullptr) << id;
}

TEST(Mixer, PlaysAtAPitchLoopsPausesAndNeverClips) {
  const Samples ramp{0, 0.25f, 0.5f};
  const Samples loud(1000, 0.5f);
  Mixer mixer;
  std::array<float, 5> output;
  mixer.StartSound(ramp, 1, 0.5f);
  mixer.Mix(output);
  // At half pitch the position moves by 0.5: 0, 0.5, 1 and 1.5 give interpolated values. At 2
  // there is no next sample to blend with, so the sound is over and the last 0.5 is not heard.
  EXPECT_THAT(output, ElementsAre(0, 0.125f, 0.25f, 0.375f, 0));

  // Unlimited, fifty of these would add up to 25.
  for (int i = 0; i < 50; ++i) mixer.StartSound(loud, 1, 1);
  mixer.Mix(output);
  EXPECT_THAT(output, testing::Each(testing::FloatEq(1)));
  mixer.StopSound(loud);

  // More than two lengths of the tune, so the last sample is heard only if it loops: 0.5 at volume
  // 0.5 gives 0.25.
  Samples longer(2500);
  mixer.SetTune(&loud);
  for (const bool isPaused : {false, true}) {
    mixer.SteerTune(0.5f, isPaused);
    mixer.Mix(longer);
    EXPECT_EQ(longer.back(), isPaused ? 0 : 0.25f);
  }
}

/// Runs with no device opened, with one that discards what it is given, and with one that does not exist.
class AudioOutput : public testing::TestWithParam<std::string> {
protected:
  AudioOutput() {
    Audio::OnPlayed().Subscribe([this](std::string_view id) { played.emplace_back(id); });
    if (GetParam() == "unopened") return;
    // SDL picks its driver by this variable. It is unset again below so that later tests do not
    // inherit the choice.
    setenv("SDL_AUDIODRIVER", GetParam().c_str(), true);
    Audio::OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
  }

  std::vector<std::string> played;
};

INSTANTIATE_TEST_SUITE_P(Devices, AudioOutput, testing::Values("unopened", "dummy", "absent"));

TEST_P(AudioOutput, ASoundStartsOnceAFrameUnlessMutedOrMissing) {
  for (const char* id : {"button_click", "button_click", "popup_open", "button_click", ""}) Audio::PlaySound(id);
  // The next frame lets the click start again; within the first one its repeats were dropped.
  StepFrames();
  Audio::PlaySound("button_click");
  Audio::SetSoundsMuted(true);
  Audio::PlaySound("popup_close");
  // Refused while muted, so not yet started in this frame.
  Audio::SetSoundsMuted(false);
  Audio::PlaySound("popup_close");
  Audio::SetSoundsMuted(true);
  // A missing sound is reported even while sounds are muted.
  const ExpectedLog missing("no_such_sound");
  Audio::PlaySound("no_such_sound");
  EXPECT_THAT(played, ElementsAre("button_click", "popup_open", "button_click", "popup_close"));
}

TEST_P(AudioOutput, MusicFadesOnRealTimeAndStaysOffWhileDisabled) {
  // With game time at a standstill, only real time can move the fade.
  Time::SetScale(0);
  Audio::PlayMusic("popup_open");
  Audio::StopMusic(0.6f);
  Worker::WaitUntilIdle();
  StepSeconds(0.5f);
  // The fading track stays current until its 0.6 s are over: still there at 0.5 s, gone at 0.7 s.
  EXPECT_EQ(Audio::CurrentMusic(), "popup_open");
  StepSeconds(0.2f);
  EXPECT_EQ(Audio::CurrentMusic(), "");

  Audio::PlayMusic("popup_open");
  Audio::PauseMusic();
  Audio::StopMusic(0.1f);
  // New music calls off both the pause and the pending stop, which would otherwise have ended
  // within the second stepped below.
  Audio::PlayMusic("popup_close");
  StepSeconds(1);
  EXPECT_EQ(Audio::CurrentMusic(), "popup_close");
  EXPECT_FALSE(Audio::IsMusicPaused());

  Audio::SetMusicEnabled(false);
  Audio::PlayMusic("popup_open");
  EXPECT_EQ(Audio::CurrentMusic(), "");
}

}  // namespace
