// An input script of any bytes: loading either takes it or names the file and line that is wrong.
#include "app/input_script.h"
#include "content/content.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  RegisterContent();  // the classes and operations a script may call
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputScript script;
  if (auto error = script.LoadText(FuzzText(data, size), "fuzz.jsonl")) {
    if (error->rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();  // every error names the file
  }
  return 0;
}
