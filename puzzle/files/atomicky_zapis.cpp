#include "puzzle/files/atomicky_zapis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tilesmith {
namespace {

// mkstemp creates with mode 0600; a solution or a picture is an ordinary
// file that other users of the folder may read, as fopen would make it.
void jako_novy_soubor(int fd) {
  const mode_t maska = ::umask(0);
  ::umask(maska);
  ::fchmod(fd, 0666 & ~maska);
}

}  // namespace

int zvlastni_cil(const char* cesta) {
  struct stat st {};
  if (!cesta || ::lstat(cesta, &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return 0;
  return kCilNeniSoubor + static_cast<int>(st.st_mode & S_IFMT);
}

const char* popis_chyby(int chyba) {
  if (chyba < kCilNeniSoubor) return std::strerror(chyba);
  switch (chyba - kCilNeniSoubor) {
    case S_IFIFO:
      return "it is a FIFO, not a regular file; it is never written over";
    case S_IFCHR:
      return "it is a character device, not a regular file; it is never written over";
    case S_IFBLK:
      return "it is a block device, not a regular file; it is never written over";
    case S_IFSOCK:
      return "it is a socket, not a regular file; it is never written over";
    default:
      return "it is no regular file; it is never written over";
  }
}

AtomickyZapis::AtomickyZapis(const char* cil) {
  cil_[0] = docasny_[0] = '\0';
  const int delka = cil ? static_cast<int>(std::strlen(cil)) : 0;
  if (delka == 0 || delka >= kDelkaJmena) {
    chyba_ = delka == 0 ? ENOENT : ENAMETOOLONG;
    return;
  }
  if ((chyba_ = zvlastni_cil(cil)) != 0) return;
  std::memcpy(cil_, cil, delka + 1);
  // Same folder as the target, so that the rename stays on one file system;
  // the leading dot keeps it out of the way of "ls *.txt".
  const char* lomitko = std::strrchr(cil_, '/');
  const int slozka = lomitko ? static_cast<int>(lomitko - cil_) + 1 : 0;
  std::snprintf(docasny_, sizeof docasny_, "%.*s.%s.XXXXXX", slozka, cil_, cil_ + slozka);
  const int fd = ::mkostemp(docasny_, O_CLOEXEC);  // O_CREAT | O_EXCL: never follows a link
  if (fd < 0) {
    chyba_ = errno;
    docasny_[0] = '\0';
    return;
  }
  jako_novy_soubor(fd);
  f_ = ::fdopen(fd, "w");
  if (!f_) {
    chyba_ = errno;
    ::close(fd);
    zahod();
  }
}

AtomickyZapis::~AtomickyZapis() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  zahod();
}

void AtomickyZapis::zahod() {
  if (docasny_[0] != '\0') ::unlink(docasny_);
  docasny_[0] = '\0';
}

bool AtomickyZapis::dokonci(bool na_disk) {
  if (!f_) return false;
  std::FILE* f = f_;
  f_ = nullptr;
  errno = 0;
  bool v_poradku = !std::ferror(f) && std::fflush(f) == 0 && (!na_disk || ::fsync(::fileno(f)) == 0);
  if (!v_poradku) chyba_ = errno ? errno : EIO;
  if (std::fclose(f) != 0 && v_poradku) {
    v_poradku = false;
    chyba_ = errno ? errno : EIO;
  }
  // Looked at again just before the rename: it may have changed since.
  if (v_poradku && (chyba_ = zvlastni_cil(cil_)) != 0) v_poradku = false;
  if (v_poradku && std::rename(docasny_, cil_) != 0) {
    v_poradku = false;
    chyba_ = errno;
  }
  if (v_poradku)
    docasny_[0] = '\0';
  else
    zahod();
  return v_poradku;
}

}  // namespace tilesmith
