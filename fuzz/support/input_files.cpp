/*
 * Puts fuzz bytes on disk for readers that take a path, and rewrites or splits them where a target
 * needs it. The first write makes the process's folder; later ones reuse it and overwrite files of
 * the same name. A failure to make the folder or write a file aborts the process.
 */
#include "fuzz/support/input_files.h"

#include "puzzle/files/kontrolni_soucet.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tilesmith::fuzz {
namespace {

std::filesystem::path base_folder() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

std::filesystem::path make_private_folder() {
  std::string pattern = (base_folder() / "tilesmith-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern must be writable and holds the real
  // path afterwards.
  if (!mkdtemp(pattern.data())) {
    std::perror("tilesmith fuzz: cannot make a private folder");
    std::abort();
  }
  return pattern;
}

}  // namespace

const std::filesystem::path& private_folder() {
  // Never destroyed: the exit handler that removes the folder needs its name.
  static const std::filesystem::path* folder = [] {
    auto* made = new std::filesystem::path(make_private_folder());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(private_folder(), ec);
    });
    return made;
  }();
  return *folder;
}

std::string write_input(const char* name, std::string_view bytes) {
  const std::string path = (private_folder() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // fclose belongs to the test because buffered bytes may reach the file only then, and a full
  // disk can show up that late.
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();  // a harness fault, not a finding in the reader
  }
  return path;
}

std::string sealed(std::string_view input) {
  if (input.size() % 2 == 1) return std::string(input);
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = input.find('\n', at);
    const std::string_view line = input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.substr(0, 3) == "end") {
      // For "ab\nend 5\nc" (10 bytes) at is 3: the text keeps "ab\n", gets its closing line, then
      // "c" again.
      std::string text(input.substr(0, at));
      uzavri_souctem(text);
      if (end != std::string_view::npos) text += input.substr(end + 1);
      return text;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return std::string(input);
}

PieceAndSolution split_pieces_and_solution(std::string_view input) {
  const std::size_t at = input.find(kSeparator);
  if (at == std::string_view::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + kSeparator.size())};
}

}  // namespace tilesmith::fuzz
