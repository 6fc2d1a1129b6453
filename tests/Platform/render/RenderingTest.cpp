/*
 * Draws small scenes and checks the pixels, the order of drawing and the number of draw calls. The
 * fixture sets up a 40 by 40 screen with one unit to a pixel, so expected counts are plain areas
 * out of 1600. Screenshot gives pixels, Measure runs the renderers for their order and draw calls,
 * and Compose gives the batches and their atlas pages. Many tests change one scene step by step,
 * so each expectation rests on the steps before it. Frames are stepped where something destroyed
 * has to be gone.
 */
#include "Platform/render/Rendering.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Atlas.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/render/TriangleList.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

constexpr Color kRed = Color::Hex(0xFF0000), kGreen = Color::Hex(0x00FF00), kBlue = Color::Hex(0x0000FF);
constexpr Rect kScreen{0, 0, 40, 40};

// Runs whatever function it holds, which lets a test call DrawList directly and swap the drawing
// between pictures. An empty function must be replaced before anything is drawn, since calling it
// throws.
struct Sketch : Renderer {
  explicit Sketch(std::function<void(DrawList&)> draw) : draw(std::move(draw)) {}
  void Draw(DrawList& list) override { draw(list); }

  std::function<void(DrawList&)> draw;
};

/// A small screen on which world units are pixels.
class RenderingTest : public testing::Test {
protected:
  RenderingTest() {
    Screen::SetSize(kScreen.Size());
    camera.GetNode().SetPosition({kScreen.Center(), 0});
    // The orthographic size is half the height: 20 units each way from the centre at 20 make the
    // world from 0 to 40 fill the screen, with y upwards.
    camera.orthographicSize = kScreen.height / 2;
  }

  static SpriteRenderer& Cover(Color color) {
    auto& cover = Node::Create("Cover").Add<SpriteRenderer>(Sprite::White());
    // Larger than the screen, so a cover at the origin reaches all 1600 pixels.
    cover.size = Vec2(100);
    cover.color = color;
    return cover;
  }

  static Color ColorAt(Vec2i pixel) { return Rendering::Screenshot().GetPixel(pixel).ToColor(); }
  // Counts exact matches only: a pixel blended by the slightest amount is left out.
  static int Count(Color color) {
    const Texture picture = Rendering::Screenshot();
    return std::ranges::count(picture.Pixels(), Pixel::From(color));
  }

  Camera& camera = Node::Create("Camera").Add<Camera>();
};

// Every step lets the hidden cover win by the next stronger rule: the later in the tree, then the
// nearer, then the higher order, then the layer.
TEST_F(RenderingTest, SortsByLayerThenOrderThenDepthThenTree) {
  SpriteRenderer& red = Cover(kRed);
  SpriteRenderer& green = Cover(kGreen);
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  red.GetNode().SetPosition({0, 0, -1});
  EXPECT_EQ(ColorAt({5, 5}), kRed);
  green.sortingOrder = 1;
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  red.sortingLayer = SortingLayer::Named("Effect");
  EXPECT_EQ(ColorAt({5, 5}), kRed);
  red.SetEnabled(false);
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  // Leaves only layer 3 visible, where no cover is, so the background shows.
  camera.cullingMask = 1 << 3;
  EXPECT_EQ(ColorAt({5, 5}), Color::Black());
}

