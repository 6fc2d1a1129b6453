#pragma once

#include "Ferrow/guild/data/GuildChatTypes.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Task.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Image;
class Label;
class TextField;
}  // namespace Platform

/// The leader's and co-leaders' change of the team's description, type and minimum level. The crest stays.
class PopupTeamEdit : public Popup {
public:
  PopupTeamEdit();
  Kit::Widget Compose();

  void Init(const Tamblin::Guild::Net::GuildInfoInfoData& info);
  void OnClickLevel(int left);
  void ChnageGuildType(int left);
  void OnChangeModifyGuild();

  int guildMinimumLevel = 0;
  Ref<TextField> inputField_GuildDesc;
  Ref<Label> txtLevel;
  Ref<Image> imgLogo;
  Ref<Label> txtName;
  Community::Guild::Data::GuildTypeEnum guildType = Community::Guild::Data::GuildTypeEnum::Type_Public;
  Ref<Label> txtTeamType;
  Tamblin::Guild::Net::GuildInfoInfoData data;

private:
  Task<> ModifyGuild();
};
