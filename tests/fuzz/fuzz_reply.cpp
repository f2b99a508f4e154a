// A server reply: the HTTP reader, then the game's reading of the online
// tables from its body.
#include <cstdint>
#include <string>

#include "brondel.h"
#include "driver.h"
#include "http_get.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static headless::Driver game;
  const sys::HttpResult result =
      glfwhost::ParseReply(std::string(reinterpret_cast<const char*>(data), size));
  static_cast<c_MyGame*>(sys::app::Current())->p_ManageOnline(String::FromUtf8(result.body));
  return 0;
}
