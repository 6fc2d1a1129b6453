#include "Ferrow/data/net/PacketContainer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/SessionManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"

using namespace Platform;

namespace {

constexpr std::string_view kFileName = "PacketContainer.json";

bool IsKeptPath(std::string_view endPoint) {
  return std::ranges::find(PacketContainer::WhiteListEndPointURL, endPoint) !=
         PacketContainer::WhiteListEndPointURL.end();
}

bool IsJsonObject(const std::string& text) {
  try {
    return JsonReader::Parse(text, "queued report").IsObject();
  } catch (const FormatError&) {
    return false;
  }
}

/// The request text as a replay sends it: a fresh "timestamp", and a game end that was sent at once marked as
/// replayed. Throws `FormatError` when the text is not a JSON object.
std::string ForReplay(const std::string& text) {
  Json request = JsonReader::Parse(text, "queued report").Tree();
  if (!request.is_object()) throw FormatError("queued report: not a JSON object");
  if (request.contains("timestamp")) request["timestamp"] = Clock::UtcNow().ToUnixSeconds();
  if (const auto offline = request.find("is_offline");
      offline != request.end() && offline->is_number_integer() && offline->get<std::int64_t>() < 1)
    *offline = 1;
  return request.dump();
}

}  // namespace

std::filesystem::path PacketContainer::FilePath() { return DataFolder::File(kFileName); }

const PacketContainer::UnsendedPacket& PacketContainer::data() {
  Load();
  return state->data;
}

void PacketContainer::AddUnSendedPacket(std::string_view endPointUrl, std::string_view json, bool encryptData,
                                        bool /*isPassword*/) {
  if (GameConfig::IsStagingBuild() || !IsKeptPath(endPointUrl)) return;
  Load();
  state->data.arr.push_back({.isDev = false,
                             .endPoint = std::string(endPointUrl),
                             .json = std::string(json),
                             .encryptData = encryptData,
                             .isPassword = false,
                             .isSended = false});
  SaveUnSendedPacket();
}

void PacketContainer::Initialize() {
  if (std::exchange(state->isInitialized, true)) return;
  // Every change is written at once as well; these catch whatever a replay changed since.
  SessionManager::Instance().AddPauseEvent(&PacketContainer::SaveUnSendedPacket);
  SessionManager::Instance().AddQuitEvent(&PacketContainer::SaveUnSendedPacket);
  RequestUnSendedPacket();
}

Task<> PacketContainer::RequestUnSendedPacket() {
  if (GameConfig::IsStagingBuild()) co_return;
  Load();
  std::vector<UnsendedPacket::Data>& arr = state->data.arr;
  const size_t count = arr.size();
  for (size_t i = 0; i < count; ++i) {
    if (arr[i].isDev) {
      arr[i].isSended = true;
      continue;
    }
    try {
      arr[i].json = ForReplay(arr[i].json);
    } catch (const FormatError& error) {
      Log::Warning("offline queue: skipping a report to {}: {}", arr[i].endPoint, error.what());
      continue;
    }
    const size_t sizeWhenSent = arr.size();
    const TaskSource<bool> answer;
    NetworkManager::RequestJsonString(
        arr[i].endPoint, arr[i].json, [answer] { answer.Complete(true); }, [answer] { answer.Complete(false); },
        {.encryptData = arr[i].encryptData});
    const bool isTaken = co_await answer.GetTask();
    // The list may have grown, and moved, while we waited.
    std::vector<UnsendedPacket::Data>& now = state->data.arr;
    // A queue cleared while we waited has nothing left to mark.
    if (isTaken && i < now.size()) {
      now[i].isSended = true;
      SaveUnSendedPacket();
    }
    // Reports that failed meanwhile wait for the next start, behind the ones not yet sent.
    if (now.size() != sizeWhenSent) break;
  }
  std::erase_if(state->data.arr, [](const UnsendedPacket::Data& entry) { return entry.isSended; });
  SaveUnSendedPacket();
}

void PacketContainer::SaveUnSendedPacket() {
  try {
    Files::Replace(FilePath(), ToJson(data()));
  } catch (const std::exception& error) {
    Log::Warning("offline queue: cannot write {}: {}", kFileName, error.what());
  }
}

void PacketContainer::Clear() {
  // The file is not read back afterwards: what it held belongs to the queue being forgotten.
  state->isLoaded = true;
  state->data.arr.clear();
  SaveUnSendedPacket();
}

void PacketContainer::Load() {
  if (std::exchange(state->isLoaded, true)) return;
  UnsendedPacket stored;
  try {
    stored = ReadFile(FilePath());
  } catch (const std::exception& error) {
    Log::Warning("offline queue: {} cannot be read ({}); it is set aside", kFileName, error.what());
    try {
      Files::SetAside(FilePath());
    } catch (const std::exception& failure) {
      Log::Warning("offline queue: cannot set {} aside: {}", kFileName, failure.what());
    }
  }
  // What this run queued before the file was read goes after what the file held.
  stored.arr.insert(stored.arr.end(), state->data.arr.begin(), state->data.arr.end());
  state->data = std::move(stored);
}

PacketContainer::UnsendedPacket PacketContainer::ReadFile(const std::filesystem::path& path) {
  UnsendedPacket stored;
  const std::optional<std::string> text = Files::Read(path);
  if (!text) return stored;
  const JsonReader file = JsonReader::Parse(*text, std::string(kFileName));
  for (const JsonReader& element : file["arr"].Elements()) {
    try {
      auto entry = Read<UnsendedPacket::Data>(element);
      if (!IsKeptPath(entry.endPoint) || !IsJsonObject(entry.json)) throw FormatError("not a queued report");
      // One that a replay delivered before the run ended is not sent twice.
      if (!entry.isSended) stored.arr.push_back(std::move(entry));
    } catch (const FormatError& error) {
      Log::Warning("offline queue: an entry of {} is left out: {}", kFileName, error.what());
    }
  }
  return stored;
}
