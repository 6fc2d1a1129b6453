#include <functional>

#include "Platform/Prelude.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Random.h"
#include "Platform/render/LineRenderer.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/TrailRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "support/platform/Frames.h"

namespace {

struct EffectsTest : testing::Test {
  EffectsTest() { camera.background = Color::Black(); }
  bool IsLit(Vec2 point) const {
    const Vec2i pixel = camera.WorldToScreenPoint({point, 0});
    return Rendering::Screenshot().GetPixel(pixel).r > 127;
  }

  /// White squares 30 wide that fly nowhere and live 5 s, thrown out only when asked.
  ParticleSystem& StillSquares(Node* at = nullptr) {
    auto& system = (at ? *at : node).Add<ParticleSystem>();
    system.sprite = Sprite::White();
    system.size = {30};
    system.spread = 0;
    system.life = {5};
    system.playsOnEnable = false;
    return system;
  }

  Camera& camera = Node::Create("Camera").Add<Camera>();
  Node& node = Node::Create("Effect");
};

TEST_F(EffectsTest, ParticlesComeInBurstsAndStreamsAndDieOut) {
  auto& system = node.Add<ParticleSystem>();
  system.burst = 5;
  system.bursts = {{0.7f, 3}};
  system.rate = 21;
  system.duration = 0.5f;
  StepFrames();
  EXPECT_EQ(system.ParticleCount(), 5);
  StepSeconds(0.9f);
  EXPECT_EQ(system.ParticleCount(), 18);
  StepSeconds(1);
  EXPECT_FALSE(system.IsPlaying());

  system.Play();
  StepFrames(10);
  node.SetActive(false);
  node.SetActive(true);
  StepFrames();
  EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(EffectsTest, EachParticleLivesItsOwnLifeWhicheverFrameItCameIn) {
  auto& system = node.Add<ParticleSystem>();
  system.playsOnEnable = false;
  system.life = {0.5f};
  system.Emit(2);
  StepFrames();
  // Born together in the next frame, the shortest life not the first among them.
  for (const float life : {0.3f, 0.1f, 0.7f, 0.1f}) {
    system.life = {life};
    system.Emit(1);
  }
  const auto countAfter = [&](float seconds) {
    StepSeconds(seconds);
    return system.ParticleCount();
  };
  EXPECT_EQ(countAfter(0.2f), 4);
  EXPECT_EQ(countAfter(0.2f), 3);
  EXPECT_EQ(countAfter(0.2f), 1);
  EXPECT_EQ(countAfter(0.2f), 0);
  EXPECT_FALSE(system.IsPlaying());

  // A burst that flies on alone, and two more thrown out into it half way through its flight, with shorter lives.
  system.life = {1};
  system.Emit(3);
  StepSeconds(0.6f);
  system.life = {0.5f};
  system.Emit(2);
  EXPECT_EQ(countAfter(0.3f), 5);
  EXPECT_EQ(countAfter(0.15f), 2);
  EXPECT_EQ(countAfter(0.1f), 0);
}

TEST_F(EffectsTest, AParticleThatHasLivedItsLifeIsNotDrawnWhileTheOthersFlyOn) {
  auto& system = node.Add<ParticleSystem>();
  system.playsOnEnable = false;
  system.sprite = Sprite::White();
  system.isWorldSpace = true;
  // A short life between longer ones.
  for (const auto& [life, place, count] : {std::tuple{2.f, Vec3{0}, 1}, {0.1f, {0, 300, 0}, 1}, {2.f, Vec3{0}, 2}}) {
    system.life = {life};
    node.SetPosition(place);
    system.Emit(count);
    StepFrames();
  }
  StepSeconds(0.3f);
  EXPECT_EQ(system.ParticleCount(), 3);
  EXPECT_FALSE(IsLit({0, 300}));
  EXPECT_TRUE(IsLit({0, 0}));
}

TEST_F(EffectsTest, AFullSystemHasRoomAgainForAsManyAsHaveDied) {
  auto& system = node.Add<ParticleSystem>();
  system.playsOnEnable = false;
  system.maxParticles = 5;
  // One at a time, as a stream comes; two of the five die, too few for the list to close its gaps at once.
  const auto emitOne = [&](float life) {
    system.life = {life};
    system.Emit(1);
  };
  for (const float life : {0.1f, 0.1f, 2.f, 2.f, 2.f, 2.f}) emitOne(life);
  EXPECT_EQ(system.ParticleCount(), 5);
  StepSeconds(0.2f);
  EXPECT_EQ(system.ParticleCount(), 3);
  for (int i = 0; i < 3; ++i) emitOne(2);
  EXPECT_EQ(system.ParticleCount(), 5);
  StepSeconds(2.1f);
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(EffectsTest, AWorldParticleStartsWhereItsNodeWasPlacedAndFallsOnItsOwn) {
  auto& system = node.Add<ParticleSystem>();
  system.sprite = Sprite::White();
  system.burst = 1;
  system.direction = system.spread = 0;
  system.speed = {200};
  system.gravity = 800;
  system.isWorldSpace = true;
  node.SetPosition({0, 300, 0});
  StepFrames();
  node.SetPosition({});
  StepFrames(30);
  EXPECT_TRUE(IsLit({100, 200}));
}

TEST_F(EffectsTest, ABurstAtMorePlacesThanItsBudgetAllowsIsDealtOutEvenlyOverThem) {
  ParticleSystem& system = StillSquares();
  // Eight places in a row, 60 apart.
  for (int place = 1; place < 8; ++place) system.copies.push_back({60.f * static_cast<float>(place), 0});
  const auto litPlaces = [&] {
    std::string lit;
    for (int place = 0; place < 8; ++place) lit += IsLit({60.f * static_cast<float>(place) - 210, 0}) ? 'o' : '.';
    return lit;
  };
  node.SetPosition({-210, 0, 0});
  const struct {
    int burst, budget, particles;
    std::string lit;
  } cases[] = {
      {1, 0, 8, "oooooooo"}, {3, 24, 24, "oooooooo"}, {3, 12, 12, "oooooooo"},
      {1, 4, 4, ".o.o.o.o"}, {1, 2, 2, "...o...o"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.burst << " with a budget of " << test.budget);
    system.burst = test.burst;
    system.sharedBudget = test.budget;
    system.Restart();
    StepFrames();
    EXPECT_EQ(system.ParticleCount(), test.particles);
    EXPECT_EQ(litPlaces(), test.lit);
  }
}

TEST_F(EffectsTest, AFullSystemAtMorePlacesGivesTheRoomLeftToEachParticleOfTheBurstInTurnAtEveryPlace) {
  ParticleSystem& system = StillSquares();
  system.maxParticles = 2;
  node.SetPosition({-90, 0, 0});
  system.Emit(2);
  // Two places now, so room for two more: the first particle of the next burst at each place, none at the second.
  system.copies.push_back({180, 0});
  system.Emit(2);
  EXPECT_EQ(system.ParticleCount(), 4);
  StepFrames();
  EXPECT_TRUE(IsLit({-90, 0}));
  EXPECT_TRUE(IsLit({90, 0}));
  system.Emit(2);
  EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(EffectsTest, EverySystemThrowsOutParticlesOfItsOwnAndASeededRunRepeats) {
  const auto scatter = [](Node& at) -> ParticleSystem& {
    auto& system = at.Add<ParticleSystem>();
    system.sprite = Sprite::White();
    system.burst = 40;
    system.size = {4};
    system.area = {200, 200};
    return system;
  };
  // What the system at `x` shows, from its own centre.
  const auto around = [&](float x) {
    const Vec2i centre = camera.WorldToScreenPoint({x, 0, 0});
    return Rendering::Screenshot().GetPixels(centre - Vec2i(110), Vec2i(220));
  };

  node.SetPosition({-120, 0, 0});
  ParticleSystem& original = scatter(node);
  StepFrames();
  // A copy of a system that has already drawn carries on with draws of its own, not the original's.
  Node& copy = node.Clone();
  copy.SetPosition({120, 0, 0});
  original.Restart();
  copy.Get<ParticleSystem>()->Restart();
  StepFrames();
  EXPECT_NE(around(-120), around(120));

  const auto seededRun = [&] {
    Random::Seed(5);
    Node& fresh = Node::Create("Seeded");
    scatter(fresh);
    StepFrames();
    const Texture shown = around(0);
    fresh.Destroy();
    return shown;
  };
  copy.Destroy();
  node.SetActive(false);
  EXPECT_EQ(seededRun(), seededRun());
}

TEST_F(EffectsTest, ASystemTakesItsStartFromTheUnseededSourceAtItsFirstParticleOnlyIfThatDrawsSomething) {
  // Each case varies one setting of still squares; the start takes two draws of the unseeded source.
  const struct {
    const char* name;
    std::function<void(ParticleSystem&)> vary;
    int sourceDraws;
  } cases[] = {
      {"nothing", [](ParticleSystem&) {}, 0},
      {"spread", [](ParticleSystem& system) { system.spread = 30; }, 2},
      {"area across", [](ParticleSystem& system) { system.area = {20, 0}; }, 2},
      {"area up", [](ParticleSystem& system) { system.area = {0, 20}; }, 2},
      {"radius", [](ParticleSystem& system) { system.radius = {0, 5}; }, 2},
      {"speed", [](ParticleSystem& system) { system.speed = {0, 5}; }, 2},
      {"life", [](ParticleSystem& system) { system.life = {4, 5}; }, 2},
      {"size", [](ParticleSystem& system) { system.size = {20, 30}; }, 2},
      {"rotation", [](ParticleSystem& system) { system.rotation = {0, 90}; }, 2},
      {"spin", [](ParticleSystem& system) { system.spin = {0, 90}; }, 2},
      {"colours", [](ParticleSystem& system) { system.colors = {Color::White(), Color::Black()}; }, 2},
      {"pictures", [](ParticleSystem& system) { system.sprites = {Sprite::White(), Sprite::White()}; }, 2},
  };
  const auto sourceAfter = [](int draws) {
    Random::Seed(3);
    for (int i = 0; i < draws; ++i) Random::Value();
    return Random::Value();
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Node& at = Node::Create("Case");
    ParticleSystem& system = StillSquares(&at);
    test.vary(system);
    Random::Seed(3);
    system.Emit(3);
    system.Emit(3);
    EXPECT_EQ(Random::Value(), sourceAfter(test.sourceDraws));
    at.Destroy();
  }
}

TEST_F(EffectsTest, AParticleIsTheSameSeenOrNotAndTheNextBurstDrawsOnFromWhereTheLastLeftOff) {
  // Squares of every size, turn and shade, thrown out anywhere and any way.
  const auto scatter = [&](Node& at) -> ParticleSystem& {
    auto& system = at.Add<ParticleSystem>();
    system.sprite = Sprite::White();
    system.playsOnEnable = false;
    system.area = {120, 120};
    system.speed = {0, 100};
    system.radius = {0, 30};
    system.size = {8, 40};
    system.rotation = {0, 90};
    system.colors = {Color::White(), Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    return system;
  };
  const auto shown = [&](const std::function<void(ParticleSystem&)>& emit) {
    Random::Seed(7);
    Node& fresh = Node::Create("Scatter");
    emit(scatter(fresh));
    Rendering::SetAnythingDrawn(true);
    StepFrames();
    const Vec2i centre = camera.WorldToScreenPoint(Vec3(0));
    const Texture picture = Rendering::Screenshot().GetPixels(centre - Vec2i(150), Vec2i(300));
    fresh.Destroy();
    return picture;
  };
  // Unseen, a system makes the one particle that takes its start, as a drawn one makes its first.
  const Texture first = shown([](ParticleSystem& system) { system.Emit(1); });
  EXPECT_EQ(shown([](ParticleSystem& system) {
              Rendering::SetAnythingDrawn(false);
              system.Emit(1);
            }),
            first);
  const Texture six = shown([](ParticleSystem& system) { system.Emit(6); });
  EXPECT_NE(six, first);
  EXPECT_EQ(shown([](ParticleSystem& system) {
              system.Emit(2);
              system.Emit(4);
            }),
            six);
}

TEST_F(EffectsTest, WithNothingDrawnSystemsKeepNoParticlesAndTheUnseededSourceGivesTheSame) {
  // The game draws from the unseeded source every frame, between the systems' starts: one at once, one after a
  // delay and a copy that comes later, each of which takes its start at its first particle.
  const auto run = [&](bool isDrawn) {
    Rendering::SetAnythingDrawn(isDrawn);
    Random::Seed(9);
    std::vector<float> gameDraws;
    int kept = 0;
    Node& first = Node::Create("First");
    first.Add<ParticleSystem>().burst = 10;
    Node& later = Node::Create("Later");
    auto& stream = later.Add<ParticleSystem>();
    stream.delay = 0.2f;
    stream.rate = 30;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 20) first.Clone().Get<ParticleSystem>()->Restart();
      StepFrames();
      gameDraws.push_back(Random::Value());
      kept = std::max(kept, first.Get<ParticleSystem>()->ParticleCount() + stream.ParticleCount());
    }
    Rendering::SetAnythingDrawn(true);
    return std::pair(gameDraws, kept);
  };
  const auto [drawnDraws, drawnKept] = run(true);
  const auto [unseenDraws, unseenKept] = run(false);
  EXPECT_EQ(unseenDraws, drawnDraws);
  EXPECT_GE(drawnKept, 15);
  // Only the particle that took each system's start.
  EXPECT_LE(unseenKept, 2);
}

TEST_F(EffectsTest, WithNothingDrawnARunStillEndsInTheFrameThatItWould) {
  // Each system takes its start at once; its particles live a frame, so a drawn one plays a frame after its run.
  struct Case {
    const char* name;
    float delay, rate;
    std::vector<ParticleSystem::Burst> bursts;
    bool loop = false;
  };
  const Case cases[] = {
      {"a stream after a delay", 0.2f, 30, {}},
      {"a burst after the stream", 0, 30, {{0.8f, 3}}},
      {"a loop", 0, 10, {{0.3f, 2}}, true},
  };
  for (const Case& with : cases) {
    const auto framesPlayed = [&](bool isDrawn) {
      Rendering::SetAnythingDrawn(isDrawn);
      Node& holder = Node::Create("System");
      auto& system = holder.Add<ParticleSystem>();
      system.burst = 1;
      system.delay = with.delay;
      system.rate = with.rate;
      system.bursts = with.bursts;
      system.loop = with.loop;
      system.duration = 0.5f;
      system.life = {0};
      int frames = 0;
      for (; system.IsPlaying() && frames < 120; ++frames) StepFrames();
      holder.Destroy();
      Rendering::SetAnythingDrawn(true);
      return frames;
    };
    const int drawn = framesPlayed(true);
    EXPECT_EQ(framesPlayed(false), with.loop ? drawn : drawn - 1) << with.name;
    EXPECT_EQ(drawn < 120, !with.loop) << with.name;
  }
}

TEST_F(EffectsTest, AStreamDrawnAgainAfterAnUnseenStretchMakesItsParticlesInTheFramesItWouldHave) {
  // Drawn, then a few frames unseen, then drawn again: from then on each frame makes as many particles as one that was
  // drawn all along, for a stream by time and for one by the way that its node goes.
  struct Case {
    const char* name;
    float rate, ratePerUnit;
    bool isWorldSpace;
  };
  const Case cases[] = {
      {"a stream by time", 10, 0, false},
      {"a stream by the way in the world", 0, 0.1f, true},
  };
  for (const Case& with : cases) {
    const auto madePerFrame = [&](int unseenFrames) {
      Node& holder = Node::Create("System");
      auto& system = holder.Add<ParticleSystem>();
      system.burst = 1;
      system.rate = with.rate;
      system.ratePerUnit = with.ratePerUnit;
      system.isWorldSpace = with.isWorldSpace;
      system.loop = true;
      system.duration = 1;
      system.life = {10};
      std::vector<int> made;
      for (int frame = 0; frame < 20; ++frame) {
        Rendering::SetAnythingDrawn(frame < 2 || frame >= 2 + unseenFrames);
        holder.SetLocalPosition({7.f * static_cast<float>(frame), 0, 0});
        const int before = system.ParticleCount();
        StepFrames();
        if (frame >= 2 + unseenFrames) made.push_back(system.ParticleCount() - before);
      }
      Rendering::SetAnythingDrawn(true);
      holder.Destroy();
      return made;
    };
    const std::vector<int> drawn = madePerFrame(0);
    const std::vector<int> afterUnseen = madePerFrame(3);
    EXPECT_EQ(afterUnseen, std::vector<int>(drawn.begin() + 3, drawn.end())) << with.name;
  }
}

TEST_F(EffectsTest, AStreamByTheWayMakesItsParticlesFromTheFirstFrameAfterItsDelay) {
  // The node goes 10 units a frame and the stream asks for one particle every 2: the first frame of the run already
  // counts the way come since the last frame of the delay, in the node's own space and in the world alike.
  for (const bool isWorldSpace : {false, true}) {
    Node& holder = Node::Create("System");
    auto& system = holder.Add<ParticleSystem>();
    system.ratePerUnit = 0.5f;
    system.isWorldSpace = isWorldSpace;
    system.delay = 0.09f;
    system.loop = true;
    system.life = {10};
    system.Restart();
    std::vector<int> made;
    for (int frame = 0; frame < 10; ++frame) {
      holder.SetLocalPosition({10.f * static_cast<float>(frame), 0, 0});
      const int before = system.ParticleCount();
      StepFrames();
      made.push_back(system.ParticleCount() - before);
    }
    // Five frames of delay, then the run.
    EXPECT_EQ(made, (std::vector<int>{0, 0, 0, 0, 0, 5, 5, 5, 5, 5}))
        << (isWorldSpace ? "in the world" : "in its own space");
    holder.Destroy();
  }
}

TEST_F(EffectsTest, ATrailFollowsItsNodeAndFadesAway) {
  node.Add<TrailRenderer>().width = 40;
  Tweens::MoveX(node, 200, 0.2f).Ease(Ease::Linear);
  StepFrames(12);
  EXPECT_TRUE(IsLit({150, 5}));
  EXPECT_FALSE(IsLit({30, 10}));
  StepSeconds(0.5f);
  EXPECT_FALSE(IsLit({150, 0}));
}

TEST_F(EffectsTest, ATrailThatKeepsMovingHoldsTheLastOfItsWay) {
  auto& trail = node.Add<TrailRenderer>();
  trail.width = 40;
  node.SetPosition({-300, 0, 0});
  Tweens::MoveX(node, 300, 1).Ease(Ease::Linear);
  // A point a frame for 0.3 s, lost from the tail a frame at a time as new ones come at the head.
  StepSeconds(0.35f);
  for (int frame = 0; frame < 40; ++frame) {
    StepFrames();
    EXPECT_GE(trail.PointCount(), 17) << frame;
    EXPECT_LE(trail.PointCount(), 19) << frame;
  }
  const float x = node.Position().x;
  EXPECT_TRUE(IsLit({x - 60, 0}));
  EXPECT_TRUE(IsLit({x - 120, 0}));
  EXPECT_FALSE(IsLit({x - 240, 0}));
}

TEST_F(EffectsTest, AClosedLineHasFullCorners) {
  auto& line = node.Add<LineRenderer>();
  line.points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  line.width = 20;
  line.loop = true;
  EXPECT_TRUE(IsLit({-8, -8}));
  EXPECT_TRUE(IsLit({0, 50}));
  EXPECT_FALSE(IsLit({50, 50}));
}

}  // namespace
