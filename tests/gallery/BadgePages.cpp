/*
 * Lays out eight buttons with a mark on each, ties every mark to a badge type and path, adds
 * badges and photographs the result. The names join the two halves: the layout names each embedded
 * mark, and the page looks the mark up by that same name to give it its path. The marks are wired
 * first, the badges added next, and one update comes before the picture.
 */
#include "Larchway.Module.Template/badge/Badge.h"
#include "Larchway.Module.Template/badge/BadgeManager.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;
using Tamblin::Larchway::BadgeManager;
using Tamblin::Larchway::BadgeType;
using Mark = Tamblin::Larchway::Badge;

namespace {

/// A button with a mark on its corner, named so that the page can give the mark its path.
Widget Marked(const char* name, Widget button) {
  return Stack(button, Embed<Mark>(name).Over(Anchor::kTopRight, {-10, -10}));
}

Widget Buttons() {
  return Overlay(
      Backdrop(),
      Dialog(
          {.title = Verbatim("Marks"), .tone = Tone::Calm, .ribbonTone = Tone::Pink},
          Row(Marked("Mail", IconButton(Tone::Calm, "emoji/✉️")), Marked("Album", IconButton(Tone::Special, "emoji/📷")),
              Marked("Spring", IconButton(Tone::Warm, "emoji/🌸")))
              .Gap(72),
          Row(Marked("Gifts", IconButton(Tone::Go, "emoji/🎁")), Marked("Team", IconButton(Tone::Teal, "emoji/🤝")),
              Marked("Season", IconButton(Tone::Reward, "emoji/🏆")))
              .Gap(72),
          Row(Marked("Shop", TextButton(Tone::Reward, Verbatim("Shop"), {}, ButtonSize::Small)),
              Marked("Play", TextButton(Tone::Go, Verbatim("Play"), {}, ButtonSize::Small)))
              .Gap(Space::kWide)));
}

}  // namespace

GALLERY_PAGE(Badges) {
  BadgeManager& badges = BadgeManager::Instance();
  badges.Initialize();
  const Node& screen = TemplateOf("Badges", Buttons).Instantiate(&MakeCanvas("Canvas"));
  // The lookup is used without a check, so each name passed here must be one given to Marked in
  // Buttons.
  const auto watch = [&](const char* name, BadgeType type, bool needShowCount, const char* path) {
    Node* mark = const_cast<Node&>(screen).FindDescendant(name);
    mark->Get<Mark>()->AddBadgePath(type, needShowCount, path);
  };
  watch("Mail", BadgeType::RedDot, false, "mail");
  watch("Album", BadgeType::GreenDot, true, "phototicket");
  // This path starts with the same text as Album's but is a path of its own: Album's badges lie
  // below a slash, as in "phototicket/1", while the one for Spring is added at exactly this path.
  watch("Spring", BadgeType::Event, false, "phototicket_springevent");
  watch("Gifts", BadgeType::RedDot, true, "gifts");
  watch("Team", BadgeType::GreenDot, false, "team");
  watch("Season", BadgeType::Event, true, "season");
  watch("Shop", BadgeType::RedDot, true, "shop");
  // The page adds no badge under this path, which leaves one mark with nothing to report beside
  // the seven that have something.
  watch("Play", BadgeType::GreenDot, false, "nothing");

  badges.AddBadge(BadgeType::RedDot, "mail/notice_1");
  for (const char* slot : {"phototicket/1", "phototicket/2", "phototicket/3"})
    badges.AddBadge(BadgeType::GreenDot, slot);
  badges.AddBadge(BadgeType::Event, "phototicket_springevent");
  // Twelve badges, gifts/1 to gifts/12, take the count on this mark to two digits, where Album has
  // three and Season two.
  for (int i = 1; i <= 12; ++i) badges.AddBadge(BadgeType::RedDot, fmt::format("gifts/{}", i), false);
  badges.AddBadge(BadgeType::GreenDot, "team/request");
  badges.AddBadge(BadgeType::Event, "season/reward_1");
  badges.AddBadge(BadgeType::Event, "season/reward_2");
  badges.AddBadge(BadgeType::RedDot, "shop/free");
  // Comes after the last AddBadge, so that one pass takes in everything added above.
  badges.UpdateAllBadges();
  StepFrames(2);
  gallery.Shoot("badges");
}
