#pragma once
// One download in flight or finished. Made by WebClient; a sequence waits for it with
// `co_await engine::wait_for(request)`. Its results change only on the main thread, when
// the client polls at the start of a frame, so game code reads them without locks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/image_decode.h"
#include "engine/routine.h"
#include "engine/texture.h"

namespace engine::net {

namespace detail {
struct Transfer;
}

enum class RequestKind { Text, Texture };

enum class RequestResult {
  InProgress,
  Success,
  ConnectionError,  // no connection, unreadable file, TLS failure, forced offline
  Timeout,
  HttpError,        // a status outside 200-299
  TooLarge,         // the body passed the request's cap
  BadContent,       // not UTF-8 text, or not a sound PNG/JPEG
  Refused,          // never sent: malformed address, scheme not allowed, queue full
  Aborted,
};
const char* result_name(RequestResult result);

inline constexpr size_t kDefaultTextCap = size_t{1} << 20;
inline constexpr size_t kDefaultPictureCap = size_t{8} << 20;

struct RequestOptions {
  size_t max_bytes = 0;  // 0: 1 MiB for text, 8 MiB for pictures
  float timeout_seconds = 20.0f;
  float connect_timeout_seconds = 8.0f;
  ImageLimits image_limits;
  // A picture must be of this format (a PNG served as a .jpg is BadContent); Unknown takes either.
  ImageFormat expected_format = ImageFormat::Unknown;
};

class WebRequest final : public AsyncOperation {
 public:
  // Only WebClient makes requests.
  class Token {
    Token() = default;
    friend class WebClient;
  };
  WebRequest(Token, std::string url, RequestKind kind, std::shared_ptr<detail::Transfer> transfer);
  ~WebRequest() override;  // abandons a transfer still running
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  RequestKind kind() const { return kind_; }

  bool is_done() const override { return result_ != RequestResult::InProgress; }
  float progress() const override;
  bool succeeded() const { return result_ == RequestResult::Success; }
  RequestResult result() const { return result_; }
  const std::string& error() const { return error_; }  // empty on success
  long status() const { return status_; }              // HTTP status; 0 for file:// and before a response
  uint64_t downloaded_bytes() const { return downloaded_bytes_; }

  const std::string& text() const { return text_; }        // text requests, and the body of an HTTP error
  const TexturePtr& texture() const { return texture_; }  // picture requests that succeeded

  // Stops the transfer; the request ends as Aborted at the next poll.
  void abort();

 private:
  friend class WebClient;
  void finish(RequestResult result, std::string error);

  std::string url_;
  RequestKind kind_;
  std::shared_ptr<detail::Transfer> transfer_;
  RequestResult result_ = RequestResult::InProgress;
  std::string error_;
  long status_ = 0;
  uint64_t downloaded_bytes_ = 0;
  std::string text_;
  TexturePtr texture_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine::net
