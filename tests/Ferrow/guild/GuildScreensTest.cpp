// The team screens against a backend of their own: making a team, finding and joining one, the switch between teams,
// and running a team with co-leaders, removals and join requests.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <source_location>

#include "Backend/GuildClient.h"
#include "Backend/guild/ChatService.h"
#include "Backend/guild/GuildMates.h"
#include "Backend/guild/GuildStore.h"
#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/guild/data/GuildChatData.h"
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/device/Input.h"
#include "Platform/device/Screen.h"
#include "Platform/net/WebSocket.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/kit/Compose.h"
#include "Tamblin.Chat/TmblChat.h"
#include "Tamblin.Guild/TamblinGuild.h"
#include "support/platform/Driver.h"

namespace {

using namespace Community::Guild::Data;
using Tamblin::Guild::TamblinGuild;
using Tamblin::Guild::Net::GuildInfoInfoData;

class GuildScreensFixture : public testing::Test {
protected:
  GuildScreensFixture()
      : server([this] {
          std::string path = std::filesystem::temp_directory_path() / "ferrow-teams-XXXXXX";
          if (!mkdtemp(path.data())) throw std::runtime_error("cannot make the backend's folder");
          serverFolder = path;
          // The mates take an hour to decide on a join request, so that a request stays one.
          Backend::Server::Options options = Backend::QuietMates({.chatEverySeconds = 0,
                                                                  .askLivesEverySeconds = 0,
                                                                  .answerSeconds = 3600,
                                                                  .helpsPerRequest = 0,
                                                                  .vipPassAfterSeconds = 0});
          options.dataFolder = serverFolder;
          return options;
        }()),
        driver([this] {
          Settings::Override("serverUrl", server.Url());
          GameStart::Begin();
        }) {}
  ~GuildScreensFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(serverFolder, ignored);
  }

  /// A named player of that level and coins, in a quiet lobby with its team service ready.
  UIManagerLobby& EnterLobby(int level, int coins) {
    driver.WaitUntil([] { return PlayerDataManager::UserID() != 0; });
    PlayerDataManager::LevelClear(level - 1);
    PlayerDataManager::UserNicknameChangeTemporary("Ada");
    SetCoins(coins);
    PlayerDataManager::UploadUserData();
    driver.Step(2);
    driver.Restart();
    driver.WaitUntil([] {
      const SceneControlManager* scenes = SceneControlManager::Find();
      return scenes && scenes->currentSceneType == E_SCENE::Lobby && !scenes->IsSwitching() && UIManagerLobby::Find();
    });
    driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); },
                     120);
    driver.Wait(1);
    PopupManager::Instance().DeleteAllPopup();
    return *UIManagerLobby::Find();
  }

  /// The same, with the team tutorial seen, and on the team page.
  UIManagerLobby& EnterTeamPage(int level, int coins) {
    Platform::Preferences::SetInt("InitGuildDialog", 1);
    UIManagerLobby& lobby = EnterLobby(level, coins);
    driver.Tap("TabTeam");
    driver.Wait(0.5f);
    return lobby;
  }

  /// Taps the control once it shows and nothing covers it, as a player waits for a popup to open.
  void WaitUp(std::string_view name) {
    driver.WaitUntil([&] {
      const Node* node = driver.Find(name);
      const Node* hit = node ? Platform::EventSystem::Raycast(driver.PointOf(name)) : nullptr;
      return hit && hit->IsWithin(*node);
    });
  }
  void TapWhenUp(std::string_view name) {
    WaitUp(name);
    // A popup that has just opened is still growing into place.
    driver.Wait(0.5f);
    driver.Tap(name);
  }

  /// Taps the row of that member on the members tab once a tap there reaches it (the popup that led here has gone).
  /// The row is looked for at every frame: a refresh of the list, such as one a chat notice brings, may rebuild it.
  void TapMember(UIManagerLobby& lobby, int uid) {
    const auto reachable = [&]() -> std::optional<Vec2> {
      for (DynamicContent<int>* item : lobby.myGuilddynamicPanel->Items())
        if (auto* row = dynamic_cast<GuildInfoSlot*>(item);
            row && row->infoData.uid == uid && row->GetNode().IsActiveInHierarchy()) {
          const Node& button = *row->GetNode().FindDescendant("Member");
          const Vec2 at = button.Get<RectTransform>()->ScreenRect().Center();
          const Node* hit = Platform::EventSystem::Raycast(at);
          if (hit && hit->IsWithin(button)) return at;
        }
      return std::nullopt;
    };
    std::optional<Vec2> at;
    driver.WaitUntil([&] { return (at = reachable()).has_value(); });
    driver.TapAt(*at);
    driver.Step(2);
  }

  /// Steps until the condition holds, each frame with nothing arriving waiting a little for the chat's socket, whose
  /// events come on another thread in their own time: long enough that a late reply beats the chat's own time-outs.
  void WaitForChat(const std::function<bool()>& condition,
                   std::source_location waiter = std::source_location::current()) {
    driver.WaitUntil(
        [&] {
          Platform::WebSocket::WaitForEvent(std::chrono::milliseconds(50));
          return condition();
        },
        30, waiter);
  }

  /// Whether the chat holds a membership notice of that kind (52 joined, 53 left, 54 removed).
  static bool Noticed(int kind) {
    return std::ranges::any_of(GuildManager::Instance().dicGuildChatList, [kind](const auto& entry) {
      const auto* notice = dynamic_cast<const DataGuildChatNotice*>(entry.second.get());
      return notice && notice->NoticeType == kind;
    });
  }

  /// The open member bubble's panel that shows: 0 appoint, 1 demote, -1 none.
  static int BubblePanel(const UIManagerLobby& lobby) {
    const auto* bubble = lobby.guildBubble ? lobby.guildBubble->Get<TeamMemberSpeechBubble>() : nullptr;
    if (!bubble) return -2;
    for (std::size_t i = 0; i < bubble->pnLeader.size(); ++i)
      if (bubble->pnLeader[i]->IsActiveSelf()) return static_cast<int>(i);
    return -1;
  }

  static void SetCoins(int coins) {
    const int have = PlayerDataManager::Coin();
    if (have < coins) PlayerDataManager::GetSaveItem(ItemType::Coin, coins - have, EarnedBy::Test, "Test", "Test");
    if (have > coins) PlayerDataManager::ConsumeCoin(have - coins, ConsumeBy::Test, "Test", "Test");
  }

  /// Whether a toast with that text is up.
  static bool Toasted(const std::string& text) {
    for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
      if (node && node->IsActiveInHierarchy())
        if (const UIAlert* alert = node->Get<UIAlert>(); alert && alert->txtDesc && alert->txtDesc->Text() == text)
          return true;
    return false;
  }
  static bool ToastedTerm(std::string_view term) { return Toasted(Localization::Get(term)); }

  template <class T>
  T Finish(Platform::Task<T> task) {
    driver.WaitUntil([&] { return task.IsDone(); });
    return task.Result();
  }
  void Finish(Platform::Task<> task) {
    driver.WaitUntil([&] { return task.IsDone(); });
  }

  /// The team's information as the service gives it to a player looking at it.
  GuildInfoInfoData InfoOf(int guild_id) {
    const auto [reply, code] = Finish(TamblinGuild::GuildInfo({.guild_id = guild_id}));
    EXPECT_EQ(code, TamblinGuild::EnumErrorCode::SUCCESS);
    return reply && reply->data ? reply->data->info : GuildInfoInfoData{};
  }
  int GuildNamed(const std::string& name) { return static_cast<int>(Mate(9).GuildNamed(name)); }

  /// Creates a team from the create form as the player fills it.
  void Create(UIManagerLobby& lobby, const std::string& name) {
    lobby.inputField_GuildName->SetText(name);
    lobby.inputField_GuildDesc->SetText("We match owls.");
    lobby.OnClickCreateGuild();
    driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  }

  /// Another player of the same backend.
  Backend::GuildClient Mate(std::int64_t uid) const { return {server, uid, serverFolder / "backend.db"}; }

  std::filesystem::path serverFolder;
  Backend::Server server;
  Driver driver;
};

