// One request's head read from what a client sent, as it arrives, and what
// may go no further decided at once: a head past its limit, any body, a
// method but GET, bytes that are not HTTP. A body is refused from its
// announced length, never read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "net.h"

namespace scoreserver {

class RequestReader {
 public:
  enum class Step { kMore, kHead, kRefused };

  explicit RequestReader(size_t maxHeadBytes);

  // Starts on the next request.
  void Reset();
  // `buffered` holds what arrived and was not used yet, from where the last
  // call stopped; `used` is how much of it this call took (the rest may be
  // the next request). Call again with more only after kMore.
  Step Read(std::string_view buffered, size_t& used);

  // After kHead.
  std::string Target() const;
  bool KeepAlive() const;
  unsigned Version() const;
  // After kRefused: the status to answer and, for the log, why.
  int Status() const { return status_; }
  const std::string& Outcome() const { return outcome_; }

 private:
  Step Refuse(int status, std::string outcome);

  size_t maxHeadBytes_;
  size_t headBytes_ = 0;  // taken into this request so far
  std::optional<http::request_parser<http::empty_body>> parser_;
  int status_ = 0;
  std::string outcome_;
};

}  // namespace scoreserver
