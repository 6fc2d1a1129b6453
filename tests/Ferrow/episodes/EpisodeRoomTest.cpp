#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

SpecEpisodeJobData Job(int prob, std::string idle, std::string touch, std::string click, std::string loop) {
  SpecEpisodeJobData job;
  job.episode_id = 1;
  job.prob_id = prob;
  job.type = "Room";
  job.idle_anim = std::move(idle);
  job.touch = std::move(touch);
  job.click = std::move(click);
  job.loop = std::move(loop);
  return job;
}

/// The lobby's room alone on a canvas, wearing episode 1's skeleton with nothing built.
class RoomFixture : public ::testing::Test {
protected:
  void SetUp() override {
    driver.emplace(LoadPopupCatalogue);
    PlayerDataManager::LoadLocalData();
    Node& canvas = Kit::MakeCanvas("Canvas");
    Kit::TemplateOf<EpisodeSpineManager>("EpisodeRoom").Instantiate(&canvas);
    driver->Step(2);
    room = EpisodeSpineManager::Instance();
    skeleton = room->skeletonGraphic.Get();
    skeleton->SetData(SkeletonData::Load("rooms/episode1"));
    skeleton->skin = "BE";
    skeleton->Reset();
    room->ChangeProbSkin(skeleton, "BE", 0, 0);
  }

  void UseJobs(std::vector<SpecEpisodeJobData> jobs) { SpecDataManager::Instance().specData.job = std::move(jobs); }

  std::optional<Driver> driver;
  EpisodeSpineManager* room = nullptr;
  Skeleton* skeleton = nullptr;
};

TEST(RoomNames, SkinsTracksAndListsFollowTheRoomsNaming) {
  EXPECT_EQ(BaseSpineManager::SkinName(3, 2), "LV03_02");
  EXPECT_EQ(BaseSpineManager::SkinName(3, 0), "LV03_01");
  EXPECT_EQ(BaseSpineManager::BuildAnimationName(12), "LV012_01");
  EXPECT_EQ(BaseSpineManager::InteractionTrack(3, 2), 312);
  EXPECT_EQ(BaseSpineManager::InteractionTrack(5, 2), 512);
  EXPECT_EQ(BaseSpineManager::InteractionTrack(12, 5), 1215);
  EXPECT_EQ(BaseSpineManager::ListEntries("0,2"), std::vector<int>{2});
  EXPECT_EQ(BaseSpineManager::ListEntries("0"), std::vector<int>{});
  EXPECT_EQ(BaseSpineManager::ListEntries(""), std::vector<int>{});
  EXPECT_EQ(BaseSpineManager::ListEntries("1, 3,x"), (std::vector<int>{1, 3}));
}

TEST_F(RoomFixture, AVariationPickerIsOfferedOnlyWhereTheRoomHasASecondLook) {
  EXPECT_TRUE(room->CheckVariation(1));
  EXPECT_FALSE(room->CheckVariation(4));
  EXPECT_FALSE(room->CheckVariation(77));
}

TEST_F(RoomFixture, LoopsFollowTheJobsLoopColumn) {
  UseJobs({Job(3, "0", "1", "0", "12"), Job(9, "0", "1", "0", ""), Job(5, "1", "2", "0", "0")});
  EXPECT_TRUE(room->SettingLoopAnim("1", 3));
  EXPECT_TRUE(room->SettingLoopAnim("2", 3));
  EXPECT_FALSE(room->SettingLoopAnim("4", 3));
  EXPECT_TRUE(room->SettingLoopAnim("7", 9)) << "an empty loop column loops every point";
  EXPECT_FALSE(room->SettingLoopAnim("2", 5));
  EXPECT_FALSE(room->SettingLoopAnim("1", 6)) << "a prop without a job";
}

TEST_F(RoomFixture, ABuildPlaysOnItsTrackAndTheIdleLoopFollows) {
  UseJobs({Job(7, "1", "0", "2", "")});
  room->StartRoutine(room->SetCharAnimation(7, 2, false, false, false, 1));
  driver->Step(2);
  const TrackEntryPtr build = skeleton->Current(1 + 7);
  ASSERT_TRUE(build);
  EXPECT_EQ(build->Name(), "LV07_01");
  EXPECT_TRUE(room->probSkin.attachments.Find("LV07_pendulum")) << "the chosen look shows at once";
  driver->WaitUntil([&] { return build->IsComplete(); }, 5);
  driver->Step(2);
  const TrackEntryPtr idle = skeleton->Current(BaseSpineManager::InteractionTrack(7, 1));
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->Name(), "LV07_01_01_idle");
  EXPECT_TRUE(idle->Loops());
}

