// The first line of every file the programs write for themselves names its
// kind; a version number follows it (" 1"). Every reader and writer of a kind
// takes its name from here.
#pragma once

#include <string>

namespace tilesmith {

inline constexpr const char* kHlavickaZalohyVlaken = "tilesmith-checkpoint";         // threads' checkpoint
inline constexpr const char* kHlavickaZalohyKryti = "tilesmith-cover-checkpoint";    // the cover engine's checkpoint
inline constexpr const char* kHlavickaPlanu = "tilesmith-plan";                      // a split's plan
inline constexpr const char* kHlavickaJednotky = "tilesmith-unit";                   // a work unit
inline constexpr const char* kHlavickaVysledku = "tilesmith-unit-result";            // a unit's result
inline constexpr const char* kHlavickaZalohyJednotky = "tilesmith-unit-checkpoint";  // a unit's checkpoint
inline constexpr const char* kHlavickaPlanuKryti = "tilesmith-cover-plan";           // the cover engine's units
inline constexpr const char* kHlavickaJednotkyKryti = "tilesmith-cover-unit";
inline constexpr const char* kHlavickaVysledkuKryti = "tilesmith-cover-result";
inline constexpr const char* kPredponaKryti = "tilesmith-cover-";  // every file of the cover engine's units

// The first line of a file of this kind, without its line end.
inline std::string hlavicka(const char* druh) { return std::string(druh) + " 1"; }

}  // namespace tilesmith
