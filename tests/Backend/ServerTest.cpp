/*
 * Saves and loads levels through the server's tool requests, and starts the server over damaged
 * database files. The level tests share a fixture that starts a server on demand; they put shipped
 * files in place first where they need them, then start, post and compare the reply. Saved levels
 * go to backend.db in the data folder, so they outlive the server object and a second start finds
 * them.
 */
#include "Backend/Server.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Log.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "support/platform/Frames.h"

namespace Backend {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ToolServer : public testing::Test {
protected:
  // Called by the test itself, since shipped files have to be there before the server starts, and
  // called again for a restart. On that second call emplace destroys the old server before it
  // builds the new one, so the two never have the database open together.
  void Start() {
    server.emplace(Server::Options{
        .dataFolder = DataFolder::Path(), .shippedLevels = shipped, .tool = {.prefixes = {"", "a/b", "%"}}});
  }

  HttpResponse Post(const std::string& target, std::string body) {
    HttpResponse reply;
    Http::Send({.method = "POST", .url = server->Url() + target, .body = std::move(body)}, Lifetime(),
               [&](const HttpResponse& response) { reply = response; });
    // The callback writes into a local by reference, so it has to have run before this method
    // returns; hence the wait and the frames ahead of the return.
    Http::WaitUntilIdle();
    StepFrames();
    return reply;
  }

  std::string Load(const std::string& prefix, int mapType) {
    const HttpResponse reply = Post("tool/loadData?prefix=" + prefix, fmt::format(R"({{"map_type":{}}})", mapType));
    return JsonReader::Parse(reply.body, "reply")["data"].Dump();
  }

  const std::filesystem::path shipped = DataFolder::File("levels");
  std::optional<Server> server;
};

TEST_F(ToolServer, SavedLevelsHideTheShippedOnesOfTheirDataSetAndTypeAndSurviveARestart) {
  Files::Replace(shipped / "1.json", R"({"id":1,"map_type":0,"moves":10})");
  Files::Replace(shipped / "10.json", R"({"id":10,"map_type":0})");
  Start();
  Post("tool/saveData?prefix=a%2Fb", R"({"id":1,"map_type":0,"moves":20})");
  // The same id and map_type again: the later save replaces the earlier one, so 30 is what loads.
  Post("tool/saveData?prefix=a%2Fb", R"({"id":1,"map_type":0,"moves":30})");
  Post("tool/saveData?prefix=a%2Fb", R"({"id":1,"map_type":1})");
  EXPECT_EQ(Post("tool/saveData?prefix=a%2Fb", R"({"id":2,"map_type":0})").body,
            R"({"code":200,"msg":"","data":{"id":2}})");

  Start();
  // Level 1 is the saved one, 2 exists as a save alone and 10 is shipped. They come in the order
  // of their numbers; as text, 10 would come before 2.
  EXPECT_EQ(Load("a/b", 0), R"([{"id":1,"map_type":0,"moves":30},{"id":2,"map_type":0},{"id":10,"map_type":0}])");
  EXPECT_EQ(Load("a/b", 1), R"([{"id":1,"map_type":1}])");
  EXPECT_EQ(Load("", 0), R"([{"id":1,"map_type":0,"moves":10},{"id":10,"map_type":0}])");
  EXPECT_EQ(Load("", 1), "[]");
}

TEST_F(ToolServer, RefusesWhatMakesNoSenseAndStoresNoneOfIt) {
  Start();
  // In turn: nothing, an array, an object cut short, an id in quotes, and an id above 2147483647,
  // the most a 32-bit int holds.
  for (const char* body : {"", "[]", "{\"id\":1", R"({"id":"1","map_type":0})", R"({"id":9999999999,"map_type":0})"})
    EXPECT_THAT(Post("tool/saveData?prefix=%", body).body, HasSubstr(R"("code":400)")) << body;
  EXPECT_EQ(Post("tool/saveData?prefix=%", std::string(HttpServer::kMaxBodyBytes + 1, ' ')).status, 413);
  EXPECT_EQ(Post("tool/other", "{}").status, 404);
  EXPECT_EQ(Load("%", 0), "[]");

  const HttpResponse stranger = Post("tool/saveData?prefix=mine", R"({"id":1,"map_type":0})");
  EXPECT_EQ(stranger.status, 403) << "a data set that the setting does not name";
  EXPECT_THAT(stranger.body, HasSubstr(R"("code":403)"));
  EXPECT_EQ(Post("tool/loadData?prefix=mine", R"({"map_type":0})").status, 403);
  EXPECT_EQ(Database(DataFolder::File("backend.db")).Run("SELECT COUNT(*) FROM tool_levels").at(0).at(0), "0");
}

TEST_F(ToolServer, DoesNotStartWithTwoShippedLevelsOfOneNumber) {
  for (const char* name : {"1.json", "copy.json"}) Files::Replace(shipped / name, R"({"id":1,"map_type":0})");
  EXPECT_THAT([&] { Start(); }, ThrowsMessage<FormatError>(HasSubstr("copy.json")));
}

TEST(BackendDatabase, ThatCannotBeReadIsSetAsideAndANewOneBegins) {
  const std::filesystem::path file = DataFolder::File("backend.db");
  {
    // This server is destroyed at the end of the statement, which leaves a complete file to cut up
    // below.
    Server({.dataFolder = DataFolder::Path()});
  }
  const std::string whole = Files::Read(file).value();
  const struct {
    std::string bytes;
    bool isSetAside;
  } cases[] = {
      {"", false},
      {whole.substr(0, whole.size() / 2), true},
      {"random bytes that are no database at all, and then some more of them to fill a page", true},
      {std::string(whole.size(), '\x5a'), true},
  };
  std::vector<std::string> warnings;
  // Set up ahead of the servers in the loop, so that a warning given while one is being built is
  // caught.
  const Log::Listener listener([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  for (const auto& [bytes, isSetAside] : cases) {
    SCOPED_TRACE(bytes.size());
    warnings.clear();
    Files::Replace(file, bytes);
    const Server server({.dataFolder = DataFolder::Path()});
    EXPECT_EQ(std::filesystem::exists(DataFolder::File("backend.db.unreadable")), isSetAside);
    if (isSetAside) {
      EXPECT_EQ(Files::Read(DataFolder::File("backend.db.unreadable")), bytes) << "kept as it was";
      EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("set aside as backend.db.unreadable")));
    }
    EXPECT_EQ(Database(file).Run("SELECT COUNT(*) FROM game_saves").at(0).at(0), "0") << "a new one";
    // Removed so that the next pass cannot mistake this copy for its own.
    std::filesystem::remove(DataFolder::File("backend.db.unreadable"));
  }
}

}  // namespace
}  // namespace Backend
