/*
 * Checks which content addresses are moved to the server named by the CDN_URL option and which
 * stay as they are.
 */
#include "Ferrow/data/startup/SceneFirstLoad.h"

#include <gtest/gtest.h>

#include "Ferrow/data/spec/SpecDataManager.h"

namespace {

void SetContentServer(const char* url) {
  SpecDataManager& manager = SpecDataManager::Instance();
  // Starts an empty option list, so that no address from an earlier case remains; the index is
  // rebuilt afterwards to match the new row.
  manager.specData.option.emplace();
  manager.specData.option->push_back({.option_id = "CDN_URL", .option_value = SpecText(url)});
  manager.RebuildOptionIndex();
}

TEST(SceneFirstLoad, MovesRemoteContentToTheContentServerOfTheOptions) {
  const char* remote = "https://old.example.com/bundles/newravelle/Episode_1/room.bin";
  EXPECT_EQ(SceneFirstLoad::RewriteContentLocation(remote), remote);

  // In the first case everything before "newravelle/" is replaced by the server's address. A
  // relative address, or one without that folder, is returned unchanged.
  const struct {
    const char* server;
    const char* address;
    const char* expected;
  } cases[] = {
      {"https://cdn.example.com", remote, "https://cdn.example.com/newravelle/Episode_1/room.bin"},
      {"https://cdn.example.com", "Episode_1/room.bin", "Episode_1/room.bin"},
      {"https://cdn.example.com", "https://old.example.com/Episode_1/room.bin",
       "https://old.example.com/Episode_1/room.bin"},
      {"", remote, remote},
      // The option comes from the server: only a web address may take the content elsewhere.
      {"file:///tmp", remote, remote},
      {"http://cdn.example.com", remote, remote},
  };
  for (const auto& [server, address, expected] : cases) {
    SetContentServer(server);
    EXPECT_EQ(SceneFirstLoad::RewriteContentLocation(address), expected) << server << " " << address;
  }
}

}  // namespace
