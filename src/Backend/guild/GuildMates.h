#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "Backend/guild/ChatService.h"
#include "Backend/guild/GuildService.h"

namespace Backend {

/// The seeded guilds of `content/backend/mates.json` and their mates, who keep a guild alive for a player who is alone
/// on the machine: they answer a line, help a life request, decide on a join request, chat and ask for lives now and
/// then while someone listens, and once buy a VIP pass and leave a gift for every member. Server's thread only.
class GuildMates {
public:
  /// How the mates behave. Times are seconds; 0 or less turns the habit off, except `answerSeconds`.
  struct Script {
    double chatEverySeconds = 240;
    double askLivesEverySeconds = 900;
    /// How long a mate takes to answer a line, help a request or decide on a join request.
    double answerSeconds = 3;
    /// Lives sent to each request of a player, one per mate.
    int helpsPerRequest = 2;
    bool acceptJoins = true;
    /// After how long, once a player listens in, a mate buys a VIP pass; it happens once in each guild.
    double vipPassAfterSeconds = 600;
  };

  /// Mates' user ids begin here, above every player's.
  static constexpr std::int64_t kFirstMateUid = 90'000'001;

  /// Seeds the guilds that do not exist yet.
  GuildMates(GuildStore& store, ChatService& chat, GuildService& guilds, const std::filesystem::path& content,
             Script script, std::function<std::int64_t()> now);

  /// Runs what is due.
  void Tick();

  static bool IsMate(std::int64_t uid) { return uid >= kFirstMateUid; }

private:
  struct Due {
    std::int64_t at;
    std::function<void()> action;
  };
  struct Seeded {
    std::int64_t guild;
    std::vector<GuildStore::Member> mates;
    std::int64_t nextChat = 0;
    std::int64_t nextAsk = 0;
    std::int64_t vipAt = 0;
  };

  void OnMessage(std::int64_t guild, const GuildStore::Message& message);
  void Later(double seconds, std::function<void()> action);
  Seeded* Find(std::int64_t guild);
  const GuildStore::Member& Pick(const Seeded& seeded);
  std::int64_t Delay(double seconds) const { return static_cast<std::int64_t>(seconds * 1000); }

  GuildStore& store;
  ChatService& chat;
  GuildService& guilds;
  Script script;
  std::function<std::int64_t()> now;
  std::vector<Seeded> seeded;
  std::vector<std::string> lines;
  std::vector<std::string> answers;
  std::vector<Due> due;
  /// Join requests whose answer is on its way, by guild and player.
  std::set<std::pair<std::int64_t, std::int64_t>> deciding;
  std::uint64_t turn = 0;
};

}  // namespace Backend
