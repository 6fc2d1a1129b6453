#include "Ferrow/data/options/ABTest.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Preferences.h"

namespace {

/// The shop test's option values, read once they are not 0: a designer's 0 is read as "not yet".
struct ShopTestOptions {
  int coinAdditionalPrice = 0;
  int shopTagIdA = 0;
  int shopTagIdB = 0;
};

ProcessState<ShopTestOptions> shopTestOptions;

int ReadWhileZero(int& kept, std::string_view optionName, int defaultData) {
  if (kept == 0) kept = OptionDataManager::GetOptionFromSpec_Int(optionName, defaultData);
  return kept;
}

}  // namespace

std::string ABTest::UserTypeName() { return Text::ToLower(EnumName(state->userType)); }

void ABTest::RequestGetABTestInfo(std::function<void()> endCallback) {
  if (OptionDataManager::ABTestOn() == 0) {
    SetData("", "none");
    if (endCallback) endCallback();
    return;
  }
  // Either way the callback runs once, after the assignment is in force; without a network the request fails at once.
  NetworkRequest::RequestGetABTestInfo(
      [endCallback](ResponsePacket_ABTestInfo reply) {
        SetData(std::move(reply.test_name), reply.test_type);
        if (endCallback) endCallback();
      },
      [endCallback] {
        LoadPreviousInfo();
        if (endCallback) endCallback();
      });
}

void ABTest::SetData(std::string currentTestName, std::string_view type) {
  state->currentTestName = std::move(currentTestName);
  SetUserType(type);
  SaveCurrentInfo(type);
  Report();
}

void ABTest::LoadPreviousInfo() {
  state->currentTestName = Preferences::GetString(kCurrentTestNameKey);
  SetUserType(Preferences::GetString(kCurrentUserTypeKey));
  Report();
}

void ABTest::SetUserType(std::string_view type) {
  // Only the five lower-case letters name a group; "B" and "none" alike give none.
  static constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e"};
  state->userType = Type::None;
  for (int i = 0; i < 5; ++i)
    if (type == kLetters[i]) state->userType = static_cast<Type>(i + 1);
}

void ABTest::SaveCurrentInfo(std::string_view type) {
  Preferences::SetString(kCurrentTestNameKey, state->currentTestName);
  Preferences::SetString(kCurrentUserTypeKey, std::string(type));
  Preferences::Flush();
}

void ABTest::Report() { AppEventManager::SendABTestInfo(state->currentTestName, UserTypeName()); }

bool ABTest::IsABTestRunning(std::string_view targetTestName) {
  return OptionDataManager::ABTestOn() != 0 && state->currentTestName == targetTestName;
}

bool ABTest::IsInTestScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == E_SCENE::TestScene;
}

bool ABTest::DynamicBalance::IsABTestRunning() {
  return !IsInTestScene() && ABTest::IsABTestRunning(kName) && userType() == Type::B;
}

bool ABTest::MovesTest::IsABTestRunning() {
  if (IsInTestScene() || OptionDataManager::ABTestOn() == 0 || userType() != Type::B) return false;
  // The name holds the prefix "MOVES_TEST_" followed by at least six characters other than a line break.
  const std::string prefix = std::string(kName) + "_";
  const std::string& name = CurrentTestName();
  for (size_t at = name.find(prefix); at != name.npos; at = name.find(prefix, at + 1)) {
    const std::string_view rest = std::string_view(name).substr(at + prefix.size());
    if (Text::CodePointCount(rest.substr(0, rest.find('\n'))) >= 6) return true;
  }
  return false;
}

bool ABTest::SkipLevel::IsABTestRunning() {
  return !IsInTestScene() && ABTest::IsABTestRunning(kName) && userType() == Type::B;
}

int ABTest::ShopTest::GetCoinAdditionalPrice() {
  if (!IsGroupA()) return 0;
  return ReadWhileZero(shopTestOptions->coinAdditionalPrice, "SHOP_TEST_SHOPCOIN_MORECOIN", 90);
}

int ABTest::ShopTest::GetShopTagIndex() {
  if (IsABTestRunning() && IsGroupA())
    return ReadWhileZero(shopTestOptions->shopTagIdA, "ABTEST_SHOP_TEST_SHOP_TAG_ID_A", 1);
  return ReadWhileZero(shopTestOptions->shopTagIdB, "ABTEST_SHOP_TEST_SHOP_TAG_ID_B", 2);
}
