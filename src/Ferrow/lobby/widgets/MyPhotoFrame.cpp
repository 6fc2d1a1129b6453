/*
 * Shows the account's picture and name or the local ones, chosen anew at start and at each login
 * change. Awake saves the frame's sprite and subscribes, Refresh makes the choice, and OnDestroy
 * unsubscribes. Picture and name are decided apart: an account with a name but no id shows that
 * name beside the frame's own picture.
 */
#include "Ferrow/lobby/widgets/MyPhotoFrame.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(MyPhotoFrame);

Image* MyPhotoFrame::Picture() const { return GetNode().GetInChildren<Image>(Include::Inactive); }

// Inactive nodes are searched too, because Refresh hides this label and must find it again to show
// it.
Label* MyPhotoFrame::Name() const { return GetNode().GetInChildren<Label>(Include::Inactive); }

void MyPhotoFrame::Awake() {
  // Taken before the Refresh in Start, which may put the account picture in its place.
  if (const Image* picture = Picture()) baseTexture = picture->GetSprite();
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::FacebookLoginChanged, this, &MyPhotoFrame::Refresh);
}

void MyPhotoFrame::Start() { Refresh(); }

void MyPhotoFrame::OnDestroy() {
  PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::FacebookLoginChanged, this, &MyPhotoFrame::Refresh);
}

void MyPhotoFrame::Refresh() {
  FacebookManager* social = FacebookManager::Find();
  const bool isSignedIn = social && FacebookManager::IsLoggedIn();
  if (Image* picture = Picture()) {
    if (isSignedIn && !social->userFBID.empty()) {
      profileLoad = social->SetProfileImage(social->userFBID, kPictureSize, kPictureSize, picture);
    } else {
      profileLoad = {};
      picture->SetSprite(baseTexture);
    }
  }
  Label* name = Name();
  if (!name) return;
  // The short name wins when both are set; the full name serves when the short one is empty.
  if (isSignedIn && (!social->userShortName.empty() || !social->userFullName.empty())) {
    name->GetNode().SetActive(true);
    name->SetText(social->userShortName.empty() ? social->userFullName : social->userShortName);
  } else if (PlayerDataManager::IsUserNeverChangedNickname()) {
    name->GetNode().SetActive(false);
  } else {
    name->GetNode().SetActive(true);
    name->SetText(PlayerDataManager::NickName());
  }
}
