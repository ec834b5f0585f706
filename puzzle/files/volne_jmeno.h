// A name for a file that must not replace another run's work: a region
// filling of a resumed run counts its iterations from 0 again, so its
// "var_N.txt" may meet an earlier run's filling of the same N.
#pragma once

#include <string>

namespace tilesmith {

// jmeno itself (e.g. "var_113.txt") when nothing lies at it in slozka or a
// regular file there holds exactly obsah; else the first of "var_113-2.txt",
// "var_113-3.txt", ... that is free or holds obsah. Nothing is followed
// through a link or opened unless it is a regular file.
std::string volne_jmeno(const std::string& slozka, const std::string& jmeno, const std::string& obsah);

}  // namespace tilesmith
