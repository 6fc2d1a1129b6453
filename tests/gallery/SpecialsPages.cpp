/*
 * Films special pieces, their combinations, boosters, converters, the bonus after a win and two
 * obstacle blasts on a test board. A page puts up a level, sets off an effect by a tap, a swap or
 * a direct call on the board, and gives Film the seconds at which to shoot. Effects filmed one
 * after another get a newly dealt board each, so that one leaves no trace in the pictures of the
 * next.
 */
#include <fmt/format.h>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "gallery/BoardShot.h"
#include "support/board/BoardPointer.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

// Counted from 0, so this is the fifth entry of the fifth row, the row that Deal replaces.
constexpr Vec2i kCentre{4, 4};
constexpr Vec2i kLeftOfCentre{3, 4};

void Deal(const std::string& middleRow = "? ? ? ? ? ? ? ? ?") {
  TestLevel level{.rows = TestLevel::RandomRows(), .goals = "N:R:90", .moves = 25, .spawns = "R G B Y P"};
  level.rows[kCentre.y] = middleRow;
  ShowBoard(level);
}

/// One picture at each of these many seconds from now.
void Film(Gallery& gallery, std::string_view name, const std::vector<float>& moments) {
  // The moments count from the call, not from each other, and must ascend. With {0.7, 1.03} the
  // exchange yields 0 and then 0.7, so the steps are 0.7 and 0.33 seconds, and the pictures end in
  // _1 and _2.
  float now = 0;
  int frame = 0;
  for (const float moment : moments) {
    StepSeconds(moment - std::exchange(now, moment));
    gallery.Shoot(fmt::format("{}_{}", name, ++frame));
  }
}

struct Act {
  std::string name;
  std::string pieces;
  std::vector<float> moments;
};

}  // namespace

GALLERY_PAGE(Specials) {
  Deal("? ? S1:H S1:V S2 S3 S4 ? ?");
  gallery.Shoot("specials");
  for (const Act& act : {Act{"row", "S1:H", {0.2f}}, Act{"column", "S1:V", {0.2f}}, Act{"missile", "S2", {0.12f, 0.5f}},
                         Act{"bomb", "S3", {0.25f}}, Act{"rainbow", "S4", {0.8f}}}) {
    Deal(fmt::format("? ? ? ? {} ? ? ? ?", act.pieces));
    BoardPointer::Tap(kCentre);
    Film(gallery, "special_" + act.name, act.moments);
  }
}

GALLERY_PAGE(Combinations) {
  const Act acts[] = {
      {"rocket_rocket", "S1:H S1:V", {0.32f}},      {"bomb_rocket", "S3 S1:V", {0.34f}},
      {"bomb_bomb", "S3 S3", {0.7f, 1.03f}},        {"missile_missile", "S2 S2", {0.6f}},
      {"missile_rocket", "S2 S1:H", {0.6f}},        {"missile_bomb", "S2 S3", {0.6f}},
      {"rainbow_colour", "S4 G", {0.9f}},           {"rainbow_rocket", "S4 S1:H", {1.1f}},
      {"rainbow_missile", "S4 S2", {1.1f}},         {"rainbow_bomb", "S4 S3", {1.1f, 1.85f}},
      {"rainbow_rainbow", "S4 S4", {1.05f, 2.02f}},
  };
  for (const Act& act : acts) {
    // Three entries, the two pieces and four more make the nine of a row. The pieces land on
    // columns 3 and 4, the two cells that the swap joins.
    Deal(fmt::format("? ? ? {} ? ? ? ?", act.pieces));
    BoardPointer::Swap(kLeftOfCentre, kCentre);
    Film(gallery, "mix_" + act.name, act.moments);
  }
}

GALLERY_PAGE(Boosters) {
  const std::pair<BoosterType, std::vector<float>> acts[] = {{BoosterType::Hammer, {0.4f, 0.62f}},
                                                             {BoosterType::Darts, {0.35f, 0.8f}},
                                                             {BoosterType::Roller, {0.95f}},
                                                             {BoosterType::Shuffler, {1}}};
  for (const auto& [type, moments] : acts) {
    Deal();
    BoardManager::Instance().CreateBooster(kCentre, type);
    Film(gallery, fmt::format("booster_{}", EnumName(type)), moments);
  }
}

GALLERY_PAGE(Converters) {
  Deal();
  BoardManager::Instance().CreateActivate({1, 1}, Activates::Common_BlockConvert_Normal_All, "3-N:O");
  Film(gallery, "convert_thrown", {0.35f});
  Deal();
  BoardManager::Instance().CreateActivate({4, 0}, Activates::Ravelle_BlockConvert_BonusSystem, "S3");
  Film(gallery, "convert_flying", {0.45f});
}

GALLERY_PAGE(StageEndBonus) {
  // The state is set directly, so the win needs no goals; the level starts with 12 moves, none of
  // them played.
  ShowBoard({.rows = TestLevel::RandomRows(), .moves = 12, .spawns = "R G B Y P"}).SetState(GameState::Success);
  Film(gallery, "bonus", {1.78f, 3.5f, 4.3f});
}

GALLERY_PAGE(ObstacleBlasts) {
  Deal();
  BoardManager::Instance().CreateActivate({0, 4}, Activates::Block_LawnMower_Crush, "R-G", 0.55f);
  Film(gallery, "blast_mower", {1.05f});
  Deal();
  BoardManager::Instance().CreateActivate(kCentre, Activates::Block_BombSwitch_Crush);
  Film(gallery, "blast_switch", {0.13f});
}

}  // namespace Pebblegrid
