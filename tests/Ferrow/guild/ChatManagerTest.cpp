#include "Ferrow/guild/ChatManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <nlohmann/json.hpp>

#include "Backend/Server.h"
#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/rush/ButtonTimeLimit.h"
#include "Ferrow/shop/BundleBanner.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/ShopScroll.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/device/Application.h"
#include "Platform/device/Screen.h"
#include "Platform/net/WebSocket.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Chat/TmblChat.h"
#include "Tamblin.Guild/TamblinGuild.h"
#include "support/platform/Driver.h"

namespace {

using namespace Community::Guild::Data;
using Tamblin::Guild::TamblinGuild;

/// The whole game, headless, against a backend of its own whose mates answer at once.
class GuildChatFixture : public testing::Test {
protected:
  explicit GuildChatFixture(bool isGoneGuildRefused = false)
      : server([this, isGoneGuildRefused] {
          // A folder of the server's own, which the game's restarts leave alone.
          std::string path = std::filesystem::temp_directory_path() / "ferrow-guild-XXXXXX";
          if (!mkdtemp(path.data())) throw std::runtime_error("cannot make the backend's folder");
          serverFolder = path;
          Backend::Server::Options options{.dataFolder = serverFolder};
          options.mates = {.chatEverySeconds = 0,
                           .askLivesEverySeconds = 0,
                           .answerSeconds = 0,
                           .helpsPerRequest = 2,
                           .vipPassAfterSeconds = 0};
          options.isGoneGuildRefused = isGoneGuildRefused;
          return options;
        }()),
        driver([this] {
          Settings::Override("serverUrl", server.Url());
          GameStart::Begin();
        }) {}
  ~GuildChatFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(serverFolder, ignored);
  }

  /// A new player starts in the first level; once past the levels below `level`, and once the server holds that, a
  /// restart is in the Lobby. Only the level's showing says that the login and its save merge are over, which a won
  /// level must not race.
  void EnterLobbyAtLevel(int level) {
    const auto showing = [](E_SCENE scene) {
      const SceneControlManager* scenes = SceneControlManager::Find();
      return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
    };
    driver.WaitUntil([&] { return showing(E_SCENE::Game); }, 60);
    for (int won = 1; won < level; ++won) PlayerDataManager::LevelClear(won);
    PlayerDataManager::UploadUserData();
    const int uploaded = PlayerDataManager::SyncVersion();
    driver.WaitUntil([&] {
      const auto& held = PlayerDataManager::state->lastServerData;
      return held && held->sync_version >= uploaded;
    });
    driver.Restart();
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    driver.WaitUntil([&] { return showing(E_SCENE::Lobby); }, 60);
    // The day's gift of the attendance calendar is taken first.
    driver.Wait(2);
    if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
      calendar->OnClickReceive();
      driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
      // Its gifts fly home with the lobby's input off.
      driver.Wait(2);
      driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
      driver.Wait(1);
    }
  }

  /// Joins the seeded guild as the lobby's join flow does, and opens its chat.
  void JoinAndOpen(const std::string& name) {
    Join(name);
    driver.WaitUntil([] {
      const ChatManager* chat = ChatManager::Find();
      return chat && chat->Chat() && chat->Chat()->isInitCreateChat;
    });
  }

  /// Joins the seeded guild and starts its chat, without waiting for the chat to answer.
  void Join(const std::string& name) {
    // The chat may start only once the token exchange has answered, which may take its ten tries, five seconds apart.
    driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); },
                     120);
    const int uid = PlayerDataManager::UserID();
    const auto search = Finish(TamblinGuild::SearchGuild({uid, name}));
    ASSERT_TRUE(search.first && search.first->data && !search.first->data->empty());
    guild = search.first->data->front().guild_id;
    ASSERT_EQ(Finish(TamblinGuild::JoinGuild({.guild_id = guild, .uid = uid})).second,
              TamblinGuild::EnumErrorCode::SUCCESS);
    PlayerDataManager::state->guild_id = guild;
    GuildManager::Instance().MyTeamInfo({}, true, true);
  }

  template <class T>
  T Finish(Platform::Task<T> task) {
    driver.WaitUntil([&] { return task.IsDone(); });
    return task.Result();
  }

  /// The first entry of that kind that the predicate picks.
  template <class Entry>
  std::shared_ptr<Entry> Find(const std::function<bool(const Entry&)>& pick = {}) {
    for (const auto& [key, entry] : GuildManager::Instance().dicGuildChatList)
      if (const auto found = std::dynamic_pointer_cast<Entry>(entry); found && (!pick || pick(*found))) return found;
    return nullptr;
  }

  /// Frames run faster than the wall clock here, but the chat's own time-outs (a help unanswered for 7 s) count them:
  /// a frame with nothing arriving waits long enough that a loaded machine's late reply still beats the time-out.
  void WaitFor(const std::function<bool()>& condition) {
    driver.WaitUntil([&] {
      WebSocket::WaitForEvent(std::chrono::milliseconds(50));
      return condition();
    });
  }

  int MateUid() const { return static_cast<int>(Backend::GuildMates::kFirstMateUid + 1); }

  /// A mate asks the team for lives, as the chat service relays it.
  void MateAsksForLives() {
    server.OnServerThread([&](Backend::GuildStore&, Backend::ChatService& service) {
      service.Broadcast(guild, MateUid(),
                        Platform::JsonReader(
                            Platform::Json{{"message_type", 100}, {"extra_param", Platform::Json::object()}}, "mate"));
    });
  }

  /// Holds the server's thread from its making until `Release`, so that nothing the game sends meanwhile is answered.
  class ServiceStall {
  public:
    explicit ServiceStall(Backend::Server& server)
        : held(std::async(std::launch::async, [this, &server] {
            server.OnServerThread([this](Backend::GuildStore&, Backend::ChatService&) {
              entered.set_value();
              release.get_future().wait();
            });
          })) {
      entered.get_future().wait();
    }
    ServiceStall(const ServiceStall&) = delete;
    ServiceStall& operator=(const ServiceStall&) = delete;
    ~ServiceStall() { Release(); }

    void Release() {
      if (isReleased) return;
      isReleased = true;
      release.set_value();
      held.get();
    }

  private:
    std::promise<void> entered, release;
    bool isReleased = false;
    std::future<void> held;
  };

  std::filesystem::path serverFolder;
  Backend::Server server;
  Driver driver;
  int guild = 0;
};