TEST_F(GuildScreensFixture, ATeamIsMadeForItsPriceOnceAndOnlyAfterTheServiceSaidYes) {
  UIManagerLobby& lobby = EnterLobby(21, 100);
  // One coin short: no team, and the pager goes to the shop.
  SetCoins(99);
  lobby.inputField_GuildName->SetText("Owls");
  lobby.OnClickCreateGuild();
  EXPECT_TRUE(ToastedTerm("Team_Price_Lack"));
  driver.Wait(1);
  EXPECT_EQ(GuildNamed("Owls"), 0);

  SetCoins(100);
  GuildIdManager::Instance().SetLogo(3);
  lobby.ChnageGuildType(0);
  Create(lobby, "  Owls ");
  EXPECT_EQ(PlayerDataManager::Coin(), 0) << "the price is paid";
  const GuildInfoInfoData made = InfoOf(PlayerDataManager::state->guild_id);
  EXPECT_EQ(made.name, "Owls") << "spaces around the name go";
  EXPECT_EQ(made.logo, 3);
  EXPECT_EQ(made.type, 2);
  EXPECT_EQ(PopulationText(GuildManager::Instance().myGuildinfo.user_count), "1/50");
  EXPECT_EQ(lobby.inputField_GuildName->Text(), "") << "the form empties";

  // A second team is refused before anything is sent.
  SetCoins(100);
  lobby.inputField_GuildName->SetText("Larks");
  lobby.OnClickCreateGuild();
  EXPECT_TRUE(ToastedTerm("Team_Error_Join_Other_Team"));
  driver.Wait(1);
  EXPECT_EQ(GuildNamed("Larks"), 0);
  EXPECT_EQ(PlayerDataManager::Coin(), 100);
}

TEST_F(GuildScreensFixture, ARefusedCreationCostsNothing) {
  UIManagerLobby& lobby = EnterLobby(21, 150);
  // A seeded team already has that name, so the service refuses it.
  lobby.inputField_GuildName->SetText("SunnyOrchard");
  const Backend::GuildClient other = Mate(77);
  ASSERT_EQ(other
                .Guild("createGuild",
                       {{"logo", 1}, {"name", "SunnyOrchard"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}})
                .code,
            200);
  lobby.OnClickCreateGuild();
  driver.Wait(2);
  EXPECT_EQ(PlayerDataManager::Coin(), 150);
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);
  EXPECT_FALSE(lobby.goLoading && lobby.goLoading->IsActiveSelf());
}

TEST_F(GuildScreensFixture, TheCreateFormChecksNamesLevelsAndCharacters) {
  UIManagerLobby& lobby = EnterLobby(120, 0);
  const struct {
    std::string typed;
    const char* term;
  } names[] = {
      {"ab", "Team_Create_Error_ShortName"},  // 4 bytes as the service measures
      {"     ", "Team_Create_Error_ShortName"},
      {"Bigshit", "Team_Create_Error_WrongName"},
      {"abc", "Team_Price_Lack"},  // a fine name gets as far as the price
  };
  for (const auto& [typed, term] : names) {
    lobby.inputField_GuildName->SetText(typed);
    lobby.OnClickCreateGuild();
    EXPECT_TRUE(ToastedTerm(term)) << typed;
    driver.Wait(1.2f);
  }

  // Steps of 50, never below 0 nor above the player's own level.
  for (const int left : {0, 1, 1}) lobby.OnClickLevel(left);
  EXPECT_EQ(lobby.minumLevel, 100);
  lobby.OnClickLevel(1);
  EXPECT_EQ(lobby.minumLevel, 100);
  EXPECT_TRUE(Toasted(Localization::Format("Team_Error_Require_Level", 150)));
  for (const int left : {0, 0, 0}) lobby.OnClickLevel(left);
  EXPECT_EQ(lobby.minumLevel, 0);

  for (const char32_t ok : {U'a', U'Z', U'7'}) EXPECT_EQ(lobby.OnValidateInput("", 0, ok), ok);
  for (const char32_t refused : {U' ', U'-', U'é', U'한', U'<'}) EXPECT_EQ(lobby.OnValidateInput("", 0, refused), 0);
}

TEST_F(GuildScreensFixture, JoiningAnOpenTeamAskingAClosedOneAndRefusingAFullOne) {
  UIManagerLobby& lobby = EnterLobby(30, 0);
  const GuildInfoInfoData closed = InfoOf(GuildNamed("Moonlit Bakers"));
  ASSERT_EQ(closed.type, 2);

  // A team shown as full is refused here, whatever the service would say.
  GuildInfoInfoData full = InfoOf(GuildNamed("Sunny Orchard"));
  full.user_count = 50;
  Finish(lobby.SetGuildJoinGuild(full, {}));
  EXPECT_TRUE(ToastedTerm("Team_Error_Full_Capacity"));
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);

  Finish(lobby.SetGuildJoinGuild(closed, {}));
  EXPECT_TRUE(ToastedTerm("Team_Message_Wating_Accept"));
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0) << "a request only";
  ASSERT_EQ(lobby.pendingList.size(), 1u);
  EXPECT_EQ(lobby.pendingList[0].guild_id, closed.guild_id);

  // The information popup of that team now shows the waiting mark instead of the join button.
  Tamblin::Guild::Net::GuildInfoRes res{};
  res.code = 200;
  res.data = Tamblin::Guild::Net::GuildInfoData{.info = closed, .member_list = {}};
  OpenTeamInfoFromReply(res);
  auto* info = dynamic_cast<PopupTeamInfo*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->btnInfo[2]->IsActiveSelf());
  EXPECT_TRUE(info->btnInfo[3]->IsActiveSelf());
  PopupManager::Instance().DeleteAllPopup();

  const GuildInfoInfoData open = InfoOf(GuildNamed("Sunny Orchard"));
  bool joined = false;
  Finish(lobby.SetGuildJoinGuild(open, [&] { joined = true; }));
  EXPECT_TRUE(joined);
  EXPECT_EQ(PlayerDataManager::state->guild_id, open.guild_id);
  driver.WaitUntil([&] { return GuildManager::Instance().myGuildinfo.guild_id == open.guild_id; });
}

TEST_F(GuildScreensFixture, ADeletedTeamSaysSoAndOpensNothing) {
  EnterLobby(21, 0);
  Tamblin::Guild::Net::GuildInfoRes gone{};
  gone.code = 200;
  gone.data = Tamblin::Guild::Net::GuildInfoData{};
  OpenTeamInfoFromReply(gone);
  EXPECT_TRUE(ToastedTerm("Team_Error_Deleted_Team"));
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
}

TEST_F(GuildScreensFixture, CancellingTheNicknameEndsTheJoinAndANameResumesIt) {
  UIManagerLobby& lobby = EnterLobby(30, 0);
  PlayerDataManager::UserNicknameChangeTemporary("");
  const GuildInfoInfoData open = InfoOf(GuildNamed("Sunny Orchard"));
  Finish(lobby.SetGuildJoinGuild(open, {}));
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupEnterName);
  PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
  driver.Wait(1);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << "the nickname popup does not come back";
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);

  Finish(lobby.SetGuildJoinGuild(open, {}));
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupEnterName);
  PlayerDataManager::UserNicknameChangeTemporary("Ada");
  PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
  driver.WaitUntil([&] { return PlayerDataManager::state->guild_id == open.guild_id; });
}

