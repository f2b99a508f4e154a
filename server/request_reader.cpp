#include "request_reader.h"

namespace scoreserver {

RequestReader::RequestReader(size_t maxHeadBytes) : maxHeadBytes_(maxHeadBytes) { Reset(); }

void RequestReader::Reset() {
  headBytes_ = 0;
  status_ = 0;
  outcome_.clear();
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(maxHeadBytes_));
  // Any announced length over nothing stops the parser at the end of the head.
  parser_->body_limit(0);
}

RequestReader::Step RequestReader::Read(std::string_view buffered, size_t& used) {
  used = 0;
  // The parser limits the request line and the fields each on its own;
  // offering no more than the room left limits the head as a whole.
  const size_t room = maxHeadBytes_ - headBytes_;
  const std::string_view offered = buffered.substr(0, room);
  error_code ec;
  used = parser_->put(net::buffer(offered.data(), offered.size()), ec);
  headBytes_ += used;
  const bool full = ec == http::error::header_limit ||
                    (ec == http::error::need_more && buffered.size() >= room);
  if (full) {
    // A request line alone that long is a target too long.
    const bool noLineEnd = headBytes_ == 0 && offered.find('\n') == std::string_view::npos;
    return noLineEnd ? Refuse(414, "too long") : Refuse(431, "head too large");
  }
  if (ec == http::error::need_more) return Step::kMore;
  if (ec == http::error::body_limit) return Refuse(413, "body refused");
  if (ec) return Refuse(400, "bad request: " + ec.message());
  if (parser_->chunked()) return Refuse(413, "body refused");
  if (parser_->get().method() != http::verb::get) return Refuse(405, "method refused");
  return Step::kHead;
}

std::string RequestReader::Target() const {
  const auto target = parser_->get().target();
  return std::string(target.data(), target.size());
}

bool RequestReader::KeepAlive() const { return parser_->get().keep_alive(); }

unsigned RequestReader::Version() const { return parser_->get().version(); }

RequestReader::Step RequestReader::Refuse(int status, std::string outcome) {
  status_ = status;
  outcome_ = std::move(outcome);
  return Step::kRefused;
}

}  // namespace scoreserver
