#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/guild/data/GuildRecords.h"
#include "Ferrow/level/GameEndInfo.h"
#include "Ferrow/services/analytics/CurrencyReason.h"
#include "Ferrow/shop/PinataData.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Button;
class Camera;
class CanvasGroup;
class Image;
class Label;
class LocalizedLabel;
class RectTransform;
class ScrollView;
class Skeleton;
class TextField;
}  // namespace Platform
namespace Community::Guild::Data {
class IDataGuildChat;
class DataGuildChatEnergy;
}  // namespace Community::Guild::Data
class ButtonPlay;
class GuildInfoDynamicContentPanel;
class GuildPendingDynamicContentPanel;
class GuildSearchDynamicContentPanel;
class GuildViewDynamicContentPanel;
class GuildChatSlot;
class Popup;
struct ResponsePacketGetHeartList;
class CoinPanel;
class HeartPanel;
class ImageByLeague;
class ButtonLeague;
class PopupItemReward;
class ScrollManager;
class MNShop;
class BundleBannerContainer;
struct RankInfo;
class StarPanel;
struct FlyOptions;
struct SpecEpisodeJobData;
class ItemJob;
class SeasonButton;
class PumblesCookieButton;
class BalloonCollectButton;
class TalentShowButton;
class WinningButton;
class UIIconSelectMenu;
namespace Platform {
class Slider;
class Image;
}  // namespace Platform
enum class ShowGetItemType;

/// The controller of the Lobby, the home screen that the player comes back to after every level. It lives exactly as
/// long as the Lobby scene, which is built anew at every return, so each return runs its start-up once: the page's
/// counters and play button come up, and either the reward chain of a won level brings the star and the coins home,
/// or the entry chain of popups runs.
///
/// It owns the lobby's input switch (`SetEventSystem`): every step that turns input off names the step that turns it
/// back on, and a lobby that goes away with input off gives it back. It is also where every reward that flies in the
/// lobby lands: each item kind has its counter or button (`GetRewardItemPos`), and a reward with nothing to fly, or
/// nowhere to land, skips its flight and still completes, so that a chain waiting on it goes on.
///
/// The class is split by concern: this file's source holds the start-up, the input switch, the toast and the
/// hand-over from a level; `_Hud.cpp` the counters, the fly-ins into them and the lobby's buttons; `_RewardChain.cpp`
/// the chain after a won level.
class UIManagerLobby : public MonoSingleton<UIManagerLobby> {
public:
  /// Set by the level's clear popup as it leaves for the Lobby, cleared when the next level starts and by
  /// `InitResetData`. While it is set the lobby counts as entered after a won level.
  static inline ProcessState<bool> isGetStar;

  Kit::Widget Compose();

  // Start-up, input and hand-over.

  /// Runs once when the scene shows, after the lobby's music has started. Does nothing outside the Lobby.
  void Init();
  /// Every input of the screen, popups included.
  void SetEventSystem(bool isOn);
  /// A toast with a text already translated, at the height `yPos` (callers use 120, 0 or -120).
  void ShowSimpleAlert(std::string text, float yPos);
  void InitBundleBanner();
  /// Forgets a won level's result, after a login has replaced the player's data.
  static void InitResetData();
  /// The login reported a win-streak group with a ranking of the player.
  static bool isCheckRank();
  /// The player holds a talent-show rank.
  static bool isCheckTalentRank();
  /// Fetch the pending win-streak and talent-show rankings into the player's data; nothing shows here.
  static void ShowWinningRankContinuePopup();
  static void ShowTalentRankContinuePopupInit();
  /// Adds up the keys of every season-pass row.
  void SetAllKey();

  // The reward chain after a won level.

  /// Starts the chain, or the entry chain when the lobby was not entered from a won level.
  void InitData();
  /// Grants coins and flies them home. With a count and an action it pays the story choice's coins; without, the won
  /// level's coins after the star has set off.
  Routine GetClearCoin(std::optional<int> coinCnt, Action action);
  /// The star has landed.
  void EndStar();
  /// The coins have landed: the collect event counts the level's points.
  void GetCollect();
  void EndCollect();
  /// The events' keys fly to their buttons; then the introductions run, once.
  void GetEventKey();
  /// Room taps are allowed again and the fast animation ends.
  void EndBool();
  /// `timer`, shortened while the fast animation is on.
  float SetSpeed(float timer) const;
  /// The chain's tail: the introductions and then the entry chain's support gifts. However many flights end on it, it
  /// runs once per chain.
  void InitStartSeasonPass();
  void OpenSeasonStartPopup();
  void OpenMissionFirstPopup();
  void OpenTalentShowStart();

  // The entry chain.

