// Writing a file so that readers see the old content or the new, never half
// of it, and so that a planted link cannot redirect the write.
#pragma once

#include <cstdio>

namespace tilesmith {

// chyba() of a write whose target is a FIFO, a device or a socket, plus the
// kind's st_mode bits: such a name is never written over, since the rename
// would put a regular file in its place (as root, in place of /dev/null).
inline constexpr int kCilNeniSoubor = 1 << 24;

// Why cesta must not be written over: kCilNeniSoubor plus its kind for a
// FIFO, a device or a socket, EISDIR for a folder; 0 when it is missing, a
// regular file or a symbolic link (a link is replaced, never followed).
int zvlastni_cil(const char* cesta);

// An errno value or kCilNeniSoubor's codes as the reason in a message.
const char* popis_chyby(int chyba);

// Opens a temporary of a unique name beside the target, created exclusively
// (an existing name, a symbolic link included, is never opened), with
// permissions as for an ordinary new file. dokonci() flushes it and renames
// it over the target; a write that is not finished removes it.
// Names live in fixed buffers: the search writes files without allocating.
class AtomickyZapis {
 public:
  explicit AtomickyZapis(const char* cil);
  ~AtomickyZapis();
  AtomickyZapis(const AtomickyZapis&) = delete;
  AtomickyZapis& operator=(const AtomickyZapis&) = delete;

  // The temporary to write into; null when it could not be created.
  std::FILE* soubor() const { return f_; }
  // True when everything written is under the target's name, and with
  // na_disk on the disk itself, so that not even a crash of the system loses
  // it (that wait costs milliseconds). Otherwise the target is untouched and
  // chyba() tells why.
  bool dokonci(bool na_disk = true);
  // Why the write failed: an errno value or a kCilNeniSoubor code (0 when
  // no system call failed); popis_chyby() words it.
  int chyba() const { return chyba_; }

 private:
  void zahod();

  static constexpr int kDelkaJmena = 4096;
  char cil_[kDelkaJmena];
  char docasny_[kDelkaJmena + 16];
  std::FILE* f_ = nullptr;
  int chyba_ = 0;
};

}  // namespace tilesmith