TEST_F(GuildChatFixture, ChatsWithTheMatesTradesLivesAndComesBackAfterADrop) {
  JoinAndOpen("Sunny Orchard");
  ChatManager& chat = ChatManager::Instance();
  const int me = PlayerDataManager::UserID();
  EXPECT_TRUE(Find<DataGuildChatNotice>([&](const auto& n) { return n.NoticeType == 52; })) << "the player's join";

  chat.Send("hi");
  WaitFor([&] {
    return Find<DataGuildChat>([](const auto& line) { return line.Type == ChatType::Right; }) &&
           Find<DataGuildChat>([](const auto& line) { return line.Type != ChatType::Right; });
  });
  EXPECT_EQ(Find<DataGuildChat>([](const auto& line) { return line.Type == ChatType::Right; })->Chat, "hi");

  // The player asks; two mates help, and each help is a life to take.
  EXPECT_EQ(Finish(chat.SendCustomMessage(ChatMessageType::REQ_ENERGY, VerifyReq())),
            Tamblin::Chat::EnumSendResult::SUCCESS);
  WaitFor([&] { return GuildManager::Instance().heartList.size() == 2; });
  const auto own = Find<DataGuildChatEnergy>([](const auto& e) { return e.Type == ChatType::Energy; });
  ASSERT_TRUE(own);
  EXPECT_EQ(own->HelpCnt, 2);

  // Helps seen again are no new lives: a mate's help sent out a second time, and one that an older server kept in the
  // channel, which comes back with every enter reply.
  const auto help = [&](std::int64_t stamp, std::int64_t helper) {
    return Backend::GuildStore::Message{
        .timestamp = stamp,
        .uid = helper,
        .name = "helper",
        .type = 101,
        .extra = {{"requestMessageKey", own->Key}, {"requestCount", 5}, {"receiveCount", 2}}};
  };
  server.OnServerThread([&](Backend::GuildStore& store, Backend::ChatService& service) {
    service.Send(guild, help(own->Key + 1, Backend::GuildMates::kFirstMateUid));
    service.Send(guild, help(own->Key + 2, Backend::GuildMates::kFirstMateUid + 1));
    store.Store(guild, help(own->Key + 3, 90000099));
  });

  // A mate asks; the player helps once, and a second help is refused.
  MateAsksForLives();
  WaitFor([&] {
    return Find<DataGuildChatEnergy>([](const auto& e) { return e.Type == ChatType::EnergyRequest; }) != nullptr;
  });
  const auto theirs = Find<DataGuildChatEnergy>([](const auto& e) { return e.Type == ChatType::EnergyRequest; });
  EXPECT_TRUE(theirs->AbleHelp);
  EXPECT_EQ(chat.reqHeartCnt, 1);
  chat.SendCustomMessage(ChatMessageType::HELP_ENERGY, VerifyHelp(MateUid(), theirs->Key, theirs->Message_id));
  WaitFor([&] { return theirs->HelpCnt == 1; });
  EXPECT_TRUE(theirs->HelpReward);

  // The network drops: nothing for ten seconds, then the same channel is back with the same chat.
  server.OnServerThread([](Backend::GuildStore&, Backend::ChatService& service) { service.DropAll(); });
  WaitFor([&] { return chat.Chat()->SocketState() == Tamblin::Chat::EnumChatSocketState::CLOSED; });
  const auto channel = chat.Chat();
  driver.Wait(9);
  EXPECT_EQ(chat.Chat()->SocketState(), Tamblin::Chat::EnumChatSocketState::CLOSED);
  driver.Wait(1.5f);
  WaitFor([&] { return chat.Chat()->SocketState() == Tamblin::Chat::EnumChatSocketState::OPEN; });
  EXPECT_EQ(chat.Chat(), channel);
  WaitFor([&] { return chat.Chat()->isInitCreateChat; });
  EXPECT_EQ(GuildManager::Instance().heartList.size(), 2u) << "lives are not counted again on the way back";
  EXPECT_TRUE(Find<DataGuildChat>([](const auto& line) { return line.Chat == "hi"; }));
  EXPECT_EQ(me, PlayerDataManager::UserID());
}

TEST_F(GuildChatFixture, PagesOlderMessagesOnePageAtATime) {
  server.OnServerThread([](Backend::GuildStore& store, Backend::ChatService& service) {
    const std::int64_t id = store.FindByName("Pebble Pals")->id;
    for (int index = 0; index < 70; ++index)
      service.Post(
          id, {.uid = Backend::GuildMates::kFirstMateUid, .name = "Soo-ah", .type = 1, .text = std::to_string(index)});
  });
  // The guild asks for level 20, so this player is let in by hand.
  driver.WaitUntil([] { return PlayerDataManager::UserID() != 0; });
  const int me = PlayerDataManager::UserID();
  server.OnServerThread([me](Backend::GuildStore& store, Backend::ChatService&) {
    store.AddMember(store.FindByName("Pebble Pals")->id, {.uid = me, .nickname = "me"});
  });
  driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); });
  server.OnServerThread([this](Backend::GuildStore& store, Backend::ChatService&) {
    guild = static_cast<int>(store.FindByName("Pebble Pals")->id);
  });
  PlayerDataManager::state->guild_id = guild;
  GuildManager::Instance().MyTeamInfo({}, true, true);
  ChatManager& chat = ChatManager::Instance();
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });
  auto& list = GuildManager::Instance().dicGuildChatList;
  EXPECT_EQ(list.size(), 30u);
  for (const size_t expected : {60u, 70u, 70u}) {
    chat.RequestHistory();
    WaitFor([&] { return chat.Chat()->isInitCreateChat; });
    EXPECT_EQ(list.size(), expected);
  }
  EXPECT_EQ(std::dynamic_pointer_cast<DataGuildChat>(list.begin()->second)->Chat, "0") << "the oldest comes first";
}

}  // namespace

namespace {

using Backend::GuildStore;

/// Stores a message of any kind in the channel, as an older client or server might have left it.
GuildStore::Message Stored(std::int64_t stamp, std::int64_t uid, int type, Platform::Json extra) {
  return {.timestamp = stamp, .uid = uid, .name = "someone", .type = type, .extra = std::move(extra)};
}

TEST_F(GuildChatFixture, OldOrEarlyMessagesNeverActOnTheChatAsItIsNow) {
  driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); });
  const int me = PlayerDataManager::UserID();
  // Another player, who has no guild yet.
  const int mate = 500;
  // The player leads a closed guild of their own, with one mate in it.
  const auto created = Finish(TamblinGuild::CreateGuild(
      {.uid = me, .logo = 1, .name = "Early Birds", .comment = "", .type = 2, .minimum_level = 0}));
  ASSERT_EQ(created.second, TamblinGuild::EnumErrorCode::SUCCESS);
  guild = created.first->data->guild_id;
  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) {
    store.AddMember(guild, {.uid = mate, .nickname = "Tobin"});
    // Long ago: the player was once removed, and the mate asked for lives twice.
    store.Store(guild, Stored(1000, mate, 54, {{"memberID", me}, {"memberName", "me"}}));
    store.Store(guild,
                Stored(2000, mate, 100, {{"requestMessageKey", 2000}, {"requestCount", 5}, {"receiveCount", 0}}));
    // Lately: the mate asked again, and someone asked to join.
    store.Store(guild,
                Stored(3000, mate, 100, {{"requestMessageKey", 3000}, {"requestCount", 5}, {"receiveCount", 0}}));
    for (int index = 0; index < 30; ++index)
      store.Store(guild, Stored(5000 + index, mate, 1, Platform::Json::object()));
    store.Store(guild, Stored(9000, 77, 51, Platform::Json::object()));
  });
  PlayerDataManager::state->guild_id = guild;

  // The chat opens before the member list is in, so the player's role is not known yet.
  ChatManager& chat = ChatManager::Instance();
  chat.Initialize();
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });
  EXPECT_FALSE(Find<DataGuildChatJoinRequest>());
  Finish(GuildManager::Instance().MyTeamInfo());
  ASSERT_TRUE(Find<DataGuildChatJoinRequest>()) << "the leader still sees the request once the role is known";

  // Paging in the old messages removes neither the player nor the mate's newer request.
  for (int page = 0; page < 3 && !Find<DataGuildChatNotice>(); ++page) {
    chat.RequestHistory();
    WaitFor([&] { return chat.Chat()->isInitCreateChat; });
  }
  ASSERT_TRUE(Find<DataGuildChatNotice>());
  EXPECT_EQ(PlayerDataManager::state->guild_id, guild);
  EXPECT_TRUE(GuildManager::Instance().dicGuildChatList.contains(3000));
  EXPECT_FALSE(GuildManager::Instance().dicGuildChatList.contains(2000)) << "the older request is the one replaced";

  // Leaving, then coming back from the background: nothing connects, and the cover does not stay up.
  chat.Disconnect();
  PlayerDataManager::state->guild_id = 0;
  Application::SetPaused(true);
  Application::SetPaused(false);
  driver.Wait(3);
  EXPECT_FALSE(chat.IsBlockingOverlayShown());
  EXPECT_EQ(chat.Chat()->SocketState(), Tamblin::Chat::EnumChatSocketState::CLOSED) << "nothing is trying to connect";
}

}  // namespace

