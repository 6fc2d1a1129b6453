// What the screens, the story, the live events and the session report.

#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/services/analytics/AppEventCommonParameters.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"

namespace {

/// An event of text parameters only, with the common entries.
void SendTexts(const std::string& name, std::initializer_list<std::pair<std::string, std::string>> texts) {
  AppEventParams params;
  AppEventValues values;
  // The common entries go in first so that the event's own texts can replace them. In the other
  // order a common entry would overwrite a text with the same key.
  AppEventCommonParameters::AddAllCommonParameter(params, values);
  // If the list names a key twice, the later text stays. An empty list is fine: the event then
  // consists of its name and the common entries.
  for (const auto& [key, value] : texts) params[key] = value;
  AppEventManager::SendAppEvent(name, params, values, AppEventManager::AppEventType::All);
}

}  // namespace

void AppEventManager::SendAppEventSkipPopup(const std::string& skip) { SendTexts("FTUE_SKIP_POPUP", {{"skip", skip}}); }

void AppEventManager::SendAppEventChapter_Open() { SendTexts("CHAPTER_OPEN", {}); }

void AppEventManager::SendAppEventEpisode_Open() { SendTexts("EPISODE_OPEN", {}); }

// The numbers travel as text among the parameters, so 3 stars arrive as "3" and do not pass
// through a float.
void AppEventManager::SendAppEventEpisode_Pass(int star, int deco_step, int prob_id) {
  SendTexts("EPISODE_PASS", {{"star_amount", std::to_string(star)},
                             {"deco_step", std::to_string(deco_step)},
                             {"prob_id", std::to_string(prob_id)}});
}

void AppEventManager::SendAppEventEpisode_View(int episode_id) {
  SendTexts("EPISODE_VIEW", {{"episode_id", std::to_string(episode_id)}});
}

void AppEventManager::SendAppEventDialog_Pass(int prob_id, int dailog_id, const std::string& talker, int timer) {
  // The check comes before anything is gathered, so a test scene sends nothing at all. The other
  // events that start with this line behave alike.
  if (IsTestScene()) return;
  SendTexts("DIALOG_PASS", {{"prob_id", std::to_string(prob_id)},
                            {"dailog_id", std::to_string(dailog_id)},
                            {"talker", talker},
                            {"time", std::to_string(timer)}});
}

// Shares its keys with SendAppEventDialog_Pass except for the talker, so passed and skipped
// dialogs can be compared by the same ids.
void AppEventManager::SendAppEventDialog_Skip(int prob_id, int dailog_id, int timer) {
  if (IsTestScene()) return;
  SendTexts("DIALOG_SKIP", {{"prob_id", std::to_string(prob_id)},
                            {"dailog_id", std::to_string(dailog_id)},
                            {"time", std::to_string(timer)}});
}

// The prop goes under "prob_id", the key that EPISODE_PASS and the dialog events use as well.
void AppEventManager::SendAppEventRedeco(int epi, int prob) {
  SendTexts("PROP_REDECORATE", {{"episode_id", std::to_string(epi)}, {"prob_id", std::to_string(prob)}});
}

void AppEventManager::SendAppEventSeasonPassOpen(const std::string& type, int time, int state, int pass_level) {
  if (IsTestScene()) return;
  SendTexts("PASS_POPUP_OPEN", {{"type", type},
                                {"time", std::to_string(time)},
                                {"state", std::to_string(state)},
                                {"pass_level", std::to_string(pass_level)}});
}

void AppEventManager::SendAppEventSeasonPassLevelUp(const std::string& type, int time, int state, int pass_level) {
  if (IsTestScene()) return;
  SendTexts("PASS_LEVEL_UP", {{"type", type},
                              {"time", std::to_string(time)},
                              {"state", std::to_string(state)},
                              {"pass_level", std::to_string(pass_level)}});
}

// Reports under "at" where the pass was activated, in place of the "state" that the two pass
// events above carry.
void AppEventManager::SendAppEventSeasonPassActive(const std::string& type, int time, const std::string& at,
                                                   int pass_level) {
  if (IsTestScene()) return;
  SendTexts("PASS_ACTIVE",
            {{"type", type}, {"time", std::to_string(time)}, {"at", at}, {"pass_level", std::to_string(pass_level)}});
}

void AppEventManager::SendAppEventPieceEared(const std::string& at) { SendTexts("PIECE_EARNED", {{"at", at}}); }

void AppEventManager::SendAppEventPieceFinish(const std::string& at) { SendTexts("PHOTO_FINISH", {{"at", at}}); }

void AppEventManager::SendAppEventTab_Open(const std::string& type, int time, const std::string& route) {
  if (IsTestScene()) return;
  // StateUnlimitedText is asked during the call, so the text describes the moment the tab opens.
  // SendAppEventPopupOpen does the same.
  SendTexts(
      "TAB_OPEN",
      {{"type", type}, {"time", std::to_string(time)}, {"route", route}, {"state_unlimited", StateUnlimitedText()}});
}

void AppEventManager::SendAppEventPopupOpen(const std::string& type, const std::string& route) {
  if (IsTestScene()) return;
  SendTexts("POPUP_OPEN", {{"type", type}, {"route", route}, {"state_unlimited", StateUnlimitedText()}});
}

