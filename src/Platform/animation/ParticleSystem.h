#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "Platform/animation/Curve.h"
#include "Platform/render/Paint.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/Sprite.h"

namespace Platform {

/// The draws of one particle system: a small fast source of its own, since a big blast throws out thousands of
/// particles in a frame with several draws each. It takes its start from the unseeded random source at its first
/// draw, so systems differ from each other and `Random::Seed` still makes a run repeatable.
class ParticleDraws {
public:
  ParticleDraws() = default;
  /// A copy (of a system cloned while it plays) takes a start of its own, or its particles would fly as the original's.
  ParticleDraws(const ParticleDraws&) {}
  ParticleDraws& operator=(const ParticleDraws&) {
    isSeeded = false;
    return *this;
  }

  /// From 0 up to 1.
  float Value() {
    if (!isSeeded) [[unlikely]]
      Seed();
    return Next(state);
  }
  /// Whether the start has been taken from the unseeded source: after that, no draw reaches it.
  bool IsSeeded() const { return isSeeded; }
  /// Takes the start from the unseeded source now, unless it has: what the next draw would do first.
  void SeedNow() {
    if (!isSeeded) Seed();
  }

  /// The same draws as the source's, from a copy of its state that goes back to it at the end: for the particles of a
  /// burst, made one after the other, whose draws then need not ask each time whether the source has taken its start
  /// or store its state. The source must have taken its start, if any of them draws, and must not draw meanwhile.
  class Held {
  public:
    explicit Held(ParticleDraws& source) : source(source), state(source.state) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { source.state = state; }
    float Value() { return Next(state); }

  private:
    ParticleDraws& source;
    std::uint64_t state;
  };

private:
  static constexpr std::uint64_t Step(std::uint64_t from) {
    return from * 6364136223846793005ull + 1442695040888963407ull;
  }
  static float Next(std::uint64_t& state) {
    const std::uint64_t old = std::exchange(state, Step(state));
    const auto mixed = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto turned = std::rotr(mixed, static_cast<int>(old >> 59));
    return static_cast<float>(turned >> 8) / (1 << 24);
  }
  void Seed();

  std::uint64_t state = 0;
  bool isSeeded = false;
};

/// A number that every particle draws for itself.
struct ParticleRange {
  template <class Source>
  float Pick(Source& draws) const {
    return min == max ? min : min + (max - min) * draws.Value();
  }
  /// Whether `Pick` draws.
  bool Varies() const { return !(min == max); }

  float min = 0;
  float max = min;
};
/// [min, max], or one number.
void ReadJson(const JsonReader& json, ParticleRange& range);

/// Throws out sprites that fly, spin, shrink and fade. It is only for looks and draws from the unseeded random source.
///
/// A particle's place follows from its age, so it costs next to nothing unless it is drawn, and a system with nothing
/// to do sleeps. While nothing is drawn at all, a system keeps no particles once it has taken its start from the
/// unseeded source; its runs, bursts and draws from that source come and go as ever. Emission begins in the animation
/// phase, so a node can be placed after it is activated. Disabling the system clears it. The calls below do not reach
/// the systems of child nodes.
class ParticleSystem : public Renderer {
public:
  struct Burst {
    float time = 0;
    int count = 0;
    DESCRIBE(Burst, time, count)
  };

  /// Starts a run, unless one is going on.
  void Play();
  /// Ends the run; the particles in flight live on.
  void Stop() { isEmitting = false; }
  void Clear() {
    particles.clear();
    lifetimes.clear();
    dead = 0;
  }
  void Restart();
  /// Throws out that many now.
  void Emit(int count);
  /// Emitting, or with particles in flight.
  bool IsPlaying() const { return isEmitting || lifetimes.size() > dead; }
  int ParticleCount() const { return static_cast<int>(lifetimes.size() - dead); }

  void Draw(DrawList& list) override;

  // Emission

  /// How many come at the start of a run.
  int burst = 0;
  std::vector<Burst> bursts;
  /// How many a second, and how many for each unit that the node travels, for as long as the run lasts. Where the node
  /// goes is followed while `ratePerUnit` is above 0 or the system is in world space: one of its own space that starts
  /// streaming by the way during a run counts the way from the frame after.
  float rate = 0;
  float ratePerUnit = 0;
  float delay = 0;
  /// Of one run, in seconds.
  float duration = 1;
  bool loop = false;
  bool playsOnEnable = true;
  int maxParticles = 300;
  /// More places, in the node's own space, where every particle that it throws out is thrown out as well, each with
  /// its own draws: one system then plays the part of as many alike that started together. `maxParticles` holds for
  /// each place. Not read from templates; the owner clears them before the next use.
  std::vector<Vec2> copies;
  /// The most particles that one burst, or one frame's stream, throws out at its own place and the copies together,
  /// dealt out over the places in turn, each taking as many as its neighbours give or take one: where hundreds of
  /// blasts share one system, each throws out fewer, and the frame costs what a few dozen do. 0 for no limit.
  int sharedBudget = 0;

  // Flight

