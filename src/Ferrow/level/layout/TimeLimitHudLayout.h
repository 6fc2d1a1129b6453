#pragma once

class IngameTimeLimitPanel;
class IngameTimeLimitMissionPanel;

/// Adds the clock bar and the goal bar with its count under the board's panels, and binds them.
void ComposeTimeLimitHud(IngameTimeLimitPanel& clock, IngameTimeLimitMissionPanel& goals);
