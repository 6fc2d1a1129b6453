// Loading the design tables from their files at start, and refreshing them from the game server.

#include <set>

#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableFiles.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Preferences.h"

namespace {

/// The table type that a field of `ResGetSpecAllData` holds rows of.
template <class Table>
using RowOf = typename std::remove_cvref_t<Table>::value_type::value_type;

/// The level index names a difficulty by number; a number that names none puts the level in no pool.
std::optional<Pebblegrid::DifficultyType> Difficulty(int value) {
  for (const auto& member : kEnumMembers<Pebblegrid::DifficultyType>)
    if (static_cast<int>(member.value) == value) return member.value;
  return std::nullopt;
}

}  // namespace

void SpecDataManager::LoadLocalSpecData() {
  const std::string& appVersion = DeviceInfo::Current().appVersion;
  if (Preferences::GetString(kSavedAppVersionKey) != appVersion) {
    // Tables downloaded for another app version may not suit this one.
    DefaultSpecDataSaver::RemoveAllSavedSpecData();
    Preferences::SetString(kSavedAppVersionKey, appVersion);
    Preferences::Flush();
  }
  LoadLocalSpecDataInternal();
  onCompleteLoadSpecData();
}

void SpecDataManager::LoadLocalSpecDataInternal() {
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    using Row = RowOf<decltype(specData.*table)>;
    // Levels are read one file at a time when they are played.
    if constexpr (!SpecTableMarkers<Row>::kDeallocAfterSave)
      if (ResGetSpecAllData::Table<Row> loaded = SpecTableFiles::Load<Row>(key)) specData.*table = std::move(loaded);
  });
  LoadVersionFile();
}

void SpecDataManager::LoadVersionFile() {
  dictVersion.clear();
  const auto versions =
      DefaultSpecDataLoader::Load<std::vector<PacketDataSpecDataVersion>>(SpecTableFiles::kVersionFileName);
  if (!versions) return;
  for (const PacketDataSpecDataVersion& entry : *versions) dictVersion.insert_or_assign(entry.spec_name, entry.version);
}

void SpecDataManager::onCompleteLoadSpecData() {
  difficultyMapCash.emplace();
  // The league's rounds come from its own levels only, never from the story's.
  if (const std::optional<std::map<int, int>> difficulties = MapDataLoader::LoadLeagueDifficulties())
    for (const auto& [id, value] : *difficulties) {
      if (const std::optional<Pebblegrid::DifficultyType> difficulty = Difficulty(value))
        (*difficultyMapCash)[*difficulty].push_back(id);
    }

  const auto index = [](const ResGetSpecAllData::Table<SpecLocalizingData>& table) {
    std::map<int, SpecLocalizingData> rows;
    if (table)
      for (const SpecLocalizingData& row : *table) rows.insert_or_assign(row.id, row);
    return rows;
  };
  dicDialogLocalization = index(specData.dialog_localization);
  dicDialogLocalization_ja_de = index(specData.dialog_localization_ja_de);

  RebuildOptionIndex();
}

void SpecDataManager::LoadSpecData(bool isLoadLocalData, std::function<void()> completeCallBack) {
  // The background sync waits for the callback, so even a fault of the installation, such as a file key of the wrong
  // length, must end the refresh rather than leave it waiting.
  bool isLoaded = false;
  Contain("the design data refresh", [&] {
    if (isLoadLocalData) LoadLocalSpecData();
    LoadVersionFile();
    isLoaded = true;
  });
  if (!isLoaded || IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline) {
    EndRefresh(completeCallBack);
    return;
  }
  // The manager may be gone by the time the reply comes, as when the game shuts down.
  const Ref<SpecDataManager> self(this);
  ServerPaths::GetSpecDataVersion.Send(
      ReqBase(),
      [self, completeCallBack](std::vector<PacketDataSpecDataVersion> versions) {
        if (self)
          self->OnSpecDataVersionReply(std::move(versions), completeCallBack);
        else
          EndRefresh(completeCallBack);
      },
      [completeCallBack] { EndRefresh(completeCallBack); });
}

std::vector<std::string> SpecDataManager::NewerSpecNames(const std::vector<PacketDataSpecDataVersion>& versions) const {
  std::vector<std::string> names;
  for (const PacketDataSpecDataVersion& entry : versions) {
    const auto local = dictVersion.find(entry.spec_name);
    if (local == dictVersion.end() || local->second < entry.version) names.push_back(entry.spec_name);
  }
  return names;
}

void SpecDataManager::OnSpecDataVersionReply(std::vector<PacketDataSpecDataVersion> versions,
                                             std::function<void()> completeCallBack) {
  const std::vector<std::string> names = NewerSpecNames(versions);
  if (names.empty()) {
    EndRefresh(completeCallBack);
    return;
  }
  RequestPacket_GetSpec request;
  request.spec_list = Text::Join(names, ",");
  const Ref<SpecDataManager> self(this);
  ServerPaths::GetSpecData.Send(
      request,
      [self, versions, completeCallBack](ResGetSpecAllData reply) {
        if (self)
          self->OnSpecDataReply(reply, versions, completeCallBack);
        else
          EndRefresh(completeCallBack);
      },
      [completeCallBack] { EndRefresh(completeCallBack); });
}

void SpecDataManager::OnSpecDataReply(const ResGetSpecAllData& reply, std::vector<PacketDataSpecDataVersion> versions,
                                      std::function<void()> completeCallBack) {
  Contain("the design data download", [&] {
    const std::vector<std::string> asked = NewerSpecNames(versions);
    std::set<std::string, std::less<>> pending(asked.begin(), asked.end());

    ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
      using Row = RowOf<decltype(reply.*table)>;
      const ResGetSpecAllData::Table<Row>& downloaded = reply.*table;
      if (!downloaded) return;
      // A table that cannot be written is not applied either, so that what is used matches the files and the version
      // list, and the next refresh asks for it again.
      if (!SpecTableFiles::Save(key, downloaded, false)) return;
      if constexpr (!SpecTableMarkers<Row>::kDeallocAfterSave) specData.*table = downloaded;
      if (const auto name = pending.find(key); name != pending.end()) pending.erase(name);
    });

    // The list never claims a version that did not arrive.
    for (PacketDataSpecDataVersion& entry : versions)
      if (pending.contains(entry.spec_name)) {
        const auto local = dictVersion.find(entry.spec_name);
        entry.version = local == dictVersion.end() ? 0 : local->second;
      }
    // Written after the tables, so that a crash between them leaves an older list, which only asks again.
    DefaultSpecDataSaver::Save(versions, false, SpecTableFiles::kVersionFileName);

    dictVersion.clear();
    for (const PacketDataSpecDataVersion& entry : versions)
      dictVersion.insert_or_assign(entry.spec_name, entry.version);
    onCompleteLoadSpecData();
  });
  EndRefresh(completeCallBack);
}

int SpecDataManager::GetSpecVersion(std::string_view versionName) const {
  const auto version = dictVersion.find(versionName);
  return version == dictVersion.end() ? 1 : version->second;
}

void SpecDataManager::EndRefresh(const std::function<void()>& completeCallBack) {
  if (completeCallBack) Contain("the design data refresh's completion", completeCallBack);
}
