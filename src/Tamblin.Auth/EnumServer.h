/*
 * Names the two servers between which the authentication address is chosen.
 */
#pragma once

namespace Tamblin::Auth {

enum class EnumServer { DEV = 0, PRODUCTION = 1 };

}  // namespace Tamblin::Auth
