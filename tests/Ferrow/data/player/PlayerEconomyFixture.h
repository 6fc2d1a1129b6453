#pragma once

#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"

/// A live save record on a fixed wall clock, with design rows for the boosters and the tickets.
class PlayerEconomyTest : public testing::Test {
public:
  /// Unix seconds of the test's "now".
  static constexpr std::int64_t kNow = 1715767200;  // 2024-05-15 10:00 UTC

  PlayerEconomyTest() {
    Platform::Clock::Set(Platform::DateTime::FromUnixSeconds(kNow));
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.item = {{.id = 4, .unlock_level = 7},  {.id = 5, .unlock_level = 9},  {.id = 6, .unlock_level = 11},
                          {.id = 7, .unlock_level = 3},  {.id = 8, .unlock_level = 5},  {.id = 9, .unlock_level = 5},
                          {.id = 10, .unlock_level = 6}, {.id = 22, .unlock_level = 1}, {.id = 23, .unlock_level = 1}};
    spec.onCompleteLoadSpecData();
    AppEventManager::OnReport().Subscribe([this](const std::string& name, const AppEventCustomParams& params) {
      const auto text = [&](const char* key) {
        const auto* value = params.Find(key);
        return value ? std::visit([](const auto& held) { return fmt::format("{}", held); }, *value) : "-";
      };
      reports.push_back(fmt::format("{} {} {}", name, text("amount"), text("property")));
    });
  }

protected:
  /// Makes `record` the live one.
  static UserData& Install(UserData record = {}) {
    PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
    return *PlayerDataManager::state->userData;
  }
  static UserData& Live() { return PlayerDataManager::LiveRecord(); }

  static void SetOptions(std::initializer_list<std::pair<const char*, const char*>> values) {
    std::vector<SpecOptionData> rows;
    for (const auto& [key, value] : values)
      rows.push_back({.id = static_cast<int>(rows.size()) + 1, .option_id = key, .option_value = value});
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.option = std::move(rows);
    spec.RebuildOptionIndex();
  }

  /// The analytics reports of the economy, as "NAME amount balance-after", taken and cleared.
  std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }
  std::vector<std::string> reports;

  /// Counts the changes of one kind on the bus.
  class Heard : public Platform::Object {
  public:
    explicit Heard(PlayerDataManager::EventType type) { PlayerDataManager::AddEvent(type, this, &Heard::Count); }
    void Count() { ++count; }
    int count = 0;
  };
};