  /// Its first link: the push-permission gift, when the player has just allowed notifications.
  void InitNotification();
  /// The support gifts of the server's notices; where the reward chain joins.
  void CheckCSItem();
  void OnSuccessCSItem();
  void OpenComebackPopup();
  /// The attendance calendar, or once per installation after a won level the store's review prompt.
  void OpenAttendancePopup();
  /// The spring calendar, while it runs, when the regular one had nothing to pay today; then the review prompt step.
  void OpenEventAttendancePopup();
  void OpenBundlePopup();
  void OpenLeagueSeasonPopup();
  /// The league invitation with `term` as its text and `then` as its closing action.
  void OpenLeagueStart(const char* term, Action then);
  void OpenPumbleCookiePopup();
  void OpenWinningPopup();
  void OpenWinningPopupRank();
  void OpenBalloonCollectPopup();
  /// The win-streak group's ranking, behind a loading popup that goes whatever the request does.
  void ShowWinningRankContinueOpen();
  /// 30 minutes of unlimited lives, granted and shown in a reward list; `complete` runs once they have flown home.
  void GetInfinitiHeart(Action complete, EarnedBy earnedBy);
  /// The push-permission gift outside the chain: every popup closes first.
  void GetNotification();
  /// Opens the reward popup and fills it; `onCloseAction` runs as the player takes the items and
  /// `onRewardCompleteAction` once the last has landed.
  PopupItemReward* SetRewardPopup(Node* rewardBox, Action onCloseAction, Action onRewardCompleteAction,
                                  std::vector<SpecReward> data, EarnedBy earnedBy, bool isCollect, bool isGetItemLobby,
                                  bool isSave, bool isMutiReward, bool isTalent, bool isActive, bool isCS,
                                  Node* trEndPos);
  /// After an episode's end: its offer, then the league's start.
  void EpisodeClearOpenPopup();
  /// The league start that follows the episode-clear offer.
  void OpenLeagueStartAfterEpisodeClear();
  /// A league that has ended shows its result once the lobby is quiet; one result waits at a time.
  void CheckAnyLeagueReward();
  void RefreshLeagueImages();
  /// Opens the welcome offer; the pager calls it after the skip-level tutorial's collect event popup.
  void ShowWarmBundle();

  // The season pass's button state.

  /// Keys of the level: granted, and the pass levels they reach raised and reported; input stays off while levels
  /// were gained, for the season button's flow to turn it back on.
  void SetCheckSeasomKey(int cnt);
  /// Levels that the season's keys reach beyond the present one; `seasonRemainKey` keeps what is left over.
  int CheckSeasonPass();
  /// The keys towards the coin bank's next step, once every pass level is reached.
  int CalculationSeasonPassKey() const;
  void SetSeasonPassBtnSldValue();
  /// Whether the season start popup is due, which it is once per season from its level on.
  bool CheckFirstOpenSeasonPopup();
  void ResetFirstOpen();
  /// The monthly reset, in the lobby.
  void EndSeasonPass();
  /// Refreshes the album's ticket display after tickets were gained.
  void SetTextTicketUIRefresh();

  /// What the lobby shows of itself: its backdrops, and its interface over them.
  static constexpr int kBackgroundLayer = 0;
  static constexpr int kUiLayer = 5;
  static constexpr std::uint32_t cameraMask_onlyBackground = 1u << kBackgroundLayer;
  static constexpr std::uint32_t cameraMask_BackgroundAndUI = cameraMask_onlyBackground | 1u << kUiLayer;
  /// Shows the interface over the backdrops only while the mask holds the interface's layer.
  void SetCameraMask(std::uint32_t mask);
  /// The close of a season: last month's unclaimed rewards and the coin bank, granted and shown.
  /// The month-end popup, whose closing runs `onCloseAction`.
  void OpenCheckCloseSeasonPopup(Action onCloseAction);
  void OpenCloseSeasonRewardPopup();
  /// The month turned while the lobby shows: the season ends at once and the month-end popup opens. Its close pays the
  /// season and stops there, as the lobby's chains have run already; a won level's chain that reaches the season's
  /// close while it shows waits for it and goes on from it.
  void OnSeasonMonthTurn();
  // The talent show's and the win streak's buttons (their own file, beside the buttons). The two events keep each
  // other off the page: one shows while the other is neither running nor waiting for its claim.

  /// Shows the talent show's button in its state, or hides it.
  void TalentShowInit();
  void TaletIconSetting();
  /// Shows the win streak's button in its state, or hides it.
  void WinningInit();
  void WinIconSetting();

  // The season button and its popups (their own file, beside the pass's popups).