TEST_F(GuildScreensFixture, SwitchingTeamsRefusesClosedAndFullTeamsBeforeLeaving) {
  UIManagerLobby& lobby = EnterLobby(30, 0);
  const GuildInfoInfoData first = InfoOf(GuildNamed("Sunny Orchard"));
  Finish(lobby.SetGuildJoinGuild(first, {}));
  driver.WaitUntil([&] { return GuildManager::Instance().myGuildinfo.guild_id == first.guild_id; });

  const Backend::GuildClient founder = Mate(78);
  ASSERT_EQ(founder
                .Guild("createGuild",
                       {{"logo", 5}, {"name", "Night Larks"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}})
                .code,
            200);
  const GuildInfoInfoData closed = InfoOf(GuildNamed("Moonlit Bakers"));
  GuildInfoInfoData full = InfoOf(GuildNamed("Night Larks"));
  full.user_count = 50;
  for (const auto& [target, term] :
       {std::pair{closed, "Team_Leave_Error_Closed_Team"}, std::pair{full, "Team_Error_Full_Capacity"}}) {
    Finish(lobby.SetGuildJoinGuild(target, {}));
    auto* change = dynamic_cast<PopupTeamChange*>(PopupManager::Instance().GetCurrentPopup());
    ASSERT_NE(change, nullptr);
    change->OnClickJoin();
    EXPECT_TRUE(ToastedTerm(term));
    driver.Wait(1);
    EXPECT_EQ(PlayerDataManager::state->guild_id, first.guild_id) << term;
    PopupManager::Instance().DeleteAllPopup();
  }

  const GuildInfoInfoData larks = InfoOf(GuildNamed("Night Larks"));
  Finish(lobby.SetGuildJoinGuild(larks, {}));
  auto* change = dynamic_cast<PopupTeamChange*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(change, nullptr);
  change->OnClickJoin();
  driver.WaitUntil([&] { return GuildManager::Instance().myGuildinfo.guild_id == larks.guild_id; });
  EXPECT_EQ(InfoOf(first.guild_id).user_count, first.user_count) << "the first team was left";
}

TEST_F(GuildScreensFixture, TheLeaderNamesThreeCoLeadersRemovesAMemberAndAcceptsARequest) {
  UIManagerLobby& lobby = EnterLobby(21, 100);
  lobby.ChnageGuildType(0);
  Create(lobby, "Owls");
  const int guild = PlayerDataManager::state->guild_id;
  std::vector<std::unique_ptr<Backend::GuildClient>> mates;
  for (int uid = 501; uid <= 505; ++uid) {
    mates.push_back(std::make_unique<Backend::GuildClient>(server, uid, serverFolder / "backend.db"));
    ASSERT_EQ(mates.back()->Guild("joinGuild", {{"guild_id", guild}}).code, 200) << "asks";
    bool accepted = false;
    Finish(lobby.ReqAcceptJoinUser(uid, [&] { accepted = true; }, {}));
    ASSERT_TRUE(accepted);
  }
  Finish(GuildManager::Instance().MyTeamInfo());
  ASSERT_EQ(GuildManager::Instance().member_list.size(), 6u);

  for (int uid = 501; uid <= 503; ++uid) Finish(lobby.ReqSubLeader(guild, uid));
  EXPECT_EQ(lobby.SearchSubLeaderCnt(), 3);
  Finish(lobby.ReqSubLeader(guild, 504));
  EXPECT_TRUE(ToastedTerm("Team_Error_Nomore_CoLeader"));
  EXPECT_EQ(GuildManager::Instance().FindMemberType(504), GuildMemberType::Member);

  Finish(lobby.ReqSubLeaderCancle(guild, 503));
  EXPECT_EQ(lobby.SearchSubLeaderCnt(), 2);

  bool removed = false;
  Finish(lobby.OnClickBanGuildUser(guild, 505, [&] { removed = true; }));
  EXPECT_TRUE(removed);
  EXPECT_EQ(GuildManager::Instance().member_list.size(), 5u);

  // The service agrees on every change.
  Finish(GuildManager::Instance().MyTeamInfo());
  std::map<int, int> roles;
  for (const auto& member : GuildManager::Instance().member_list) roles[member.uid] = member.user_level;
  EXPECT_EQ(roles, (std::map<int, int>{{PlayerDataManager::UserID(), 9}, {501, 8}, {502, 8}, {503, 1}, {504, 1}}));

  // A request that comes when the team has filled up fails with its own message, and its row goes as it fails.
  const Backend::GuildClient late = Mate(506);
  ASSERT_EQ(late.Guild("joinGuild", {{"guild_id", guild}}).code, 200);
  server.OnServerThread([&](Backend::GuildStore& store, Backend::ChatService&) {
    for (std::int64_t uid = 1000; store.Members(guild).size() < Backend::GuildStore::kCapacity; ++uid)
      store.AddMember(guild, {.uid = uid, .nickname = "filler"});
  });
  bool failed = false;
  Finish(lobby.ReqAcceptJoinUser(506, {}, [&] { failed = true; }));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(ToastedTerm("Team_Error_Full_Capacity_2"));
}

TEST_F(GuildScreensFixture, ARemovedPlayerHasNoTeamEvenWhenTheLeaveIsRefused) {
  UIManagerLobby& lobby = EnterLobby(30, 0);
  const GuildInfoInfoData open = InfoOf(GuildNamed("Sunny Orchard"));
  Finish(lobby.SetGuildJoinGuild(open, {}));
  driver.WaitUntil([&] { return GuildManager::Instance().myGuildinfo.guild_id == open.guild_id; });

  // An ordinary leave that the service refuses keeps the team.
  GuildInfoInfoData elsewhere = open;
  elsewhere.guild_id = GuildNamed("Moonlit Bakers");
  bool left = false;
  Finish(lobby.ReqLeaveGuild(elsewhere, [&] { left = true; }, false));
  EXPECT_FALSE(left);
  EXPECT_EQ(PlayerDataManager::state->guild_id, open.guild_id);

  Finish(lobby.ReqLeaveGuild(elsewhere, [&] { left = true; }, true));
  EXPECT_TRUE(left);
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);
  EXPECT_EQ(GuildIdManager::Instance().Id, 0);
  EXPECT_FALSE(lobby.popupLoading) << "no cover is left";
}

TEST_F(GuildScreensFixture, BelowTheTeamLevelTheTabSaysOnlyThatTeamsComeLater) {
  EnterLobby(20, 0);
  driver.Tap("TabTeam");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Find("TeamNotDue"));
  EXPECT_TRUE(driver.Find("TeamLockIcon"));
  EXPECT_FALSE(driver.Find("TeamTutorial")) << "the words of the open teams lie over it";
  EXPECT_FALSE(driver.Find("TeamNone"));
}

