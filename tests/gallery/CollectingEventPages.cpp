#include <stdexcept>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/CollectionEventPopup.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Clock.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// A lobby of a player at level 50 (the daily calendar's first), back from a level that was not won, with nothing
/// waiting.
UIManagerLobby& QuietLobby() {
  // A Tuesday afternoon on the Pacific coast, in the week's tulip event.
  Clock::Set(DateTime(2026, 12, 29, 22));
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  for (int level = 1; level < 50; ++level) PlayerDataManager::LevelClear(level);
  // A player this far on met the team page long ago; its tutorial would dim the event buttons.
  Platform::Preferences::SetInt("InitGuildDialog", 1);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  PopupManager::Instance().DeleteAllPopup();
  StepFrames(2);
  return *UIManagerLobby::Find();
}

/// Calendar 1 on `day`: the days before it stamped, the last of them yesterday.
PopupDailyEvent& CalendarOnDay(int day) {
  const DateTime now = Clock::UtcNow();
  ServerTime::SetServerTime(static_cast<int>(now.ToUnixSeconds()), "UTC");
  LocalUserDataManager::SetAttendanceData(1, day, day, Attendance::LocalDayStart(now).AddDays(-1));
  PopupDailyEvent* calendar = nullptr;
  if (!PopupDailyEvent::PopupOpen(calendar))
    throw std::runtime_error("no daily calendar is due in the gallery's lobby");
  StepSeconds(1);
  return *calendar;
}

SpecReward Reward(ItemType type, int count) {
  SpecReward row;
  row.item_id = static_cast<int>(type);
  row.reward_count = count;
  return row;
}

}  // namespace

GALLERY_PAGE(AttendanceCalendar) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    PopupDailyEvent& calendar = CalendarOnDay(3);
    gallery.Shoot(std::string("attendance_calendar_day3") + suffix);
    if (*suffix) continue;
    // The store's review sheet, which the first calendar brings once, is not part of these pictures.
    Preferences::SetInt("RatePopup_IsShown", 1);
    calendar.OnClickReceive();
    StepSeconds(0.15f);
    gallery.Shoot("attendance_calendar_stamping");
    StepSeconds(0.3f);
    gallery.Shoot("attendance_calendar_stamped");
    StepSeconds(2);
    PopupManager::Instance().DeleteAllPopup();
    // The week's last day brings down its own big stamp.
    CalendarOnDay(7).OnClickReceive();
    StepSeconds(0.15f);
    gallery.Shoot("attendance_calendar_day7_stamping");
    StepSeconds(0.3f);
    gallery.Shoot("attendance_calendar_day7_stamped");
    StepSeconds(2);
    PopupManager::Instance().DeleteAllPopup();
  }
}

GALLERY_PAGE(SpringCalendar) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    // Ten days into the spring calendar, on total day 7: the second cycle's page, whose hint shows on a first look.
    Clock::Set(DateTime(2027, 3, 10, 20));
    // The season's end, which the new month brings, is put away first.
    StepSeconds(1);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
    const DateTime now = Clock::UtcNow();
    ServerTime::SetServerTime(static_cast<int>(now.ToUnixSeconds()), "UTC");
    LocalUserDataManager::SetAttendanceData(PopupDailyEvent_20230302::kSpringId, 2, 7,
                                            Attendance::LocalDayStart(now).AddDays(-1));
    Preferences::DeleteKey("PopupDailyEvent_2023Spring_FirstOpen_2");
    // The store's review sheet has been shown.
    Preferences::SetInt("RatePopup_IsShown", 1);
    PopupDailyEvent_20230302* calendar = nullptr;
    if (!PopupDailyEvent_20230302::PopupOpen(calendar))
      throw std::runtime_error("the spring calendar is not due in the gallery's lobby");
    StepSeconds(1);
    gallery.Shoot(std::string("spring_calendar_hint") + suffix);
    if (calendar->speechBubble) calendar->speechBubble->CloseImmediately();
    calendar->OnClickReceive();
    StepSeconds(0.5f);
    gallery.Shoot(std::string("spring_calendar_stamped") + suffix);
    StepSeconds(2);
    PopupManager::Instance().DeleteAllPopup();
  }
}

GALLERY_PAGE(ComebackReward) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    // As the entry chain shows it: granted already, in a box that lands.
    auto* comeback = PopupManager::Instance().Open<PopupComebackReward>(E_Popup::PopupComebackReward);
    Node* box = comeback->CreateLandingBox(0);
    comeback->Init(
        box, {}, {},
        {Reward(ItemType::Coin, 300), Reward(ItemType::LifeUnlimitedSec, 1800), Reward(ItemType::BoosterHammer, 1)},
        EarnedBy::Comeback, false, true, false);
    StepSeconds(1.2f);
    gallery.Shoot(std::string("comeback_reward_box") + suffix);
    if (auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()))
      popup->OnClickScreen();
    StepSeconds(1.6f);
    gallery.Shoot(std::string("comeback_reward_open") + suffix);
    PopupManager::Instance().DeleteAllPopup();
  }
}

