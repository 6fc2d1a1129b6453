#pragma once

/// Loads the list of the game's popups, each kind with its template, and tells the popup stack which popups' analytics
/// routes include the screen under them. The program calls it before its first frame.
void LoadPopupCatalogue();
