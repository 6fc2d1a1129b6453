#include "Platform/animation/ParticleSystem.h"

#include <limits>

#include "Platform/animation/Gradient.h"
#include "Platform/core/Random.h"
#include "Platform/core/Time.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

/// The member of a list that a share from 0 up to 1 falls on.
template <class T>
const T& At(const std::vector<T>& list, float share) {
  return list[std::min(static_cast<size_t>(Clamp01(share) * static_cast<float>(list.size())), list.size() - 1)];
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleDraws::Seed() {
  isSeeded = true;
  // 48 bits from two draws, so that two systems seldom start alike, stirred in by two steps so that even the first
  // draw reaches the high bits that the output is taken from.
  const std::uint64_t start = (static_cast<std::uint64_t>(Random::Value() * (1 << 24)) << 24) ^
                              static_cast<std::uint64_t>(Random::Value() * (1 << 24));
  state = Step(Step(0) + start);
}

void ReadJson(const JsonReader& json, ParticleRange& range) {
  const auto ends = Read<Vec2>(json);
  range = {ends.x, ends.y};
}

void ParticleSystem::OnEnable() {
  if (playsOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  if (std::exchange(isEmitting, true)) return;
  runTime = -delay;
  owed = 0;
  lastPosition.reset();
  SetTicking(Tick::Animate, true);
}

void ParticleSystem::Restart() {
  Stop();
  Clear();
  Play();
}

bool ParticleSystem::IsUnseen() const { return draws.IsSeeded() && !Rendering::IsAnythingDrawn(); }

void ParticleSystem::Emit(int count) {
  Spawn(std::min(count, maxParticles), {});
  SetTicking(Tick::Animate, true);
}

void ParticleSystem::Animate() {
  const float seconds = isRealTime ? Time::RealDelta() : Time::Delta();
  // Ageing reads the lifetimes alone, and while the particles share their age, only once one of them may die. Those
  // that have lived their life age on unseen, in their places, until there are more of them than of the living.
  if (sharedAge >= 0) {
    sharedAge += seconds;
    if (sharedAge >= nextDeath) {
      size_t died = 0;
      nextDeath = std::numeric_limits<float>::infinity();
      for (const Lifetime& lifetime : lifetimes)
        if (sharedAge >= lifetime.life)
          ++died;
        else
          nextDeath = std::min(nextDeath, lifetime.life);
      dead = died;
    }
#ifndef NDEBUG
    // Each particle's own age is counted as well, and must come to the same.
    size_t died = 0;
    for (Lifetime& lifetime : lifetimes) {
      lifetime.age += seconds;
      died += lifetime.age >= lifetime.life;
      if (lifetime.age == sharedAge) continue;
      fmt::print(stderr, "a particle aged {} s where those born with it aged {} s\n", lifetime.age, sharedAge);
      std::abort();
    }
    if (died != dead) {
      fmt::print(stderr, "{} particles of one age have died, not {}\n", died, dead);
      std::abort();
    }
#endif
  } else {
    size_t died = 0;
    for (Lifetime& lifetime : lifetimes) {
      lifetime.age += seconds;
      died += lifetime.age >= lifetime.life;
    }
    dead = died;
  }
  if (dead == lifetimes.size())
    Clear();
  else if (2 * dead > lifetimes.size())
    CloseGaps();
  if (isEmitting) Run(seconds);
  if (!IsPlaying()) SetTicking(Tick::Animate, false);
}

void ParticleSystem::CloseGaps() {
  size_t kept = 0;
  for (size_t i = 0; i < lifetimes.size(); ++i) {
    if (AgeOf(lifetimes[i]) >= lifetimes[i].life) continue;
    if (kept != i) {
      lifetimes[kept] = lifetimes[i];
      particles[kept] = particles[i];
    }
    ++kept;
  }
  lifetimes.erase(lifetimes.begin() + static_cast<std::ptrdiff_t>(kept), lifetimes.end());
  particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(kept), particles.end());
  dead = 0;
}

void ParticleSystem::SpreadSharedAge() {
  if (sharedAge < 0) return;
  for (Lifetime& lifetime : lifetimes) lifetime.age = sharedAge;
  sharedAge = -1;
}

void ParticleSystem::Run(float seconds) {
  // Unseen, nothing that the run throws out is kept, so only its course is followed, for as long as it plays, and what
  // it owes: drawn again, it makes its particles in the frames it would have. Where its node goes counts only for a
  // system that streams by the way, or lays its particles in the world, where a stream spreads them over the way come:
  // seen or not, the bursts of a blast, hundreds of systems switched on in one frame, are neither.
  const bool isSeen = !IsUnseen();
  Vec2 back{0};
  if (ratePerUnit > 0 || isWorldSpace) {
    const Vec2 position = GetNode().Position();
    back = std::exchange(lastPosition, position).value_or(position) - position;
  } else {
    lastPosition.reset();
  }
  const float before = std::exchange(runTime, runTime + seconds);
  if (runTime <= 0) return;

  // As `Emit` does, but a system that runs is ticking already.
  if (const int due = isSeen ? BurstsBetween(before, runTime) : 0) Spawn(std::min(due, maxParticles), {});
  // A system with no rates owes nothing, and what it owes stays 0: the bursts of a blast ask no more of it.
  if (rate != 0 || ratePerUnit != 0) {
    if (loop || before < duration) owed += rate * std::min(seconds, runTime) + ratePerUnit * glm::length(back);
    const int count = std::min(static_cast<int>(owed), maxParticles);
    owed = glm::fract(owed);
    if (isSeen && count > 0) Spawn(count, back);
  }

  if (loop && duration > 0) {
    if (runTime < duration) return;
    runTime = std::fmod(runTime, duration);
    if (isSeen) Spawn(std::min(BurstsBetween(0, runTime), maxParticles), {});
    return;
  }
  const bool isStreaming = (rate > 0 || ratePerUnit > 0) && runTime < duration;
  if (!isStreaming && BurstsBetween(runTime, std::numeric_limits<float>::max()) == 0) Stop();
}

int ParticleSystem::BurstsBetween(float from, float to) const {
  int count = from <= 0 && to > 0 ? burst : 0;
  for (const Burst& later : bursts)
    if (from <= later.time && later.time < to) count += later.count;
  return count;
}

struct ParticleSystem::Batch {
  bool isDrawn = true;
  /// How many the list may hold.
  size_t room = 0;
  ParticleRange spread, width, height;
  bool drawsFrame = false, drawsShade = false;
  /// Whether a particle draws at all.
  bool draws = false;
  /// Null in the node's own space.
  const Affine* toWorld = nullptr;
  float scale = 1;
};

template <class Source>
__attribute__((always_inline)) inline void ParticleSystem::Make(const Batch& batch, Source& source, Vec2 shift,
                                                                Vec2 place) {
  // Drawn in this order into locals, and only then laid in the lists, so that no store to a particle comes between
  // the reads of the settings. The unit vector of the angle, as `Rotated({1, 0}, degrees)` gives it, without building
  // a transform for each.
  Vec2 way;
  sincosf(Radians(direction + batch.spread.Pick(source)), &way.y, &way.x);
  Vec2 position{batch.width.Pick(source), 0};
  position.y = batch.height.Pick(source);
  position += place + way * radius.Pick(source);
  Vec2 velocity = way * speed.Pick(source);
  const float lifeSpan = std::max(life.Pick(source), Time::kFrameSeconds);
  float width = size.Pick(source);
  const float turn = rotation.Pick(source);
  const float turning = spin.Pick(source);
  const float frame = batch.drawsFrame ? source.Value() : 0;
  const float shade = batch.drawsShade ? source.Value() : 0;
  float fall = gravity;
  if (batch.toWorld) {
    position = batch.toWorld->Point(position) + shift;
    velocity = batch.toWorld->Vector(velocity);
    width *= batch.scale;
    fall *= batch.scale;
  }
  if (sharedAge >= 0) nextDeath = std::min(nextDeath, lifeSpan);
  lifetimes.push_back({.age = 0, .life = lifeSpan});
  particles.push_back({.position = position,
                       .velocity = velocity,
                       .size = width,
                       .rotation = turn,
                       .spin = turning,
                       .gravity = fall,
                       .frame = frame,
                       .shade = shade});
}

void ParticleSystem::SpawnAt(const Batch& batch, Vec2 shift, Vec2 place) { Make(batch, draws, shift, place); }

void ParticleSystem::Spawn(int count, Vec2 back) {
  if (count <= 0) return;
  // A burst into empty lists starts an age that its particles share; those born later in the same frame share it
  // too, and the first of a later frame ends it.
  if (particles.empty()) {
    sharedAge = 0;
    nextDeath = std::numeric_limits<float>::infinity();
  } else if (sharedAge > 0) {
    SpreadSharedAge();
  }
  const size_t places = 1 + copies.size();
  const size_t wanted = static_cast<size_t>(count) * places;
  const size_t budget = sharedBudget > 0 ? std::min(wanted, static_cast<size_t>(sharedBudget)) : wanted;
  Batch batch{.isDrawn = Rendering::IsAnythingDrawn(),
              .room = static_cast<size_t>(std::max(maxParticles, 0)) * places,
              .spread = {-spread / 2, spread / 2},
              .width = {-area.x / 2, area.x / 2},
              .height = {-area.y / 2, area.y / 2},
              // A list of one, or a frame set for all, needs no draw: the share would land on the same member.
              .drawsFrame = sprites.size() > 1 && !startFrame,
              .drawsShade = colors.size() > 1,
              .toWorld = isWorldSpace ? &GetNode().LocalToWorld() : nullptr,
              .scale = isWorldSpace ? glm::length(GetNode().LocalToWorld().xAxis) : 1};
  batch.draws = batch.drawsFrame || batch.drawsShade || batch.spread.Varies() || batch.width.Varies() ||
                batch.height.Varies() || radius.Varies() || speed.Varies() || life.Varies() || size.Varies() ||
                rotation.Varies() || spin.Varies();

  // Room for them all at once, where a burst would grow the lists a step at a time; an unseen system keeps none. The
  // gaps of the dead are closed rather than grown over.
  if (batch.isDrawn || !draws.IsSeeded()) {
    if (dead > 0 && particles.size() + budget > particles.capacity()) CloseGaps();
    if (const size_t capped = std::min(particles.size() + budget, batch.room); capped > particles.capacity()) {
      particles.reserve(std::max(capped, 2 * particles.capacity()));
      lifetimes.reserve(particles.capacity());
    }
  }

  // The way back only moves particles laid in the world.
  const auto shiftOf = [&](int i, int of) {
    return batch.toWorld ? back * (static_cast<float>(i) / static_cast<float>(of)) : Vec2{};
  };
  const auto lay = [&](auto&& make) {
    if (budget == wanted) {
      if (copies.empty()) {
        for (int i = 0; i < count; ++i)
          if (!make(shiftOf(i, count), {})) return;
        return;
      }
      for (int i = 0; i < count; ++i) {
        const Vec2 shift = shiftOf(i, count);
        if (!make(shift, {})) return;
        for (const Vec2& place : copies)
          if (!make(shift, place)) return;
      }
      return;
    }
    // Each place takes the particles up to its share of the budget, so that every place has as many as its neighbours
    // give or take one, and those with none are spread evenly among the rest.
    for (size_t place = 0; place < places; ++place) {
      const auto share = static_cast<int>((place + 1) * budget / places - place * budget / places);
      const Vec2 at = place == 0 ? Vec2{} : copies[place - 1];
      for (int i = 0; i < share; ++i)
        if (!make(shiftOf(i, share), at)) return;
    }
  };

  // Drawn, every particle is made until the lists are full, so how many come is known before the first, and the first
  // comes: a start from the unseeded source is taken before it, where its first draw would take it, and the draws go
  // on from a state held apart. Only an unseen system's first draw can end the batch early.
  const size_t alive = particles.size() - dead;
  if (batch.isDrawn) {
    size_t left = alive < batch.room ? batch.room - alive : 0;
    if (left == 0) return;
    if (batch.draws) draws.SeedNow();
    ParticleDraws::Held held(draws);
    return lay([&](Vec2 shift, Vec2 place) __attribute__((always_inline)) {
      if (left == 0) return false;
      --left;
      Make(batch, held, shift, place);
      return true;
    });
  }
  lay([&](Vec2 shift, Vec2 place) {
    if (draws.IsSeeded() || particles.size() - dead >= batch.room) return false;
    SpawnAt(batch, shift, place);
    return true;
  });
}

void ParticleSystem::Draw(DrawList& list) {
  const Affine toWorld = isWorldSpace ? Affine{} : GetNode().LocalToWorld();
  for (size_t i = 0; i < particles.size(); ++i)
    if (const Lifetime lifetime{AgeOf(lifetimes[i]), lifetimes[i].life}; lifetime.age < lifetime.life)
      DrawParticle(list, toWorld, particles[i], lifetime);
}

void ParticleSystem::DrawParticle(DrawList& list, const Affine& toWorld, const Particle& particle,
                                  const Lifetime& lifetime) const {
  const Sprite& picture = sprites.empty() ? sprite : At(sprites, startFrame.value_or(particle.frame));
  if (!picture) return;
  const float age = lifetime.age, share = age / lifetime.life;

  const float speedLeft = std::exp(-drag * age);
  const float travel = drag > 0 ? (1 - speedLeft) / drag : age;
  const Vec2 fall{0, -particle.gravity * age};
  float degrees = particle.rotation + particle.spin * age;
  if (const Vec2 way = particle.velocity * speedLeft + fall; facesMotion) degrees += Degrees(std::atan2(-way.x, way.y));
  const Vec2 position = particle.position + particle.velocity * travel + fall * (age / 2);

  Color tint = color * GradientAt(colorOverLife, share);
  if (!colors.empty()) tint = tint * At(colors, particle.shade);
  tint.a *= Clamp01(alphaOverLife(share));
  const float scale = particle.size * sizeOverLife(share) / picture.Size().x;
  list.SetTransform(toWorld * Affine::From(position, degrees, Vec2(scale)));
  list.Draw(picture, {.color = tint, .blend = blend});
}

}  // namespace Platform