  /// Shows the button from the season's level on, once the season was introduced or something was earned in it, and
  /// fills its gauge.
  void SeasonInit();
  /// The seasonal album icon is hidden at the lobby's start.
  void EventPhotoAlbumInit();
  /// Shows the button with the gauge of the saved keys.
  void ShowSeasonButton();
  /// The pass popup in list mode; its close goes on with the chain.
  void OpenSeasonPassPopup();
  /// The pass popup in step mode, counting up from `preKey`; its close goes on with the chain.
  void OpenCompleteSeapassPopup(int preKey);
  void SetSeasonButtonCnt();
  /// The first season's arrow at the button, once ever, and only while nothing is earned yet.
  bool SetSeasonPassTutorial();
  void EndSeasonPassTutorial();
  /// After the VIP pass's thanks: input off, the pager home, 0.6 s, input on, and what the pass brought.
  void PurchaseLobbySeasonPass();
  Routine OpenPassRewardsLater();
  static int SeasonPassRowCount();
  /// Flies `cnt` key icons of an event to its button, one every 0.15 s; the first icon's leaving runs `onFirstLeave`
  /// (so a gauge fills while the keys travel), the last landing `onCompelete`, and the room's taps come back after the
  /// last launch.
  Routine GetSeasonPass(Node* trPos, bool isLeft, int cnt, GameEndInfo::EventType type, Action onFirstLeave,
                        float spawnDelay, Action onCompelete);
  // The cookie and balloon buttons (their own file, beside the events' popups).

  /// The cookie button, while the event is on, online and from its start level.
  void PumbleCookieInit();
  /// The balloon button, from its start level.
  void BalloonCollectInit();
  /// Takes a won level's cookies or balloons up to the run's top goal and flies them to the button; false when the
  /// event cannot take them now (they are dropped).
  bool CountCollectingGain(GameEndInfo::EventType type, int count);

  // The counters and what lands on them.

  /// The counter or button where a reward of this kind lands; none for a kind that has no place in the lobby.
  Node* GetRewardItemPos(ItemType type) const;
  /// A world point seen through `cam`, as a point of the fly-in layer.
  Vec2 GetRelativePositionCam(Vec3 pos, const Camera* cam) const;
  /// The same, as a point of the lobby's own layer.
  Vec2 GetRelativePositionCamLobby(Vec3 pos, const Camera* cam) const;
  /// The point of a popup's item in the fly-in layer, where a flight that leaves from that item starts.
  static Vec2 SetStartPos(const Node& item);
  /// Lifts the counter of lives, coins or stars above the popups while a popup that spends it is open, or with
  /// `isClose` puts it back in its place in the top bar; other kinds have no counter.
  void GetCurrenctPos(ItemType type, bool isClose);
  void SetOverlayCurrency(Node& obj, bool isClose);
  /// The rewards of a reward group.
  static std::vector<SpecReward> GetRewardBox(int idx);
  /// Refreshes the counter of that kind, after something changed its value.
  void SetCurrenctText(ItemType type);
  void SetCoinText();
  /// The coin counter counts up to the balance from what it was before `addCoin` was granted.
  void RefeshCoinText();
  /// The coin sprites of a coin fly-in, which is also how long the counter counts, in steps of 0.15 s.
  static int CheckCoinCnt(int cnt);
  /// Flies a bought coin reward home and turns input back on.
  void GetCoin(SpecReward data);
  void GetCoinEffect(SpecReward coinData, Action complete);
  /// Flies a list of rewards into the counters and buttons, the coins first, and runs `endCallback` once when the
  /// last has landed; input is off meanwhile.
  void CreateRewardItem(std::vector<SpecReward> dummyData, Action endCallback);
  /// Something bought on the shop page: input off, the pager home, and 0.6 s later the rewards fly in (a coin pack as
  /// coins), input back on as they land.
  void PurchaseLobbyItemGEt(bool isCoin, bool isGacha, std::vector<SpecReward> boxData,
                            std::vector<PinataData> pinataData);
  /// A reward bubble from the pool, at the place of `trPos` and at its own scale.
  Node* CreateRewardBubble(Node* trPos);
  /// Flies a reward from `start`, a point of the fly-in layer, to `target`: `object` when given, else icons made for
  /// it. With nowhere to land, or nothing to count, nothing flies and its callbacks run at once; a given object that
  /// would have gone back to the pool on landing goes back now.
  void FlyHome(ShowGetItemType type, ItemType item, int cnt, Vec3 start, Node* target, FlyOptions options,
               Node* object = nullptr);
  /// The bump of a counter as a reward lands on it.
  void GetRewardItemTween(Node* endPos, float size);
  void ItemBgTween(Node* obj, float size);
  /// The floating "+N" over coins as they set off; `onComplete` runs 0.5 s in, while it still rises.
  Routine SetPointText(int point, Ref<Node> startPos, float xPos, float yPos, float scale, Action onComplete);

  // Build controls: the build and job buttons, the prop slider, the HUD's slides around a build, the variation panel,
  // the intro dialogue and the lobby's tutorial steps.

