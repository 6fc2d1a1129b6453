#pragma once

#include "Ferrow/data/spec/SpecRowJson.h"

/// The limits of one app version. The row whose "android" equals the running version applies, else the last row.
struct SpecMobileVersion {
  int id = 0;
  SpecText android;
  SpecText ios;
  int max_episode = 0;
  int max_level = 0;
  /// The "league" row that is current for this version.
  int league_id = 0;

  DESCRIBE_SPEC_ROW(SpecMobileVersion, id, android, ios, max_episode, max_level, league_id)
};

/// One league season. Its times carry no zone: they are read as the device's local time.
struct SpecLeague {
  int id = 0;
  int league_max_user_count = 0;
  /// Added to the league level number to seed the choice of the season's levels.
  int random_seed = 0;
  Platform::DateTime start_datetime;
  Platform::DateTime end_datetime;

  DESCRIBE_SPEC_ROW(SpecLeague, id, league_max_user_count, random_seed, start_datetime, end_datetime)
};
