// ferrow-chat: the game with no display on a data folder of its own, against a running backend. It joins a guild,
// opens its chat, says a line if asked, and prints every chat line it sees, so that two of them can talk.

#include <fmt/format.h>

#include <chrono>
#include <set>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/CommandLine.h"
#include "Platform/net/WebSocket.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Chat/TmblChat.h"
#include "Tamblin.Guild/TamblinGuild.h"

using namespace Platform;
using Tamblin::Guild::TamblinGuild;

namespace {

using Clock = std::chrono::steady_clock;

/// Runs frames until the condition holds or the wall clock runs out, letting the network in between.
bool RunUntil(const std::function<bool()>& condition, double seconds) {
  // The condition is tested before the clock, so one that already holds gives true even with no
  // time left. A steady clock keeps the limit right when the system time is changed.
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!condition()) {
    if (Clock::now() > end) return false;
    // Waits for the network no longer than one frame's length, which also keeps the loop from
    // spinning with no display to pace it.
    WebSocket::WaitForEvent(std::chrono::milliseconds(static_cast<int>(Time::kFrameSeconds * 1000)));
    FrameLoop::Step();
  }
  return true;
}

// An empty result means that 40 seconds passed without an answer, which is different from an
// answer that carries an error code.
template <class T>
std::optional<T> Finish(Task<T> task) {
  if (!RunUntil([&] { return task.IsDone(); }, 40)) return std::nullopt;
  return task.Result();
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataFolder, server, guildName = "Sunny Orchard", say, awaited, secondsText = "20";
  CommandLine flags("ferrow-chat", "Joins a guild with no display and prints its chat.");
  flags.Add("--data-dir", dataFolder, "The player's data folder");
  flags.Add("--server", server, "The address that ferrow-backend printed");
  flags.Add("--guild", guildName, "The guild to join");
  flags.Add("--say", say, "A line to say once the chat is open");
  flags.Add("--until", awaited, "Stop listening once this line and the own one have been seen");
  flags.Add("--seconds", secondsText, "How long to listen at most");
  // A value here means the program should end now with that exit code.
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  const std::optional<double> seconds = Text::ParseDouble(secondsText);
  if (dataFolder.empty() || server.empty() || !seconds) {
    fmt::print(stderr, "ferrow-chat: --data-dir and --server are needed, and --seconds is a number\n");
    return 2;
  }

  // The folder and the address are set before the game starts, so that the start already works
  // with them.
  DataFolder::Set(dataFolder);
  Settings::Override("serverUrl", server);
  GameStart::Begin();
  // A user id alone is not enough: the chat settings come with the sign-in too, and without them
  // no channel can be made.
  const auto isSignedIn = [] {
    return PlayerDataManager::UserID() != 0 &&
           Tamblin::Chat::TmblChat::IsPossibleConnectChat(Tamblin::Chat::EnumChannel::GUILD);
  };
  if (!RunUntil(isSignedIn, 60)) {
    fmt::print(stderr, "ferrow-chat: no sign-in\n");
    return 1;
  }
  const int uid = PlayerDataManager::UserID();
  const auto found = Finish(TamblinGuild::SearchGuild({uid, guildName}));
  // Each test guards the next: no answer in time, no readable reply, no data, and an empty list of
  // guilds.
  if (!found || !found->first || !found->first->data || found->first->data->empty()) {
    fmt::print(stderr, "ferrow-chat: no guild \"{}\"\n", guildName);
    return 1;
  }
  // If several guilds match the name, the first one is taken.
  const int guild = found->first->data->front().guild_id;
  const auto joined = Finish(TamblinGuild::JoinGuild({.guild_id = guild, .uid = uid}));
  // A refused join does not end the run. The code is printed, with 0 when no answer came, and the
  // chat is tried all the same.
  fmt::print("player {} joins \"{}\": code {}\n", uid, guildName, joined ? static_cast<int>(joined->second) : 0);
  // The local player record is given the guild before the team information is asked for.
  PlayerDataManager::state->guild_id = guild;
  GuildManager::Instance().MyTeamInfo({}, true, true);
  ChatManager& chat = ChatManager::Instance();
  // Chat() can be null until the channel is made, so it is tested before its flag is read.
  if (!RunUntil([&] { return chat.Chat() && chat.Chat()->isInitCreateChat; }, 30)) {
    fmt::print(stderr, "ferrow-chat: the chat did not open\n");
    return 1;
  }
  if (!say.empty()) chat.Send(say);

  // The whole chat list is walked again on each frame, and the keys seen so far keep a line from
  // being printed twice.
  std::set<std::int64_t> printed;
  // Empty lines are left out, and when both texts are the same, one appearance is enough.
  std::set<std::string> waitingFor;
  for (const std::string& line : {say, awaited})
    if (!line.empty()) waitingFor.insert(line);
  // The return value is ignored because running out of time is a normal end. Without --until the
  // condition stays false and the run listens for the full time.
  RunUntil(
      [&] {
        // The type is tested before the key is stored, so entries of another kind are passed over
        // without being marked. A line is crossed off only when its text matches exactly.
        for (const auto& [key, entry] : GuildManager::Instance().dicGuildChatList)
          if (const auto* line = dynamic_cast<const Community::Guild::Data::DataGuildChat*>(entry.get());
              line && printed.insert(key).second) {
            fmt::print("{} ({}): {}\n", line->Sender, line->SenderUID, line->Chat);
            waitingFor.erase(line->Chat);
          }
        // Output to a pipe is buffered, so without this a program reading along would get the
        // lines late.
        std::fflush(stdout);
        return !awaited.empty() && waitingFor.empty();
      },
      *seconds);
  FrameLoop::Shutdown();
  return 0;
}
