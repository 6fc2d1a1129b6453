#pragma once

#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform
class GuildInfoDynamicContentPanel;

/// Any team's header and members, with what the viewer may do: edit or leave the own team, join another or see that
/// the request is waiting.
class PopupTeamInfo : public Popup {
public:
  PopupTeamInfo();
  Kit::Widget Compose();

  void Init(const Tamblin::Guild::Net::GuildInfoRes& res);
  void SettingUI(bool isJustShow);
  void SetBtn(bool isMyGuild);
  void ChangeGuildColor(std::string_view hex);
  void OnClickEdit();
  void OnCliCKJoinGuild();
  void OnCliCKLeaveGuild();
  void OnClickPending();
  void OnPopupClose() override;

  Tamblin::Guild::Net::GuildInfoInfoData info;
  std::vector<Tamblin::Guild::Net::GuildInfoMemberListData> member_list;
  Ref<Label> txtDesc;
  Ref<Label> txtTeamName;
  Ref<Label> txtTeamScore;
  Ref<Label> txtTeamLevel;
  Ref<Label> txtTeamType;
  Ref<Label> txtPeople;
  /// Edit, leave, join, pending.
  std::vector<Ref<Node>> btnInfo;
  Ref<GuildInfoDynamicContentPanel> dynamicPanel;
  Ref<Image> logo;
  Ref<Label> txtActivity;
  Ref<Image> imgActivity;
  Color colorGuild;
};
