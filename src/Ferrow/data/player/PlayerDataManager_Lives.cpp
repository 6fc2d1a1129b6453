// Lives: the count, the recovery clock that refills it one life per interval on the wall clock, unlimited-life time
// and the season pass's extra lives. Nothing here saves; the changes go with the next save.

#include <algorithm>
#include <cstdint>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/core/Clock.h"

namespace {

constexpr std::string_view kLifeTimeName = "LifeTime";

UserData& Live() { return PlayerDataManager::LiveRecord(); }

}  // namespace

std::int64_t PlayerDataManager::Now() { return DateTimeToTimeStamp(Platform::Clock::UtcNow()); }

int PlayerDataManager::Life() { return Live().life; }

int PlayerDataManager::LifeRecoverTime() {
  // The design data always gives a positive interval; one of 0 or below would stop the refill or divide by zero, so
  // it counts as the shortest there is.
  return std::max(1, OptionDataManager::LifeRecoverTime());
}

int PlayerDataManager::SeasonPassMoreLife() {
  const int cap = OptionDataManager::LifeMaxCount();
  return IsSeasonPass() ? cap + state->seasonPassMoreLife : cap;
}

bool PlayerDataManager::CanPlayLevel() { return Life() > 0 || RemainUnlimitedLifeSecond() > 0; }

std::int64_t PlayerDataManager::WaitRecoverLifeSecond() { return Now() - Live().life_expire_timestamp; }

std::int64_t PlayerDataManager::RemainLifeRecoverSecond() {
  // On 32-bit values, as the counters on screen have always shown it; the wrap of a far-off interval start is written
  // out rather than left to overflow.
  const auto waited = static_cast<std::uint32_t>(WaitRecoverLifeSecond());
  const auto remain = static_cast<std::int32_t>(static_cast<std::uint32_t>(LifeRecoverTime()) - waited);
  return std::max(remain, 0);
}

std::int64_t PlayerDataManager::RemainUnlimitedLifeSecond() {
  return std::max<std::int64_t>(GetItemCount(ItemType::LifeUnlimitedSec) - Now(), 0);
}

void PlayerDataManager::LifeTimeTick() {
  // The tick starts with the first handler, which may come before the save is loaded.
  if (!state->userData) return;
  UserData& record = Live();
  const int cap = SeasonPassMoreLife();
  if (record.life >= cap || RemainLifeRecoverSecond() > 0) return;

  const int interval = LifeRecoverTime();
  const std::int64_t now = Now();
  const std::int64_t waited = now - record.life_expire_timestamp;
  const std::int64_t due = waited / interval;
  // A start far in the future can wrap the 32-bit wait above to nothing left; it is still no life due.
  const int gained = static_cast<int>(std::clamp<std::int64_t>(due, 0, cap - record.life));
  record.life += gained;
  // The part of an interval already waited counts toward the next life.
  if (record.life < cap) record.life_expire_timestamp = now + static_cast<std::int64_t>(gained) * interval - waited;
  if (gained > 0)
    AppEventManager::SendAppEventLifeEarned(gained, EarnedBy::LifeTime, std::string(kLifeTimeName),
                                            std::string(kLifeTimeName));
  PlayEvent(EventType::LifeChanged);
}

void PlayerDataManager::ConsumeLife(int count, ConsumeBy consumeBy, std::int64_t timestamp, std::string at,
                                    std::string atDetail) {
  if (RemainUnlimitedLifeSecond() > 0) return;
  UserData& record = Live();
  const int cap = SeasonPassMoreLife();
  const bool wasFull = record.life >= cap;
  record.life = std::max(record.life - count, 0);
  // A loss below the cap starts the clock; one below it already leaves the running interval alone.
  if (wasFull && record.life < cap) record.life_expire_timestamp = timestamp == kNow ? Now() : timestamp;
  AppEventManager::SendAppEventLifeConsumed(count, consumeBy, at, atDetail);
  PlayEvent(EventType::LifeChanged);
}

void PlayerDataManager::GainLife(int count, bool canOver, EarnedBy earnedBy, std::string atName,
                                 std::string atDetailName) {
  UserData& record = Live();
  if (!canOver) count = std::min(count, std::max(SeasonPassMoreLife() - record.life, 0));
  if (count > 0) {
    record.life += count;
    AppEventManager::SendAppEventLifeEarned(count, earnedBy, atName, atDetailName);
  }
  PlayEvent(EventType::LifeChanged);
}

void PlayerDataManager::SetLife(int count) {
  UserData& record = Live();
  const int cap = SeasonPassMoreLife();
  const bool wasFull = record.life >= cap;
  record.life = count;
  if (wasFull && record.life < cap) record.life_expire_timestamp = Now();
  PlayEvent(EventType::LifeChanged);
}

void PlayerDataManager::SetNeedLifeReduceOnStart() {
  UserData& record = Live();
  record.need_life_reduce_on_start = true;
  // The flag must be on the device before the level can be abandoned: a program that is killed never goes to the
  // background to save it. The stamp is when the life was at stake, so the lost life does not come back at once
  // from the time of some earlier pause.
  record.game_pause_timestamp = Now();
  SaveUserData(false);
}

void PlayerDataManager::ClearNeedLifeReduceOnStart() { Live().need_life_reduce_on_start = false; }