  /// Shows the build button's state: build, episode complete, all episodes done, or the league in its place.
  void SetBuildBtn();
  void InitProbData();
  void SetProbSld(float value, float maxValue);
  void SetSldBoxImage(int item_group_id);
  /// The badge of jobs the stars pay for.
  void RefreshJobNoti();
  /// The job button, which offers the last open job.
  void SettingProbBtn();
  /// Slides the HUD out; with `isAction` the completion runs `completeUi(num)`. With `isVariation` a slide-in is
  /// refused until the variation panel has gone.
  void SetTweenUi(std::function<void(int)> completeUi, int num, bool isVariation,
                  std::optional<SpecEpisodeJobData> data, float tweenDelay, float delay, bool isAction);
  /// Slides the HUD back; `isEventSystem` leaves input off for the caller's next step.
  void EndTweenUi(Action onAction, bool isEventSystem);
  void SetProbMenu(const SpecEpisodeJobData& data, bool isEdtor);
  void EndVariaction(int currentLevel, int currentVariation, bool isEditor, int preProb_id, bool isOskelSelect);
  /// After the story choice: Oskel has stood 3 s; the first time at level 2 his story plays, then the build.
  Task<> OskelStory(int currentLevel, int currentVariation, bool isEditor, int preProb_id);
  /// After the story choice at any other level: Oskel stands 3 s, then the build.
  Task<> SetOskelSelect(int currentLevel, int currentVariation, bool isEditor, int preProb_id);
  /// Plays a mood's start once, then its idle in a loop; "Basic" is the "normal" mood. Nothing when the idle already
  /// plays or the skeleton has no start for the mood.
  static void SetCharAllAnimation(Skeleton* skeleton, std::string_view anim);
  /// The episode card's Watch: the episode's builds replayed in a popup of their own.
  void OnClickShowEpisode(int episode);
  /// The intro check after the first level.
  Routine InitDialog();
  void EndInitDialog();
  void InitEpisodeDialog();
  void SetTutorial_1();
  /// From the story's opening to the play button's step of a new player's first build, a step may hold the screen.
  bool IsFirstBuildTutorialRunning() const;
  /// A build, a dialogue or a tutorial holds the player's attention.
  bool IsLeadingThePlayer() const;
  void LevelBtnTutorial();
  void StartTutorial();
  void EndTutorial();
  /// A build ended a tutorial step; nothing more happens there.
  void SetLevelTutorial() {}
  bool IsGetTutorial() const { return isStartTutorial; }
  Node* CreateArrow(Node* trParent, float pos_x, float pos_y, float pos_z, float rot_x, float rot_y, float rot_z);
  Vec2 SetArrowPos(Node& item, const Camera* cam) const;
  void SetLevelTutorialBox(bool isOn, std::string text);
  /// Scrolls a vertical list so that the target stands near its top.
  void ScrollChange(ScrollView& scrollRect, RectTransform& target);
  void OnClickBuildUp();
  void OnClickNewEpisode();
  void OnClickJobButton();

  /// The play button's press, also reached from popups that offer to play.
  void OnClickGameStart();
  /// The gear button's press: the settings.
  void OnClickOptionPopup();

  // The team page (page 3 of the pager): offline, locked, tutorial, no team and own team. Its header, its two
  // sub-tabs, its chat with the life requests, and the coin counter that helping fills.

  /// The team page, laid into the pager's page 3.
  Kit::Widget ComposeGuildPage();
  /// Started by the start-up: at the end of the frame, the tutorial's cover or the page for the player's state.
  Routine SetGuild();
  void InitGuildUI();
  /// Shows the offline panel or the locked cover; true when the page cannot be used.
  bool SetOffline();
  /// The no-team panel.
  void InitGuild();
  /// The own-team panel, once the own team's record is in.
  void SetJoinData();
  void ElseJoinData();
  void JoinElsePlayer();
  /// The own-team header, from `GuildManager::myGuildinfo`.
  void SetFirstSetting();
  void SetEditUI(std::string comment, int level, int type);
  void SetGuildTitle(int idx);
  void SetInitPanel(int idx);
  void OnCilckBtnGuild(int idx);
  void OnCilckChatBtnGuild(int idx);
  /// Colours a tab label with an HTML colour; a text that does not parse changes nothing.
  void ChangeColor(Label& label, std::string colorHex, int idx);
  void ChangeChatColor(Label& label, std::string colorHex, int idx);
  void ChangeGuildColor(std::string colorHex);
  /// Back to the no-team state after leaving, a removal or a switch.
  void LeaveSettingUI();
  /// The blocking loading popup of the team screens; a second call keeps the one that is open.
  void ShowLoading();
  void HideLoading();
  void ShowGuildLoading();
  void HideGuildLoading();
  /// The badge of mates' open life requests.
  void RefreshHeart();
  Routine InitSetChat();
  static std::string ByteSubstring(const std::string& data, int startIndex, int byteLength);
  bool isInitGuildTutorial() const;
  /// Once a run, after the login and once the player's team is known: the players' board for the ranking page.
  void FirstRankingFetch();
  void GuildTutorial_1();
  /// Stands the lobby's tutorial bubble just over a tutorial's arrow, whole on the screen; or back in its own place.
  void StandTutorialBoxOver(const Node& arrow);
  void SendTutorialBoxHome();
  /// The team tutorial, once the popups that the lobby opened on entry are closed.
  Routine GuildTutorialAfterPopups();
  void SetClickScroll();
  /// The team tutorial's first step leads from the home page to the team tab: while another page shows, its cover,
  /// bubble and arrow stand aside so that the page can be used, and they come back with the home page.
  void ShowTeamTutorialOn(int page);
  void GuildTutorial_2();
  /// The pager snaps to the team page a moment after the tutorial let it move.
  Routine ChageScroll();
  /// An arrow of the tutorials, from the pool.
  Node* CreateArrow(Node& parent);

