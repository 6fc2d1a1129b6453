/*
 * Keeps one database row for each player, album kind, album and photo, and turns a player's rows
 * into the nested list that the login reply carries. The constructor makes the table, Save writes
 * one row at a time, and Records groups the rows by album while it reads them in order.
 */
#include "Backend/game/AlbumStore.h"

#include <nlohmann/json.hpp>

namespace Backend {

using namespace Platform;

AlbumStore::AlbumStore(Database& database) : database(database) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_album_photos (uid INTEGER NOT NULL, type INTEGER NOT NULL, album_id INTEGER "
      "NOT NULL, photo_id INTEGER NOT NULL, piece_id_list TEXT NOT NULL, completed_date TEXT NOT NULL, "
      "PRIMARY KEY (uid, type, album_id, photo_id))");
}

void AlbumStore::Save(std::int64_t uid, const Photo& photo) {
  // A photo sent again takes the new pieces, but its date changes only while the stored one is
  // still empty.
  database.Run(
      "INSERT INTO game_album_photos (uid, type, album_id, photo_id, piece_id_list, completed_date) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (uid, type, album_id, photo_id) DO UPDATE SET "
      "piece_id_list = excluded.piece_id_list, "
      "completed_date = CASE WHEN completed_date = '' THEN excluded.completed_date ELSE completed_date END",
      {uid, photo.type, photo.albumId, photo.photoId, photo.pieces, photo.completedDate});
}

Json AlbumStore::Records(std::int64_t uid) {
  Json albums = Json::array();
  for (const auto& row : database.Run("SELECT type, album_id, photo_id, piece_id_list, completed_date FROM "
                                      "game_album_photos WHERE uid = ? ORDER BY type, album_id, photo_id",
                                      {uid})) {
    const std::int64_t type = std::stoll(row[0]);
    const std::int64_t album = std::stoll(row[1]);
    // ORDER BY brings the rows of one album together, so a look at the last album is enough;
    // unsorted rows could open the same album twice.
    if (albums.empty() || albums.back()["type"] != type || albums.back()["album_id"] != album)
      albums.push_back({{"type", type},
                        {"album_id", album},
                        {"completed_date", ""},
                        {"user_collection_album_photo_list", Json::array()}});
    albums.back()["user_collection_album_photo_list"].push_back(
        {{"photo_id", std::stoll(row[2])}, {"piece_id_list", row[3]}, {"completed_date", row[4]}});
  }
  return albums;
}

void AlbumStore::Delete(std::int64_t uid) { database.Run("DELETE FROM game_album_photos WHERE uid = ?", {uid}); }

}  // namespace Backend
