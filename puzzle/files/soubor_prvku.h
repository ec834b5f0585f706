#pragma once

#include <string>

namespace tilesmith {

// The piece file's name, in the working folder or beside a solution.
inline constexpr const char* kSouborPrvku = "zdroj.txt";

// The piece file that goes with a solution file: the zdroj.txt in the
// solution's folder when that folder holds anything of that name (a broken
// one is then reported, not passed over), else the working folder's. Looks
// at the folder only; reads nothing.
std::string Soubor_prvku_k(const std::string& reseni);

}  // namespace tilesmith
