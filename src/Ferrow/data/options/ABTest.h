#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"

/// The player's A/B test: the game server assigns at most one running test and a group in it. It is fetched at login,
/// kept in the preferences for starts without a network, and reported to analytics. Prices, offers, move counts and
/// option names elsewhere ask it whether a test runs for this player and in which group. The design option
/// "ABTEST_ON" switches the whole feature.
class ABTest {
public:
  /// The player's group. The server sends it as a lower-case letter, "a" to "e"; anything else is None.
  DESCRIBED_NESTED_ENUM(Type, None = 0, A = 1, B = 2, C = 3, D = 4, E = 5)

  static constexpr std::string_view kCurrentTestNameKey = "ABTest_CurrentTestName";
  /// Holds the group's text exactly as it came.
  static constexpr std::string_view kCurrentUserTypeKey = "ABTest_CurrentUserType";

  /// The running test's name; empty when none.
  static const std::string& CurrentTestName() { return state->currentTestName; }
  static Type userType() { return state->userType; }
  /// The group's name in lower case, as analytics reports it: "a" to "e", or "none".
  static std::string UserTypeName();

  /// Fetches the assignment at login. `endCallback`, which may be empty, runs exactly once at the end, with or
  /// without a network; a failed fetch leaves the stored assignment in force.
  static void RequestGetABTestInfo(std::function<void()> endCallback);
  /// Takes, stores and reports an assignment.
  static void SetData(std::string currentTestName, std::string_view type);
  /// Takes and reports the stored assignment; with nothing stored no test runs.
  static void LoadPreviousInfo();
  static void SetUserType(std::string_view type);
  static void SaveCurrentInfo(std::string_view type);
  /// Whether the feature is on and exactly that test runs.
  static bool IsABTestRunning(std::string_view targetTestName);

  /// The dialogue test is switched off: every caller takes its normal branch.
  class DialogTest {
  public:
    static constexpr std::string_view kName = "DIALOG_TEST";
    static bool IsABTestRunning() { return false; }
  };

  /// Nothing asks it yet.
  class DynamicBalance {
  public:
    static constexpr std::string_view kName = "DYNAMIC_TEST";
    static bool IsABTestRunning();
  };

  /// Group B plays a level with its "moves_b" count.
  class MovesTest {
  public:
    /// The tests are named this and six more characters, one name for each round of the test.
    static constexpr std::string_view kName = "MOVES_TEST";
    static bool IsABTestRunning();
  };

  class SkipLevel {
  public:
    static constexpr std::string_view kName = "SKIPLEVEL_TEST";
    static bool IsABTestRunning();
  };

  /// Group A pays more for coins and continues and sees fewer offers; every other group sees the usual shop.
  class ShopTest {
  public:
    static constexpr std::string_view kName = "SHOP_TEST";
    static bool IsABTestRunning() { return ABTest::IsABTestRunning(kName); }
    /// Coins added to coin prices: "SHOP_TEST_SHOPCOIN_MORECOIN" for group A, else 0.
    static int GetCoinAdditionalPrice();
    /// The shop tag shown: group A's while the test runs and the player is in it, else everyone else's.
    static int GetShopTagIndex();
    /// Coin rows shown in the shop.
    static int ShopCoinShowCount() { return IsGroupA() ? 1 : 2; }

    // Each is false for group A only; they are asked only while the test runs.
    static bool NeedToShowFailInfo() { return !IsGroupA(); }
    static bool GiveMoreContinueBenefit() { return !IsGroupA(); }
    static bool IsActivatedWelcomeBundle() { return !IsGroupA(); }
    static bool IsActivatedDontGiveUpBundle() { return !IsGroupA(); }
    static bool IsActivatedHardLevelBundle() { return !IsGroupA(); }
    static bool IsActivatedWeekendBundle() { return !IsGroupA(); }
    static bool IsActivatedContinueByAd() { return !IsGroupA(); }
    static bool IsActivatedPurchaseUserShopSorting() { return !IsGroupA(); }
    static bool IsActivatedBreakthroughBundle() { return !IsGroupA(); }

  private:
    static bool IsGroupA() { return userType() == Type::A; }
  };

private:
  struct State {
    std::string currentTestName;
    Type userType = Type::None;
  };

  /// The designers' test scene plays levels as they are, whatever the group.
  static bool IsInTestScene();
  static void Report();

  static inline ProcessState<State> state;
};