  /// They start anywhere in a box of this size, and this far out from there along their way.
  Vec2 area{0};
  ParticleRange radius;
  /// They fly within `spread` degrees around `direction`, where 90 is up.
  float direction = 90;
  float spread = 360;
  ParticleRange life{1};
  ParticleRange speed;
  /// Downwards, in units a second squared.
  float gravity = 0;
  /// How fast they lose the speed they started with: 3 leaves a twentieth after a second.
  float drag = 0;
  ParticleRange rotation;
  /// Degrees a second.
  ParticleRange spin;
  /// Turns each sprite's top the way it flies.
  bool facesMotion = false;
  /// Leaves them behind when the node moves.
  bool isWorldSpace = false;

  // Looks: those that a particle is born with. The others, which only drawing reads, come after the state below, so
  // that a burst reads its settings and the state it works with in one stretch: a spread switches on some two thousand
  // systems in a frame.

  /// In place of `sprite`: each takes one of these at random, or the one at `startFrame`, from 0 up to 1.
  std::vector<Sprite> sprites;
  std::optional<float> startFrame;
  /// The width, in units.
  ParticleRange size{16};
  /// Each takes one of these at random, on top of `color`.
  std::vector<Color> colors;
  /// Last of the settings that a burst reads: it lies on one line with the lists' state after it, which ageing reads
  /// in every frame.
  bool isRealTime = false;

  DESCRIBE_DERIVED(ParticleSystem, Renderer, burst, bursts, rate, ratePerUnit, delay, duration, loop, playsOnEnable,
                   isRealTime, maxParticles, sharedBudget, area, radius, direction, spread, life, speed, gravity, drag,
                   rotation, spin, facesMotion, isWorldSpace, sprite, sprites, startFrame, size, color, colors,
                   sizeOverLife, alphaOverLife, colorOverLife, blend)

private:
  /// As it was born.
  struct Particle {
    Vec2 position, velocity;
    float size, rotation, spin, gravity;
    /// From 0 up to 1, to choose from `sprites` and `colors`.
    float frame, shade;
  };
  /// What ageing reads of a particle, apart from the rest: eight to a cache line, where a particle takes most of one.
  struct Lifetime {
    float age, life;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Animate() override;

  void Run(float seconds);
  /// Whether a new particle would be seen by no one and no longer matters to the unseeded source.
  bool IsUnseen() const;
  /// The particles of the bursts that are due from `from` up to but not including `to`.
  int BurstsBetween(float from, float to) const;
  /// What the particles that one call of `Spawn` throws out have in common.
  struct Batch;
  /// `count` at each place, or their share of `sharedBudget`: the i-th of `count` is moved in the world by
  /// `back` * i / `count` from where the node is now, so that a stream spreads over the way that the node has come.
  void Spawn(int count, Vec2 back);
  /// One more, with room for it. `place` is in the node's space. A particle that no one will see is left out, but only
  /// once the system has taken its start: that is the one draw from the unseeded source, which the game draws from as
  /// well, and it comes with the first particle that draws (`Spawn` sees to both).
  void SpawnAt(const Batch& batch, Vec2 shift, Vec2 place);
  /// What `SpawnAt` does with room for it and a system that is drawn, with the draws from `source`.
  template <class Source>
  void Make(const Batch& batch, Source& source, Vec2 shift, Vec2 place);
  /// Lets go of the particles that have lived their life, keeping the others in the order they came.
  void CloseGaps();
  /// Gives each particle the age that they share, before one of another age joins them.
  void SpreadSharedAge();
  float AgeOf(const Lifetime& lifetime) const { return sharedAge >= 0 ? sharedAge : lifetime.age; }
  void DrawParticle(DrawList& list, const Affine& toWorld, const Particle& particle, const Lifetime& lifetime) const;

  // What ageing reads in every frame comes first and together, after `isRealTime`: hundreds of systems age in a
  // frame, most of them with nothing else to do.
  bool isEmitting = false;
  /// Side by side with `particles`, one for one. Those that have lived their life keep their places, and drawing
  /// passes over them, until they are as many as the living or more room is wanted: a stream then closes its gaps once
  /// in a while, rather than moving all the particles after the one that died in every frame.
  std::vector<Lifetime> lifetimes;
  /// How many of them have lived their life.
  size_t dead = 0;
  /// While every particle in the lists was born in the same frame, they are all this old, and their own ages are left
  /// as they were born: the burst of a blast then ages in one step, where the particles of hundreds of them would each
  /// be read and written in every frame of their flight. Negative once they differ.
  float sharedAge = -1;
  /// While they share their age, the shortest life of those that have not lived it: until then none dies.
  float nextDeath = 0;
  std::vector<Particle> particles;
  ParticleDraws draws;
  /// Negative during the delay.
  float runTime = 0;
  /// The fraction of a particle that the rates have built up.
  float owed = 0;
  std::optional<Vec2> lastPosition;

public:
  // Looks that only drawing reads.

  Sprite sprite;
  Color color;
  /// These three multiply, over a life that runs from 0 to 1. The colours are spread evenly.
  Curve sizeOverLife = Curve::Constant(1);
  Curve alphaOverLife = Curve::Constant(1);
  std::vector<Color> colorOverLife;
  Blend blend = Blend::Normal;
};

}  // namespace Platform