TEST_F(RenderingTest, TheOrderFollowsTheTreeThroughEveryChangeBetweenFrames) {
  // Every cover is on the same layer, order and depth unless a step says otherwise, so the last in the tree is on top.
  SpriteRenderer& red = Cover(kRed);
  SpriteRenderer& green = Cover(kGreen);
  Node& holder = Node::Create("Holder");
  SpriteRenderer& blue = Cover(kBlue);
  // The holder stands after green, so its child is drawn last although blue was made a root node
  // first.
  blue.GetNode().SetParent(&holder);
  EXPECT_EQ(ColorAt({5, 5}), kBlue);
  // Moves the whole branch: the order is now blue, red, green.
  holder.SetAsFirstSibling();
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  red.GetNode().SetAsLastSibling();
  EXPECT_EQ(ColorAt({5, 5}), kRed);
  red.GetNode().SetParent(&holder);  // after blue, and the holder before green
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  green.GetNode().SetActive(false);
  EXPECT_EQ(ColorAt({5, 5}), kRed);
  // Switches off red and blue with their parent; green is off already, so nothing is left.
  holder.SetActive(false);
  EXPECT_EQ(ColorAt({5, 5}), Color::Black());
  holder.SetActive(true);
  green.GetNode().SetActive(true);
  EXPECT_EQ(ColorAt({5, 5}), kGreen);
  // Takes away the renderer; the frame after it lets the destruction take effect.
  green.Destroy();
  StepFrames();
  EXPECT_EQ(ColorAt({5, 5}), kRed);

  SpriteRenderer& yellow = Cover(Color::Hex(0xFFFF00));
  EXPECT_EQ(ColorAt({5, 5}), Color::Hex(0xFFFF00));
  holder.SetLocalPosition({0, 0, -1});  // nearer, though earlier in the tree
  EXPECT_EQ(ColorAt({5, 5}), kRed);
  // A lower order outweighs being near, so red drops beneath all and blue is the nearest of the
  // rest.
  red.sortingOrder = -1;
  EXPECT_EQ(ColorAt({5, 5}), kBlue);
  // With no mask in the scene, nothing counts as inside one, so blue vanishes.
  blue.maskInteraction = MaskInteraction::VisibleInsideMask;
  EXPECT_EQ(ColorAt({5, 5}), Color::Hex(0xFFFF00));
  // With its pivot at the corner and the holder at the origin, the mask spans the whole screen.
  SpriteMask& mask = holder.AddChild("Mask").Add<SpriteMask>(
      Sprite::FromTexture(Texture({40, 40}, Pixel::From(Color::White())), {0, 0}));
  EXPECT_EQ(ColorAt({5, 5}), kBlue);
  // A mask that is switched off counts as no mask at all.
  mask.SetEnabled(false);
  EXPECT_EQ(ColorAt({5, 5}), Color::Hex(0xFFFF00));
  yellow.GetNode().Destroy();
  mask.SetEnabled(true);
  StepFrames();
  EXPECT_EQ(ColorAt({5, 5}), kBlue);
}

/// Notes when it is drawn, so that a test sees the whole order and not only what is on top.
struct Recording : Renderer {
  // The log is kept by address and must outlive the drawing.
  explicit Recording(std::vector<const Renderer*>& log) : log(&log) {}
  void Draw(DrawList&) override { log->push_back(this); }

  std::vector<const Renderer*>* log;
};

