#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/guild/data/GuildRecords.h"
#include "Platform/core/ProcessState.h"

/// The keys of the life requests the player has helped, from the game server's list and from this run.
class GuildHelpListManager {
public:
  static void AddSetHelpLocal(std::int64_t key);
  /// Whether the player has helped this request, by the server's list or this run's.
  static bool IsHelped(std::int64_t key);

  static void SetHelpList(const std::vector<GetHelpList>* list);
  static void SetSendHelpList(const std::vector<::SetHelpList>& list);
  static void ClearGetHelpList();
  static void RemoveGetHelpList(std::int64_t timestamp);
  /// The row of that life, once it has been taken.
  static void RemoveGetHelpList(const Community::Guild::Data::DataGuildEnergy& energy);
  static std::vector<std::int64_t> GetHelpListTimestamp();
  static std::vector<std::string> GetReqHelpList();
  /// Empties everything but this run's helps.
  static void CleanUp();

  static const std::vector<GetHelpList>& GetHelps();
  static const std::vector<::SetHelpList>& SetHelps();
  static const std::vector<std::int64_t>& SetHelps_Local();
  static const std::vector<GetPackageList>& GetPackages();
  static int GetHelpCnt();

private:
  struct State {
    std::vector<GetHelpList> getHelps;
    std::vector<::SetHelpList> setHelps;
    std::vector<std::int64_t> setHelpsLocal;
    std::vector<GetPackageList> getPackages;
    int getHelpCnt = 0;
  };
  static inline Platform::ProcessState<State> state;
};
