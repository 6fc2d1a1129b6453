#pragma once

#include <cstdint>
#include <string>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// Each player's photo albums: for every photo drawn from, its pieces and the date it was completed. A photo is kept
/// whole as the game last sent it; a completion date once set stays.
class AlbumStore {
public:
  struct Photo {
    std::int64_t type = 1;
    std::int64_t albumId = 0;
    std::int64_t photoId = 0;
    std::string pieces;
    std::string completedDate;
  };

  explicit AlbumStore(Database& database);

  void Save(std::int64_t uid, const Photo& photo);
  /// "user_collection_album_list" of the login reply: the albums by kind and number, their photos by number.
  Platform::Json Records(std::int64_t uid);
  void Delete(std::int64_t uid);

private:
  Database& database;
};

}  // namespace Backend