TEST_F(RenderingTest, RenderersThatJoinOrMoveBetweenFramesDrawInTheOrderOfTheTree) {
  // All on one layer, order and depth, so the tree alone decides.
  std::vector<const Renderer*> log;
  // Clears the log first, so that it holds exactly one pass, and returns a copy that the next pass
  // cannot change.
  const auto drawn = [&] {
    log.clear();
    Rendering::Measure();
    return log;
  };
  // Reads the expected order from the scene itself at each call, leaving out what is switched off,
  // so it follows the steps without a list kept by hand.
  const auto inTree = [] {
    std::vector<const Renderer*> all;
    for (Recording* recording : Scenes::FindAll<Recording>())
      if (recording->IsActiveAndEnabled()) all.push_back(recording);
    return all;
  };
  Node& board = Node::Create("Board");
  std::vector<Node*> cells;
  for (int row = 0; row < 3; ++row) {
    Node& line = board.AddChild("Row");
    line.Add<Recording>(log);
    // Cells are numbered along the rows: cells[4] is the middle one of the second row, and
    // cells[2], cells[5] and cells[8] hold the renderers.
    for (int column = 0; column < 3; ++column) cells.push_back(&line.AddChild("Cell"));
    cells.back()->Add<Recording>(log);  // the others hold nothing drawn
  }
  Node& empty = board.AddChild("Empty");
  Node& pool = Node::Create("Pool");
  std::vector<Node*> pieces;
  for (int i = 0; i < 5; ++i) {
    Node& piece = pool.AddChild("Piece");
    piece.Add<Recording>(log);
    piece.AddChild("Glow").Add<Recording>(log);
    pieces.push_back(&piece);
  }
  ASSERT_EQ(drawn(), inTree());

  // The steps run in this order on one scene, and later ones start from where earlier ones left
  // the pieces.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"into a cell with nothing drawn before it in its row", [&] { pieces[0]->SetParent(cells[4]); }},
      {"two into one cell, one among its siblings",
       [&] {
         pieces[1]->SetParent(cells[6]);
         pieces[2]->SetParent(cells[6]);
         pieces[3]->SetAsFirstSibling();
       }},
      {"a row and a piece out of it",
       [&] {
         // Carries pieces[0] along with the row, before the next line takes it out again.
         cells[4]->Parent()->SetAsFirstSibling();
         pieces[0]->SetParent(cells[0]);
       }},
      {"a piece and its own child",
       [&] {
         pieces[1]->SetParent(cells[2]);
         pieces[1]->Child(0).SetParent(cells[1]);
       }},
      {"new renderers, beside and after others",
       [&] {
         cells[2]->Add<Recording>(log);
         empty.AddChild("New").Add<Recording>(log);
         // Joins already switched off, so it must not be drawn.
         cells[7]->Add<Recording>(log).SetEnabled(false);
         // Joins under one cell and moves to another in the same frame; the place where it ends is
         // the one that counts.
         Node& moved = cells[8]->AddChild("Moved");
         moved.Add<Recording>(log);
         moved.SetParent(cells[3]);
       }},
      {"into the persistent scene and out",
       [&] {
         Scenes::MakePersistent(*pieces[3]);
         Scenes::MakePersistent(*pieces[4]);
         // Leaves the persistent scene again before anything is drawn.
         pieces[4]->SetParent(&empty);
       }},
      {"a row off, a piece into it, and on again",
       [&] {
         cells[6]->Parent()->SetActive(false);
         // Moves while its row is off, so its new place has to be right when the row comes back
         // on.
         pieces[2]->SetParent(cells[7]);
         cells[6]->Parent()->SetActive(true);
         cells[8]->SetAsFirstSibling();
       }},
      {"one switched off, then moved and put first while off",
       [&] {
         // Both moves happen while the piece is off; the next step switches it on and finds out
         // whether its place was kept up to date.
         pieces[4]->SetActive(false);
         pieces[4]->SetParent(cells[1]);
         pieces[4]->SetAsFirstSibling();
       }},
      {"and on again a frame later", [&] { pieces[4]->SetActive(true); }},
      {"one going, one moving",
       [&] {
         pieces[2]->Destroy();
         pieces[3]->SetParent(cells[5]);
       }},
      {"to the top of the scene", [&] { cells[5]->Parent()->SetParent(nullptr); }},
      {"one joining and going within the frame, one switched off and going",
       [&] {
         // Is made and destroyed without ever being drawn.
         empty.AddChild("Brief").Add<Recording>(log).GetNode().Destroy();
         pieces[0]->SetActive(false);
         pieces[0]->Destroy();
       }},
      {"one going and another made",
       [&] {
         pieces[1]->Destroy();
         cells[4]->AddChild("Made").Add<Recording>(log);
       }},
  };
  for (const auto& [change, step] : steps) {
    SCOPED_TRACE(change);
    step();
    StepFrames();
    EXPECT_EQ(drawn(), inTree());
  }
}

TEST_F(RenderingTest, RenderersThatAllChangePlaceInOneFrameDrawInTheirNewOrder) {
  std::vector<const Renderer*> log;
  const auto drawn = [&] {
    log.clear();
    Rendering::Measure();
    return log;
  };
  std::vector<Recording*> nearFirst;
  for (int i = 0; i < 12; ++i) {
    Recording& one = Node::Create("One").Add<Recording>(log);
    one.GetNode().SetPosition({0, 0, static_cast<float>(i)});
    nearFirst.push_back(&one);
  }
  // The farthest is drawn first, so the order runs from z = 11 down to z = 0, the reverse of the
  // list.
  ASSERT_EQ(drawn(), std::vector<const Renderer*>(nearFirst.rbegin(), nearFirst.rend()));

  // Each one's place changes, far more than a frame mostly moves, and one joins in front of them all.
  std::vector<const Renderer*> expected;
  Recording& farthest = Node::Create("Farthest").Add<Recording>(log);
  farthest.GetNode().SetPosition({0, 0, 100});
  expected.push_back(&farthest);
  for (int i = 0; i < 12; ++i) {
    // Turns the depths round: index 0 stays at z = 0 and is now the farthest of the twelve, and
    // index 11 at z = -11 the nearest. Only the one at 100 comes before them.
    nearFirst[i]->GetNode().SetPosition({0, 0, -static_cast<float>(i)});
    expected.push_back(nearFirst[i]);
  }
  EXPECT_EQ(drawn(), expected);

  // One alone moves across all the others.
  nearFirst[0]->GetNode().SetPosition({0, 0, -100});
  // Index 0 sits just after the farthest; this moves it to the end and shifts the others forward
  // by one, as it is now the nearest.
  std::rotate(expected.begin() + 1, expected.begin() + 2, expected.end());
  EXPECT_EQ(drawn(), expected);
}

