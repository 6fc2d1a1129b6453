/*
 * Draws a covered box of four cookies from its level and picks the effect for the cookie that has
 * just gone.
 */
#include "Pebblegrid_InGame/obstacles/Block_NearCrushMulti.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

struct Cookie {
  std::string_view part;
  std::string_view effect;
};
/// By the hit points that are left once the cookie has gone.
constexpr Cookie kCookies[] = {{"DR", "Crush-B"}, {"DL", "Crush-R"}, {"UR", "Crush-P"}, {"UL", "Crush-G"}};
constexpr int kCookieCount = std::size(kCookies);

}  // namespace

REGISTER_BLOCK(Block_NearCrushMulti);

Block_NearCrushMulti::Block_NearCrushMulti()
    : CoveredBox({.id = "O5",
                  .itemCount = kCookieCount,
                  .coverEffect = "Crush-Cover",
                  .touchSound = "ob_cookie_box_touch",
                  .soundPrefix = "ob_cookie_box_"}) {}

void Block_NearCrushMulti::SetShape(ResourceObject& view, Vec2i) {
  for (const std::string_view cover : {"Cover1", "Cover2"}) ShowPart(view, cover, IsCovered());
  // At level 3 the cookie with index 3, "UL", is hidden and the other three still show.
  for (int i = 0; i < kCookieCount; ++i) ShowPart(view, kCookies[i].part, level > i);
}

void Block_NearCrushMulti::ShowItemEffect() const {
  if (level == 0) ShowEffect("Crush-Box");
  // The level is already lowered, so 3 plays the effect of "UL". At 4 no cookie has gone yet, and
  // the index would overrun the table.
  if (level < kCookieCount) ShowEffect(kCookies[level].effect);
}

}  // namespace Pebblegrid
