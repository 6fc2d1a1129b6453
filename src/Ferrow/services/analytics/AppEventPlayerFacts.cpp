/*
 * Copies what the analytics events need out of the player state, the session and the save into one
 * plain value. The account facts are read first and are there even without a save; the rest needs
 * the loaded user data. Each call builds a new snapshot, so callers that need matching numbers
 * should keep one.
 */
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/SessionManager.h"

AppEventPlayerFacts AppEventPlayerFacts::Current() {
  AppEventPlayerFacts facts;
  const PlayerDataManager::State& player = *PlayerDataManager::state;
  facts.isLoginSuccess = player.isLoginSuccess;
  facts.userPuTier = player.user_pu_tier;
  facts.guildId = player.guild_id;
  facts.myRankIdx = player.myRankIdx;
  if (const SessionManager* session = SessionManager::Find()) facts.sessionSeconds = session->SeesionTime;
  // Before the save is loaded the player has nothing.
  if (!player.userData) return facts;
  const UserData& record = *player.userData;
  facts.userId = record.uid;
  facts.level = record.gid;
  facts.leagueLevel = record.league_gid;
  facts.currentEpisode = PlayerDataManager::CurrentEpisode();
  facts.coin = record.coin;
  facts.star = record.star;
  facts.life = record.life;
  facts.levelSuccessCount = record.success_count;
  facts.levelTryCount = record.try_count;
  // If an item id occurs twice in the list, the later entry's value stays.
  for (const auto& item : record.user_item_list) facts.items[static_cast<ItemType>(item->item_id)] = item->item_value;
  facts.remainUnlimitedLifeSecond = PlayerDataManager::RemainUnlimitedLifeSecond();
  if (player.winningEventData) facts.winningGroupRanking = player.winningEventData->my_group_ranking;
  return facts;
}
