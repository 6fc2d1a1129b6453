#pragma once

#include <string>

#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/guild/data/GuildRecords.h"
#include "Ferrow/guild/rows/GuildListPanel.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
class Label;
}  // namespace Platform

/// A row of the recommended teams or of a search: crest, name and head count. Its entry is an index into the lobby's
/// `guildDatas` (a list row) or `guildSearchList` (a search row); a tap opens the team's information.
class GuildTeamViewSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  void SettingUI(int idx);
  void OnClickGuildInfo();
  void OnClickPending();

  int idx = 0;
  Ref<Label> txtTeamName;
  Ref<Button> btnView;
  Community::Guild::Data::DataGuild guildData;
  Tamblin::Guild::Net::SearchGuildData guildSearchData;
  Ref<Label> txtPopulationCnt;
  Ref<Image> imgLogo;
  /// The row shows a search result rather than a recommended team.
  bool isSearch = false;
  /// The arrow of a team the player may ask, and the mark of one already asked.
  Ref<Node> goOpen;
  Ref<Button> btnPending;

protected:
  void Refresh(bool isBool) override;

private:
  void ShowPending(int guild_id, bool isAsked);
};

/// A row of the teams the player is waiting on; its entry is an index into the lobby's `pendingList`.
class GuildTeamPendingSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  void SettingUI(int idx);
  void OnClickGuildInfo();

  int idx = 0;
  Ref<Label> txtTeamName;
  Ref<Button> btnView;
  PendingList guildSearchData;
  Ref<Label> txtPopulationCnt;
  Ref<Image> imgLogo;

protected:
  void Refresh(bool isBool) override;
};

/// A row that only keeps its index; no list uses it.
class GuildSearchSlot : public DynamicContent<int> {
public:
  int idx = 0;

protected:
  void Refresh(bool isBool) override;
};

/// The recommended teams of the page.
class GuildViewDynamicContentPanel : public GuildListPanel {
public:
  void Init(int maxCnt, bool isSearch);
  Template guildPrefab;
};

/// The search tab's results, or the full team list.
class GuildSearchDynamicContentPanel : public GuildListPanel {
public:
  /// Every row made from the template carries `isSearch`.
  void Init(int maxCnt, bool isSearch);
  Template guildPrefab;
  /// What the rows carry: they show search results rather than the full list.
  bool isSearch = false;
};

/// The teams the player is waiting on.
class GuildPendingDynamicContentPanel : public GuildListPanel {
public:
  void Init(int maxCnt, bool isSearch);
  Template guildPrefab;
};

/// Opens a team's information popup from a fetched record, or says the team is gone.
void OpenTeamInfoFromReply(const Tamblin::Guild::Net::GuildInfoRes& res);
/// Fetches a team for viewing behind the loading popup, then opens its information.
void FetchAndShowTeamInfo(int guild_id);
/// The member count as every team screen shows it, out of the team capacity.
std::string PopulationText(int userCount);
/// Shows crest `logo` (1-based) in `image`, or the empty crest for none or a number out of range.
void ShowTeamLogo(Image& image, int logo);
/// A ranking row's place (1-based): the first places wear their medal from `medals`, the others show the number.
void ShowPlace(Image* medal, Label* number, const std::vector<Sprite>& medals, int place);
