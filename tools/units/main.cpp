// tilesmith-units: one search split into work units that run anywhere and
// combine into the files the one search writes.
#include <iostream>
#include <variant>

#include "tools/units/command.h"
#include "tools/units/units.h"

int main(int argc, char** argv) {
  using namespace tilesmith::units;
  const auto parsed = parse_units_command(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return run_command(std::get<UnitsCommand>(parsed), std::cout, std::cerr);
}
