#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/data/spec/SpecDialogRows.h"
#include "Ferrow/data/spec/SpecEpisodeRows.h"
#include "Ferrow/data/spec/SpecEventRows.h"
#include "Ferrow/data/spec/SpecItem.h"
#include "Ferrow/data/spec/SpecOptionData.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Ferrow/data/spec/SpecVersionRows.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"

/// Every design table, one field each. The field's name is the table's key: its member in the server's reply, its
/// name in the version list and the stem of its file. A table that a reply or a file leaves out stays absent, which is
/// not the same as a table with no rows; a table is always replaced whole, never merged row by row.
struct ResGetSpecAllData {
  template <class Row>
  using Table = std::optional<std::vector<Row>>;

  Table<SpecOptionData> option;
  /// Levels go to one file each and are read one at a time, so this is never kept in memory.
  Table<Pebblegrid::GameJsonData> map_data;
  Table<SpecReward> reward;
  Table<SpecEpisodeData> episode;
  Table<SpecItem> item;
  Table<SpecEpisodeJobData> job;
  Table<SpecEpisodeJobData> job_build;
  Table<SpecLocalizingData> localization;
  Table<SpecMobileVersion> mobile_version;
  Table<SpecLeague> league;
  Table<SpecShop> shop;
  Table<SpecShopCoin> shop_coin;
  Table<SpecCollectData> collect_reward;
  Table<SpecDialogData> album_story;
  Table<SpecDialogData> dialog;
  Table<SpecDialogData> interaction;
  Table<SpecGachaReward> gatcha_reward;
  Table<SpecPinyataProb> pinyata_prob;
  Table<SpecCollection> collection;
  Table<SpecCollectionEvent> collection_event;
  Table<SpecCollectionMiscEvent> collection_misc;
  Table<SpecCollectionBalloonEventSet> collection_balloon_set;
  /// English and Korean.
  Table<SpecLocalizingData> dialog_localization;
  /// Japanese and German.
  Table<SpecLocalizingData> dialog_localization_ja_de;
  Table<SpecAlbumStoryReward> album_story_reward;
  Table<SpecShopPeriod> shop_period;
  Table<SpecSeasonPassReward> season_pass;
  Table<SpecRankingEventReward> ranking_event_reward;
  Table<SpecEventList> event_list;
  Table<SpecContinueInfo> continue_info;
  Table<SpecAttendanceReward> attendance_reward;
  Table<SpecComebackReward> comeback_reward;
  Table<SpecCollectAlbum> collect_album;
  Table<SpecCollectAlbum> collect_album_event;
  Table<SpecShopPromotion> shop_promotion;

  DESCRIBE(ResGetSpecAllData, option, map_data, reward, episode, item, job, job_build, localization, mobile_version,
           league, shop, shop_coin, collect_reward, album_story, dialog, interaction, gatcha_reward, pinyata_prob,
           collection, collection_event, collection_misc, collection_balloon_set, dialog_localization,
           dialog_localization_ja_de, album_story_reward, shop_period, season_pass, ranking_event_reward, event_list,
           continue_info, attendance_reward, comeback_reward, collect_album, collect_album_event, shop_promotion)
};

class MapDataSaver;

/// What the download and the export look for on a table, by its row type: only the level table has a saver of its
/// own, and it is written to its files without being kept in memory.
template <class Row>
struct SpecTableMarkers {
  /// The class that writes the table in place of `DefaultSpecDataSaver`, or void.
  using CustomSaver = void;
  static constexpr bool kDeallocAfterSave = false;
};
template <>
struct SpecTableMarkers<Pebblegrid::GameJsonData> {
  using CustomSaver = MapDataSaver;
  static constexpr bool kDeallocAfterSave = true;
};
