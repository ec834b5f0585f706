/*
 * Reads an input character by character and holds one line at a time. The error text is also the
 * reader's state: once it is set, dalsi returns false until otevri clears it, so a caller that
 * gets false asks chyba() whether the input ended or failed.
 */
#include "solver/files/radkovy_vstup.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace tilesmith {

RadkovyVstup::~RadkovyVstup() {
  if (f_) std::fclose(f_);
}

bool RadkovyVstup::otevri(const char* cesta) {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  cesta_ = cesta ? cesta : "";
  cislo_ = 0;
  chyba_.clear();
  const auto nelze = [&](const char* proc) {
    chyba_ = "cannot read '" + citelne(cesta_, 4096) + "': " + proc;
    if (f_) std::fclose(f_);
    f_ = nullptr;
    return false;
  };
  if (cesta_.empty()) return nelze("no file named");
  errno = 0;
  // errno is zeroed just before, so a failure that sets none gets the general wording and not an
  // older error's.
  f_ = std::fopen(cesta_.c_str(), "rb");
  if (!f_) return nelze(errno ? std::strerror(errno) : "it cannot be opened");
  struct stat st {};
  // The open stream is examined, not the path, so the check is about the very file that will be
  // read.
  if (::fstat(::fileno(f_), &st) != 0) return nelze(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return nelze("it is a folder");
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
    return nelze("it is not a regular file");
  return true;
}

bool RadkovyVstup::dalsi(std::string& radek) {
  radek.clear();
  if (!f_ || !chyba_.empty()) return false;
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
    // With the limit of 1024, a line of 1024 characters and a carriage return reaches 1025, loses
    // the return below and passes; 1025 ordinary characters are refused after the loop, and a
    // 1026th is refused here.
    if (radek.size() > kNejdelsiRadek) return prilis_dlouhy();
    radek.push_back(static_cast<char>(c));
  }
  if (c == EOF && std::ferror(f_)) {
    chyba_ = "cannot read '" + citelne(cesta_, 4096) + "': " + std::strerror(errno);
    return false;
  }
  if (!radek.empty() && radek.back() == '\r') radek.pop_back();
  if (radek.size() > kNejdelsiRadek) return prilis_dlouhy();
  return true;
}

std::string citelne(std::string_view text, std::size_t nejvice) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == nejvice) {
      out += "...";
      break;
    }
    // Unsigned, so that bytes above 0x7F, as in UTF-8 text, are kept and not taken for control
    // characters.
    const auto u = static_cast<unsigned char>(text[i]);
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
