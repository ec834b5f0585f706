#include "fuzz/support/input_files.h"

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
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();  // a harness fault, not a finding in the reader
  }
  return path;
}

PieceAndSolution split_pieces_and_solution(std::string_view input) {
  const std::size_t at = input.find(kSeparator);
  if (at == std::string_view::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + kSeparator.size())};
}

}  // namespace tilesmith::fuzz
