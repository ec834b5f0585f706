// A shell line run as a user types it: its status and what it printed, the
// standard output and error together, for the command-line tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tilesmith::testy {

struct Vystup {
  int status = -1;     // the exit status, -1 when killed or not started
  std::string output;  // standard output and error together
};

// Runs `line` after `prelude` (the variables the line names, e.g. "C='...';").
inline Vystup radek_shellu(const std::string& prelude, const std::string& line) {
  const std::string cmd = prelude + " {\n" + line + "\n} 2>&1";
  Vystup r;
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace tilesmith::testy