TEST_F(RenderingTest, SpritesThatReachJustOntoTheScreenStillShow) {
  // Each comes one pixel in from outside.
  const Sprite square = Sprite::FromTexture(Texture({10, 10}, Pixel::From(Color::White())), {0, 0});
  auto& left = Node::Create("Left").Add<SpriteRenderer>(square);
  left.color = kRed;
  // Ten pixels wide from x = -9, it reaches to x = 1 and fills just column 0.
  left.GetNode().SetPosition({-9, 15, 0});
  auto& top = Node::Create("Top").Add<SpriteRenderer>(square);
  top.color = kGreen;
  // Starting at y = 39, it has just the topmost row on the screen.
  top.GetNode().SetPosition({15, 39, 0});
  EXPECT_EQ(ColorAt({0, 20}), kRed);
  EXPECT_EQ(ColorAt({20, 39}), kGreen);
}

TEST_F(RenderingTest, OverlappingMasksAddUpAndCoverNoPixelTwice) {
  Texture shape({20, 20}, Pixel::From(Color::White()));
  // Empties the upper right quarter, which leaves an L of 400 - 100 = 300 pixels.
  shape.SetPixels({10, 10}, Texture({10, 10}));
  const Sprite corner = Sprite::FromTexture(shape, {0, 0});
  Node::Create("Mask").Add<SpriteMask>(corner);
  Node::Create("Shifted").Add<SpriteMask>(corner).GetNode().SetPosition({10, 0, 0});
  // Half red over black gives 0x80. Were the overlap of the masks drawn twice, its pixels would be
  // brighter and missing from the count.
  Cover(kRed.WithAlpha(0.5f)).maskInteraction = MaskInteraction::VisibleInsideMask;
  Cover(kBlue).maskInteraction = MaskInteraction::VisibleOutsideMask;

  // The two shapes together cover 30 by 10 pixels below and 20 by 10 above, 300 + 200 = 500, which
  // leaves 1600 - 500 = 1100 outside.
  EXPECT_EQ(Count(Color::Hex(0x800000)), 500);
  EXPECT_EQ(Count(kBlue), 1100);
  // Lies in the emptied corner of the shifted mask, so inside its rectangle but outside its shape.
  EXPECT_EQ(ColorAt({25, 15}), kBlue);
  EXPECT_EQ(Rendering::Measure().drawCalls, 1);
}

TEST_F(RenderingTest, FillsCoverTheirShareFromTheRightSide) {
  // Each point lies within the quarter that should be filled. The round fills start at the top:
  // clockwise covers the upper right, anticlockwise the upper left.
  const std::pair<FillDirection, Vec2i> cases[] = {
      {FillDirection::LeftToRight, {2, 20}}, {FillDirection::RightToLeft, {38, 20}},
      {FillDirection::BottomToTop, {20, 2}}, {FillDirection::TopToBottom, {20, 38}},
      {FillDirection::Clockwise, {30, 30}},  {FillDirection::Anticlockwise, {10, 30}}};
  Sketch& sketch = Node::Create("Fill").Add<Sketch>(nullptr);
  for (const auto& [direction, covered] : cases) {
    SCOPED_TRACE(EnumName(direction));
    sketch.draw = [&](DrawList& list) { list.DrawFilled(Sprite::White(), kScreen, direction, 0.25f, {kRed}); };
    // A quarter of 1600 pixels, whichever the direction.
    EXPECT_EQ(Count(kRed), 400);
    EXPECT_EQ(ColorAt(covered), kRed);
  }
}

