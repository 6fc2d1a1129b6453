#pragma once

#include <string>
#include <vector>

#include "Ferrow/guild/rows/GuildListPanel.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// One member of a team: medal or place, nickname (in the VIP look for pass owners), level, role, lives given and
/// league trophies. It reads the open information popup's members when that popup is on top, else the own team's
/// (or, on a viewing list, the viewed team's) from `GuildManager`. The leader and co-leaders open the member bubble
/// from rows of their own team.
class GuildInfoSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  void SettingUI(int idx);
  void CheckMy(int uid);
  void ViewRank();
  void SetTiara();
  void MySetFont();
  void ElseSetFont();
  void OnClickBubble();
  void CreateBubble();
  void ChangeImgHelp(const Sprite& sprite);
  void ChangeHelpColor(std::string_view colorHex, std::string_view colorText);
  void ChangeTiaraColor(std::string_view colorHex, std::string_view colorText);
  void ChangeTextColor(std::string_view colorHex);

  int idx = 0;
  int uid = 0;
  Ref<Label> txtName;
  Ref<Label> txtLevel;
  Tamblin::Guild::Net::GuildInfoInfoData guildData;
  Tamblin::Guild::Net::GuildInfoMemberListData infoData;
  Ref<Label> txtLeader;
  std::vector<Color> colorTextLeader;
  Ref<Image> bgColor;
  std::vector<Sprite> sprBg;
  Ref<Image> imgRank;
  std::vector<Sprite> sprRank;
  Ref<Label> txtRank;
  std::vector<Color> colorTxtRank;
  Ref<Node> goHelp;
  Ref<Label> txtHelp;
  std::vector<Color> colorTxtHelp;
  Ref<Node> objLeagueBadge;
  Ref<Label> txtLeagueBadge;
  std::vector<Color> colorLeagueBadge;
  Ref<Image> imgHelpBadge;
  Ref<Image> imgLeagueBadge;
  Template objBubble;
  bool checkMyGuild = false;
  /// The row belongs to a list of another team.
  bool isJustShow = false;
  std::vector<Sprite> sprBgBrage;
  Color color;
  Color colorHelp;
  Color colorTextHelp;
  Color colorTiara;
  Color colorTextTiara;
  /// The two looks of a name: 0 plain, 1 a VIP pass owner's.
  std::vector<TextStyle> fontMaterial;
  /// The VIP look of a name is on.
  bool isVipName = false;

protected:
  void Refresh(bool isBool) override;

private:
  void SetNameLook(bool isVip);
};

/// A team's member list, on the page and in the information popup.
class GuildInfoDynamicContentPanel : public GuildListPanel {
public:
  /// Rows for `maxCnt` members, every one carrying `isJustShow`. A list that shows as many rows already keeps them and
  /// has each read its member again, so a refresh of the same members (the chat's notice of a change the player has
  /// just made, or of a mate's new role) leaves an open member bubble and the row under a finger where they are.
  void Init(int maxCnt, bool isJustShow);
  /// Every live row reads its member again.
  void RefreshRows();

  Template guildPrefab;
  bool isJustShow = false;
};
