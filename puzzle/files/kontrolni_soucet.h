// The checksum that closes every file the programs write for themselves
// (plans, units, results, checkpoints): the last line is "end SUM", SUM the
// 64-bit FNV-1a of every byte before that line, in 16 hex digits. Damage that
// leaves well-formed lines (a number changed a little, two lines swapped, a
// line doubled or lines cut away) is found by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tilesmith {

// 64-bit FNV-1a of the bytes.
uint64_t fnv1a(std::string_view bytes);

// Appends "end SUM\n" for the text so far.
void uzavri_souctem(std::string& text);

// Checks the words of a closing line against the sum of the lines before it
// (h, as soucet_radku adds them up); false, with why not in proc. A bare
// "end", as earlier versions wrote it, is refused with what to do.
bool over_konec(std::string_view radek, uint64_t h, std::string& proc);

// Adds a line (and its '\n') to a running sum; start from kZacatekSouctu.
inline constexpr uint64_t kZacatekSouctu = 1469598103934665603ull;
uint64_t soucet_radku(uint64_t h, std::string_view radek);

}  // namespace tilesmith
