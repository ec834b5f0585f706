// Every program's command line, parsed as the program parses it, with any
// arguments: the first byte picks the program, the rest are its arguments,
// separated by NUL bytes. The parsers touch no file and write only to the
// streams they are given.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "solver/headless/volby.h"
#include "tools/checker/command.h"
#include "tools/maker/command.h"
#include "viewer/argumenty.h"

namespace {

std::vector<std::string> arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args = arguments(data + 1, size - 1);
  std::ostringstream out, err;
  const int program = data[0] % 4;
  if (program == 3) {  // the viewer takes the arguments after the program's name
    (void)tileview::Rozeber_argumenty(args, out, err, {"png", "bmp", "jpg"});
    return 0;
  }
  const char* const names[] = {"tilesmith", "tilesmith-check", "tilesmith-maker"};
  args.insert(args.begin(), names[program]);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  switch (program) {
    case 0:
      (void)tilesmith::rozeber_volby(argc, argv.data(), out, err);
      break;
    case 1:
      (void)tilesmith::checker::parse_check_command(argc, argv.data(), out, err);
      break;
    case 2:
      (void)tilesmith::maker::parse_maker_command(argc, argv.data(), out, err);
      break;
  }
  return 0;
}