void AppEventManager::SendAppEventHistoryLogin() {
  Draft event;
  // The push status is written straight into the parameter map, so this event is built by hand;
  // SendTexts keeps its map to itself.
  AddPushStatus(event.params);
  SendAppEvent("LOGIN", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventHistoryStateInfo() { SendTexts("STATE_INFO", {}); }

void AppEventManager::SendAppEventSessionTime() {
  // One snapshot supplies both the login flag and the seconds, so the two agree with each other.
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  Draft event(player.isLoginSuccess);
  const SceneControlManager* scenes = SceneControlManager::Find();
  // Without a scene manager the event still goes, with the name of E_SCENE::Null as its place.
  event.params["at"] = std::string(EnumName(scenes ? scenes->currentSceneType : E_SCENE::Null));
  event.params["time"] = std::to_string(player.sessionSeconds);
  SendAppEvent("SESSION_TIME", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventSessionConnect() {
  Draft event(AppEventPlayerFacts::Current().isLoginSuccess);
  SendAppEvent("SESSION_CONNECT", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventLaunched() { SendTexts("APP_LAUNCHED", {}); }

void AppEventManager::TestAppEvent() { SendTexts("Test", {}); }

void AppEventManager::SendAppEventOnApplicationPause() {
  Draft event;
  // Test name and group are looked up here, while SendABTestInfo reports the ones its caller
  // passes.
  event.params["test_name"] = ABTest::CurrentTestName();
  event.params["test_group"] = ABTest::UserTypeName();
  AddPushStatus(event.params);
  SendAppEvent("ON_APPLICATION_PAUSE", event.params, event.values, AppEventType::All);
  // A paused app can be ended by the system without further notice, so the buffer is flushed now.
  // It comes after the send so that the pause event is covered too.
  FlushBuffer();
}

void AppEventManager::SendABTestInfo(const std::string& testName, const std::string& testGroup) {
  Draft event;
  event.params["test_name"] = testName;
  event.params["test_group"] = testGroup;
  AddPushStatus(event.params);
  SendAppEvent("ABTEST_INFO", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendLaunchWithOpenPush(const std::string& pushType) {
  // Local time with two digits each for year, month, day, hour and minute: ten characters, without
  // seconds or time zone.
  SendTexts("PUSH_START", {{"time", Clock::LocalNow().ToString("yyMMddHHmm")}, {"type", pushType}});
}

void AppEventManager::SendClosePushPermissionPrePrompt(int status, const std::string& popupType) {
  Draft event;
  // The status goes out as a number here, which SendTexts cannot do; SendClosePushPermissionPrompt
  // sends its status as text.
  event.values["status"] = static_cast<float>(status);
  event.params["type"] = popupType;
  SendAppEvent("PUSH_PRE_PERMISSION", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendClosePushPermissionPrompt(const std::string& status) {
  SendTexts("PUSH_PERMISSION", {{"status", status}});
}

void AppEventManager::SendAppEventGuild(const std::string& type, const std::optional<AppEventGuildFacts>& data) {
  if (IsTestScene()) return;
  Draft event;
  event.params["type"] = type;
  // Without guild facts the event still goes, with its type but none of the guild keys.
  if (data) {
    std::string coLeaders;
    int helpAmount = 0;
    int levelAmount = 0;
    bool hasLeader = false;
    for (const AppEventGuildFacts::Member& member : data->member_list) {
      // Only the first leader in list order is reported. If no member has the leader role,
      // master_id is not set at all, unlike sub_master_id.
      if (member.user_level == AppEventGuildFacts::kLeaderRole && !hasLeader) {
        event.params["master_id"] = std::to_string(member.uid);
        hasLeader = true;
      }
      // The comma is put in front of every id but the first, so co-leaders 12 and 40 read "12,40"
      // with no trailing separator.
      if (member.user_level == AppEventGuildFacts::kCoLeaderRole)
        coLeaders += (coLeaders.empty() ? "" : ",") + std::to_string(member.uid);
      helpAmount += member.assist_count;
      // A member's gid is added up as their level: members at 10, 25 and 40 give a
      // guild_level_amount of "75". Every member counts, leaders included.
      levelAmount += member.gid;
    }
    // Without co-leaders the key still goes, with no text.
    event.params["sub_master_id"] = coLeaders;
    event.params["guild_id"] = std::to_string(data->guild_id);
    event.params["guild_name"] = data->guild_name;
    event.params["guild_score"] = std::to_string(data->guild_score);
    // Activity and type are reduced to two words each: 0 gives the second word and any other
    // number the first.
    event.params["guild_activation"] = data->activity != 0 ? "high" : "nomal";
    event.params["guild_type"] = data->type != 0 ? "close" : "open";
    event.params["require_level"] = std::to_string(data->minimum_level);
    event.params["member_count"] = std::to_string(data->user_count);
    event.params["guild_help_amount"] = std::to_string(helpAmount);
    event.params["guild_level_amount"] = std::to_string(levelAmount);
  }
  SendAppEvent("GUILD_PARTICIPATION", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventADStartButtonClicked(int idx) {
  SendTexts("AD_START_BUTTON_CLICKED", {{"at", std::to_string(idx)}});
}

void AppEventManager::SendAppEventADStart(int idx) {
  SendTexts("AD_START", {{"at", std::to_string(idx)}});
  // The start of an ad is flushed at once, whereas the click on its button stays in the buffer
  // until some later flush.
  FlushBuffer();
}

void AppEventManager::SendAppEventCSButtonClicked() {
  SendTexts("HELP_BUTTON_CLICKED", {});
  // Flushed at once as well, so the click does not wait in the buffer while the player is in the
  // help pages.
  FlushBuffer();
}
