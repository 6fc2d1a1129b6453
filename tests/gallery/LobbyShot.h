#pragma once

/// Loads what the title loads before the lobby: the design data, the popups, the player's save, and the cast and the
/// first three rooms fetched as the title fetches them. A lobby opened without them has no room and no jobs.
void LoadLobbyContent();

/// Fetches the cast and the first three rooms as the title fetches them: a lobby that opens without them shows no room.
void FetchRooms();

/// Reads the design tables if no page has yet, fetches the rooms and loads the Lobby scene, as the title does before
/// its first lobby. A lobby loaded over one already shown is told that it shows, as the scene switch tells it (the
/// first scene of a run is told by the scene manager's start); else it would never start.
void OpenLobbyScene();

/// Opens the Lobby for a player past level 4, with the cast and the first three rooms fetched as the title fetches
/// them, and lets its start-up settle.
void OpenLobby();