namespace {

TEST_F(GuildChatFixture, ComingBackToTheLobbyAfterLeavingTheGuildLeavesNoCoverAndNoChat) {
  EnterLobbyAtLevel(2);
  JoinAndOpen("Sunny Orchard");
  ChatManager& chat = ChatManager::Instance();

  // Leaving: the chat lets go first, so the server's own close of the old channel cannot reach it, then the guild
  // service, then the player's guild.
  chat.Disconnect();
  ASSERT_EQ(Finish(TamblinGuild::LeaveGuild({.guild_id = guild, .uid = PlayerDataManager::UserID()})).second,
            TamblinGuild::EnumErrorCode::SUCCESS);
  PlayerDataManager::state->guild_id = 0;

  Application::SetPaused(true);
  Application::SetPaused(false);
  // At once: the join check of the first connection would hide the cover a little later and hide a fault.
  EXPECT_FALSE(chat.IsBlockingOverlayShown()) << "nothing is coming that would take the cover away";
  driver.Wait(11);
  ASSERT_TRUE(chat.Chat()) << "the closed channel stays held";
  EXPECT_EQ(chat.Chat()->SocketState(), Tamblin::Chat::EnumChatSocketState::CLOSED)
      << "no way back into the old guild, not even an attempt";
  EXPECT_TRUE(GuildManager::Instance().dicGuildChatList.empty());
}

}  // namespace

namespace {

TEST_F(GuildChatFixture, PausingWhileTheChatConnectsStillBringsTheChatBackOnResume) {
  using Tamblin::Chat::EnumChatSocketState;
  Join("Sunny Orchard");
  ChatManager& chat = ChatManager::Instance();
  driver.WaitUntil([&] { return chat.Chat() && chat.Chat()->SocketState() == EnumChatSocketState::CONNECTING; });
  const std::shared_ptr<Tamblin::Chat::IChat> connecting = chat.Chat();

  Application::SetPaused(true);
  // The attempt that was under way goes on and opens, with nobody listening.
  WaitFor([&] { return connecting->SocketState() == EnumChatSocketState::OPEN && connecting->isInitCreateChat; });
  ASSERT_TRUE(GuildManager::Instance().dicGuildChatList.empty());

  Application::SetPaused(false);
  WaitFor([&] {
    return chat.Chat() && chat.Chat()->isInitCreateChat && !GuildManager::Instance().dicGuildChatList.empty();
  });
  EXPECT_NE(chat.Chat(), connecting);
  EXPECT_FALSE(chat.IsBlockingOverlayShown());
}

}  // namespace

namespace {

TEST_F(GuildChatFixture, AJoinRequestHeldForAChatThatWasLetGoIsNeverApplied) {
  driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); });
  const int me = PlayerDataManager::UserID();
  const auto created = Finish(TamblinGuild::CreateGuild(
      {.uid = me, .logo = 1, .name = "Late Owls", .comment = "", .type = 2, .minimum_level = 0}));
  ASSERT_EQ(created.second, TamblinGuild::EnumErrorCode::SUCCESS);
  guild = created.first->data->guild_id;
  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) {
    store.Store(guild, Stored(9000, 77, 51, Platform::Json::object()));
  });
  PlayerDataManager::state->guild_id = guild;

  // The request comes in before the member list, so it waits for the player's role.
  ChatManager& chat = ChatManager::Instance();
  chat.Initialize();
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });
  EXPECT_FALSE(Find<DataGuildChatJoinRequest>());

  // The chat is let go before the role is known: what it held goes with it.
  chat.Disconnect();
  Finish(GuildManager::Instance().MyTeamInfo());
  EXPECT_FALSE(Find<DataGuildChatJoinRequest>());
}

TEST_F(GuildChatFixture, HelpingAMateFromTheChatPaysFiveCoinsWhenThePlayersOwnHelpComesBack) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  // The player waits for the echo of a request of their own: a mate's request starts no cooldown.
  chat.isReqHeart = true;
  const int cooldown = PlayerDataManager::state->guild_life_expire_timestamp;
  MateAsksForLives();
  const auto row = [&]() -> GuildChatSlot* {
    for (const Ref<GuildChatSlot>& slot : chat.chatSlotList)
      if (slot && slot->messageType == MessageGetType::Heart && slot->uid == MateUid()) return slot.Get();
    return nullptr;
  };
  WaitFor([&] { return row() != nullptr; });
  const auto theirs = Find<DataGuildChatEnergy>([](const auto& e) { return e.Type == ChatType::EnergyRequest; });
  ASSERT_TRUE(theirs);
  EXPECT_EQ(chat.reqHeartCnt, 1);
  EXPECT_TRUE(chat.isReqHeart) << "still waiting for the player's own";
  EXPECT_EQ(PlayerDataManager::state->guild_life_expire_timestamp, cooldown);
  const int coins = PlayerDataManager::Coin();

  row()->OnClickHelp();
  EXPECT_EQ(lobby.heartReqSlot.Get(), row()) << "one help in flight, held by its row";
  WaitFor([&] { return !lobby.heartReqSlot && PlayerDataManager::Coin() != coins; });
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 5);
  EXPECT_TRUE(PlayerDataManager::FindHeartData(MateUid(), theirs->Key));
  ASSERT_TRUE(row());
  EXPECT_EQ(row()->txtHeartCnt[0]->Text(), std::to_string(theirs->HelpCnt) + "/5");
  EXPECT_EQ(chat.reqHeartCnt, 0) << "the request helped is no longer open";

  // A tap on a request already helped pays nothing and sends nothing.
  row()->OnClickHelp();
  driver.Wait(1);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 5);
  EXPECT_FALSE(lobby.heartReqSlot);
  EXPECT_EQ(chat.reqHeartCnt, 0) << "never below none";

  // The echo of the player's own request ends the wait and starts the cooldown.
  chat.SendCustomMessage(ChatMessageType::REQ_ENERGY, VerifyReq());
  WaitFor([&] { return !chat.isReqHeart; });
  EXPECT_GT(PlayerDataManager::state->guild_life_expire_timestamp, Clock::UtcNow().ToUnixSeconds());
}

