/*
 * Lays out one waiting life; the take button gets an empty handler because SettingUI subscribes
 * the real one through btn.
 */
#include "Ferrow/guild/lives/GuildFreeHeartSlot.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget GuildFreeHeartSlot::Compose() {
  return Card(Row(Icon("guild/chat_help", 56), Line(Bind(txtName)).Plain().Wide().AlignLeft().Name("Sender"),
                  TextButton(Tone::Go, Term("Team_Lives_Take"), {}, ButtonSize::Small).Name("Take").Bind(btn))
                  .Gap(Space::kTight)
                  .Wide())
      .Wide()
      .Name("GuildFreeHeartSlot");
}