namespace {

/// The tulip event's panel on step 3 with 12 points.
MNCollectEvent& CollectOnStepThree() {
  PlayerDataManager::UpdateCollectData(1, 1, 3, 12, 2, PlayerDataManager::Level(), 1, false);
  MNCollectEvent& collect = MNCollectEvent::Instance();
  collect.Init();
  StepSeconds(0.5f);
  return collect;
}

}  // namespace

GALLERY_PAGE(CollectEvent) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    MNCollectEvent& collect = CollectOnStepThree();
    gallery.Shoot(std::string("collect_panel") + suffix);
    collect.OnClickCollectPopup({});
    StepSeconds(1);
    gallery.Shoot(std::string("collect_mission_start") + suffix);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
    collect.OnClickInitCollectPopup();
    StepSeconds(1);
    gallery.Shoot(std::string("collect_step_list") + suffix);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

namespace {

/// The cookie and balloon runs of the quiet lobby at these counts, with `claimed` steps of each claimed.
void SetRuns(int cookies, int balloons, int claimed) {
  Preferences::SetInt("Popup_PumbleCookie", 1);
  Preferences::SetInt("Popup_BalloonCollect", 1);
  Preferences::DeleteKey("Balloon_Collect_Event_New");
  const auto cookie = PlayerDataManager::GetCurrentPumbleCookieData();
  const auto balloon = PlayerDataManager::GetCurrentUserBalloonCollectData();
  Preferences::DeleteKey("Balloon_Collect_Event_New");
  cookie->mission_value = cookies;
  balloon->mission_value = balloons;
  cookie->status = balloon->status = 0;
  for (int step = 0; step < claimed; ++step) {
    CollectEventCycle::SetRewarded(*cookie, step);
    CollectEventCycle::SetRewarded(*balloon, step);
  }
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.PumbleCookieInit();
  lobby.BalloonCollectInit();
  StepSeconds(0.8f);
}

}  // namespace

GALLERY_PAGE(CookieAndBalloonButtons) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    SetRuns(0, 0, 0);
    gallery.Shoot(std::string("event_buttons_empty") + suffix);
    SetRuns(25, 14, 1);
    gallery.Shoot(std::string("event_buttons_part") + suffix);
    SetRuns(60, 36, 2);
    gallery.Shoot(std::string("event_buttons_full") + suffix);
    if (*suffix) continue;
    PlayerDataManager::ClearAllUserBalloonCollectData();
    UIManagerLobby::Find()->BalloonCollectInit();
    StepSeconds(0.5f);
    gallery.Shoot("event_buttons_balloon_new");
  }
}

GALLERY_PAGE(CookieAndBalloonPopups) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    Screen::SetSize(size);
    QuietLobby();
    PopupManager& popups = PopupManager::Instance();
    SetRuns(25, 14, 1);
    popups.Open(E_Popup::PopupPumbleCookie);
    StepSeconds(1);
    gallery.Shoot(std::string("cookie_popup_running") + suffix);
    popups.DeleteAllPopup();
    SetRuns(35, 25, 1);
    popups.Open(E_Popup::PopupBalloonCollect);
    StepSeconds(1);
    gallery.Shoot(std::string("balloon_popup_claimable") + suffix);
    if (*suffix) {
      popups.DeleteAllPopup();
      continue;
    }
    if (auto* balloon = dynamic_cast<PopupBalloonCollectingEvent*>(popups.GetCurrentPopup())) {
      balloon->OnConfirmClick();
      StepSeconds(0.3f);
      gallery.Shoot("balloon_popup_claiming");
    }
    StepSeconds(3);
    popups.DeleteAllPopup();
    SetRuns(60, 36, 3);
    popups.Open(E_Popup::PopupPumbleCookie);
    StepSeconds(1);
    gallery.Shoot("cookie_popup_all_claimed");
    popups.DeleteAllPopup();
    // Last week's balloons, two goals reached and not claimed.
    SetRuns(60, 25, 0);
    PlayerDataManager::GetCurrentUserBalloonCollectData()->week_number -= 1;
    popups.Open(E_Popup::PopupBalloonCollect);
    StepSeconds(1);
    gallery.Shoot("balloon_popup_ended");
    popups.DeleteAllPopup();
    popups.Open(E_Popup::PopupPumbleGiftInfo);
    StepSeconds(1);
    gallery.Shoot("pumble_gift_info");
    popups.DeleteAllPopup();
  }
}
