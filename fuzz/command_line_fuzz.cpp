// A command line of any bytes, one argument per line: parsing gives options or an exit status.
#include <sstream>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"brakvold"};
  std::istringstream lines(FuzzText(data, size));
  for (std::string arg; std::getline(lines, arg);) args.push_back(arg);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (const int* status = std::get_if<int>(&parsed); status != nullptr && *status != 0 && *status != 2) __builtin_trap();
  return 0;
}
