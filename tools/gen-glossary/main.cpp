// gen-glossary OUT_FOLDER [--entries N] [--groups G] [--files F] [--seed S] [--rich]
#include "generator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// One pass over the arguments. A bad, unknown or second positional argument clears folder and ends
// the loop, which leads to the usage message and exit code 2.
int main(int argc, char** argv) {
  quodlet::tools::GeneratorOptions options;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Consumes the next argument. It fails when that argument is missing, empty, has trailing
    // characters such as 12x, or starts with a minus (strtoul would accept and wrap it), or when
    // the value is above UINT32_MAX.
    auto value = [&](uint32_t& target) {
      if (i + 1 >= argc) return false;
      const char* text = argv[++i];
      char* end = nullptr;
      const unsigned long v = std::strtoul(text, &end, 10);
      if (end == text || *end != '\0' || text[0] == '-' || v > UINT32_MAX) return false;
      target = static_cast<uint32_t>(v);
      return true;
    };
    bool ok = true;
    if (arg == "--entries")
      ok = value(options.entries);
    else if (arg == "--groups")
      ok = value(options.groups);
    else if (arg == "--files")
      ok = value(options.files_per_group);
    else if (arg == "--seed")
      ok = value(options.seed);
    else if (arg == "--rich")
      options.rich = true;
    else if (!arg.empty() && arg[0] != '-' && folder.empty())
      folder = arg;
    else
      ok = false;
    // Setting i to argc stops parsing at the first error.
    if (!ok) folder.clear(), i = argc;
  }
  // --entries 0 is accepted, but zero groups or files would make GenerateGlossary take a remainder
  // by zero.
  if (folder.empty() || options.groups == 0 || options.files_per_group == 0) {
    std::fprintf(stderr,
                 "usage: gen-glossary OUT_FOLDER [--entries N] [--groups G] [--files F] [--seed S] "
                 "[--rich]\n");
    return 2;
  }
  quodlet::tools::GeneratorResult r = quodlet::tools::GenerateGlossary(folder, options);
  std::printf("%u entries, %llu DIC bytes in %s\n", r.entries,
              static_cast<unsigned long long>(r.dic_bytes), folder.c_str());
  return 0;
}
