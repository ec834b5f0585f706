#include "puzzle/files/snimky.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace tilesmith {

int64_t nejvyssi_snimek(const char* slozka) {
  int64_t nejvyssi = 0;
  std::error_code chyba;
  for (std::filesystem::directory_iterator i(slozka, chyba), konec; !chyba && i != konec; i.increment(chyba)) {
    // A folder of such a name is no snapshot (and blocks that name all the same).
    if (!i->is_regular_file(chyba)) continue;
    const std::string jmeno = i->path().filename().string();
    if (jmeno.size() < 9 || jmeno.size() > 4 + 18 + 4 || jmeno.compare(0, 4, "res_") != 0 ||
        jmeno.compare(jmeno.size() - 4, 4, ".txt") != 0)
      continue;
    const std::string cislo = jmeno.substr(4, jmeno.size() - 8);
    if (cislo.find_first_not_of("0123456789") != std::string::npos) continue;
    nejvyssi = std::max<int64_t>(nejvyssi, std::stoll(cislo));
  }
  return nejvyssi;
}

PosledniSnimky::PosledniSnimky(int64_t ponechat)
    : ponechat_(static_cast<std::size_t>(std::clamp<int64_t>(ponechat, 0, kNejviceSnimku))) {
  jmena_.reserve(ponechat_);
}

bool PosledniSnimky::zapsan(const char* jmeno) {
  // A name too long for the ring is never removed: keeping too much is the
  // safe side.
  if (ponechat_ == 0 || std::strlen(jmeno) >= kDelkaJmena) return true;
  Jmeno nove{};
  std::memcpy(nove.data(), jmeno, std::strlen(jmeno));
  if (jmena_.size() < ponechat_) {
    jmena_.push_back(nove);
    return true;
  }
  odstraneny_ = jmena_[nejstarsi_];
  jmena_[nejstarsi_] = nove;
  nejstarsi_ = (nejstarsi_ + 1) % ponechat_;
  if (::unlink(odstraneny_.data()) == 0 || errno == ENOENT) return true;
  chyba_ = errno;
  return false;
}

}  // namespace tilesmith
