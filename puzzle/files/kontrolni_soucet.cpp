/*
 * Closes a text with a 64-bit FNV-1a checksum and checks that closing line on reading. The writer
 * hashes the finished text at once, while soucet_radku lets a sum grow line by line.
 */
#include "puzzle/files/kontrolni_soucet.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace tilesmith {

uint64_t soucet_radku(uint64_t h, std::string_view radek) {
  for (unsigned char c : radek) h = (h ^ c) * 1099511628211ull;
  // The line comes without its line end, so that is folded in here: from the same start, "ab"
  // gives the sum of "ab\n".
  return (h ^ static_cast<unsigned char>('\n')) * 1099511628211ull;
}

uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = kZacatekSouctu;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

void uzavri_souctem(std::string& text) {
  char radek[32];
  // The sum is taken before the line is appended, so it does not cover itself.
  std::snprintf(radek, sizeof radek, "end %016" PRIx64 "\n", fnv1a(text));
  text += radek;
}

bool over_konec(std::string_view radek, uint64_t h, std::string& proc) {
  if (radek == "end")
    return proc =
               "'end' without a checksum: an earlier version wrote this file, and damage to it could not be found; "
               "finish that work with the version that wrote it, or start it again with this one",
           false;
  if (!radek.starts_with("end ")) return proc = "expected 'end' and a checksum of 16 hex digits", false;
  const std::string_view cislo = radek.substr(4);
  uint64_t dany = 0;
  auto [p, ec] = std::from_chars(cislo.data(), cislo.data() + cislo.size(), dany, 16);
  // The length is checked too, because from_chars would accept fewer digits, as in "end 1f".
  if (cislo.size() != 16 || ec != std::errc() || p != cislo.data() + cislo.size())
    return proc = "expected 'end' and a checksum of 16 hex digits", false;
  if (dany != h)
    return proc = "the checksum does not match the lines before it: the file was changed after it was written", false;
  return true;
}

}  // namespace tilesmith
