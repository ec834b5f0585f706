// Every reader takes a path: the fuzz input goes to a file of its own first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tilesmith::fuzz {

// A folder of this process's own, made at the first call and removed at a
// normal exit: in $TMPDIR when set, else in /dev/shm when there is one (the
// search fsyncs the files it writes), else in /tmp.
const std::filesystem::path& private_folder();

// Replaces the file `name` in the private folder by `bytes`; returns its path.
std::string write_input(const char* name, std::string_view bytes);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One input that feeds a piece file and a solution file: the bytes before the
// first "\n~~~\n" are the piece file, the bytes after it the solution file.
// Without the separator the whole input is the piece file and the solution
// file is empty.
inline constexpr std::string_view kSeparator = "\n~~~\n";

// The files the programs write for themselves close with "end SUM": the
// input with its first line that starts with "end" replaced by the right
// closing line, so that fuzzing reaches what is done with a file read whole.
// Inputs of odd length are left as they are, so the sum's check is fuzzed too.
std::string sealed(std::string_view input);

struct PieceAndSolution {
  std::string_view pieces;
  std::string_view solution;
};
PieceAndSolution split_pieces_and_solution(std::string_view input);

}  // namespace tilesmith::fuzz