TEST_F(GuildChatFixture, TheChatInputCutsRefusesMasksAndKeepsALineThatDidNotGoOut) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ASSERT_TRUE(lobby.inputFieldChat);
  TextField& input = *lobby.inputFieldChat;
  const auto lines = [] {
    std::vector<std::string> own;
    for (const auto& [key, entry] : GuildManager::Instance().dicGuildChatList)
      if (const auto line = std::dynamic_pointer_cast<DataGuildChat>(entry); line && line->Type == ChatType::Right)
        own.push_back(line->Chat);
    return own;
  };

  input.SetTextWithoutNotify("  you arse  ");
  lobby.ChatSendOn();
  driver.Wait(1);
  EXPECT_EQ(input.Text(), "you arse") << "refused, trimmed and kept for the player to mend";
  EXPECT_TRUE(lines().empty());

  input.SetTextWithoutNotify("see shop.example.com");
  lobby.ChatSendOn();
  WaitFor([&] { return !lines().empty(); });
  EXPECT_EQ(input.Text(), "");
  EXPECT_EQ(lines().front().find("example.com"), std::string::npos) << lines().front();

  // Wired as the team page wires it, typing past 100 bytes cuts the line at once; a cut inside a character leaves
  // U+FFFD at its end.
  lobby.SetInputField();
  input.SetText(std::string(101, 'a'));
  EXPECT_EQ(input.Text(), std::string(100, 'a'));
  input.SetTextWithoutNotify("");
  input.SetText(std::string(99, 'a') + "\u00e9");
  EXPECT_EQ(input.Text(), std::string(99, 'a') + "\ufffd");

  // With the channel gone the line does not go out, and stays to be sent again.
  ChatManager::Instance().Disconnect();
  input.SetTextWithoutNotify("still here");
  const auto send = lobby.ChatSendOn();
  driver.WaitUntil([&] { return send.IsDone(); });
  EXPECT_EQ(input.Text(), "still here");
}

TEST_F(GuildChatFixture, ALifeRequestIsRefusedInTheCooldownOrWithMoreThanTenLivesEitherWay) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  const auto toasted = [](std::string_view term) {
    for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
      if (node && node->IsActiveInHierarchy())
        if (const UIAlert* alert = node->Get<UIAlert>();
            alert && alert->txtDesc && alert->txtDesc->Text() == Localization::Get(term))
          return true;
    return false;
  };
  struct Case {
    int lives;
    int waiting;
    int cooldownLeft;
    const char* refusal;  // none: the request goes out
  };
  // The cooldown is checked first, then the lives, then the lives waiting to be taken; ten of each still asks.
  for (const Case& c :
       {Case{5, 0, 600, "Team_Request_Error"}, Case{11, 11, 600, "Team_Request_Error"},
        Case{11, 0, 0, "Team_Request_Error_2"}, Case{5, 11, 0, "Team_Request_Error_2"}, Case{10, 10, 0, nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.waiting << " waiting, " << c.cooldownLeft << " s");
    for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
      if (node && node->Get<UIAlert>()) node->SetActive(false);
    PlayerDataManager::SetLife(c.lives);
    GuildManager::Instance().heartList.assign(c.waiting, GetHelpList{});
    PlayerDataManager::state->guild_life_expire_timestamp =
        static_cast<int>(Clock::UtcNow().ToUnixSeconds() + c.cooldownLeft);
    lobby.OnClickHeart();
    if (c.refusal) {
      EXPECT_TRUE(toasted(c.refusal));
      EXPECT_FALSE(chat.isReqHeart) << "nothing was asked";
    } else {
      EXPECT_TRUE(chat.isReqHeart);
      EXPECT_FALSE(toasted("Team_Request_Error") || toasted("Team_Request_Error_2"));
      WaitFor([&] { return !chat.isReqHeart; });
      EXPECT_TRUE(Find<DataGuildChatEnergy>([](const auto& e) { return e.Type == ChatType::Energy; }));
    }
  }
}

/// Each shown rectangle down to the shown parts of `node` that have no shown child.
void ForEachShownPart(const Node& node, const std::function<void(const Rect&)>& take) {
  bool hasShownChild = false;
  for (Node* child : node.Children())
    if (child->IsActiveSelf()) {
      hasShownChild = true;
      ForEachShownPart(*child, take);
    }
  if (hasShownChild) return;
  if (const RectTransform* rect = node.Get<RectTransform>(); rect && !rect->ScreenRect().IsEmpty())
    take(rect->ScreenRect());
}

/// The tutorial's arrow stands just over that control, pointing down at it.
void ExpectArrowOver(Driver& driver, const UIManagerLobby& lobby, std::string_view target) {
  ASSERT_TRUE(lobby.guildArrow && lobby.guildArrow->IsActiveInHierarchy());
  const Vec2 arrow = lobby.guildArrow->Get<RectTransform>()->ScreenRect().Center();
  const Vec2 control = driver.PointOf(target);
  EXPECT_LT(glm::distance(arrow, control), 160)
      << "the arrow at " << arrow.x << ", " << arrow.y << ", " << target << " at " << control.x << ", " << control.y;
  // The screen counts up from its bottom.
  EXPECT_GT(arrow.y, control.y) << "above " << target;
}

