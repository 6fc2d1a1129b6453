#pragma once

class IngameTimeLimitPanel;
class IngameTimeLimitMissionPanel;

/// Adds the clock bar under the board's panels and the goal bar with its count inside the goals box, and binds them.
void ComposeTimeLimitHud(IngameTimeLimitPanel& clock, IngameTimeLimitMissionPanel& goals);
