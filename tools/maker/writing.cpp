// Writing a puzzle's two files.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "tools/maker/maker.h"

namespace tilesmith::maker {
namespace {

using Lines = std::vector<std::array<int, 4>>;

Lines piece_lines(const Puzzle& p) {
  Lines lines;
  for (std::size_t i = 0; i < p.pieces.size(); ++i)
    for (const FileCell& c : p.pieces[i]) lines.push_back({static_cast<int>(i) + 1, c.x, c.y, c.code});
  return lines;
}

Lines solution_lines(const Puzzle& p) {
  Lines lines;
  for (const Umisteni& u : p.solution) lines.push_back({u.prvek, u.x, u.y, u.natoceni});
  return lines;
}

bool fail(std::string* why, const std::string& path, int error, const std::string& after = "") {
  if (why) *why = "cannot write '" + citelne(path, 4096) + "': " + popis_chyby(error ? error : EIO) + after;
  return false;
}

// Writes the lines into the temporary and makes sure they reached the disk,
// so that only the renames are left to fail.
bool fill(AtomickyZapis& z, const std::string& path, const Lines& lines, std::string* why) {
  std::FILE* f = z.soubor();
  if (!f) return fail(why, path, z.chyba());
  errno = 0;
  for (const auto& l : lines)
    if (std::fprintf(f, "%i %i %i %i\n", l[0], l[1], l[2], l[3]) < 0) return fail(why, path, errno);
  if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0) return fail(why, path, errno);
  return true;
}

bool write_one(const std::string& path, const Lines& lines, std::string* why) {
  AtomickyZapis z(path.c_str());
  if (!fill(z, path, lines, why)) return false;
  return z.dokonci() || fail(why, path, z.chyba());
}

}  // namespace

bool writable_names(const std::string& piece_path, const std::string& solution_path, std::string* why) {
  for (const std::string* path : {&piece_path, &solution_path})
    if (const int error = zvlastni_cil(path->c_str()); error != 0) return fail(why, *path, error);
  return true;
}

bool write_piece_file(const Puzzle& p, const std::string& path, std::string* why) {
  return write_one(path, piece_lines(p), why);
}

bool write_solution_file(const Puzzle& p, const std::string& path, std::string* why) {
  return write_one(path, solution_lines(p), why);
}

bool write_puzzle(const Puzzle& p, const std::string& piece_path, const std::string& solution_path, std::string* why) {
  if (!writable_names(piece_path, solution_path, why)) return false;
  AtomickyZapis solution(solution_path.c_str());
  if (!fill(solution, solution_path, solution_lines(p), why)) return false;
  AtomickyZapis pieces(piece_path.c_str());
  if (!fill(pieces, piece_path, piece_lines(p), why)) return false;
  // Nothing of the earlier pair has changed so far. The earlier solution goes
  // first: from here on a piece file stands either with no solution or, at
  // the end, with its own.
  if (::unlink(solution_path.c_str()) != 0 && errno != ENOENT)
    return fail(why, solution_path, errno, "; the earlier files are as they were");
  if (!pieces.dokonci())
    return fail(why, piece_path, pieces.chyba(), "; the earlier piece file is kept without a solution");
  if (!solution.dokonci())
    return fail(why, solution_path, solution.chyba(), "; the new piece file has no solution beside it");
  return true;
}

}  // namespace tilesmith::maker
