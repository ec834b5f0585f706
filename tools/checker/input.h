// Reading an input file of the checker once, and the four integers of a line.
#pragma once

#include <string>
#include <vector>

namespace tilesmith::checker {

// Every line of a file, read once through the shared bounded reader, so that a
// pipe works and a folder, a device or an endless input is refused.
struct InputLines {
  std::vector<std::string> lines;
  std::string error;  // why the file was refused; empty when it was read
};
InputLines read_input(const std::string& path);

// "PATH:LINE: " with the path quoted safely.
std::string at(const std::string& path, long line);

// The four integers of a line, or false with a message why it holds none.
bool parse_four(const std::string& line, int (&v)[4], std::string& why);

}  // namespace tilesmith::checker