  /// Listens to the chat input and its send button.
  void SetInputField();
  void OnChatInputValueChange(const std::string& text);
  Task<> ChatSendOn();
  /// A row for `data`, or for entry `value` of the chat in time order; at the top with `instert`.
  void CreateChat(int value, std::shared_ptr<Community::Guild::Data::IDataGuildChat> data, bool instert);
  void SetRefreshChatUi(std::shared_ptr<Community::Guild::Data::IDataGuildChat> data);
  void RefreshChatHistory();
  void SetScrollSize(float size);
  /// After a frame, the chat at its newest row, laid out at once.
  Routine SetScrollVertical();
  /// After a join: at the end of the frame the chat is at its newest row and counts as built.
  void SetScroll();
  /// Each frame: the chat scrolled to its top asks for the next older page.
  void ScrollerScrollingChanged();
  void GetHeart();
  void SetHeartGuildList(const ResponsePacketGetHeartList& res);
  /// The lobby's badge of lives that mates sent.
  void CheckNoti();
  void SetRequestHeartTimer();
  Task<> OnClickHeart();
  void OnClickDisableHeart();
  /// A life request with none of the checks, for trying the exchange by hand; its send starts the cooldown.
  void Test1();
  /// The life request's cooldown starts: four hours from now.
  void SetOK();
  /// Every life-request row of that member goes.
  void RemoveReqHeart(std::int64_t uid);
  /// The row of that request shows a help that came back; `isOwnHelp` when it was the player's.
  void SetRefreshHeartChatUi(std::int64_t Key, std::shared_ptr<Community::Guild::Data::DataGuildChatEnergy> data,
                             bool isOwnHelp);
  /// Coins fly from `startPos` (a world point) to the chat's coin counter `idx`, which then counts up.
  void GetCoinEffectChat(Vec3 startPos, int coinCnt, Action complete, int idx);
  void RefeshCoinTextChat();
  Vec2 GetCoinEffectPos(Vec3 startPos, int coinCnt, Action complete, int idx);

  Ref<Node> pnOffline;
  std::vector<Ref<Node>> pnStartGuild;
  std::vector<Ref<Node>> pnInitGuild;
  std::vector<Ref<Node>> pnTeamTitle;
  std::vector<Ref<Node>> pnGuild;
  std::vector<Ref<Node>> btnCheckGuild;
  std::vector<Ref<Label>> txtLabel;
  std::vector<Ref<Node>> goChatBtn;
  std::vector<Ref<Node>> btnChatCheckGuild;
  std::vector<Ref<Label>> txtChatLabel;
  std::vector<Ref<Node>> pnGuildTutorial;
  Ref<Node> pnGuildTutorialBlack;
  Ref<Node> goGuildJoinBtn;
  Ref<Node> cvsBottomGuild;
  Ref<Node> pnTutorial;
  Ref<Node> guildArrow;
  Template arrow;
  Ref<Node> goLoading;
  Ref<Node> goLoading_notBack;
  Color color[3];
  Color colorChat[2];
  Color colorGuild;
  Ref<Image> guildTitleLogo;
  Ref<Label> txtGuildName;
  Ref<Label> txtDesc;
  Ref<Label> txtTeamScore;
  Ref<Label> txtTeamLevel;
  Ref<LocalizedLabel> txtTeamType;
  Ref<LocalizedLabel> txtActivity;
  Ref<Image> imgActivity;
  Ref<Label> txtPeople;
  Ref<Node> btnEdit;
  Ref<TextField> inputFieldChat;
  Ref<Button> btnMessage;
  Template chatSlot;
  Ref<RectTransform> trChatParent;
  Ref<ScrollView> chatScroll;
  std::vector<Ref<Node>> goHeartBtn;
  Ref<Label> txtHeartTimer;
  Ref<Node> lobbyHeartNoti;
  Ref<Label> txtHeartNoti;
  Ref<Label> txtReqHeart;
  std::vector<Ref<CanvasGroup>> cvsCoinGroup;
  std::vector<Ref<RectTransform>> trCoinPos;
  std::vector<Ref<Label>> txtCoinChat;

