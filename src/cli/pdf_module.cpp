#include "cli/pdf_module.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace quodlet::cli {

RenderPdfEntry LoadPdfModule() {
  std::error_code ec;
  // Only the program's own folders are looked in, never the working folder or a search path.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return nullptr;
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / "quodlet-cli-pdf.so", folder / ".." / "lib" / "quodlet" / "quodlet-cli-pdf.so"}) {
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::fprintf(stderr, "quodlet-cli: %s\n", ::dlerror());
      return nullptr;
    }
    // The module stays loaded: Qt is not made to unload within a running process.
    return reinterpret_cast<RenderPdfEntry>(::dlsym(module, kRenderPdfSymbol));
  }
  return nullptr;
}

}  // namespace quodlet::cli
