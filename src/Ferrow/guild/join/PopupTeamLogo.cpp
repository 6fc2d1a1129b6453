/*
 * Shows the crests as a grid and stores the one picked. Crest numbers start at 1 while `preLogo`
 * starts at 0, so crest n sits at index n - 1. Taps only move the check mark and `selectValue`;
 * GuildIdManager changes when OK is pressed.
 */
#include "Ferrow/guild/join/PopupTeamLogo.h"

#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/rows/LogoSlot.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/ui/Button.h"

PopupTeamLogo::PopupTeamLogo() {
  popupName = "PopupTeamLogo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTeamLogo::Start() { CreateLogo(); }

void PopupTeamLogo::CreateLogo() {
  if (!logoSlot || !trParent) return;
  const std::vector<Sprite>& logos = MNRes::Instance().GetAllLogoSprite();
  const int current = GuildIdManager::Instance().Logo;
  for (int i = 0; i < static_cast<int>(logos.size()); ++i) {
    Node& node = logoSlot.Instantiate(trParent.Get());
    auto* slot = node.Get<LogoSlot>();
    if (!slot) continue;
    slot->Init(i, logos[static_cast<std::size_t>(i)]);
    if (slot->button) {
      const Ref<PopupTeamLogo> self = this;
      slot->button->onClick.Subscribe([self, i] {
        if (self) self->OnClickLogo(i + 1);
      });
    }
    preLogo.emplace_back(slot);
    slot->SetCheck(current == i + 1);
    node.SetActive(true);
  }
  // The stored crest goes through the same path as a tap. A number outside the grid, such as 0,
  // returns early there and leaves `selectValue` at its default of 1.
  preSelect = current;
  OnClickLogo(current);
}

void PopupTeamLogo::OnClickLogo(int idx) {
  const int count = static_cast<int>(preLogo.size());
  // A crest number outside the grid marks nothing.
  if (preSelect >= 1 && preSelect <= count && preLogo[static_cast<std::size_t>(preSelect - 1)])
    preLogo[static_cast<std::size_t>(preSelect - 1)]->SetCheck(false);
  if (idx < 1 || idx > count) return;
  selectValue = idx;
  if (preLogo[static_cast<std::size_t>(idx - 1)]) preLogo[static_cast<std::size_t>(idx - 1)]->SetCheck(true);
  preSelect = idx;
}

void PopupTeamLogo::OnClickOk() {
  // The choice is stored first, because SetCreatePanel reads the crest back from GuildIdManager.
  GuildIdManager::Instance().SetLogo(selectValue);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetCreatePanel();
  OnPopupClose();
}