TEST_F(GuildChatFixture, TheTeamTutorialLeadsByTheTabToTheJoinButtonOnce) {
  // The player comes to the team level through a restart, with no won level to start the tutorial.
  EnterLobbyAtLevel(21);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  WaitFor([&] { return lobby.isGuildTutorial; });
  // The day's calendar was taken on the way in: its rating sheet waits until the tutorial is through.
  const auto* store = dynamic_cast<const Platform::SimulatedStoreReview*>(&Platform::StoreReview::Client());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->launchCount, 0);
  ASSERT_TRUE(driver.Find("TeamTutorialLayer"));
  // The cover says teams are open: no padlock on it.
  EXPECT_TRUE(driver.Find("TeamTutorial"));
  EXPECT_FALSE(driver.Find("TeamLockIcon"));
  EXPECT_TRUE(driver.Find("TeamOpenIcon"));
  // The bubble stands over its arrow, whole on the screen and over none of the home page's buttons, at every shape,
  // with the buttons a player this far on has: the stopwatch, the first offer, the cookie and balloon events and the
  // collect event's beside the Level button.
  MNCollectEvent::Find()->panel->SetActive(true);
  lobby.GetNode().FindDescendant("ButtonTimeLimit")->Get<ButtonTimeLimit>()->stopwatch->GetNode().SetActive(true);
  for (Node* button : {&lobby.iconPumblesCookieButton->GetNode(), &lobby.iconBalloonCollectButton->GetNode()})
    button->SetActive(true);
  Node& offers = lobby.bundleBannerContainer->GetNode();
  offers.SetActive(true);
  offers.FindDescendant("WelcomeBanner")->SetActive(true);
  for (const Vec2i& size :
       {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{768, 1024}, Vec2i{1080, 2400}, Vec2i{1080, 2520}}) {
    Platform::Screen::SetSize(size);
    SCOPED_TRACE(testing::Message() << "at " << size.x << "x" << size.y);
    const RectTransform& box = *driver.Find("TutorialBox")->Get<RectTransform>();
    const RectTransform& arrow = *lobby.guildArrow->Get<RectTransform>();
    // The tutorial holds the pager still, and a turned tablet keeps its home page in place.
    driver.WaitUntil(
        [&] { return std::abs(lobby.trCurrencyParents->ScreenRect().Center().x - static_cast<float>(size.x) / 2) < 1; },
        5);
    driver.Step(2);
    const Rect bubble = box.ScreenRect();
    const Vec2 pointer = arrow.ScreenRect().Center();
    const float unit = std::min(static_cast<float>(size.x) / 720, static_cast<float>(size.y) / 1280);
    // The arrow stands just over the team tab at the new shape, as it does at the first.
    const Vec2 tab = driver.PointOf("TabTeam");
    EXPECT_NEAR(pointer.x, tab.x, 6);
    EXPECT_NEAR(pointer.y - tab.y, 120 * unit, 6) << "the arrow at " << pointer.y << " px up, the tab at " << tab.y;
    EXPECT_GT(bubble.y, pointer.y) << "the bubble covers its arrow";
    EXPECT_GE(bubble.x, 0);
    EXPECT_LE(bubble.x + bubble.width, size.x);
    EXPECT_LE(bubble.y + bubble.height, size.y);
    EXPECT_LT(bubble.x, pointer.x);
    EXPECT_GT(bubble.x + bubble.width, pointer.x) << "the bubble is not over its arrow";
    EXPECT_LT(bubble.y - pointer.y, 4 * bubble.height) << "the bubble is far from its arrow";
    std::vector<std::pair<std::string, Rect>> buttons{
        {"the Level button", lobby.btnStart->ScreenRect()},
        {"the collect button", MNCollectEvent::Find()->panel->Get<RectTransform>()->ScreenRect()}};
    for (const char* name : {"BtnBuild", "JobButton", "BtnSetting", "Counters"})
      if (const Node* node = driver.Find(name)) buttons.emplace_back(name, node->Get<RectTransform>()->ScreenRect());
    for (const char* column : {"LeftSide", "RightSide"})
      for (Node* button : lobby.GetNode().FindDescendant(column)->Children())
        if (button->IsActiveInHierarchy())
          // A holder may be larger than what it shows (a stack of two contest buttons, one shown): its shown parts.
          ForEachShownPart(*button, [&](const Rect& part) { buttons.emplace_back(button->name, part); });
    // Nor does it hide how far the next job is.
    ForEachShownPart(*driver.Find("ProbSlider"),
                     [&](const Rect& part) { buttons.emplace_back("the build gauge", part); });
    for (const auto& [name, rect] : buttons)
      EXPECT_FALSE(bubble.Overlaps(rect)) << "the bubble covers " << name << ", " << rect.y << " to "
                                          << rect.y + rect.height << " px up; the bubble's foot at " << bubble.y;
    // Held in by the screen's edge or by buttons the bubble is off the tab's middle; a tail that shows still points
    // down at the arrow, and nothing lies between them but the button that the arrow itself stands on.
    const Node* tailNode = driver.Find("TutorialBox/Tail");
    if (!tailNode) continue;
    const Rect tailRect = tailNode->Get<RectTransform>()->ScreenRect();
    const Vec2 tail = tailRect.Center();
    EXPECT_NEAR(tail.x, pointer.x, 24 * unit) << "the tail points at " << tail.x << ", the arrow at " << pointer.x;
    EXPECT_LT(tail.y, bubble.y + 1) << "the tail is not on the bubble's foot";
    const Vec2 arrowTop{tail.x, pointer.y + 45 * unit};
    const Rect sight = Rect::FromCorners({tail.x - 2, arrowTop.y}, {tail.x + 2, tailRect.y});
    for (const auto& [name, rect] : buttons)
      EXPECT_FALSE(sight.Overlaps(rect) && !rect.Contains(arrowTop))
          << "the tail points at the arrow through " << name << ", " << rect.y << " to " << rect.y + rect.height
          << " px up; the tail's tip at " << tailRect.y << ", the arrow's top at " << arrowTop.y;
  }
  Platform::Screen::SetSize({720, 1280});
  // A won level's start on top of it leaves one arrow.
  lobby.GuildTutorial_1();
  driver.Step(2);
  int arrows = 0;
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->IsActiveInHierarchy() && node->IsWithin(*lobby.pnTutorial)) ++arrows;
  EXPECT_EQ(arrows, 1);
  ExpectArrowOver(driver, lobby, "TabTeam");
  driver.Tap("TabTeam");
  driver.Wait(1);
  EXPECT_EQ(lobby.mnScroll->CurrentTabIndex(), ScrollManager::kTeamTab);
  ExpectArrowOver(driver, lobby, "TeamTutorialJoin");
  EXPECT_EQ(store->launchCount, 0) << "the rating sheet stands over the tutorial";
  driver.Tap("TeamTutorialJoin");
  driver.Wait(1);
  EXPECT_FALSE(lobby.isGuildTutorial);
  EXPECT_FALSE(lobby.isInitGuildTutorial()) << "never again";
  EXPECT_TRUE(driver.Find("TeamNone"));
  WaitFor([&] { return store->launchCount == 1; });
}

// The tutorial leads from the home page: another page shows without its cover and bubble and takes taps, and back
// home the arrow stands again over the team tab's shield.
TEST_F(GuildChatFixture, TheTeamTutorialStandsAsideOnAnotherPageAndLeadsOnFromHome) {
  EnterLobbyAtLevel(21);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  WaitFor([&] { return lobby.isGuildTutorial; });
  const ScrollManager& pager = *lobby.mnScroll;
  const auto onPage = [&](int page) {
    WaitFor([&] { return pager.isTargetIndex(page) && !pager.isClickIcon && pager.ScrollValue() == pager.targetPos; });
  };
  driver.Tap("TabEpisode");
  onPage(ScrollManager::kEpisodeTab);
  EXPECT_FALSE(lobby.pnTutorial->IsActiveInHierarchy()) << "the cover dims the episode page";
  EXPECT_FALSE(driver.Find("TutorialBox")) << "the bubble stands over the episode page";
  const Node* hit = Platform::EventSystem::Raycast(driver.PointOf("BtnGo"));
  EXPECT_TRUE(hit && hit->IsWithin(*driver.Find("BtnGo"))) << "the card's button takes no tap";

  driver.Tap("TabHome");
  onPage(ScrollManager::kHomeTab);
  WaitFor([&] { return !Platform::Tweens::IsTweening(pager.btnRect[ScrollManager::kTeamTab]->GetNode()); });
  EXPECT_TRUE(lobby.pnTutorial->IsActiveInHierarchy());
  ASSERT_TRUE(driver.Find("TutorialBox"));
  const float arrow = lobby.guildArrow->Get<RectTransform>()->ScreenRect().Center().x;
  const float shield = pager.imgBtnIcon[ScrollManager::kTeamTab]->ScreenRect().Center().x;
  EXPECT_NEAR(arrow, shield, 4);
  ExpectArrowOver(driver, lobby, "TabTeam");
  driver.Tap("TabTeam");
  onPage(ScrollManager::kTeamTab);
  ExpectArrowOver(driver, lobby, "TeamTutorialJoin");
}

