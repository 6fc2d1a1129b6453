#pragma once

#include "Ferrow/data/spec/SpecRowEnums.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// One episode of the story, with the reward box at the end of its job progress.
struct SpecEpisodeData {
  int id = 0;
  int chapter = 0;
  int reward_group_id = 0;
  SpecText desc;

  DESCRIBE_SPEC_ROW(SpecEpisodeData, id, chapter, reward_group_id, desc)
};

/// One job of an episode: a prop of its room, or a story step, that the player builds with stars. Jobs, their
/// dialogues and the saved build state are keyed by episode and prop number. The lists are comma-separated texts.
struct SpecEpisodeJobData {
  int id = 0;
  int episode_id = 0;
  /// "Room" or "Dialog".
  SpecText type;
  int prob_id = 0;
  int star = 0;
  SpecText name;
  SpecText name_ko;
  /// Prop numbers that must all be built before this job is offered.
  SpecText precede_build_id;
  /// How many looks the choice menu offers.
  int prob_variation = 0;
  /// One colour number per variation icon.
  SpecText prob_variation_color;
  /// The variation that is passed on as the story character's choice.
  int prob_variation_job = 0;
  SpecText idle_anim;
  SpecText touch;
  /// When not 0, building the job fills a reward box on the episode's progress bar.
  int reward_group_id = 0;
  SpecText click;
  SpecText loop;
  SpecText remove;

  DESCRIBE_SPEC_ROW(SpecEpisodeJobData, id, episode_id, type, prob_id, star, name, name_ko, precede_build_id,
                    prob_variation, prob_variation_color, prob_variation_job, idle_anim, touch, reward_group_id, click,
                    loop, remove)

  /// "type" read as a member, as the dialogue rows read theirs.
  EpisodeJobType job_type() const;
};