TEST_F(GuildScreensFixture, ATeamIsMadeFromThePagesCreateFormByTaps) {
  UIManagerLobby& lobby = EnterTeamPage(21, 100);
  ASSERT_TRUE(driver.Find("TeamNone")) << "a player without a team sees the no-team panel";
  driver.WaitUntil([&] { return !lobby.guildDatas.empty(); });
  EXPECT_TRUE(driver.Find("GuildTeamViewSlot")) << "the recommended teams are listed";

  driver.Tap("TabTeamCreate");
  EXPECT_EQ(lobby.txtCreateCoin->Text(), "100");
  driver.Tap("TeamCreateName");
  driver.Type("Owls");
  driver.Tap("TeamCreateTypeUp");
  EXPECT_EQ(lobby.txtGuildType->Text(), Localization::Get("Team_Type_Closed"));
  driver.Tap("TeamCreateLevelUp");
  EXPECT_TRUE(Toasted(Localization::Format("Team_Error_Require_Level", 50))) << "level 50 is above the player";
  EXPECT_EQ(lobby.txtMimumLevel->Text(), "0");
  driver.Tap("TeamCreateCrest");
  WaitUp("Ok");
  // The third crest, then OK.
  driver.TapAt(driver.Find("Crests")->Children()[2]->Get<RectTransform>()->ScreenRect().Center());
  driver.Tap("Ok");
  driver.Step(2);
  EXPECT_EQ(GuildIdManager::Instance().Logo, 3);

  TapWhenUp("TeamCreateGo");
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  driver.Step(2);
  EXPECT_EQ(PlayerDataManager::Coin(), 0);
  const GuildInfoInfoData made = InfoOf(PlayerDataManager::state->guild_id);
  EXPECT_EQ(std::tuple(made.name, made.logo, made.type), std::tuple("Owls", 3, 2));
  EXPECT_EQ(lobby.txtPeople->Text(), "1/50");
  EXPECT_TRUE(driver.Find("TeamChat")) << "the chat tab opens";
  EXPECT_TRUE(lobby.btnEdit->IsActiveSelf()) << "the new team's leader may edit it from the header at once";
  EXPECT_FALSE(driver.Find("TeamNone"));
}

TEST_F(GuildScreensFixture, ARecommendedListThatCameBackEmptyIsAskedForAgain) {
  UIManagerLobby& lobby = EnterTeamPage(21, 0);
  driver.WaitUntil([&] { return !lobby.guildDatas.empty() && !lobby.isViewListFetching; });
  // As a first reply of none leaves the page.
  lobby.guildDatas.clear();
  GuildManager::Instance().guildList.clear();
  lobby.dynamicContent->ClearItems();
  driver.Step(2);
  ASSERT_FALSE(driver.Find("GuildTeamViewSlot"));

  // Back to the list from another tab.
  driver.Tap("TabTeamCreate");
  driver.Tap("TabTeamRecommend");
  driver.WaitUntil([&] { return driver.Find("GuildTeamViewSlot"); });

  // Back to the page from another page.
  lobby.guildDatas.clear();
  lobby.dynamicContent->ClearItems();
  driver.Tap("TabHome");
  driver.Wait(0.5f);
  driver.Tap("TabTeam");
  driver.WaitUntil([&] { return driver.Find("GuildTeamViewSlot"); });
  EXPECT_FALSE(lobby.guildDatas.empty());
}

TEST_F(GuildScreensFixture, ATeamIsFoundFromThePagesSearchTabByTaps) {
  EnterTeamPage(30, 0);
  driver.Tap("TabTeamSearch");
  driver.Step(2);
  const auto fieldTop = [&] { return driver.Find("TeamSearchInput")->Get<RectTransform>()->ScreenRect().y; };
  const float before = fieldTop();
  driver.Tap("TeamSearchInput");
  driver.Type("Sunny");
  driver.Tap("TeamSearchGo");
  driver.WaitUntil([&] { return driver.Find("GuildTeamViewSlot"); });
  driver.Step(2);
  EXPECT_FLOAT_EQ(fieldTop(), before) << "the search field stays where it was once the results show";
  TapWhenUp("GuildTeamViewSlot/Team/View");
  driver.WaitUntil([] { return dynamic_cast<PopupTeamInfo*>(PopupManager::Instance().GetCurrentPopup()); });
  const GuildInfoInfoData info = dynamic_cast<PopupTeamInfo&>(*PopupManager::Instance().GetCurrentPopup()).info;
  EXPECT_EQ(info.name, "Sunny Orchard");
  TapWhenUp("Join");
  driver.WaitUntil([&] { return PlayerDataManager::state->guild_id == info.guild_id; });
  driver.WaitUntil([&] { return driver.Find("TeamChat"); });

  // The members tab lists the team, the player among them, and no one can be managed by a plain member.
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  TapWhenUp("TabTeamMembers");
  driver.WaitUntil([&] { return !lobby.myGuilddynamicPanel->Items().empty(); });
  ASSERT_TRUE(lobby.myGuildData);
  EXPECT_EQ(lobby.myGuildData->user_level, 1);
  EXPECT_EQ(lobby.myGuildData->gid, PlayerDataManager::Level()) << "the member row shows the player's own level";
  EXPECT_FALSE(lobby.btnEdit->IsActiveSelf());
  const int other = GuildManager::Instance().member_list.front().uid;
  TapMember(lobby, other);
  EXPECT_FALSE(lobby.guildBubble);
}

TEST_F(GuildScreensFixture, TheEditPopupRefusesABadWordAndSendsTheWholeRecordWithTheLogoKept) {
  UIManagerLobby& lobby = EnterLobby(120, 100);
  Create(lobby, "Owls");
  const GuildInfoInfoData before = InfoOf(GuildManager::Instance().myGuildinfo.guild_id);
  lobby.SetGuildEdit(GuildManager::Instance().myGuildinfo);
  auto* popup = dynamic_cast<PopupTeamEdit*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);

  // A bad word: refused here, nothing is sent, and the popup stays with the edits.
  popup->inputField_GuildDesc->SetText("you arse");
  popup->OnClickLevel(1);
  popup->OnChangeModifyGuild();
  EXPECT_TRUE(ToastedTerm("Popup_Name_CanNotUse"));
  EXPECT_EQ(InfoOf(before.guild_id).comment, before.comment);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), popup);
  EXPECT_EQ(popup->txtLevel->Text(), "50");

  // The description as it was, a raised level and the other type: the whole record goes, with the same logo.
  popup->inputField_GuildDesc->SetText(before.comment);
  popup->ChnageGuildType(0);
  popup->OnChangeModifyGuild();
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.minimum_level == 50; });
  const GuildInfoInfoData after = InfoOf(before.guild_id);
  EXPECT_EQ(std::tuple(after.comment, after.minimum_level, after.type, after.logo, after.name),
            std::tuple(before.comment, 50, before.type == 1 ? 2 : 1, before.logo, before.name));
  const GuildInfoInfoData& mine = GuildManager::Instance().myGuildinfo;
  EXPECT_EQ(std::tuple(mine.minimum_level, mine.type), std::tuple(50, after.type));
}