  std::optional<Tamblin::Guild::Net::GuildInfoMemberListData> myGuildData;
  bool isFisetSetGuild = true;
  bool isInitPendingList = false;
  /// The recommended teams are being fetched.
  bool isViewListFetching = false;
  bool isInitCraeteChat = false;
  bool isGuildTutorial = false;
  Ref<Popup> popupLoading;
  /// The open member bubble of the members tab, and the open team bubble of a ranking list; one of each at most.
  Ref<Node> guildBubble;
  Ref<Node> rankBubble;
  /// Each frame: a press beside an open bubble closes it.
  void CloseBubblesOnTapBeside();
  Ref<GuildChatSlot> heartReqSlot;
  Ref<GuildChatSlot> vipReqSlot;
  int getCoinCanvasIdx = 0;
  int reAddCoin = 0;

  // The team screens: creating, finding and joining a team (guild/join), its members (guild/members) and running it
  // (guild/admin). Every request goes out behind a loading popup or indicator and changes local state only once the
  // service said yes.
  /// Installs the letters-and-digits check on the create name and the search inputs.
  void InitInputField();
  /// A typed character of a team name or search: ASCII letters and digits only; anything else is refused with a toast.
  char32_t OnValidateInput(const std::string& text, int index, char32_t addedChar);
  /// Steps the create form's minimum level by 50: down with 0, up otherwise, never below 0 nor above the player.
  void OnClickLevel(int left);
  /// Toggles the create form's type between open and closed; the argument is not read.
  void ChnageGuildType(int left);
  void OnClickLogo();
  /// Shows the chosen crest in the create form.
  void SetCreatePanel();
  void OnClickCreateGuild();
  Task<> SetViewAsync();
  /// Fetches the recommended teams into `guildDatas` and the page's list; nothing outside the Lobby.
  Task<> CreateViewGuildList();
  /// The same fetch without the indicator or the list, for the search popup.
  Task<> ReqViewGuildList(Action onSuccess);
  Task<> OnClickSearchGuild();
  void ShowTeamList();
  void OnClickRemoveSearchGuild();
  void OnClickGuildList();
  void InitSearch();
  void RemoveSlotList();
  /// Asks the game server once which teams the player is waiting on.
  void OnClickCheckPendingGuildList();
  void SetPendingGuildList(const ResponsePacketGuildPendingList& res);
  void SetPendingList();
  void AddPending(const Tamblin::Guild::Net::GuildInfoInfoData& info);
  /// Joins a team, or asks to when it is closed; a player in a team goes through the switch popup.
  Task<> SetGuildJoinGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success);
  /// The nickname popup that a join opened has closed.
  void SetNameNextGuildJoin();
  void OnOpenSearchPopup();

  /// The members tab of the own team.
  void myGuildInit();
  void SettingUI();
  /// The edit button is for the leader and co-leaders only.
  void SetEditorBtn(int level);
  /// Members with trophies first, most first, ties in reply order; then the rest in reply order.
  static std::vector<Tamblin::Guild::Net::GuildInfoMemberListData> SortMemberList(
      const std::vector<Tamblin::Guild::Net::GuildInfoMemberListData>& list);

  void OnClickGuildEdit();
  void SetGuildEdit(Tamblin::Guild::Net::GuildInfoInfoData info);
  void OnClickGuildLeave();
  void SetGuildLeaveGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success);
  /// Leaves the team. With `isBan` the player has been removed already, so the local leave happens whatever the
  /// service answers.
  Task<> ReqLeaveGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success, bool isBan);
  Task<> OnClickBanGuildUser(int guild_id, int banUserData, Action endAction);
  /// Appoints a co-leader; a team keeps at most three.
  Task<> ReqSubLeader(int guildID, int targetUserID);
  int SearchSubLeaderCnt() const;
  Task<> ReqSubLeaderCancle(int guildID, int targetUserID);
  /// The member's new role, and the member list rebuilt.
  void SubLeaderFireUI(int targetUserID, int level);
  Task<> ReqAcceptJoinUser(int targetID, Action onEndAction, Action onEndFail);
  Task<> ReqRejectJoinUser(int targetID, Action onEndAction, Action onEndFail);

  /// Shows element `idx` of `pnSearch` and hides the other.
  void SetPnSearch(int idx);
  /// Empties the create name, the create description and the search inputs.
  void ResetInputField();

  /// The recommended teams as last fetched; emptied with `GuildManager::guildList` when the search popup closes.
  std::vector<Community::Guild::Data::DataGuild> guildDatas;
  std::vector<Tamblin::Guild::Net::SearchGuildData> guildSearchList;
  /// Teams the player asked to join that have not answered.
  std::vector<PendingList> pendingList;
  Community::Guild::Data::GuildTypeEnum guildType = Community::Guild::Data::GuildTypeEnum::Type_Public;
  int minumLevel = 0;
  int SelectLogoIndex = 1;
  /// A join waiting for the player's nickname.
  std::optional<Tamblin::Guild::Net::GuildInfoInfoData> nameGuildInfo;
  Action nameSuccess;
  Ref<TextField> inputField_GuildName;
  Ref<TextField> inputField_GuildDesc;
  Ref<TextField> inputField_SearchGuildName;
  Ref<Image> sprLogo;
  Ref<Label> txtGuildType;
  Ref<Label> txtMimumLevel;
  Ref<Label> txtCreateCoin;
  Ref<GuildViewDynamicContentPanel> dynamicContent;
  Ref<GuildSearchDynamicContentPanel> dynamicSearchContentPanel;
  Ref<GuildPendingDynamicContentPanel> dynamicPendingContentPanel;
  Ref<GuildInfoDynamicContentPanel> myGuilddynamicPanel;
  Ref<Node> btnViewList;
  /// The search tab's two views: 0 the results, 1 the pending list.
  std::vector<Ref<Node>> pnSearch;
  /// Over the pending requests, shown only while there are some.
  Ref<Node> pendingTitle;

  // Scene references, bound by the layout.

  /// The lobby's layers have no camera of their own: their world is in screen pixels.
  Ref<Camera> uiCamera;
  Ref<RectTransform> cvsLobby;
  /// The home page's interface over its backdrop.
  Ref<Node> pnHomeUi;
  /// The five pages and their tab bar.
  Ref<ScrollManager> mnScroll;
  /// The pager's shop page.
  Ref<MNShop> mnShop;
  /// The home page's place for the offer banners.
  Ref<BundleBannerContainer> bundleBannerContainer;
  Ref<RectTransform> starCurrency;
  Ref<RectTransform> coinCurrency;
  Ref<RectTransform> heartCurrency;
  Ref<RectTransform> trCurrencyParents;
  Ref<HeartPanel> heartPanel;
  Ref<CoinPanel> coinPanel;
  Ref<StarPanel> starPanel;
  /// Where the play button sits; boosters land there.
  Ref<RectTransform> btnStart;
  /// The play button that sits in `btnStart`.
  Ref<ButtonPlay> buttonPlay;
  /// The cover that fades out once the lobby is up.
  Ref<CanvasGroup> canvasGroup;
  Ref<Label> txtPoint;
  /// The HUD's bars: top, bottom and sides, two of each, slid out for a build.
  Ref<RectTransform> tweenUITopArray[2];
  Ref<RectTransform> tweenUIArray[2];
  Ref<RectTransform> tweenUISideArray[2];
  float tweenUiTopYPos[2] = {-12, -110};
  float tweenUiYPos[2] = {150, 310};
  float tweenUiLefttPos[2] = {28, -500};
  float tweenUiRightPos[2] = {-20, 520};
  /// The pager's tab bar, which leaves with the bottom bars: a build or a story has the whole screen, and no tab
  /// takes the player elsewhere in the middle of it.
  Ref<RectTransform> tweenUITabBar;
  float tweenUiTabBarYPos = 0;
  float tweenUiProbMenuYPos[2] = {-400, 200};
  Ref<RectTransform> trProbMenu;
  Ref<UIIconSelectMenu> probMenu;
  Ref<Node> btnBuild[4];
  /// Takes the build button's place while the league can be entered.
  Ref<ButtonLeague> btnLeague;
  Ref<Node> fxBtnEpisodeClear;
  Ref<Node> objProbBtn[2];
  Ref<ItemJob> itemJobButton;
  Ref<Label> txtJobNoti;
  Ref<Slider> sldProb;
  Ref<Label> txtProb;
  Ref<Image> sldImage;
  /// The dark panel under the build steps' arrows; the control a step points at is lifted above it.
  Ref<Node> pnBuildTutorial;
  Ref<Node> pnLevelTutorialBox;
  Ref<Label> txtTutorialBox;
  Ref<Node> cvsBtn;
  Ref<Node> cvsLevelBtn;
  Ref<Node> arrowDummy;
  /// Oskel, who stands over the lobby after the story choice of a prop's look.
  Ref<Node> objOskel;
  Ref<Skeleton> skeletonOskel;

  /// The toast; every lobby shares one template, so that the pool keeps one queue of toasts.
  Template uiAlert;

  // State.

  /// Coins of the running coin fly-in.
  int addCoin = 0;
  bool isTutorial = false;
  bool isStartTutorial = false;
  bool isBuilding = false;
  bool isEdnUi = false;
  bool isVariation = false;
  bool isOskelSelect = false;
  bool isOskelStory = false;
  bool isPlayingDialog = false;
  /// Set by the skip-level popup's tutorial: once the pager rests on the home page, the collect event's popup opens.
  bool isSkipTutorial = false;
  /// The skip-level offer was made on this visit, at the hand-over before the play button's step.
  bool isSkipLevelOffered = false;
  /// Rewards of the running list fly-in.
  std::vector<SpecReward> rewardItemList;
  Vec2 initSpawnPos{0, -150};
  int getItemCnt = 0;
  float xPos = 0;
  float yPos = 0;
  int seasonAllKeyValue = 0;
  /// Keys towards the next season-pass level.
  int seasonRemainKey = 0;
  int seasonStep = 0;
  int seasonPreKey = 0;
  /// Keys of the last level, which set how long the gauge moves.
  int keyCnt = 0;
  /// The key icon that flies to an event's button.
  Template objKey;
  Ref<SeasonButton> iconSeasonPass;
  /// The seasonal album icon; a lobby may have none.
  Ref<Node> iconEventPhotoAlbum;
  Ref<PumblesCookieButton> iconPumblesCookieButton;
  Ref<BalloonCollectButton> iconBalloonCollectButton;
  Ref<TalentShowButton> iconTalentShow;
  Ref<WinningButton> iconWinning;
  /// A bubble that previews rewards.
  Template objRewardBubble;
  /// Read by the fly-ins; cleared at start-up and at the end of the reward chain.
  bool isFastAnim = false;
  /// The chain's star and coins are on their way.
  bool isCollecting = false;

  /// Installed by the counters when they start.
  Action endCoinAction;
  Action endStarAction;
  Action endHeartAction;
  std::function<void(int)> preStarTextAction;

  /// The images that change to the league's look.
  std::vector<Ref<ImageByLeague>> leagueImageList;

  /// Raised once per reward chain, as it hands over to the entry chain.
  Event<> onRewardChainEnd;
  /// Raised as the entry chain ends, at whichever of its last links.
  Event<> onEntryChainEnd;

protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  /// Fits the room's props between the counters and the build controls, as they stand at rest.
  void FitRoom();
  /// Where the home page's buttons stand on the screen: the play and build controls and the event buttons.
  std::vector<Rect> HomeButtonsOnScreen();
  /// While the team tutorial's first step shows, its bubble stands over its arrow and clear of every button, which
  /// may come, go or move as events start and the screen turns.
  void KeepTeamTutorialBubbleClear();
  /// The band between the counters and the build controls at the room's last fit with the bars at rest.
  std::optional<Rect> restBand;
  Routine GetStar();
  /// The bars' anchored positions when the HUD slides out, kept so that a slide-in finds their rest.
  void SlideBars(float dy, float seconds, float delay, Action onBottomDone);
  Routine InitRoutine();
  Routine UpdateRoutine();
  Routine FlyRewardItems(Action endCallback);
  Routine FlyPurchase(bool isCoin, std::vector<SpecReward> boxData);
  /// A bought coin reward has landed.
  void EndItemData();
  Vec3 GetItemPos(int index);
  void InitGetItemValue();

  /// The lobby turned input off and has not yet turned it back on.
  bool isInputOffByLobby = false;
  bool isChainTailRun = false;
  bool isHandedOver = false;
  /// The month-end popup that the month's turn opened in this lobby, and what a won level's chain goes on with once
  /// its close has paid the season.
  Lease<Popup> monthEndPopup;
  Action afterMonthEnd;
  bool IsMonthEndShown() const;
  /// Pays the ended season and shows what it paid; `next` runs once the player has taken it.
  void CloseSeason(Action next);
  /// What the season's payout popup lists for those rewards: each item once, with its total.
  static std::vector<SpecReward> SeasonPayoutShown(const std::vector<SpecReward>& rewards);
  bool IsEventButtonShown(GameEndInfo::EventType type) const;
  Node* EventButton(GameEndInfo::EventType type) const;
  /// Whether the button stands in the left half of the fly-in layer, so that what flies to it sets off to its right.
  static bool IsOnTheLeft(const Node* button);
  bool isLeagueResultPending = false;
  /// Whether this visit's entry chain has ended; the ended season's result waits for it, so that none of the chain's
  /// popups opens over the result.
  bool isEntryChainEnded = false;
  /// After a failed fetch of the ended season's final group, no new one goes out before this (real seconds).
  double leagueResultRetryAt = 0;

  /// A link of a chain, called on this lobby while it is there.
  Action Link(void (UIManagerLobby::*next)());
  void EndEntryChain();
  /// Shows rewards already granted in a box that lands, opens and sends them home.
  void OpenGiftBox(E_Popup kind, std::vector<SpecReward> rewards, EarnedBy earnedBy, bool isCS,
                   Action onRewardComplete);
  Routine ShowLeagueRewardPopup(std::vector<RankInfo> rankList);
  /// Counters lifted above the popups, each with the empty node that holds its place in the top bar.
  struct LiftedCounter {
    Ref<Node> counter;
    Ref<Node> place;
  };
  std::vector<LiftedCounter> liftedCounters;
};