TEST_F(RoomFixture, CleaningTheRoomTakesTheMessAway) {
  room->ChangeProbSkin(skeleton, "LV00_01", 0, 0);
  ASSERT_TRUE(room->probSkin.attachments.Find("LV00_dust"));
  room->StartRoutine(room->SetCharAnimation(0, 0, false, false, false, 1));
  driver->WaitUntil([&] { return !room->probSkin.attachments.Find("LV00_dust"); }, 5);
  EXPECT_TRUE(room->probSkin.attachments.Find("BE"));
}

TEST_F(RoomFixture, AReplayWithNothingToShowStillEnds) {
  PlayerDataManager::state->dialogAutoStep = 0;
  int ended = 0;
  // Episode 2 has no prop 0 of its own to put first, so an empty list has nothing to play.
  room->SetCharAnimation(skeleton, {}, nullptr, [&](Action) { ++ended; }, nullptr, nullptr, 2, true);
  EXPECT_EQ(ended, 1);
  // Episode 1 always starts with the cleaning, so its replay ends once that has played.
  room->SetCharAnimation(skeleton, {}, nullptr, [&](Action) { ++ended; }, nullptr, nullptr, 1, true);
  driver->WaitUntil([&] { return ended == 2; }, 5);
}

}  // namespace

#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Event.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/RectTransform.h"

using Tamblin::Larchway::ResourceManager;
namespace {

void LoadTheGamesData() {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  GameScenes::Register();
}

/// Opens the lobby as the title does, once the rooms are fetched, and waits until its popups are gone and it has
/// dressed its room as the save says: the test's own props go on after that, or the lobby's set-up would replace them.
void OpenTheLobbyAndItsRoom(Driver& driver) {
  const Task<> fetch = ResourceManager::DownloadAllInBackgroundAsync({"Episode_1"});
  driver.WaitUntil([&] { return fetch.IsDone(); }, 5);
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  driver.WaitUntil([] { return EpisodeSpineManager::Instance() != nullptr && EpisodeJobManager::Find(); }, 10);
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  driver.WaitUntil([] { return EpisodeJobManager::Find()->IsRoomSetUp(); }, 10);
}

/// Episode 1's room in the Lobby scene, with the side table built.
TEST(RoomInTheLobby, ATapOnABuiltPropsPointPlaysItsAnimationOnItsTrack) {
  Driver driver(LoadTheGamesData);
  OpenTheLobbyAndItsRoom(driver);
  SpecDataManager::Instance().specData.job = std::vector{Job(4, "0", "1", "0", "0")};
  EpisodeJobManager::Find()->GetJobData();
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load("rooms/episode1"));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.ChangeProbSkin(&skeleton, "BE", 0, 0);
  room.ChangeProbSkin(&skeleton, "LV04_01", 4, 0);
  ASSERT_EQ(room.btnBoneList.size(), 1u);
  // The point's middle, as the screen shows it, once the lobby has fitted the room between its controls and the
  // room takes a tap there.
  driver.WaitUntil([&] { return room.IsFittedToItsRoom(); }, 10);
  const Node& point = room.btnBoneList[0]->GetNode();
  const Node& view = *room.buildPrefab;
  const Vec2 onScreen = Canvas::LocalToScreen(view).Point(Vec2(view.InverseTransformPoint(point.Position())));
  driver.WaitUntil([&] { return room.PointAt(onScreen) == room.btnBoneList[0].Get(); }, 10);
  driver.TapAt(onScreen);
  driver.Step(2);
  const TrackEntryPtr touch = skeleton.Current(BaseSpineManager::InteractionTrack(4, 1));
  ASSERT_TRUE(touch);
  EXPECT_EQ(touch->Name(), "LV04_01_01_touch");
  // A tap beside it plays nothing new.
  skeleton.ClearTrack(BaseSpineManager::InteractionTrack(4, 1));
  driver.TapAt(onScreen + Vec2(0, 300));
  driver.Step(2);
  EXPECT_FALSE(skeleton.Current(BaseSpineManager::InteractionTrack(4, 1)));
}

