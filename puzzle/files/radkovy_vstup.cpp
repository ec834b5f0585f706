/*
 * Opens input files, refuses the kinds a caller does not take, and reads them in bounded amounts.
 * RadkovyVstup::otevri must succeed before dalsi gives lines; dalsi reads character by character,
 * and once chyba_ is set it returns false until the next successful otevri. cely_soubor works on a
 * bare descriptor instead and reads a whole file in blocks. Both judge the file through the open
 * descriptor, so the answer concerns the very file being read.
 */
#include "puzzle/files/radkovy_vstup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tilesmith {

RadkovyVstup::~RadkovyVstup() {
  if (f_) std::fclose(f_);
}

bool RadkovyVstup::otevri(const char* cesta, Druh druh) {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  cesta_ = cesta ? cesta : "";
  cislo_ = 0;
  bez_konce_ = false;
  chyba_.clear();
  const auto nelze = [&](const char* proc) {
    // proc may point into strerror's buffer, so it is copied into chyba_ before fclose can
    // overwrite it.
    chyba_ = "cannot read '" + citelne(cesta_, 4096) + "': " + proc;
    if (f_) std::fclose(f_);
    f_ = nullptr;
    return false;
  };
  if (cesta_.empty()) return nelze("no file named");
  errno = 0;
  if (druh == Druh::IRoura) {
    f_ = std::fopen(cesta_.c_str(), "rb");  // a named pipe waits here for its writer
    if (!f_) return nelze(errno ? std::strerror(errno) : "it cannot be opened");
  } else {
    // Opened without waiting: a FIFO with no writer would block the open.
    const int fd =
        ::open(cesta_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (druh == Druh::VlastniSoubor ? O_NOFOLLOW : 0));
    if (fd < 0)
      return nelze(errno == ELOOP && druh == Druh::VlastniSoubor ? "it is a symbolic link, not followed"
                                                                 : std::strerror(errno));
    f_ = ::fdopen(fd, "rb");
    if (!f_) {
      // Saved first, since close may set errno itself.
      const int e = errno;
      ::close(fd);
      return nelze(std::strerror(e));
    }
  }
  struct stat st {};
  if (::fstat(::fileno(f_), &st) != 0) return nelze(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return nelze("it is a folder");
  if (druh != Druh::IRoura && !S_ISREG(st.st_mode)) {
    const std::string proc = std::string("it is ") + druh_souboru(st.st_mode) + ", not a regular file";
    return nelze(proc.c_str());
  }
  // For IRoura this leaves block devices and sockets to refuse.
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) return nelze("it is not a regular file");
  // O_NONBLOCK was for the open alone; the reads that follow go through stdio in ordinary blocking
  // mode.
  if (druh != Druh::IRoura) ::fcntl(::fileno(f_), F_SETFL, ::fcntl(::fileno(f_), F_GETFL) & ~O_NONBLOCK);
  return true;
}

const char* druh_souboru(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return "a regular file";
    case S_IFDIR:
      return "a folder";
    case S_IFIFO:
      return "a FIFO";
    case S_IFCHR:
      return "a character device";
    case S_IFBLK:
      return "a block device";
    case S_IFSOCK:
      return "a socket";
    case S_IFLNK:
      return "a symbolic link";
    default:
      return "no regular file";
  }
}

bool RadkovyVstup::dalsi(std::string& radek) {
  radek.clear();
  if (!f_ || !chyba_.empty()) return false;
  // Reading one character ahead tells the end of the input from an empty line: after 'a\n' there
  // is no second line, while '\n' alone is one empty line.
  int c = std::getc(f_);
  if (c == EOF) {
    if (std::ferror(f_)) chyba_ = "cannot read '" + citelne(cesta_, 4096) + "': " + std::strerror(errno);
    return false;
  }
  if (++cislo_ > nejvice_radku_) {
    chyba_ = citelne(cesta_, 4096) + ": more than " + std::to_string(nejvice_radku_) + " lines; the file is refused";
    return false;
  }
  const auto prilis_dlouhy = [&] {
    chyba_ = citelne(cesta_, 4096) + ":" + std::to_string(cislo_) + ": line longer than " +
             std::to_string(kNejdelsiRadek) + " characters; the file is refused";
    return false;
  };
  // One character over the limit is read: it may be the carriage return of a
  // line end written on another system.
  for (; c != EOF && c != '\n'; c = std::getc(f_)) {
    // A line of 1024 characters plus a carriage return makes 1025 and passes, then loses the
    // return below. 1025 ordinary characters also pass here but fail the check after the loop; a
    // 1026th stops at once.
    if (radek.size() > kNejdelsiRadek) return prilis_dlouhy();
    radek.push_back(static_cast<char>(c));
  }
  if (c == EOF && std::ferror(f_)) {
    chyba_ = "cannot read '" + citelne(cesta_, 4096) + "': " + std::strerror(errno);
    return false;
  }
  bez_konce_ = c == EOF;
  if (!radek.empty() && radek.back() == '\r') radek.pop_back();
  if (radek.size() > kNejdelsiRadek) return prilis_dlouhy();
  return true;
}

std::string prvni_radek(const char* cesta, RadkovyVstup::Druh druh) {
  RadkovyVstup in;
  std::string radek;
  // dalsi may leave part of a line in radek when it fails, so it is emptied.
  if (!in.otevri(cesta, druh) || !in.dalsi(radek)) radek.clear();
  return radek;
}

bool cely_soubor(const char* cesta, std::string& obsah, std::string& proc, std::size_t nejvic, bool vlastni) {
  obsah.clear();
  const int fd = ::open(cesta, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (vlastni ? O_NOFOLLOW : 0));
  if (fd < 0) {
    proc = errno == ELOOP && vlastni ? "it is a symbolic link, not followed" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool v_poradku = ::fstat(fd, &st) == 0;
  if (!v_poradku) {
    proc = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    proc = std::string("it is ") + druh_souboru(st.st_mode) + ", not a regular file";
    v_poradku = false;
  }
  char blok[65536];
  while (v_poradku) {
    const ssize_t n = ::read(fd, blok, sizeof blok);
    // A signal interrupted the read before it gave any bytes; nothing is lost by trying again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      proc = std::strerror(errno);
      v_poradku = false;
    } else if (n == 0) {
      break;
    } else if (obsah.size() + static_cast<std::size_t>(n) > nejvic) {
      // Tested before appending, so obsah never grows past nejvic, even if the file grows during
      // the reading.
      proc = "the file is larger than " + std::to_string(nejvic) + " bytes";
      v_poradku = false;
    } else {
      obsah.append(blok, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!v_poradku) obsah.clear();
  return v_poradku;
}

std::string citelne(std::string_view text, std::size_t nejvice) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // nejvice counts input bytes, not output: 60 control characters become 240 characters before
    // the dots.
    if (i == nejvice) {
      out += "...";
      break;
    }
    const auto u = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
    if (u >= 0x20 && u != 0x7F) {
      out.push_back(static_cast<char>(u));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace tilesmith