TEST_F(GuildScreensFixture, TheSearchTabShowsRequestsSaysWhenNothingIsFoundAndClearsBackToTheList) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  // A request the player sent earlier, which this lobby has not heard of.
  const int closed = GuildNamed("Moonlit Bakers");
  (void)Finish(TamblinGuild::JoinGuild({.guild_id = closed, .uid = PlayerDataManager::UserID()}));
  ASSERT_TRUE(lobby.pendingList.empty());

  // The first opening of the tab fetches the requests and shows them.
  driver.Tap("TabTeamSearch");
  driver.WaitUntil([&] { return driver.Find("GuildTeamPendingSlot"); });
  ASSERT_EQ(lobby.pendingList.size(), 1u);
  EXPECT_EQ(lobby.pendingList[0].guild_id, closed);

  // Nothing found: said on the page, and no rows.
  driver.Tap("TeamSearchInput");
  driver.Type("Zzzzz");
  driver.Tap("TeamSearchGo");
  driver.WaitUntil([] { return ToastedTerm("Team_Search_Error_1"); });
  EXPECT_TRUE(lobby.dynamicSearchContentPanel->Items().empty());

  // The clear leads back to the requests; with none left, to the full list.
  TapWhenUp("TeamSearchClear");
  driver.WaitUntil([&] { return driver.Find("GuildTeamPendingSlot"); });
  EXPECT_TRUE(driver.Find("TeamPendingTitle"));
  lobby.pendingList.clear();
  TapWhenUp("TeamSearchClear");
  EXPECT_FALSE(driver.Find("TeamPendingTitle")) << "no heading over no requests";
  TapWhenUp("TeamViewList");
  driver.WaitUntil([&] { return driver.Find("GuildTeamViewSlot"); });
  EXPECT_FALSE(GuildManager::Instance().guildList.empty());

  // The popup's search that finds nothing says nothing.
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->Get<UIAlert>()) node->SetActive(false);
  lobby.OnOpenSearchPopup();
  auto* popup = dynamic_cast<PopupTeamSearch*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  popup->inputField_GuildName->SetText("Zzzzz");
  popup->OnClickSearchGuild();
  driver.WaitUntil([&] { return !popup->btnViewList->IsActiveSelf(); });
  EXPECT_TRUE(popup->dynamicContentPanel->Items().empty());
  EXPECT_FALSE(ToastedTerm("Team_Search_Error_1"));
}

TEST_F(GuildScreensFixture, TheLeaderAppointsDemotesAndRemovesFromTheMemberBubble) {
  UIManagerLobby& lobby = EnterTeamPage(21, 100);
  driver.Tap("TabTeamCreate");
  driver.Tap("TeamCreateName");
  driver.Type("Owls");
  driver.Tap("TeamCreateGo");
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  const int guild = PlayerDataManager::state->guild_id;
  std::vector<std::unique_ptr<Backend::GuildClient>> mates;
  for (int uid = 501; uid <= 503; ++uid) {
    mates.push_back(std::make_unique<Backend::GuildClient>(server, uid, serverFolder / "backend.db"));
    ASSERT_EQ(mates.back()->Guild("joinGuild", {{"guild_id", guild}}).code, 200);
  }
  Finish(GuildManager::Instance().MyTeamInfo());
  driver.Tap("TabTeamMembers");
  driver.WaitUntil([&] { return lobby.myGuilddynamicPanel->Items().size() == 4; });
  EXPECT_TRUE(lobby.btnEdit->IsActiveSelf()) << "the leader may edit";

  const auto roleOf = [](int uid) { return static_cast<int>(GuildManager::Instance().FindMemberType(uid)); };
  TapMember(lobby, 501);
  ASSERT_EQ(BubblePanel(lobby), 0) << "a plain member's row offers the appointment";
  driver.Tap("MakeCoLeader");
  EXPECT_FALSE(lobby.guildBubble) << "the bubble closes as it asks";
  TapWhenUp("Confirm");
  driver.WaitUntil([&] { return roleOf(501) == 8; });

  // A press beside the bubble closes it; one on it does not.
  TapMember(lobby, 502);
  ASSERT_EQ(BubblePanel(lobby), 0);
  driver.TapAt(driver.PointOf("BubbleNickname"));
  EXPECT_TRUE(lobby.guildBubble);
  driver.TapAt(driver.PointOf("TeamHeader"));
  EXPECT_FALSE(lobby.guildBubble);

  TapMember(lobby, 501);
  ASSERT_EQ(BubblePanel(lobby), 1) << "a co-leader's row offers the demotion";
  driver.Tap("FireCoLeader");
  TapWhenUp("Confirm");
  driver.WaitUntil([&] { return roleOf(501) == 1; });

  TapMember(lobby, 503);
  driver.Tap("KickOut");
  TapWhenUp("Confirm");
  driver.WaitUntil([&] { return lobby.myGuilddynamicPanel->Items().size() == 3; });
  EXPECT_EQ(InfoOf(guild).user_count, 3) << "the service removed the member";

  // The chat's notice of a change fetches the members again; the same members keep their rows, and a bubble opened
  // meanwhile stays open.
  TapMember(lobby, 502);
  ASSERT_EQ(BubblePanel(lobby), 0);
  lobby.JoinElsePlayer();
  driver.Step(2);
  EXPECT_EQ(BubblePanel(lobby), 0) << "the refresh closed the bubble";
  // The removal's own notice, which does the same.
  WaitForChat([] { return Noticed(54); });
  driver.Step(2);
  EXPECT_EQ(BubblePanel(lobby), 0);
  driver.TapAt(driver.PointOf("TeamHeader"));

  // The leader's own row and a co-leader looking at a member open no panel.
  TapMember(lobby, PlayerDataManager::UserID());
  EXPECT_FALSE(lobby.guildBubble);
  lobby.myGuildData->user_level = 8;
  TapMember(lobby, 502);
  EXPECT_EQ(BubblePanel(lobby), -1);
}

TEST_F(GuildScreensFixture, ARankingRowsBubbleOpensThatTeamsInformation) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  const GuildInfoInfoData open = InfoOf(GuildNamed("Moonlit Bakers"));
  // A ranking row on the team page's canvas stands in for the ranking page's list.
  Node& row = driver.Find("TeamRoot")->AddChild("RankRow");
  row.SetActive(false);
  Kit::ComposeAs<GuildRankSlot>(row);
  GuildRankSlot& slot = *row.Get<GuildRankSlot>();
  slot.info = RankInfo{};
  slot.info->guild_id = open.guild_id;
  slot.info->guild_name = open.name;
  row.SetActive(true);
  slot.Init(4);
  driver.Step(2);
  driver.TapAt(row.FindDescendant("Team")->Get<RectTransform>()->ScreenRect().Center());
  driver.Step(2);
  ASSERT_TRUE(lobby.rankBubble);
  TapWhenUp("TeamInfo");
  driver.WaitUntil([] { return dynamic_cast<PopupTeamInfo*>(PopupManager::Instance().GetCurrentPopup()); });
  EXPECT_EQ(dynamic_cast<PopupTeamInfo&>(*PopupManager::Instance().GetCurrentPopup()).info.name, "Moonlit Bakers");

  // A row without a team opens nothing.
  slot.info->guild_id = 0;
  lobby.rankBubble->Get<RankGuildInfoBubble>()->UnActive();
  slot.OnClickBubble();
  EXPECT_FALSE(lobby.rankBubble);
}

