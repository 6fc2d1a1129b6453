/*
 * Runs the export as a chain of two requests in which each reply starts the next step: the
 * versions are kept, then the tables are fetched and written, then the kept list is written. A
 * failure at one of these steps goes to `ErrorQuit`, which ends the chain by sending nothing more.
 * The callbacks hold `this`, so the object must outlive its requests.
 */
#include "Ferrow/data/spec/SceneSaveLocalSpecData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/spec/SpecTableFiles.h"

namespace {

constexpr bool kIntoShippedFolder = true;

}  // namespace

void SceneSaveLocalSpecData::Start() {
  ServerPaths::GetSpecDataVersion.Send(
      ReqBase(), [this](std::vector<PacketDataSpecDataVersion> list) { OnVersions(std::move(list)); },
      [this] {
        ErrorQuit(fmt::format("the game server did not answer {}", ServerPaths::GetSpecDataVersion.Info().path));
      });
}

void SceneSaveLocalSpecData::OnVersions(std::vector<PacketDataSpecDataVersion> list) {
  versions = std::move(list);
  ServerPaths::GetSpecAllData.Send(
      ReqBase(), [this](ResGetSpecAllData data) { OnAllData(std::move(data)); },
      [this] { ErrorQuit(fmt::format("the game server did not answer {}", ServerPaths::GetSpecAllData.Info().path)); });
}

void SceneSaveLocalSpecData::OnAllData(ResGetSpecAllData data) {
  // `SaveSpecData` has already recorded the failure; returning here keeps the version list
  // unwritten.
  if (!SaveSpecData(data)) return;
  if (!DefaultSpecDataSaver::Save(*versions, kIntoShippedFolder, SpecTableFiles::kVersionFileName))
    return ErrorQuit(fmt::format("{} cannot be written", SpecTableFiles::kVersionFileName));
  currentState = State::Saved;
}

bool SceneSaveLocalSpecData::SaveSpecData(const ResGetSpecAllData& data) {
  std::vector<std::string> unwritten;
  // Goes on after a failed table, so that the failure line names every table that was not written.
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    if (!SpecTableFiles::Save(key, data.*table, kIntoShippedFolder)) unwritten.emplace_back(key);
  });
  if (unwritten.empty()) return true;
  ErrorQuit(fmt::format("the tables {} cannot be written", fmt::join(unwritten, ", ")));
  return false;
}

void SceneSaveLocalSpecData::ErrorQuit(std::string line) {
  failureLine = std::move(line);
  currentState = State::Failed;
}
