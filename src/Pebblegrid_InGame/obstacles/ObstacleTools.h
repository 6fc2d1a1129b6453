#pragma once

// What the source file of nearly every obstacle needs. Headers do not include this.

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Text.h"