// Two players on one backend and its chat: the player makes a closed team by taps; a second player finds it by name
// and asks to join; the player accepts the request row; they chat; the player asks for lives and the mate helps.
TEST_F(GuildScreensFixture, TwoPlayersMakeAskAcceptChatAndShareALife) {
  using Tamblin::Guild::Net::GuildInfoRes;
  EnterTeamPage(21, 100);
  driver.Tap("TabTeamCreate");
  driver.Tap("TeamCreateName");
  driver.Type("Owls");
  driver.Tap("TeamCreateTypeUp");
  TapWhenUp("TeamCreateGo");
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  const int guild = PlayerDataManager::state->guild_id;
  const auto entry = [](const std::function<bool(const IDataGuildChat&)>& pick) {
    for (const auto& [key, chat] : GuildManager::Instance().dicGuildChatList)
      if (chat && pick(*chat)) return chat;
    return std::shared_ptr<IDataGuildChat>();
  };

  // The mate searches "Owl", finds the team and asks; the request row comes to the player's chat.
  Backend::GuildClient mate = Mate(601);
  const auto found = mate.Guild("searchGuild", {{"search_name", "Owl"}});
  ASSERT_EQ(found.code, 200);
  ASSERT_TRUE(std::ranges::any_of(found.data, [&](const auto& row) { return row["guild_id"] == guild; }));
  const auto asked = mate.Change("joinGuild", {{"guild_id", guild}});
  ASSERT_EQ(asked.code, 200);
  EXPECT_EQ(asked.data["chat_data"]["message_type"], 51) << "a closed team is asked";
  TapWhenUp("BtnAccept");
  WaitForChat([&] { return InfoOf(guild).user_count == 2; });
  WaitForChat([] { return Noticed(52); });
  WaitForChat([&] { return UIManagerLobby::Find()->txtPeople->Text() == "2/50"; });

  // They chat: the mate's line arrives; the player's typed line reaches the mate.
  ASSERT_TRUE(mate.Enter(guild));
  mate.Send({{"message_type", 1}, {"message", "hoo hoo"}});
  WaitForChat([&] {
    return entry([](const IDataGuildChat& chat) {
             const auto* line = dynamic_cast<const DataGuildChat*>(&chat);
             return line && line->Chat == "hoo hoo";
           }) != nullptr;
  });
  // A line that comes in live reads no age, in a team just made as in one joined.
  const auto hoo = std::ranges::find_if(ChatManager::Instance().chatSlotList, [](const Ref<GuildChatSlot>& row) {
    return row && row->messageType == MessageGetType::Basic && row->txtChat[0]->Text() == "hoo hoo";
  });
  ASSERT_NE(hoo, ChatManager::Instance().chatSlotList.end());
  EXPECT_EQ((*hoo)->txtTime[0]->Text(), "");
  TapWhenUp("TeamChatInput");
  driver.Type("welcome");
  driver.Tap("TeamChatSend");
  EXPECT_TRUE(mate.Await([](const auto& message) { return message.value("message", "") == "welcome"; }));

  // The player asks for lives: "0/5" and four hours of waiting; the mate helps, and the row reads "1/5".
  const std::int64_t before = Platform::Clock::UtcNow().ToUnixSeconds();
  driver.Tap("TeamAskLives");
  const auto* ask = mate.Await([](const auto& message) { return message.value("message_type", 0) == 100; });
  ASSERT_TRUE(ask);
  const std::int64_t key = (*ask)["extra_param"]["requestMessageKey"];
  std::shared_ptr<DataGuildChatEnergy> own;
  WaitForChat([&] {
    own = std::dynamic_pointer_cast<DataGuildChatEnergy>(entry([](const IDataGuildChat& chat) {
      const auto* energy = dynamic_cast<const DataGuildChatEnergy*>(&chat);
      return energy && energy->Type == ChatType::Energy;
    }));
    return own != nullptr;
  });
  const auto rowText = [&] {
    for (const Ref<GuildChatSlot>& row : ChatManager::Instance().chatSlotList)
      if (row && row->key == own->Key)
        for (const Ref<Label>& count : row->txtHeartCnt)
          if (count && count->GetNode().IsActiveInHierarchy()) return count->Text();
    return std::string();
  };
  EXPECT_EQ(rowText(), "0/5");
  EXPECT_NEAR(PlayerDataManager::state->guild_life_expire_timestamp - before, 14400, 5);
  mate.Send({{"message_type", 101}, {"extra_param", {{"requestMessageKey", key}}}});
  WaitForChat([&] { return own->HelpCnt == 1; });
  driver.Step(2);
  EXPECT_EQ(rowText(), "1/5");
  EXPECT_TRUE(mate.Await([](const auto& message) {
    return message.value("message_type", 0) == 101 && message["extra_param"].value("receiveCount", 0) == 1;
  })) << "the mate sees the count too";
}

/// The life request row of that member in the chat, or null.
GuildChatSlot* RequestRow(std::int64_t uid) {
  for (const Ref<GuildChatSlot>& slot : ChatManager::Instance().chatSlotList)
    if (slot && slot->messageType == MessageGetType::Heart && slot->uid == uid) return slot.Get();
  return nullptr;
}

TEST_F(GuildScreensFixture, AFilledRequestTakesOnlyItsOwnCountOffTheBadgeAndALostRaceForTheLastLifeSaysSo) {
  UIManagerLobby& lobby = EnterTeamPage(21, 100);
  Create(lobby, "Owls");
  const int guild = PlayerDataManager::state->guild_id;
  ChatManager& chat = ChatManager::Instance();
  WaitForChat([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });
  std::vector<std::unique_ptr<Backend::GuildClient>> mates;
  for (int uid = 601; uid <= 606; ++uid) {
    mates.push_back(std::make_unique<Backend::GuildClient>(server, uid, serverFolder / "backend.db"));
    ASSERT_EQ(mates.back()->Change("joinGuild", {{"guild_id", guild}}).code, 200) << "an open team";
    ASSERT_TRUE(mates.back()->Enter(guild));
  }
  const auto badgeShown = [&] { return lobby.txtReqHeart->GetNode().Parent()->IsActiveSelf(); };

  // A mate's request waits for the player's help: the badge says 1.
  mates[0]->Send({{"message_type", 100}});
  WaitForChat([&] { return RequestRow(601) != nullptr; });
  EXPECT_EQ(chat.reqHeartCnt, 1);
  EXPECT_TRUE(badgeShown());

  // The player's own request fills on screen, which was never on the badge.
  driver.Tap("TeamAskLives");
  const int me = PlayerDataManager::UserID();
  WaitForChat([&] { return RequestRow(me) != nullptr; });
  const std::int64_t own = RequestRow(me)->setHeartData->RequestMessageKey;
  ASSERT_TRUE(lobby.goChatBtn[0]->IsActiveInHierarchy()) << "the chat shows";
  for (std::size_t i = 1; i < mates.size(); ++i)
    mates[i]->Send({{"message_type", 101}, {"extra_param", {{"requestMessageKey", own}}}});
  WaitForChat([&] { return RequestRow(me) && RequestRow(me)->setHeartData->HelpCnt == 5; });
  // A full row goes half a second after its last help.
  driver.Wait(0.7f);
  EXPECT_FALSE(RequestRow(me)) << "the full request went";
  EXPECT_EQ(chat.reqHeartCnt, 1) << "the mate's request still waits";
  EXPECT_TRUE(badgeShown());

  // Another helper takes the mate's last life first: the player's help is refused at once, saying why.
  GuildChatSlot& theirs = *RequestRow(601);
  const std::int64_t key = theirs.setHeartData->RequestMessageKey;
  server.OnServerThread([&](Backend::GuildStore& store, Backend::ChatService&) {
    Platform::Json full = store.FindMessage(guild, key)->extra;
    full["receiveCount"] = 5;
    store.SetExtra(guild, key, full);
  });
  theirs.OnClickHelp();
  ASSERT_EQ(lobby.heartReqSlot.Get(), &theirs);
  WaitForChat([&] { return !lobby.heartReqSlot; });
  EXPECT_FALSE(chat.isChat) << "no time-out left running";
  EXPECT_TRUE(ToastedTerm("GuildErrorMessage_MaxReceiveCount"));
  EXPECT_FALSE(ToastedTerm("Networt_Error"));
  EXPECT_FALSE(lobby.popupLoading);
}

