#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"

/// Writes the design data that ships with the game: asks the game server for the version list and for every table,
/// and writes them enciphered into the shipped folder, each table through its own writer. The build runs it through
/// `ferrow-export`; the game never does.
///
/// The version list is asked for first and written last, once every table is on disk. A run that fails part way
/// thus never leaves a new list beside older tables (the game would take them for current and never download the
/// newer ones), and a table that changed on the server between the two requests only makes the list look older than
/// the tables, which costs one download at most.
class SceneSaveLocalSpecData {
public:
  enum class State { Running, Saved, Failed };

  /// Sends the first request. Progress comes with the frames that deliver the replies.
  void Start();

  /// Writes every table of `data`, in the order of its fields, whether or not the reply filled it. False, with the
  /// failure kept, when a file could not be written.
  bool SaveSpecData(const ResGetSpecAllData& data);

  State state() const { return currentState; }
  /// One line that says why the run failed.
  const std::string& failure() const { return failureLine; }

private:
  void OnVersions(std::vector<PacketDataSpecDataVersion> list);
  void OnAllData(ResGetSpecAllData data);
  void ErrorQuit(std::string line);

  State currentState = State::Running;
  std::string failureLine;
  std::optional<std::vector<PacketDataSpecDataVersion>> versions;
};
