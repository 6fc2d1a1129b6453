#pragma once

#include <string>

/// The stores that the game is sold in.
enum class Store { Android, Amazon, Apple };

/// The game's page in a store, from the settings of its host and the game's ids there.
namespace StorePage {

std::string Address(Store store);
/// Hands the page to the player's browser.
void Open(Store store);

}  // namespace StorePage
