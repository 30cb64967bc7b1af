/*
 * Builds the program's version text from the build's major and minor numbers, padding the minor
 * number to two digits.
 */
#include "core/app_state.h"

#include "core/utf.h"

#include <cstdio>

namespace quodlet::core {

std::u16string MakeAppVersion(int major, int minor) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", major, minor);
  return Utf8ToUtf16(buf);
}

std::u16string BuildAppVersion() {
  return MakeAppVersion(QUODLET_VERSION_MAJOR, QUODLET_VERSION_MINOR);
}

}  // namespace quodlet::core