TEST_F(GuildChatFixture, TheShopCarouselsTeamTabAlsoLeadsTheTeamTutorialOn) {
  EnterLobbyAtLevel(21);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  WaitFor([&] { return lobby.isGuildTutorial; });
  // A carousel of four banners, which only its tab taps move.
  Node& holder = Node::Create("Carousel", &lobby.GetNode());
  holder.SetActive(false);
  ShopScroll& carousel = holder.Add<ShopScroll>();
  carousel.pos = {0, 1 / 3.f, 2 / 3.f, 1};
  carousel.OnClickTab(ShopScroll::kTeamTab - 1);
  EXPECT_FALSE(lobby.pnGuildTutorialBlack->IsActiveSelf()) << "another tab leads nowhere";
  carousel.OnClickTab(ShopScroll::kTeamTab);
  EXPECT_TRUE(lobby.pnGuildTutorialBlack->IsActiveSelf());
  EXPECT_FALSE(lobby.pnTutorial->IsActiveSelf());
  EXPECT_EQ(Platform::Preferences::GetInt("InitGuildDialog", 0), 1);
}

}  // namespace

namespace {

TEST_F(GuildChatFixture, AnOldRemovalInTheEnterReplyOrAPageLeavesTheTeamAsItIs) {
  EnterLobbyAtLevel(21);
  driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); });
  const int me = PlayerDataManager::UserID();
  const auto created = Finish(TamblinGuild::CreateGuild(
      {.uid = me, .logo = 1, .name = "Second Chance", .comment = "", .type = 1, .minimum_level = 0}));
  ASSERT_EQ(created.second, TamblinGuild::EnumErrorCode::SUCCESS);
  guild = created.first->data->guild_id;
  // The player was removed twice long ago and came back: one removal is among the newest messages, which the enter
  // reply brings, the other is a page further back.
  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) {
    store.Store(guild, Stored(1000, 90000001, 54, {{"memberID", me}, {"memberName", "me"}}));
    for (int index = 0; index < 30; ++index)
      store.Store(guild, Stored(5000 + index, 90000001, 1, Platform::Json::object()));
    store.Store(guild, Stored(9000, 90000001, 54, {{"memberID", me}, {"memberName", "me"}}));
  });
  PlayerDataManager::state->guild_id = guild;
  GuildManager::Instance().MyTeamInfo({}, true, true);
  ChatManager& chat = ChatManager::Instance();
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });
  ASSERT_TRUE(GuildManager::Instance().dicGuildChatList.contains(9000));
  for (int page = 0; page < 3 && !GuildManager::Instance().dicGuildChatList.contains(1000); ++page) {
    chat.RequestHistory();
    WaitFor([&] { return chat.Chat()->isInitCreateChat; });
  }
  ASSERT_TRUE(GuildManager::Instance().dicGuildChatList.contains(1000));

  // A leave would have gone to the service before this question, and the service still counts the player in.
  const auto info = Finish(TamblinGuild::GuildInfo({.guild_id = guild}));
  ASSERT_TRUE(info.first && info.first->data);
  EXPECT_TRUE(std::ranges::any_of(info.first->data->member_list, [me](const auto& m) { return m.uid == me; }));
  EXPECT_EQ(PlayerDataManager::state->guild_id, guild);
}

TEST_F(GuildChatFixture, ARemovalMissedWhileAwayEndsInNoTeamAndNoEndlessRetries) {
  using Tamblin::Chat::EnumChatSocketState;
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  ChatManager& chat = ChatManager::Instance();
  const int me = PlayerDataManager::UserID();

  // Removed while the game is in the background: the notice goes out to nobody on this device.
  Application::SetPaused(true);
  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) { store.RemoveMember(guild, me); });
  Application::SetPaused(false);

  // The chat is refused; the guild service says the player is out, and the player is, on the team page too.
  WaitFor([] { return PlayerDataManager::state->guild_id == 0; });
  EXPECT_EQ(chat.Chat()->RefusedStatus(), ChatManager::kNotMemberStatus);
  EXPECT_EQ(GuildManager::Instance().myGuildinfo.guild_id, 0);
  EXPECT_TRUE(GuildManager::Instance().member_list.empty());
  EXPECT_FALSE(chat.IsBlockingOverlayShown());
  driver.Wait(11);
  EXPECT_EQ(chat.Chat()->SocketState(), EnumChatSocketState::CLOSED) << "no attempt ten seconds later";
  EXPECT_TRUE(driver.Find("TeamNone"));
}

}  // namespace

namespace {

/// The mate's life request row in the chat, or null.
GuildChatSlot* RequestRowOf(std::int64_t uid) {
  for (const Ref<GuildChatSlot>& slot : ChatManager::Instance().chatSlotList)
    if (slot && slot->messageType == MessageGetType::Heart && slot->uid == uid) return slot.Get();
  return nullptr;
}

TEST_F(GuildChatFixture, AMatesNewerRequestCountsOnceAndARefusedHelpLeavesTheOtherHelpsOpen) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  // The mate asked a while ago, and asks again now.
  const std::int64_t first = GuildManager::Instance().dicGuildChatList.rbegin()->first + 1;
  server.OnServerThread([&](Backend::GuildStore&, Backend::ChatService& service) {
    service.Send(
        guild, Stored(first, MateUid(), 100, {{"requestMessageKey", first}, {"requestCount", 5}, {"receiveCount", 0}}));
  });
  WaitFor([&] { return RequestRowOf(MateUid()) != nullptr; });
  driver.Wait(0.1f);
  MateAsksForLives();
  WaitFor([&] { return RequestRowOf(MateUid()) && RequestRowOf(MateUid())->key != first; });
  EXPECT_EQ(chat.reqHeartCnt, 1) << "the newer request replaced the row of the older one";

  // The player's help reached the service from elsewhere, and its count has reached the entry but not the row: the
  // service refuses the tap's help, and the row must not keep the only help slot.
  GuildChatSlot& row = *RequestRowOf(MateUid());
  chat.SendCustomMessage(ChatMessageType::HELP_ENERGY,
                         VerifyHelp(MateUid(), row.setHeartData->RequestMessageKey, row.setHeartData->Message_id));
  WaitFor([&] { return row.setHeartData->HelpCnt == 1; });
  row.currentHeart = 0;
  row.OnClickHelp();
  ASSERT_EQ(lobby.heartReqSlot.Get(), &row);
  WaitFor([&] { return !lobby.heartReqSlot && !chat.isChat; });
  row.OnClickHelp();
  EXPECT_TRUE(chat.isChat) << "a tap after the refusal sends again";
  WaitFor([&] { return !lobby.heartReqSlot; });
}

