#include "Backend/Server.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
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
  void Start() { server.emplace(Server::Options{.dataFolder = DataFolder::Path(), .shippedLevels = shipped}); }

  HttpResponse Post(const std::string& target, std::string body) {
    HttpResponse reply;
    Http::Send({.method = "POST", .url = server->Url() + target, .body = std::move(body)}, Lifetime(),
               [&](const HttpResponse& response) { reply = response; });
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
  Post("tool/saveData?prefix=a%2Fb", R"({"id":1,"map_type":0,"moves":30})");
  Post("tool/saveData?prefix=a%2Fb", R"({"id":1,"map_type":1})");
  EXPECT_EQ(Post("tool/saveData?prefix=a%2Fb", R"({"id":2,"map_type":0})").body,
            R"({"code":200,"msg":"","data":{"id":2}})");

  Start();
  EXPECT_EQ(Load("a/b", 0), R"([{"id":1,"map_type":0,"moves":30},{"id":2,"map_type":0},{"id":10,"map_type":0}])");
  EXPECT_EQ(Load("a/b", 1), R"([{"id":1,"map_type":1}])");
  EXPECT_EQ(Load("", 0), R"([{"id":1,"map_type":0,"moves":10},{"id":10,"map_type":0}])");
  EXPECT_EQ(Load("", 1), "[]");
}

TEST_F(ToolServer, RefusesWhatMakesNoSenseAndStoresNoneOfIt) {
  Start();
  for (const char* body : {"", "[]", "{\"id\":1", R"({"id":"1","map_type":0})", R"({"id":9999999999,"map_type":0})"})
    EXPECT_THAT(Post("tool/saveData?prefix=%", body).body, HasSubstr(R"("code":400)")) << body;
  EXPECT_EQ(Post("tool/saveData?prefix=%", std::string(HttpServer::kMaxBodyBytes + 1, ' ')).status, 413);
  EXPECT_EQ(Post("tool/other", "{}").status, 404);
  EXPECT_EQ(Load("%", 0), "[]");
}

TEST_F(ToolServer, DoesNotStartWithTwoShippedLevelsOfOneNumber) {
  for (const char* name : {"1.json", "copy.json"}) Files::Replace(shipped / name, R"({"id":1,"map_type":0})");
  EXPECT_THAT([&] { Start(); }, ThrowsMessage<FormatError>(HasSubstr("copy.json")));
}

}  // namespace
}  // namespace Backend
