// The value of an edit field's text: leading blanks skipped, an optional
// sign, then the digits up to the first other character.
#pragma once

#include <cstdint>
#include <string_view>

namespace tilesmith {

// A text without digits reads as 0; a value beyond the 32-bit range reads as
// the nearest end of that range.
int32_t cti_cislo(std::string_view text);

}  // namespace tilesmith