TEST_F(GuildChatFixture, WhatHappenedWhileTheChatWasDownActsWhenItComesBack) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  ChatManager& chat = ChatManager::Instance();
  const int me = PlayerDataManager::UserID();
  const auto& entries = GuildManager::Instance().dicGuildChatList;
  // The player asks, as the ask button does, and the chat drops before the echo; meanwhile a mate asks and leaves.
  chat.isReqHeart = true;
  chat.reqHeartAskedAfter = entries.rbegin()->first;
  const std::int64_t later = chat.reqHeartAskedAfter + 1000;
  Application::SetPaused(true);
  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) {
    const auto request = [](std::int64_t stamp) {
      return Platform::Json{{"requestMessageKey", stamp}, {"requestCount", 5}, {"receiveCount", 0}};
    };
    store.Store(guild, Stored(later, MateUid(), 100, request(later)));
    store.Store(guild, Stored(later + 1, MateUid(), 53, {{"memberID", MateUid()}, {"memberName", "mate"}}));
    store.Store(guild, Stored(later + 2, me, 100, request(later + 2)));
  });
  Application::SetPaused(false);
  WaitFor([&] { return entries.contains(later + 2) && chat.Chat()->isInitCreateChat; });
  EXPECT_FALSE(chat.isReqHeart) << "the own request came back: the ask button works again";
  EXPECT_GT(PlayerDataManager::state->guild_life_expire_timestamp, Clock::UtcNow().ToUnixSeconds());
  EXPECT_FALSE(RequestRowOf(MateUid())) << "the mate who left leaves no request to help";
  EXPECT_EQ(chat.reqHeartCnt, 0);
}

bool IsCovered(const UIManagerLobby& lobby) {
  return lobby.popupLoading && lobby.popupLoading->GetNode().IsActiveInHierarchy();
}

bool Toasted(std::string_view term) {
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->IsActiveInHierarchy())
      if (const UIAlert* alert = node->Get<UIAlert>();
          alert && alert->txtDesc && alert->txtDesc->Text() == Localization::Get(term))
        return true;
  return false;
}

GuildChatSlot* GiftRow(std::int64_t key) {
  for (const Ref<GuildChatSlot>& slot : ChatManager::Instance().chatSlotList)
    if (slot && slot->messageType == MessageGetType::Vip && slot->key == key) return slot.Get();
  return nullptr;
}

TEST_F(GuildChatFixture, AMatesGiftIsClaimedOnceForFiftyCoinsOneClaimAtATime) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  const int me = PlayerDataManager::UserID();
  // A mate buys a VIP pass twice, each time with a gift for the player.
  const auto buy = [&] {
    server.OnServerThread([&](GuildStore&, Backend::ChatService& service) {
      service.Broadcast(guild, MateUid(),
                        Platform::JsonReader(Platform::Json{{"message_type", 102},
                                                            {"extra_param",
                                                             {{"action_type", 1},
                                                              {"payment_id", 1},
                                                              {"isSaveMessage", true},
                                                              {"gift_uid_list", {{{"uid", me}}}}}}},
                                             "mate"));
    });
  };
  const auto gifts = [] {
    std::vector<std::int64_t> keys;
    for (const auto& [key, entry] : GuildManager::Instance().dicGuildChatList)
      if (std::dynamic_pointer_cast<DataGuildVipPass>(entry)) keys.push_back(key);
    return keys;
  };
  buy();
  buy();
  WaitFor([&] { return gifts().size() == 2 && GiftRow(gifts()[0]) && GiftRow(gifts()[1]); });
  const std::int64_t first = gifts()[0], second = gifts()[1];
  const int coins = PlayerDataManager::Coin();

  // Two taps together: the second is turned away while the first claim is out, and stays so until its row is filled
  // again.
  GiftRow(first)->OnClickVip();
  GuildChatSlot& other = *GiftRow(second);
  other.OnClickVip();
  EXPECT_EQ(lobby.vipReqSlot.Get(), GiftRow(first));
  EXPECT_TRUE(IsCovered(lobby));
  WaitFor([&] { return !lobby.vipReqSlot && !GiftRow(first); });
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 50);
  EXPECT_TRUE(PlayerDataManager::FindHeartData(MateUid(), first));
  EXPECT_FALSE(GuildManager::Instance().dicGuildChatList.contains(first));
  EXPECT_FALSE(IsCovered(lobby));
  other.OnClickVip();
  EXPECT_FALSE(lobby.vipReqSlot) << "the turned-away row sends nothing";

  // Filled again, the row claims.
  other.Init(GuildManager::Instance().dicGuildChatList.at(second));
  other.OnClickVip();
  ASSERT_EQ(lobby.vipReqSlot.Get(), &other);
  WaitFor([&] { return !lobby.vipReqSlot && !GiftRow(second); });
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 100);

  // While a third gift's claim is held, the service says a gift is gone (9018, here for a claim of the first again):
  // the row goes, nothing is paid, and the slot and the cover are free.
  buy();
  WaitFor([&] { return gifts().size() == 1 && GiftRow(gifts()[0]); });
  const std::int64_t third = gifts()[0];
  lobby.vipReqSlot = GiftRow(third);
  lobby.ShowLoading();
  chat.SendCustomMessage(ChatMessageType::BUY_VIP_PASS,
                         VerifyVIPPassGet(2, guild, MateUid(), me, 1, 1, false, first, ""));
  WaitFor([&] { return !lobby.vipReqSlot; });
  EXPECT_FALSE(GiftRow(third));
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 100);
  EXPECT_FALSE(IsCovered(lobby));
}

TEST_F(GuildChatFixture, AHelpThatIsNeverAnsweredEndsAfterSevenSecondsAndMaySendAgain) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  MateAsksForLives();
  WaitFor([&] { return RequestRowOf(MateUid()) != nullptr; });
  GuildChatSlot& row = *RequestRowOf(MateUid());
  const int coins = PlayerDataManager::Coin();

  // The service stalls: the help goes out and nothing comes back.
  ServiceStall stall(server);
  row.OnClickHelp();
  ASSERT_EQ(lobby.heartReqSlot.Get(), &row);
  EXPECT_TRUE(IsCovered(lobby));
  driver.Wait(6.5f);
  EXPECT_EQ(lobby.heartReqSlot.Get(), &row) << "still waiting before the seven seconds";
  driver.Wait(1);
  EXPECT_FALSE(lobby.heartReqSlot);
  EXPECT_FALSE(row.isClickHeart);
  EXPECT_FALSE(chat.isChat);
  EXPECT_FALSE(IsCovered(lobby));
  EXPECT_TRUE(Toasted("Networt_Error"));
  EXPECT_EQ(PlayerDataManager::Coin(), coins);

  // A new tap sends again; once the service wakes, the help is paid once.
  row.OnClickHelp();
  EXPECT_EQ(lobby.heartReqSlot.Get(), &row);
  EXPECT_TRUE(chat.isChat);
  stall.Release();
  WaitFor([&] { return !lobby.heartReqSlot && !chat.isChat; });
  driver.Wait(1);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 5);
}