TEST_F(RenderingTest, ClipsNestAndDoNotOutliveARendererThatThrows) {
  Node::Create("Faulty").Add<Sketch>([](DrawList& list) {
    list.PushClip({0, 0, 20, 20});
    // Later rectangles are doubled and moved by 10, so the second clip spans x from 10 to 50 and y
    // from 0 to 10. Within the first clip that leaves x from 10 to 20: 10 by 10 pixels.
    list.SetTransform(Affine::From({10, 0}, 0, Vec2(2)));
    list.PushClip({0, 0, 20, 5});
    list.DrawRect({-50, -50, 100, 100}, {kRed});
    // Leaves two clips and a transform in place; none of them may reach the next renderer.
    throw std::runtime_error("spilt paint");
  });
  // Added to the red it gives yellow, so the counts show both where the clip let red through, 100
  // pixels, and that green then covered all 1600.
  Cover(kGreen).blend = Blend::Additive;

  // Must exist before the first picture is taken, as that is when the drawing throws.
  const ExpectedLog fault("spilt paint");
  EXPECT_EQ(Count(Color::Hex(0xFFFF00)), 100);
  EXPECT_EQ(Count(kGreen), 1500);
}

TEST_F(RenderingTest, RenderersInsideAMaskShareItsClipButNotWhatOneOfThemDidToIt) {
  // Covers the left half of the screen.
  Node::Create("Mask").Add<SpriteMask>(Sprite::FromTexture(Texture({20, 40}, Pixel::From(Color::White())), {0, 0}));
  const auto inside = [](std::function<void(DrawList&)> draw) {
    Node::Create("Inside").Add<Sketch>(std::move(draw)).maskInteraction = MaskInteraction::VisibleInsideMask;
  };
  inside([](DrawList& list) {
    list.PopClip();  // the mask's, for a clip of its own
    // The right half, wholly outside the mask: 20 by 40 pixels, 800 in red.
    list.PushClip({20, 0, 20, 40});
    list.DrawRect(kScreen, {kRed});
  });
  inside([](DrawList& list) {
    // Lies within the mask, whose clip must be back after the first renderer popped it: 10 by 40
    // makes 400, of which the blue strip later hides 50.
    list.PushClip({0, 0, 10, 40});
    list.DrawRect(kScreen, {kGreen});
    throw std::runtime_error("spilt paint");
  });
  inside([](DrawList& list) { list.DrawRect({0, 0, 40, 5}, {kBlue}); });

  const ExpectedLog fault("spilt paint");
  EXPECT_EQ(Count(kRed), 800);
  EXPECT_EQ(Count(kGreen), 350);
  EXPECT_EQ(Count(kBlue), 100);  // inside the mask, and only the mask
}

TEST_F(RenderingTest, AnEnlargedEdgeHasNoDarkFringe) {
  camera.background = Color::White();
  Texture dot({3, 3});
  // The eight pixels around the centre stay empty. If their black were mixed in on enlarging, the
  // edge would turn grey against the white background.
  dot.SetPixel({1, 1}, Pixel::From(Color::White()));
  Cover(Color::White()).sprite = Sprite::FromTexture(dot, Vec2(0.4f));
  EXPECT_EQ(Count(Color::White()), 1600);
}

// Batches break when the page changes, so a single call means that sprites from all these folders
// and the glyphs share one page.
TEST_F(RenderingTest, SpritesOfAnyFolderAndTextShareOneDrawCall) {
  for (const char* id : {"board/piece_R", "obstacles/box_1", "emoji/🐸", "white", "tiles/Center@Hard"}) {
    Cover(Color::White()).sprite = Sprite::Load(id);
    Node::Create("Text").Add<TextRenderer>().text = "12";
  }
  EXPECT_EQ(Rendering::Measure().drawCalls, 1);
}

TEST_F(RenderingTest, PagesGoWhenTheScaleChangesOrTheirTextureIsDropped) {
  // Returns a weak pointer, and the frame that held the page ends here, so the page lives on only
  // if something else still keeps it.
  const auto pageInUse = [] {
    TriangleList frame;
    Rendering::Compose(frame);
    return std::weak_ptr(frame.batches.at(0).page);
  };
  SpriteRenderer& cover = Cover(Color::White());
  cover.sprite = Sprite::FromTexture(Texture({8, 8}));
  const auto own = pageInUse();
  EXPECT_EQ(pageInUse().lock(), own.lock());

  // Lets go of the sprite made from the texture; its page may go once the next frame is composed.
  cover.sprite = Sprite::Load("board/piece_R");
  const auto shared = pageInUse();
  EXPECT_TRUE(own.expired());
  EXPECT_FALSE(shared.expired());
  // The screen is twice as large with the camera unchanged, so the pictures are needed at another
  // scale.
  Screen::SetSize({80, 80});
  // Composed for its effect alone: the old page is given up when a frame is made at the new scale.
  pageInUse();
  EXPECT_TRUE(shared.expired());
}

}  // namespace
