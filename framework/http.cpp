/*
 * A request goes to the host's HttpGet once. Its completion, which may run on a worker thread, is
 * queued under a mutex together with a shared pointer to the request, and that pointer keeps the
 * request alive. On the main thread, the pump later pops the completion, stores status and body on
 * the request and calls its listener.
 */
#include "http.h"

#include <deque>
#include <mutex>

#include "sys.h"

void* bb_asyncevent__current = nullptr;

namespace {

struct Finished {
  std::shared_ptr<c_HttpRequest> request;
  int status;
  std::string body;
};

// Completions arrive from worker threads and wait here for the main thread.
std::mutex g_mutex;
std::deque<Finished> g_finished;

}  // namespace

std::shared_ptr<c_HttpRequest> c_HttpRequest::m_new2(const String& method, const String& url,
                                                     c_IOnHttpRequestComplete* listener) {
  auto request = std::make_shared<c_HttpRequest>();
  request->method_ = method;
  request->url_ = url;
  request->listener_ = listener;
  return request;
}

void c_HttpRequest::p_Send() {
  if (sent_) return;
  sent_ = true;
  std::shared_ptr<c_HttpRequest> self = shared_from_this();
  sys::CurrentHost().HttpGet(url_.ToUtf8(), [self](sys::HttpResult result) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_finished.push_back({self, result.status, std::move(result.body)});
  });
}

void DeliverHttp(const std::shared_ptr<c_HttpRequest>& request, int status, String body) {
  request->status_ = status;
  request->response_ = std::move(body);
  if (request->listener_ != nullptr) request->listener_->p_OnHttpRequestComplete(request.get());
}

int bb_asyncevent_UpdateAsyncEvents() {
  // A listener that pumps again from inside its callback returns here at once, so delivery never
  // nests.
  if (bb_asyncevent__current != nullptr) return 0;
  for (;;) {
    Finished next;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_finished.empty()) break;
      next = std::move(g_finished.front());
      g_finished.pop_front();
    }
    bb_asyncevent__current = next.request.get();
    DeliverHttp(next.request, next.status, String::FromUtf8(next.body));
    bb_asyncevent__current = nullptr;
  }
  return 0;
}

namespace sys::http {

void Reset() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_finished.clear();
  bb_asyncevent__current = nullptr;
}

}  // namespace sys::http
