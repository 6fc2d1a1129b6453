#pragma once

/// Opens the Lobby for a player past level 4, with the cast and the first three rooms fetched as the title fetches
/// them, and lets its start-up settle.
void OpenLobby();
