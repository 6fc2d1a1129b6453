#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Prelude.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Task.h"

/// Loads the skeletons of the episode rooms and of the story characters, and lets them go again. Each exists in a
/// high-quality and a low-quality form under one key, behind the prefixes "HQ/" and "LQ/"; the high-quality one is
/// tried first, and the low-quality one is taken when that fails. The content arrives in the background from start-up
/// on.
class AddressableLoader {
public:
  AddressableLoader() = delete;

  static constexpr std::string_view kHighQualityPrefix = "HQ/";
  static constexpr std::string_view kLowQualityPrefix = "LQ/";

  /// The key of an episode's room: "Episode/Episode_3/Ep03_SkeletonData.asset".
  static std::string EpisodeKey(int episode);

  static Task<std::shared_ptr<const SkeletonData>> LoadEpisodeAsync(int episode);
  /// By the key that the character table gives.
  static Task<std::shared_ptr<const SkeletonData>> LoadCharacterAsync(std::string addressable);
  /// The high-quality form, or the low-quality one when that fails; a failure of the latter is the caller's.
  static Task<std::shared_ptr<const SkeletonData>> LoadSkeletonDataAssetAsync(std::string addressable);

  static void UnloadSkeletonDataAsset(const std::shared_ptr<const SkeletonData>& asset);
  /// Every cached asset whose key holds "Episode", rooms or not.
  static void UnloadAllEpisodeSkeletonDataAsset();
  /// Every cached asset whose key holds "Character".
  static void UnloadAllCharacterSkeletonDataAsset();
  /// Whether the background download has brought content whose location holds this text, such as "Episode_4".
  static bool HasDownloadedAddressable(std::string_view addressable);
};
