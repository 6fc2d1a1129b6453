#pragma once

#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class TextField;
}
class GuildSearchDynamicContentPanel;

/// Finding a team from outside the team page (the settings): a search by name, or the full list of recommended
/// teams. Its rows read the lobby's lists, and a tapped row closes it before the team's information opens.
class PopupTeamSearch : public Popup {
public:
  PopupTeamSearch();
  Kit::Widget Compose();

  void Init();
  void OnClickSearchGuild();
  void ShowTeamList();
  void OnClickRemove();
  void OnClickGuildList();
  void SetGuildList();
  void RemoveSlotList();
  Routine SetRefreshSearch();
  void OnPopupClose() override;

  Ref<TextField> inputField_GuildName;
  std::vector<Tamblin::Guild::Net::SearchGuildData> guildList;
  Ref<GuildSearchDynamicContentPanel> dynamicContentPanel;
  Ref<Node> btnViewList;

protected:
  void OnEnable() override;

private:
  Task<> SearchGuild();
};
