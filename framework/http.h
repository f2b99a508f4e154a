// Asynchronous HTTP: a request is sent on a worker of the host and its
// completion comes back on the main thread through the event pump.
#pragma once

#include <memory>

#include "runtime.h"

class c_HttpRequest;

class c_IOnHttpRequestComplete {
 public:
  virtual ~c_IOnHttpRequestComplete() = default;
  virtual int p_OnHttpRequestComplete(c_HttpRequest* request) = 0;
};

class c_HttpRequest : public std::enable_shared_from_this<c_HttpRequest> {
 public:
  static std::shared_ptr<c_HttpRequest> m_new2(const String& method, const String& url,
                                               c_IOnHttpRequestComplete* listener);
  // Sends once; later calls do nothing.
  void p_Send();
  String p_ResponseText() const { return response_; }
  int p_Status() const { return status_; }

 private:
  String method_;
  String url_;
  c_IOnHttpRequestComplete* listener_ = nullptr;
  bool sent_ = false;
  String response_;
  int status_ = -1;

  friend void DeliverHttp(const std::shared_ptr<c_HttpRequest>&, int, String);
};

// Delivers finished requests to their listeners; runs on the main thread.
int bb_asyncevent_UpdateAsyncEvents();
// Non-null while the pump is delivering (it does not re-enter itself).
extern void* bb_asyncevent__current;

namespace sys::http {
void Reset();
}
