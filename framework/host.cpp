#include <cstdio>
#include <cstdlib>

#include "sys.h"

namespace sys {

namespace {
Host* g_host = nullptr;
}

Host& CurrentHost() {
  if (g_host == nullptr) {
    std::fputs("Dravel Runtime Error : no host\n", stderr);
    std::abort();
  }
  return *g_host;
}

void SetHost(Host* host) { g_host = host; }

void Exit(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  CurrentHost().Exit(code);
  std::_Exit(code);  // a host's Exit never returns; this keeps the promise if one did
}

}  // namespace sys
