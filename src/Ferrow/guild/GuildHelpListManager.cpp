/*
 * Keeps the helps the player received, with their count, and the requests the player has helped,
 * in one shared static state. Lists handed in replace the held ones whole, while a help made in
 * this run is added to a separate list. IsHelped looks through both, so a request counts as helped
 * even before the server's list holds it.
 */
#include "Ferrow/guild/GuildHelpListManager.h"

#include <algorithm>

void GuildHelpListManager::AddSetHelpLocal(std::int64_t key) {
  // A key already present is skipped, so repeated calls for one request leave a single entry.
  if (std::ranges::find(state->setHelpsLocal, key) == state->setHelpsLocal.end()) state->setHelpsLocal.push_back(key);
}

bool GuildHelpListManager::IsHelped(std::int64_t key) {
  return std::ranges::find(state->setHelpsLocal, key) != state->setHelpsLocal.end() ||
         std::ranges::find(state->setHelps, key, &::SetHelpList::request_timestamp) != state->setHelps.end();
}

void GuildHelpListManager::SetHelpList(const std::vector<GetHelpList>* list) {
  // Null leaves the held list and its count as they were; an empty list clears both.
  if (!list) return;
  state->getHelps = *list;
  state->getHelpCnt = static_cast<int>(state->getHelps.size());
}

void GuildHelpListManager::SetSendHelpList(const std::vector<::SetHelpList>& list) { state->setHelps = list; }

void GuildHelpListManager::ClearGetHelpList() {
  state->getHelps.clear();
  state->getHelpCnt = 0;
}

void GuildHelpListManager::RemoveGetHelpList(std::int64_t timestamp) {
  auto& helps = state->getHelps;
  if (const auto found = std::ranges::find(helps, timestamp, &GetHelpList::request_timestamp); found != helps.end())
    helps.erase(found);
  // Recounted even when nothing matched, so the count stays equal to the list's size.
  state->getHelpCnt = static_cast<int>(helps.size());
}

void GuildHelpListManager::RemoveGetHelpList(const Community::Guild::Data::DataGuildEnergy& energy) {
  RemoveGetHelpList(energy.TimeStamp);
}

std::vector<std::int64_t> GuildHelpListManager::GetHelpListTimestamp() {
  std::vector<std::int64_t> stamps;
  for (const GetHelpList& help : state->getHelps) stamps.push_back(help.request_timestamp);
  return stamps;
}

std::vector<std::string> GuildHelpListManager::GetReqHelpList() {
  std::vector<std::string> keys;
  for (const GetHelpList& help : state->getHelps)
    keys.push_back(ReqGetHelpInfo(help.request_timestamp, help.sender_uid).ToString());
  return keys;
}

void GuildHelpListManager::CleanUp() {
  // With setHelpsLocal left alone, IsHelped still answers true for requests helped in this run.
  state->getHelps.clear();
  state->setHelps.clear();
  state->getPackages.clear();
  state->getHelpCnt = 0;
}

const std::vector<GetHelpList>& GuildHelpListManager::GetHelps() { return state->getHelps; }
const std::vector<::SetHelpList>& GuildHelpListManager::SetHelps() { return state->setHelps; }
const std::vector<std::int64_t>& GuildHelpListManager::SetHelps_Local() { return state->setHelpsLocal; }
const std::vector<GetPackageList>& GuildHelpListManager::GetPackages() { return state->getPackages; }
int GuildHelpListManager::GetHelpCnt() { return state->getHelpCnt; }