TEST_F(GuildScreensFixture, AnAskAnsweredByTheAskersOwnJoinLeavesTheChat) {
  EnterTeamPage(21, 100);
  driver.Tap("TabTeamCreate");
  driver.Tap("TeamCreateName");
  driver.Type("Owls");
  driver.Tap("TeamCreateTypeUp");
  TapWhenUp("TeamCreateGo");
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  const int guild = PlayerDataManager::state->guild_id;
  const auto askRow = []() -> GuildChatSlot* {
    for (const Ref<GuildChatSlot>& row : ChatManager::Instance().chatSlotList)
      if (row && row->messageType == MessageGetType::Join && row->GetNode().IsActiveSelf()) return row.Get();
    return nullptr;
  };

  // The mate asks the closed team; then the team opens and the mate comes in by itself.
  const Backend::GuildClient mate = Mate(601);
  ASSERT_EQ(mate.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  WaitForChat([&] { return askRow() != nullptr; });
  const auto [opened, code] = Finish(
      TamblinGuild::ModifyGuild({guild, PlayerDataManager::UserID(), "", 1, 0, GuildIdManager::Instance().Logo}));
  ASSERT_EQ(code, TamblinGuild::EnumErrorCode::SUCCESS);
  ASSERT_EQ(mate.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  WaitForChat([] { return Noticed(52); });
  driver.Step(2);
  EXPECT_EQ(askRow(), nullptr) << "the ask of a mate who is in the team already still offers to accept";
}

TEST_F(GuildScreensFixture, ARemovedPlayerWatchingTheChatGoesBackToNoTeam) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  const Backend::GuildClient leader = Mate(701);
  const auto made = leader.Guild("createGuild",
                                 {{"logo", 2}, {"name", "Herons"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}});
  ASSERT_EQ(made.code, 200);
  const int guild = made.data["guild_id"];
  Finish(lobby.SetGuildJoinGuild(InfoOf(guild), {}));
  driver.WaitUntil([&] {
    return driver.Find("TeamChat") && ChatManager::Instance().Chat() &&
           ChatManager::Instance().Chat()->isInitCreateChat;
  });
  ASSERT_FALSE(ChatManager::Instance().chatSlotList.empty());

  ASSERT_EQ(leader.Change("banGuildUser", {{"guild_id", guild}, {"uid", PlayerDataManager::UserID()}}).code, 200);
  WaitForChat([&] { return PlayerDataManager::state->guild_id == 0 && driver.Find("TeamNone"); });
  EXPECT_TRUE(ChatManager::Instance().chatSlotList.empty()) << "no chat row is left";
  EXPECT_TRUE(GuildManager::Instance().dicGuildChatList.empty());
  driver.WaitUntil([&] { return !lobby.popupLoading; });
  EXPECT_FALSE(driver.Find("TeamChat"));
}

TEST_F(GuildScreensFixture, ShowAllTeamsAfterTheSearchPopupListsThemAndAnAskedTeamShowsItsWaitingMark) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  driver.WaitUntil([&] { return !lobby.guildDatas.empty() && !lobby.isViewListFetching; });
  // The search popup, opened from the settings and closed, takes the list with it.
  lobby.OnOpenSearchPopup();
  driver.WaitUntil([] { return dynamic_cast<PopupTeamSearch*>(PopupManager::Instance().GetCurrentPopup()); });
  TapWhenUp("Close");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); });
  ASSERT_TRUE(GuildManager::Instance().guildList.empty());

  TapWhenUp("TabTeamSearch");
  TapWhenUp("TeamViewList");
  const auto rowOf = [&](const std::string& name) -> GuildTeamViewSlot* {
    for (DynamicContent<int>* item : lobby.dynamicSearchContentPanel->Items())
      if (auto* row = dynamic_cast<GuildTeamViewSlot*>(item); row && row->txtTeamName->Text() == name) return row;
    return nullptr;
  };
  driver.WaitUntil([&] { return rowOf("Moonlit Bakers") != nullptr; });
  EXPECT_FALSE(rowOf("Moonlit Bakers")->btnPending->GetNode().IsActiveSelf()) << "not asked yet";

  // Asked, the closed team's row says the player waits, and a tap on the mark says so too.
  Finish(lobby.SetGuildJoinGuild(InfoOf(GuildNamed("Moonlit Bakers")), {}));
  ASSERT_EQ(lobby.pendingList.size(), 1u);
  GuildTeamViewSlot& asked = *rowOf("Moonlit Bakers");
  ASSERT_TRUE(asked.btnPending->GetNode().IsActiveSelf());
  EXPECT_FALSE(asked.goOpen->IsActiveSelf());
  EXPECT_FALSE(rowOf("Sunny Orchard")->btnPending->GetNode().IsActiveSelf());
  driver.Wait(2);
  const Vec2 mark = asked.btnPending->GetNode().Get<RectTransform>()->ScreenRect().Center();
  driver.TapAt(mark);
  driver.Step(2);
  EXPECT_TRUE(ToastedTerm("Team_Message_Wating_Accept"));
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << "the mark is no way into the team's information";
}

TEST_F(GuildScreensFixture, OfflineATabTapTurnsTheTeamPageToItsOfflinePanelAlone) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  const auto onlyOffline = [](const UIManagerLobby& page) {
    return page.pnOffline->IsActiveSelf() &&
           std::ranges::none_of(page.pnStartGuild, [](const Ref<Node>& panel) { return panel->IsActiveSelf(); });
  };
  ASSERT_FALSE(onlyOffline(lobby));
  // A tab tap once the network went turns the page to the offline panel.
  driver.SetOnline(false);
  driver.Wait(1);
  driver.Tap("TabTeamSearch");
  driver.Step(2);
  EXPECT_TRUE(onlyOffline(lobby));
}

TEST_F(GuildScreensFixture, AChangeTheServiceMadeStandsOnThePageWhenItsChatNoticeDoesNotGoOn) {
  UIManagerLobby& lobby = EnterLobby(30, 100);
  // No address to forward to: every membership notice fails to reach the chat.
  TamblinGuild::SetPushUrl("");

  const GuildInfoInfoData open = InfoOf(GuildNamed("Sunny Orchard"));
  bool joined = false;
  Finish(lobby.SetGuildJoinGuild(open, [&] { joined = true; }));
  EXPECT_TRUE(joined);
  EXPECT_EQ(PlayerDataManager::state->guild_id, open.guild_id);
  driver.WaitUntil([&] { return GuildManager::Instance().myGuildinfo.guild_id == open.guild_id; });

  bool left = false;
  Finish(lobby.ReqLeaveGuild(open, [&] { left = true; }, false));
  EXPECT_TRUE(left);
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);

  // As a leader: an accepted request, a rejected one and a removal each end as done.
  lobby.ChnageGuildType(0);
  Create(lobby, "Owls");
  const int guild = PlayerDataManager::state->guild_id;
  const Backend::GuildClient accepted = Mate(701), rejected = Mate(702);
  for (const auto* mate : {&accepted, &rejected}) ASSERT_EQ(mate->Guild("joinGuild", {{"guild_id", guild}}).code, 200);
  std::vector<std::string> outcomes;
  Finish(lobby.ReqAcceptJoinUser(701, [&] { outcomes.push_back("accepted"); }, [&] { outcomes.push_back("failed"); }));
  Finish(lobby.ReqRejectJoinUser(702, [&] { outcomes.push_back("rejected"); }, [&] { outcomes.push_back("failed"); }));
  Finish(GuildManager::Instance().MyTeamInfo());
  ASSERT_EQ(GuildManager::Instance().member_list.size(), 2u);
  Finish(lobby.OnClickBanGuildUser(guild, 701, [&] { outcomes.push_back("removed"); }));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"accepted", "rejected", "removed"}));
  EXPECT_EQ(GuildManager::Instance().member_list.size(), 1u) << "the removed member's row is gone";
  EXPECT_EQ(InfoOf(guild).user_count, 1);
  EXPECT_FALSE(lobby.popupLoading);
}

