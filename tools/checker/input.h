// Reading an input file of the checker once, and the four integers of a line.
#pragma once

#include <functional>
#include <string>

namespace tilesmith::checker {

// Hands every line of a file, with its number from 1, to `line`, reading the
// file once through the shared bounded reader, so that a pipe works and a
// folder, a device or an endless input is refused. False, with why in `why`,
// when the file was refused (part of it may have been handed on already).
bool read_input(const std::string& path, const std::function<void(long number, const std::string& text)>& line,
                std::string& why);

// "PATH:LINE: " with the path quoted safely.
std::string at(const std::string& path, long line);

// The four integers of a line, or false with a message why it holds none.
bool parse_four(const std::string& line, int (&v)[4], std::string& why);

}  // namespace tilesmith::checker
