/*
 * Returns kSouborPrvku inside the folder of the given path when that name exists there, else
 * kSouborPrvku alone.
 */
#include "puzzle/files/soubor_prvku.h"

#include <filesystem>
#include <system_error>

namespace tilesmith {

std::string Soubor_prvku_k(const std::string& reseni) {
  namespace fs = std::filesystem;
  const fs::path slozka = fs::path(reseni).parent_path();
  if (slozka.empty()) return kSouborPrvku;
  const fs::path vedle = slozka / kSouborPrvku;
  std::error_code ec;
  // A dangling link counts as present, since symlink_status does not follow it.
  if (fs::symlink_status(vedle, ec).type() == fs::file_type::not_found) return kSouborPrvku;
  return vedle.string();
}

}  // namespace tilesmith