/// Episode 1's room in the Lobby scene with a switch (prop 9, looping by its row) and a prop that talks (prop 10)
/// built.
TEST(RoomInTheLobby, ASwitchTogglesAndIsSavedATalkingPropOpensItsLinesAndAPopupKeepsThePropsStill) {
  Driver driver(LoadTheGamesData);
  OpenTheLobbyAndItsRoom(driver);
  SpecDataManager::Instance().specData.job = std::vector{Job(9, "0", "1", "0", "1"), Job(10, "0", "1", "0", "0")};
  EpisodeJobManager::Find()->GetJobData();
  SpecDialogData radio;
  radio.id = 1;
  radio.group_id = 1;
  radio.step = 10;
  radio.prob_id = 10;
  radio.text = "Crackle... and now, the weather.";
  radio.talker_name = "Ravelle";
  radio.show_charcter_name = "Ravelle";
  radio.pos = "Left";
  radio.sb_type = "Basic";
  radio.dialog_type = "Basic";
  radio.cha_anim = "Basic";
  radio.pre_prob_id = -100;
  SpecDataManager::Instance().specData.interaction = std::vector{radio};
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load("rooms/episode1"));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.ChangeProbSkin(&skeleton, "BE", 0, 0);
  room.ChangeProbSkin(&skeleton, "LV09_01", 9, 0);
  room.ChangeProbSkin(&skeleton, "LV010_01", 10, 0);
  const auto point = [&](int prop) -> BtnBone& {
    for (const Ref<BtnBone>& bone : room.btnBoneList)
      if (bone && bone->idx == prop) return *bone;
    throw std::runtime_error(fmt::format("prop {} has no point", prop));
  };
  const int track = BaseSpineManager::InteractionTrack(9, 1);

  // The switch: on, off, on, each looping as the job's loop column asks, and the last state kept.
  for (const char* expected : {"LV09_01_01_on", "LV09_01_01_off", "LV09_01_01_on"}) {
    SCOPED_TRACE(expected);
    point(9).OnClickBtn();
    const TrackEntryPtr entry = skeleton.Current(track);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Name(), expected);
    EXPECT_TRUE(entry->Loops());
  }
  EXPECT_EQ(BtnBone::SavedInteraction(1, 9, 1), std::optional<bool>(true));

  // The radio plays nothing on the skeleton: it opens its own lines, over which the props do not answer.
  point(10).OnClickBtn();
  EXPECT_FALSE(skeleton.Current(BaseSpineManager::InteractionTrack(10, 1)));
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupDialog);
  auto& lines = *dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(lines.isInteration);
  ASSERT_FALSE(lines.listDialogData.empty());
  EXPECT_EQ(lines.listDialogData.front().prob_id, 10);
  skeleton.ClearTrack(track);
  point(9).OnClickBtn();
  EXPECT_FALSE(skeleton.Current(track));
  EXPECT_EQ(BtnBone::SavedInteraction(1, 9, 1), std::optional<bool>(true));
  lines.OnClickSkip();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && !UIManagerLobby::Find()->isBuilding; },
                   10);
  // Nor under any other popup; with it closed the switch answers again.
  PopupAsk& ask = *PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  point(9).OnClickBtn();
  EXPECT_FALSE(skeleton.Current(track));
  ask.OnPopupClose();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);
  point(9).OnClickBtn();
  ASSERT_TRUE(skeleton.Current(track));
  EXPECT_EQ(skeleton.Current(track)->Name(), "LV09_01_01_off");
}

