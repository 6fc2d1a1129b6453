/*
 * Reads the game_ends rows out of the backend's database file in rowid order and turns each into
 * an End with its report parsed.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Ferrow/level/LevelFixture.h"

struct LevelFixture::End {
  std::string path;
  int gameId = 0;
  int isClear = 0;
  Json report;
};

inline std::vector<LevelFixture::End> LevelFixture::Ends() const {
  std::vector<End> ends;
  /* std::stoi and Json::parse throw on malformed text, so a broken row fails the test. */
  for (const auto& row : Backend::Database(driver.Folder() / "backend.db")
                             .Run("SELECT path, game_id, is_clear, report FROM game_ends ORDER BY rowid"))
    ends.push_back({row[0], std::stoi(row[1]), std::stoi(row[2]), Json::parse(row[3])});
  return ends;
}