TEST_F(GuildScreensFixture, WithTheTeamChatOffTheInputSendsNothingAndKeepsTheLine) {
  EnterTeamPage(21, 100);
  driver.Tap("TabTeamCreate");
  driver.Tap("TeamCreateName");
  driver.Type("Owls");
  TapWhenUp("TeamCreateGo");
  driver.WaitUntil([] { return GuildManager::Instance().myGuildinfo.guild_id != 0; });
  const int guild = PlayerDataManager::state->guild_id;
  Backend::GuildClient mate = Mate(601);
  ASSERT_EQ(mate.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  ASSERT_TRUE(mate.Enter(guild));

  Platform::Preferences::SetInt(OptionValueToggle_TeamChat::kChatingKey, 0);
  TapWhenUp("TeamChatInput");
  driver.Type("hi");
  driver.Press(Key::Enter);
  driver.Step(2);
  EXPECT_TRUE(ToastedTerm("Team_Chatting_Error_Disabled"));
  EXPECT_EQ(UIManagerLobby::Find()->inputFieldChat->Text(), "hi") << "kept for when the chat is on";
  EXPECT_FALSE(mate.Await([](const auto& message) { return message.value("message", "") == "hi"; }));
}

TEST_F(GuildScreensFixture, DraggingTheChatToItsTopLoadsOneOlderPageAtATime) {
  EnterTeamPage(30, 0);
  const int me = PlayerDataManager::UserID();
  server.OnServerThread([me](Backend::GuildStore& store, Backend::ChatService& service) {
    const std::int64_t team = store.FindByName("Pebble Pals")->id;
    store.AddMember(team, {.uid = me, .nickname = "Ada"});
    for (int index = 0; index < 70; ++index)
      service.Post(
          team,
          {.uid = Backend::GuildMates::kFirstMateUid, .name = "Soo-ah", .type = 1, .text = std::to_string(index)});
  });
  driver.Restart();
  driver.WaitUntil(
      [] {
        const ChatManager* chat = ChatManager::Find();
        return UIManagerLobby::Find() && chat && chat->Chat() && chat->Chat()->isInitCreateChat;
      },
      60);
  driver.Wait(1);
  PopupManager::Instance().DeleteAllPopup();
  driver.Wait(0.5f);
  TapWhenUp("TabTeam");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  driver.WaitUntil([&] {
    return lobby.mnScroll->CurrentTabIndex() == ScrollManager::kTeamTab && driver.Find("TeamChatList") &&
           driver.PointOf("TeamChatList").x < Platform::Screen::Size().x;
  });
  const auto rows = [] { return ChatManager::Instance().chatSlotList.size(); };
  ASSERT_EQ(rows(), 30u) << "the newest page";
  const Vec2 middle = driver.PointOf("TeamChatList");
  const auto topRow = [&]() -> const Node* {
    for (const Node* row : lobby.trChatParent->GetNode().Children())
      if (row->IsActiveSelf()) return row;
    return nullptr;
  };
  const auto inView = [&](const Node& row) {
    return lobby.chatScroll->Viewport().ScreenRect().Overlaps(row.Get<RectTransform>()->ScreenRect());
  };
  // Down the screen, which counts up from its bottom: the view moves towards its top. Until a page lands, each frame
  // remembers the oldest row; the frame it lands in tells whether that row, which the player was looking at, is
  // still in view. A page asked for lands in the next frame, under the finger or the fling as on a phone.
  const auto dragDown = [&](const std::function<void()>& frame) {
    Input::QueuePointerMove(middle + Vec2(0, 200));
    Input::QueuePointerButton(MouseButton::Left, true);
    frame();
    for (int step = 1; step <= 16; ++step) {
      Input::QueuePointerMove(middle + Vec2(0, 200 - 25 * step));
      frame();
    }
    Input::QueuePointerButton(MouseButton::Left, false);
    frame();
    for (int rest = 0; rest < 30; ++rest) frame();
  };
  for (const std::size_t expected : {60u, 70u}) {
    const std::size_t before = rows();
    const Node* looked = nullptr;
    std::optional<bool> stayed;
    const auto frame = [&] {
      if (!ChatManager::Instance().Chat()->isInitCreateChat)
        Platform::WebSocket::WaitForEvent(std::chrono::milliseconds(5000));
      driver.Step();
      if (rows() == before)
        looked = topRow();
      else if (!stayed && looked)
        stayed = inView(*looked);
    };
    for (int tries = 0; tries < 20 && rows() == before; ++tries) dragDown(frame);
    driver.WaitUntil([] { return ChatManager::Instance().Chat()->isInitCreateChat; });
    EXPECT_EQ(rows(), expected) << "one page more";
    EXPECT_FALSE(lobby.goLoading->IsActiveSelf());
    EXPECT_EQ(stayed, true) << "the page came in above what the player looked at, which stays in view";
  }
  EXPECT_EQ(std::dynamic_pointer_cast<DataGuildChat>(GuildManager::Instance().dicGuildChatList.begin()->second)->Chat,
            "0");
  // With the last page in, the top asks for nothing more.
  for (int tries = 0; tries < 3; ++tries) dragDown([&] { driver.Step(); });
  EXPECT_EQ(rows(), 70u);
  EXPECT_FALSE(lobby.goLoading->IsActiveSelf());
}

TEST_F(GuildScreensFixture, ThePagesMemberRowsKeepTheirTeamWhenAMateJoinsUnderAnotherTeamsInformation) {
  UIManagerLobby& lobby = EnterTeamPage(30, 0);
  const Backend::GuildClient leader = Mate(701);
  const auto made = leader.Guild("createGuild",
                                 {{"logo", 2}, {"name", "Herons"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}});
  ASSERT_EQ(made.code, 200);
  const int herons = made.data["guild_id"];
  Finish(lobby.SetGuildJoinGuild(InfoOf(herons), {}));
  driver.WaitUntil([&] { return ChatManager::Instance().Chat() && ChatManager::Instance().Chat()->isInitCreateChat; });
  TapWhenUp("TabTeamMembers");
  driver.WaitUntil([&] { return lobby.myGuilddynamicPanel->Items().size() == 2; });

  // Another team's information is on top when a mate joins the player's own.
  const auto [other, code] = Finish(TamblinGuild::GuildInfo({.guild_id = GuildNamed("Moonlit Bakers")}));
  ASSERT_TRUE(other && other->data);
  auto* popup = PopupManager::Instance().Open<PopupTeamInfo>(E_Popup::PopupTeamInfo);
  popup->Init(*other);
  ASSERT_EQ(Mate(702).Change("joinGuild", {{"guild_id", herons}}).code, 200);
  WaitForChat([&] { return lobby.myGuilddynamicPanel->Items().size() == 3; });
  driver.Step(2);
  popup->OnPopupClose();
  driver.Step(2);
  std::set<int> shown;
  for (DynamicContent<int>* item : lobby.myGuilddynamicPanel->Items()) {
    const auto& row = dynamic_cast<GuildInfoSlot&>(*item);
    EXPECT_EQ(row.guildData.guild_id, herons);
    EXPECT_TRUE(row.checkMyGuild);
    shown.insert(row.infoData.uid);
  }
  EXPECT_EQ(shown, (std::set<int>{701, 702, PlayerDataManager::UserID()}));
}

}  // namespace
