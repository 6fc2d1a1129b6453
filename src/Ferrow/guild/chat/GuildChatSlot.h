#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Ferrow/guild/data/GuildChatData.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
class Label;
class RectTransform;
class Slider;
}  // namespace Platform

/// How a chat row draws its entry.
DESCRIBED_ENUM(MessageGetType, Basic = 0, Noti = 1, Heart = 2, Vip = 3, Join = 4)

/// One row of the team chat, drawing whichever kind of entry it is given: a line, a membership notice, a join request
/// with its two answers, a life request with its progress and help button, or a VIP pass gift to claim. Rows are
/// pooled and reused for any kind.
///
/// The help and the gift claim are the two cooperative exchanges of the chat. At most one of each is in flight across
/// all rows, held by the lobby (`heartReqSlot`, `vipReqSlot`): the player's help is paid only when the player's own
/// help comes back on the request shown, and a claim when its message went out.
class GuildChatSlot : public Component {
public:
  Kit::Widget Compose();

  /// Hides every panel and fills the one that the entry's kind draws; with no entry nothing shows.
  void Init(const std::shared_ptr<Community::Guild::Data::IDataGuildChat>& data);
  /// The height of the panel shown, or 0.
  float GetSize() const;
  /// The entry leaves the chat and the row goes back to the pool.
  void RemoveMessage();
  void OnFail();
  /// A help for the request shown came back; `isOwnHelp` when it was the player's.
  void SetRefreshHeartUI(const std::shared_ptr<Community::Guild::Data::DataGuildChatEnergy>& data, bool isOwnHelp);
  void ChatFailHelp();
  void FailHelp();
  void SuccessHelp() {}
  void VipOk();
  void VipFail();

  void OnClickHelp();
  void OnClickVip();
  void OnClickAccept();
  void OnClickRefuse();

  MessageGetType messageType = MessageGetType::Basic;
  std::int64_t key = 0;
  std::int64_t uid = 0;
  std::shared_ptr<Community::Guild::Data::DataGuildChatEnergy> setHeartData;
  int currentHeart = 0;
  std::shared_ptr<Community::Guild::Data::DataGuildVipPass> vipData;
  bool isBtnClick = false;
  bool isClickHeart = false;

  std::vector<Ref<RectTransform>> allPn;
  std::vector<Ref<Node>> pnChatice;
  std::vector<Ref<Label>> txtChat;
  std::vector<Ref<Label>> txtName;
  std::vector<Ref<Label>> txtLeader;
  std::vector<Ref<Label>> txtTime;
  Ref<Node> pnNotice;
  Ref<Label> txtNotice;
  /// The row of a life request, holding its two panels.
  Ref<Node> pnHeartRow;
  std::vector<Ref<Node>> pnHeart;
  std::vector<Ref<Label>> txtHeartRqName;
  std::vector<Ref<Slider>> sldHeart;
  std::vector<Ref<Label>> txtHeartCnt;
  Ref<Button> btnHelp;
  std::vector<Ref<Node>> sprBtnHelp;
  Ref<Node> pnVipPass;
  Ref<Label> txtVipName;
  Ref<Button> btnSeasonPass;
  std::vector<Ref<Node>> objEventIcon;
  Ref<Node> pnJoin;
  Ref<Label> txtJoinName;
  Ref<Button> btnRefuse;
  Ref<Button> btnAccept;

private:
  void SetNotice(const Community::Guild::Data::DataGuildChatNotice& data);
  void SetChat(const Community::Guild::Data::DataGuildChat& data);
  void SetJoin(const Community::Guild::Data::DataGuildChatJoinRequest& data);
  void SetHeart(const std::shared_ptr<Community::Guild::Data::DataGuildChatEnergy>& data);
  void SetVip(const std::shared_ptr<Community::Guild::Data::DataGuildVipPass>& data);
  /// Name, count over the fixed five, bar and the help button's look.
  void FillHeart(const Community::Guild::Data::DataGuildChatEnergy& data);
  void ShowHelped(bool isHelped);
  /// The help of the player: five coins, the request marked helped, one more assist.
  void OkHelp();
  Routine RemoveWhenFull(bool isFull);
  /// The player's help in flight is this row's: it completes, once, and the open count goes down once.
  void CompletePendingHelp();

  bool isHelpAble = false;
  bool isVipClaimAble = false;
  bool isCountedDown = false;
};
