/*
 * Keeps a running picture of what the workers last reported as finished, and judges each new start
 * by it. Take sorts a line by its first word: lines from the work move that picture on, while
 * "loaded" and "started" lines are checked against it. The picture outlives BeginWorker, which is
 * how one worker's saves are held against the next one's start, so lines must be taken in the
 * order they were printed. Failures are collected, not thrown, and decide the result of
 * PrintSummary.
 */
#include "CrashReport.h"

#include <fmt/format.h>

#include "Platform/core/Text.h"

void CrashReport::BeginWorker(std::string name) {
  worker = std::move(name);
  // A kill before the worker's first "begin" line is counted under this name.
  moment = "launch";
}

void CrashReport::Take(std::string_view line) {
  if (!line.starts_with(kLinePrefix)) return;
  line.remove_prefix(kLinePrefix.size());
  // From "@ tables round=3" the kind is "tables" and the rest "round=3". Without a space the whole
  // line is the kind.
  const size_t space = line.find(' ');
  const std::string_view kind = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  if (kind == "begin") {
    moment = rest;
  } else if (kind == "end") {
    moment = "between";
  } else if (kind == "error" || kind == "warning") {
    // The backend outlives every worker, so even a warning means that something on the device went wrong.
    Fail(fmt::format("logged the {} \"{}\"", kind, rest));
  } else if (kind == "loaded") {
    CheckLoaded(Split(rest));
  } else if (kind == "started") {
    // Not a save of its own: the login's upload raises the version on the server alone.
    CheckSave("after the login", Split(rest), false);
  } else if (kind == "saved") {
    // A line without a readable version, coin count and item list leaves the last save as it was.
    if (const std::optional<SaveFacts> save = ReadSave(Split(rest))) lastSave = save;
  } else if (kind == "device") {
    lastDeviceCount = ReadNumber(Split(rest), "n").value_or(lastDeviceCount);
  } else if (kind == "tables") {
    lastTablesRound = ReadNumber(Split(rest), "round").value_or(lastTablesRound);
  }
}

void CrashReport::CountKill() { ++kills[moment]; }

void CrashReport::Fail(std::string what) { failures.push_back(fmt::format("{}: {}", worker, what)); }

CrashReport::Fields CrashReport::Split(std::string_view text) {
  Fields fields;
  for (const std::string_view word : Platform::Text::Split(text, ' ')) {
    const size_t equals = word.find('=');
    // A word without "=" is dropped, and of a repeated key the first value stays.
    if (equals != std::string_view::npos) fields.emplace(word.substr(0, equals), word.substr(equals + 1));
  }
  return fields;
}

std::optional<long> CrashReport::ReadNumber(const Fields& fields, std::string_view key) {
  const auto found = fields.find(key);
  if (found == fields.end()) return std::nullopt;
  return Platform::Text::ParseInt(found->second);
}

std::optional<CrashReport::SaveFacts> CrashReport::ReadSave(const Fields& fields) {
  const std::optional<long> version = ReadNumber(fields, "v");
  const std::optional<long> coin = ReadNumber(fields, "coin");
  const auto items = fields.find("items");
  if (!version || !coin || items == fields.end()) return std::nullopt;
  return SaveFacts{*version, *coin, items->second};
}

void CrashReport::CheckLoaded(const Fields& fields) {
  ++startsChecked;
  CheckSave("from the device", fields, true);
  // With 5 changes reported last, a count of 5 or 6 passes, while 4 or 7 fails.
  const long device = ReadNumber(fields, "device").value_or(-1);
  // One more than reported is a change written just before the kill.
  if (device < lastDeviceCount || device > lastDeviceCount + 1)
    Fail(fmt::format("the device's record counts {} changes, the last one reported was {}", device, lastDeviceCount));
  // Taken over even after a failure, so that one wrong count is not reported again at every later
  // start.
  lastDeviceCount = device;
  // A missing round reads as -2, below the -1 of the shipped tables, so it fails even at the first
  // start.
  const long round = ReadNumber(fields, "tables").value_or(-2);
  if (round < lastTablesRound)
    Fail(fmt::format("the design tables are at round {}, the last refresh reported {}", round, lastTablesRound));
  if (round >= 0) ++tablesFromDownload;
  // Every start must find as many tables as the first, which has only the shipped ones.
  const long tableCount = ReadNumber(fields, "tableCount").value_or(0);
  if (!firstTableCount) firstTableCount = tableCount;
  if (tableCount == 0 || tableCount != *firstTableCount)
    Fail(fmt::format("{} design tables loaded, the first start had {}", tableCount, *firstTableCount));
  lastTablesRound = round;
}

void CrashReport::CheckSave(std::string_view when, const Fields& fields, bool isStored) {
  const std::optional<SaveFacts> save = ReadSave(fields);
  if (!save) return Fail(fmt::format("no save record {}", when));
  if (lastSave) {
    if (save->syncVersion < lastSave->syncVersion)
      return Fail(fmt::format("the save {} is version {}, older than the last completed one, {}", when,
                              save->syncVersion, lastSave->syncVersion));
    // The login changes neither coins nor items, so the record it leaves must hold the device's, whichever copy won.
    const bool mustMatch = save->syncVersion == lastSave->syncVersion || !isStored;
    // Say the last save was version 7 with 120 coins. A stored version 7 must hold 120, and a
    // stored version 8 may differ, as its save can finish before its line is printed. After the
    // login even version 8 must hold 120.
    if (mustMatch && (save->coin != lastSave->coin || save->items != lastSave->items))
      return Fail(fmt::format("the save {} holds {} coins and items {}, the last completed one {} and {}", when,
                              save->coin, save->items, lastSave->coin, lastSave->items));
    if (save->syncVersion > lastSave->syncVersion && isStored) ++newerThanReported;
  }
  // A failed check returns before this and leaves the base unchanged.
  if (isStored) lastSave = save;
}

bool CrashReport::PrintSummary(int killCount) const {
  fmt::print("kills: {}\n", killCount);
  // These counts can add up to less than the total above, as a worker that ended by itself is a
  // failure and not counted here.
  for (const auto& [moment, count] : kills) fmt::print("  during {}: {}\n", moment, count);
  fmt::print("starts checked: {} (a save newer than the last one reported: {}; tables from a download: {})\n",
             startsChecked, newerThanReported, tablesFromDownload);
  fmt::print("failures: {}\n", failures.size());
  for (const std::string& failure : failures) fmt::print("  {}\n", failure);
  return failures.empty();
}