TEST_F(GuildChatFixture, ARequestLeftWaitingByALobbyThatWentCanBeAskedInTheNextWithAUtcCooldown) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  // London kept summer time all through 1970 and has none now: a cooldown worked out on local times is an hour off.
  Clock::SetZone(*TimeZone::Find("Europe/London"));
  ChatManager& chat = ChatManager::Instance();
  PlayerDataManager::SetLife(0);
  PlayerDataManager::state->guild_life_expire_timestamp = 0;
  // The echo of a request had not come back when the lobby went (or the request was refused with no word of it).
  chat.isReqHeart = true;
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default);
  driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); });
  driver.WaitUntil([] { return !SceneControlManager::Instance().IsSwitching() && UIManagerLobby::Find(); });
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; });

  UIManagerLobby::Find()->OnClickHeart();
  WaitFor([&] { return PlayerDataManager::state->guild_life_expire_timestamp != 0; });
  const std::int64_t left = PlayerDataManager::state->guild_life_expire_timestamp - Clock::UtcNow().ToUnixSeconds();
  EXPECT_GE(left, 14400 - 2);
  EXPECT_LE(left, 14400);
  EXPECT_NEAR(MNTimer::GetSpendTime(), 14400, 2);
  EXPECT_FALSE(chat.isReqHeart);
}

TEST_F(GuildChatFixture, AHelpInFlightWhenTheChatIsEmptiedEndsWithItsRows) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ChatManager& chat = ChatManager::Instance();
  MateAsksForLives();
  WaitFor([&] { return RequestRowOf(MateUid()) != nullptr; });

  // The help goes out to a service that stalls; the chat goes down (a pause) before any answer.
  ServiceStall stall(server);
  RequestRowOf(MateUid())->OnClickHelp();
  ASSERT_TRUE(lobby.heartReqSlot);
  chat.Disconnect();
  EXPECT_FALSE(lobby.heartReqSlot) << "no pending help on a row that went back to the pool";
  EXPECT_FALSE(chat.isChat);
  EXPECT_FALSE(IsCovered(lobby));
  stall.Release();

  // The chat comes back on rows from the same pool; the old help's time-out never lands on one of them.
  chat.ReConnect();
  WaitFor([&] { return chat.Chat() && chat.Chat()->isInitCreateChat && !chat.chatSlotList.empty(); });
  driver.Wait(8);
  EXPECT_FALSE(Toasted("Networt_Error"));
  for (const Ref<GuildChatSlot>& row : chat.chatSlotList) {
    ASSERT_TRUE(row);
    EXPECT_LE(
        std::ranges::count_if(row->allPn, [](const auto& panel) { return panel && panel->GetNode().IsActiveSelf(); }),
        1);
  }
}

TEST_F(GuildChatFixture, TwoTeamRequestsUnderOneCoverLeaveNoCoverBehind) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  PopupManager::Instance().DeleteAllPopup();
  // Two teams looked at one after the other, the second asked for before the first has answered.
  GuildManager& guilds = GuildManager::Instance();
  Platform::Task<> first = guilds.ReqTeamInfo(guild, {}, {}, false, true, {}, true, true);
  Platform::Task<> second = guilds.ReqTeamInfo(guild, {}, {}, false, true, {}, true, true);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupLoading_1);
  driver.WaitUntil([&] { return first.IsDone() && second.IsDone(); });
  driver.Step(2);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << "no cover left, and none under another";
  EXPECT_FALSE(lobby.popupLoading);
}

class GoneGuildFixture : public GuildChatFixture {
protected:
  GoneGuildFixture() : GuildChatFixture(true) {}
};

TEST_F(GoneGuildFixture, ATeamThatIsGoneIsForgottenWithThePlayersRoleInIt) {
  EnterLobbyAtLevel(21);
  driver.WaitUntil([] { return Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD); });
  const int me = PlayerDataManager::UserID();
  const auto created = Finish(TamblinGuild::CreateGuild(
      {.uid = me, .logo = 1, .name = "Short Lived", .comment = "", .type = 1, .minimum_level = 0}));
  ASSERT_EQ(created.second, TamblinGuild::EnumErrorCode::SUCCESS);
  guild = created.first->data->guild_id;
  PlayerDataManager::state->guild_id = guild;
  Finish(GuildManager::Instance().MyTeamInfo());
  ASSERT_EQ(GuildManager::Instance().myGuildinfo.guild_id, guild);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.myGuildData = Tamblin::Guild::Net::GuildInfoMemberListData{.uid = me, .user_level = 9};

  server.OnServerThread([&](GuildStore& store, Backend::ChatService&) { store.Delete(guild); });
  Finish(GuildManager::Instance().MyTeamInfo());
  EXPECT_EQ(PlayerDataManager::state->guild_id, 0);
  EXPECT_EQ(GuildManager::Instance().myGuildinfo.guild_id, 0);
  EXPECT_FALSE(lobby.myGuildData) << "no leader's role carried into the next team";
}

TEST_F(GuildChatFixture, AVipPassBoughtByThePlayerLeavesEveryMateAGiftInTheTeamChat) {
  EnterLobbyAtLevel(21);
  JoinAndOpen("Sunny Orchard");
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; });
  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  const int me = PlayerDataManager::UserID();
  ASSERT_TRUE(IAPManager::Find()->BuyProduct(
      InAppID::VIPPass, 4.99f, {{"at", "test"}}, [](const Platform::StorePurchase&) {},
      [](Platform::StorePurchaseFailure reason) { ADD_FAILURE() << "failed: " << EnumName(reason); }));

  // What a mate's game reads: the buyer's announcement, kept in the team chat with a gift for each other member.
  std::optional<GuildStore::Message> announced;
  std::vector<std::int64_t> mates;
  WaitFor([&] {
    server.OnServerThread([&](GuildStore& store, Backend::ChatService&) {
      announced = store.Latest(guild, me, 102);
      mates.clear();
      for (const GuildStore::Member& member : store.Members(guild))
        if (member.uid != me) mates.push_back(member.uid);
    });
    return announced.has_value();
  });
  std::vector<std::int64_t> gifted;
  for (const auto& row : announced->extra.value("gift_uid_list", Platform::Json::array()))
    gifted.push_back(row.value("uid", std::int64_t{0}));
  EXPECT_FALSE(mates.empty());
  EXPECT_EQ(gifted, mates);
  EXPECT_EQ(announced->extra.value("action_type", 0), 1);

  // A mate's claim of it is taken, once.
  const std::int64_t mate = mates.front();
  server.OnServerThread([&](GuildStore&, Backend::ChatService& service) {
    const Platform::Json claim = {{"message_type", 102},
                                  {"extra_param",
                                   {{"action_type", 2},
                                    {"payment_id", announced->extra.value("payment_id", 0)},
                                    {"requestMessageKey", announced->timestamp}}}};
    EXPECT_EQ(service.Broadcast(guild, mate, Platform::JsonReader(claim, "mate")), 200);
    EXPECT_NE(service.Broadcast(guild, mate, Platform::JsonReader(claim, "mate")), 200) << "claimed already";
  });
}

}  // namespace
