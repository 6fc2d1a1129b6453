// The grey check: every coloured stage of every obstacle must still tell its colours apart when drawn in grey.
//
// It finds the coloured stages itself, from the colour letters in the sprite keys of the pieces' views, so a new
// obstacle is covered the day its view is written. Each stage is drawn in grey once per colour; two colours merge
// when hardly any pixel tells them apart by more than a shade. A merge is logged as an error, which fails the run.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "Platform/Prelude.h"
#include "Platform/core/Log.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Content.h"
#include "gallery/Gallery.h"

namespace {

constexpr std::string_view kColours = "RGBYPO";
constexpr float kCellSide = 100;
constexpr int kRowsPerSheet = 10;
constexpr float kSheetLeft = -330, kSheetTop = 590;
/// Pixels whose greys differ by more than this tell two pictures apart; a shade of difference does not.
constexpr int kTellingDifference = 60;
/// Below this share of the picture's pixels telling them apart, two colours merge. Pictures that differ by tint
/// alone have none such pixels, unless their colours are far apart in lightness; a symbol gives one per cent or more.
constexpr float kMergeShare = 0.004f;
const Color kBackground = Color::Hex(0x39358A);

/// One picture of a stage in one colour, with anything that is always drawn over it.
struct Layer {
  std::string sprite;
  float scale = 1;
  Vec2 offset{0};
};
using Look = std::vector<Layer>;

/// A stage of an obstacle with its look in each colour it comes in.
struct Stage {
  std::string name;
  std::map<char, Look> colours;
};

/// The colour of a sprite key such as "R", "G-Big", "Body-B2" or "Cloth-Y", with the key's stage in which it
/// stands as '?'; none for a key that names no colour.
std::optional<std::pair<char, std::string>> SplitColour(const std::string& key) {
  size_t start = 0;
  while (start <= key.size()) {
    const size_t end = std::min(key.find('-', start), key.size());
    const std::string_view token(key.data() + start, end - start);
    const bool isColour = !token.empty() && kColours.find(token[0]) != kColours.npos &&
                          std::all_of(token.begin() + 1, token.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (isColour) {
      std::string stage = key;
      stage[start] = '?';
      return std::pair{token[0], stage};
    }
    start = end + 1;
  }
  return std::nullopt;
}

/// Stages drawn with another over them, as the view's nodes put them: the piece on a gift box's lid, and the
/// piece on the tag that hangs on a curtain.
struct Overlay {
  std::string_view view, stage, over;
  float scale;
  Vec2 offset;
};
/// Stages whose colour no longer asks anything of the player: a pressed button of the ball tray is spent.
constexpr std::pair<std::string_view, std::string_view> kSpentStages[] = {{"Block_BombSwitch", "?-Down"}};

constexpr Overlay kOverlays[] = {{"Block_ColorBox", "?-Big", "?-Small", 0.42f, {0, -9.f / 64}},
                                 {"Overlay_Curtain", "Cloth-?", "Piece-?", 0.3f, {0, -0.25f}},
                                 {"Overlay_Curtain", "Tag-?", "Piece-?", 0.6f, {0, 0}}};

std::vector<Stage> FindColouredStages() {
  std::vector<Stage> stages;
  for (const std::string& path : Content::List("templates/blocks", ".json")) {
    const auto json = nlohmann::ordered_json::parse(Content::Read(path));
    const auto assistant = json.find("components");
    if (assistant == json.end() || !assistant->contains("SpriteAssistant")) continue;
    const auto& sprites = (*assistant)["SpriteAssistant"].value("sprites", nlohmann::ordered_json::object());
    const std::string view = std::filesystem::path(path).stem().string();
    std::map<std::string, Stage> byStage;
    for (const auto& [key, sprite] : sprites.items()) {
      const auto split = SplitColour(key);
      if (!split || !sprite.is_string()) continue;
      Stage& stage = byStage[split->second];
      stage.name = fmt::format("{} {}", view, split->second);
      stage.colours[split->first] = {{sprite.get<std::string>()}};
    }
    std::vector<std::string> drawnOver;
    for (const Overlay& overlay : kOverlays) {
      if (overlay.view != view || !byStage.contains(std::string(overlay.stage))) continue;
      const Stage& over = byStage[std::string(overlay.over)];
      for (auto& [colour, look] : byStage[std::string(overlay.stage)].colours)
        if (over.colours.contains(colour))
          look.push_back({over.colours.at(colour).front().sprite, overlay.scale, overlay.offset});
      drawnOver.emplace_back(overlay.over);
    }
    for (const std::string& stage : drawnOver) byStage.erase(stage);
    for (const auto& [spentView, stage] : kSpentStages)
      if (spentView == view) byStage.erase(std::string(stage));
    for (auto& [_, stage] : byStage)
      if (stage.colours.size() > 1) stages.push_back(std::move(stage));
  }
  return stages;
}

/// Draws one row of looks for each stage, in grey.
class GreySheet : public Renderer {
public:
  std::vector<Stage> stages;

  static Rect Cell(int row, int column) {
    return {kSheetLeft + column * (kCellSide + 10), kSheetTop - row * (kCellSide + 10) - kCellSide, kCellSide,
            kCellSide};
  }

private:
  void Draw(DrawList& list) override {
    list.DrawRect({-400, -700, 800, 1400}, {kBackground});
    for (size_t row = 0; row < stages.size(); ++row) {
      int column = 0;
      for (const auto& [colour, look] : stages[row].colours) {
        const Rect cell = Cell(static_cast<int>(row), column++);
        for (const Layer& layer : look) {
          const Vec2 side = cell.Size() * layer.scale;
          list.Draw(Sprite::Load(layer.sprite), Rect::Around(cell.Center() + layer.offset * cell.Size(), side),
                    {.isGrey = true});
        }
      }
    }
  }
};

/// The share of the cell's drawn pixels at which two pictures differ by more than a shade.
float TellingShare(const Texture& shot, const Rect& first, const Rect& second) {
  const Vec2i size = shot.Size();
  // The screen's centre is the world's origin, and a shot's rows run upward as the world's y does.
  const auto pixelOf = [&](const Rect& cell) {
    return Vec2i(static_cast<int>(cell.x + size.x / 2.f), static_cast<int>(cell.y + size.y / 2.f));
  };
  const Vec2i a = pixelOf(first), b = pixelOf(second);
  // The sheet's corner shows nothing but the background.
  const Pixel back = shot.GetPixel({2, 2});
  int drawn = 0, telling = 0;
  for (int y = 0; y < static_cast<int>(kCellSide); ++y)
    for (int x = 0; x < static_cast<int>(kCellSide); ++x) {
      const int greyA = shot.GetPixel(a + Vec2i(x, y)).g, greyB = shot.GetPixel(b + Vec2i(x, y)).g;
      if (std::abs(greyA - back.g) < 8 && std::abs(greyB - back.g) < 8) continue;
      ++drawn;
      if (std::abs(greyA - greyB) > kTellingDifference) ++telling;
    }
  return drawn == 0 ? 0.f : static_cast<float>(telling) / static_cast<float>(drawn);
}

/// Draws the stages sheet by sheet and returns the pairs of colours that merge, as "stage: R/G".
std::vector<std::string> FindMerges(Gallery& gallery, const std::vector<Stage>& stages, std::string_view shotName) {
  Node& node = Node::Create("GreySheet");
  node.Add<Camera>();
  GreySheet& sheet = node.Add<GreySheet>();
  std::vector<std::string> merges;
  for (size_t first = 0, page = 0; first < stages.size(); first += kRowsPerSheet, ++page) {
    const size_t last = std::min(first + kRowsPerSheet, stages.size());
    sheet.stages.assign(stages.begin() + first, stages.begin() + last);
    const Texture shot = Rendering::Screenshot();
    if (!shotName.empty()) gallery.Save(fmt::format("{}-{}", shotName, page + 1), shot);
    for (size_t row = 0; row < sheet.stages.size(); ++row) {
      const auto& colours = sheet.stages[row].colours;
      std::vector<char> letters;
      for (const auto& [colour, _] : colours) letters.push_back(colour);
      for (size_t i = 0; i < letters.size(); ++i)
        for (size_t j = i + 1; j < letters.size(); ++j) {
          const float share = TellingShare(shot, GreySheet::Cell(static_cast<int>(row), static_cast<int>(i)),
                                           GreySheet::Cell(static_cast<int>(row), static_cast<int>(j)));
          if (share < kMergeShare)
            merges.push_back(fmt::format("{}: {}/{} ({:.1f}% of its pixels tell them apart)", sheet.stages[row].name,
                                         letters[i], letters[j], share * 100));
        }
    }
  }
  node.Destroy();
  return merges;
}

}  // namespace

GALLERY_PAGE(GreyCheck) {
  const std::vector<Stage> stages = FindColouredStages();
  for (const std::string& merge : FindMerges(gallery, stages, "obstacles-grey"))
    Log::Error("Colours merge in grey: {}", merge);

  // The check must see the fault it is for: the hat box as it was, one picture tinted six ways, merges.
  Stage plain{.name = "hat box without symbols"};
  for (const char colour : kColours) plain.colours[colour] = {{fmt::format("obstacles/falling_color_box@{}", colour)}};
  if (FindMerges(gallery, {plain}, "").empty()) Log::Error("The grey check let a box that differs by tint alone pass");
}
