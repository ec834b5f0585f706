#include "solver/files/snimky.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tilesmith {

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