/// A line whose prop command carries no number builds nothing in the room (not the cleaning of prop 0 either), and the
/// story goes on to its end by taps.
TEST(RoomInTheLobby, APropCommandWithoutItsNumberBuildsNothingAndTheStoryGoesOn) {
  Driver driver(LoadTheGamesData);
  OpenTheLobbyAndItsRoom(driver);
  std::vector<SpecDialogData> lines;
  for (const char* text : {"{prob}Build it!", "{prob_x}And again.", "Nothing came."}) {
    SpecDialogData line;
    line.id = static_cast<int>(lines.size()) + 1;
    line.group_id = 1;
    line.step = 900;
    line.text = text;
    line.talker_name = "Ravelle";
    line.show_charcter_name = "Ravelle";
    line.pos = "Left";
    line.sb_type = "Basic";
    line.dialog_type = "Basic";
    line.cha_anim = "Basic";
    line.pre_prob_id = -100;
    lines.push_back(line);
  }
  SpecDataManager::Instance().specData.dialog = lines;
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  int ends = 0;
  PopupDialog& dialog = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  dialog.Init(900, [&ends] { ++ends; });
  bool built = false;
  const double limit = Platform::Time::Now() + 60;
  while (ends == 0) {
    ASSERT_LT(Platform::Time::Now(), limit) << "the story stalled at line " << dialog.currentSequence;
    built = built || dialog.isDialogProbInstall || static_cast<bool>(room.cleanEffect);
    if (dialog.GetNode().IsActiveSelf() && !dialog.isSkipDialog && dialog.charIdx >= dialog.maxTxtDescCnt)
      driver.TapAt(dialog.GetNode().Get<RectTransform>()->ScreenRect().Center());
    driver.Step();
  }
  EXPECT_FALSE(built) << "a command without a prop built one";
  EXPECT_EQ(dialog.currentSequence, 2);
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  EXPECT_EQ(ends, 1);
}

// The episode clear plays every build of the room again, each prop as it was first built: a fire that the player had
// lit is out when the replay ends, in its pose and in its saved state alike, so one tap lights it again.
TEST(RoomInTheLobby, AFireLitBeforeTheEpisodesReplayIsOutAfterItAndOneTapLightsItAgain) {
  Driver driver(LoadTheGamesData);
  OpenTheLobbyAndItsRoom(driver);
  SpecDataManager::Instance().specData.job = std::vector{Job(9, "0", "1", "0", "1")};
  EpisodeJobManager::Find()->GetJobData();
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load("rooms/episode1"));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.ChangeProbSkin(&skeleton, "BE", 0, 0);
  room.ChangeProbSkin(&skeleton, "LV09_01", 9, 0);
  // The lobby fits the room to its home page once the room has its props, and the room then stands still.
  float fitted = 0;
  driver.WaitUntil([&] { return room.roomScale == std::exchange(fitted, room.roomScale); }, 5);
  // A tap in the middle of the fire's point, as the screen shows it.
  const auto tapFire = [&] {
    ASSERT_FALSE(room.btnBoneList.empty());
    const Node& view = *room.buildPrefab;
    const Vec2 local = Vec2(view.InverseTransformPoint(room.btnBoneList.back()->GetNode().Position()));
    driver.TapAt(Canvas::LocalToScreen(view).Point(local));
    driver.Step(2);
  };
  const int track = BaseSpineManager::InteractionTrack(9, 1);
  tapFire();
  ASSERT_TRUE(skeleton.Current(track));
  ASSERT_EQ(skeleton.Current(track)->Name(), "LV09_01_01_on");
  ASSERT_EQ(BtnBone::SavedInteraction(1, 9, 1), std::optional<bool>(true));

  bool ended = false;
  room.SetCharAnimation(
      &skeleton, {std::make_shared<UserEpisodeData>(UserEpisodeData{1, 9, 0, 0, 0})}, &room.probSkin,
      [&](Action) { ended = true; }, nullptr, nullptr, 0, false);
  driver.WaitUntil([&] { return ended; }, 20);
  driver.Step(2);
  ASSERT_TRUE(skeleton.Current(track));
  EXPECT_EQ(skeleton.Current(track)->Name(), "LV09_01_01_off") << "the fire shows lit after the replay";
  EXPECT_EQ(BtnBone::SavedInteraction(1, 9, 1), std::optional<bool>(false));

  tapFire();
  EXPECT_EQ(skeleton.Current(track)->Name(), "LV09_01_01_on") << "one tap lights the fire again";
  EXPECT_EQ(BtnBone::SavedInteraction(1, 9, 1), std::optional<bool>(true));
}

}  // namespace
