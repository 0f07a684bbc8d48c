/*
 * Runs downloads on one thread and hands them back through two queues. submit() puts a transfer in
 * inbox; run() gives it an easy handle in an Active, on_body() gathers its bytes, complete() turns
 * the outcome into a result, and finish() moves it to outbox for take_finished(). The mutex guards
 * inbox, outbox and stop, while the atomics in a transfer are used as it runs. Once finish() has
 * published a transfer, the worker no longer touches it.
 */
#include "engine/net/web_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#include <system_error>
#include <thread>

#include "engine/net/transfer.h"

namespace engine::net::detail {
namespace {

// Rejects NUL, stray or missing continuation bytes, overlong forms, surrogates and values above
// 0x10FFFF. For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC, which is at least 0x800 and passes.
bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + n, so a sequence cut off by the end of the text fails
    // before the loop reads past it.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest value that needs n continuation bytes. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// A declared length is a hint from outside; memory grows past this only as bytes arrive.
constexpr uint64_t kMaxReserve = uint64_t{16} << 20;

// One easy handle and the transfer it serves.
struct Active {
  CURL* easy = nullptr;
  std::shared_ptr<Transfer> transfer;
  char error_buffer[CURL_ERROR_SIZE] = {};
  bool over_cap = false;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* a = static_cast<Active*>(user);
  Transfer& t = *a->transfer;
  const size_t n = size * count;
  if (t.cancelled.load(std::memory_order_relaxed)) return 0;
  // Compares with the room left, so no sum can overflow, and min() keeps the subtraction from
  // wrapping. With a cap of 1000 and 900 bytes held, 100 more fit and 101 do not.
  if (n > t.max_bytes - std::min(t.max_bytes, t.body.size())) {
    a->over_cap = true;
    return 0;  // fails the transfer with a write error
  }
  // No exception may unwind through libcurl's C frames.
  try {
    if (t.body.empty()) {
      uint64_t expected = t.expected.load(std::memory_order_relaxed);
      if (expected > 0) t.body.reserve(static_cast<size_t>(std::min<uint64_t>({expected, t.max_bytes, kMaxReserve})));
    }
    t.body.append(data, n);
  } catch (const std::bad_alloc&) {
    a->over_cap = true;
    return 0;
  }
  t.received.store(t.body.size(), std::memory_order_relaxed);
  return n;
}

int on_progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* a = static_cast<Active*>(user);
  // libcurl passes 0 while the total is unknown; expected then keeps its earlier value.
  if (total > 0) a->transfer->expected.store(static_cast<uint64_t>(total), std::memory_order_relaxed);
  return a->transfer->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

struct WebWorker::Impl {
  CURLM* multi = nullptr;
  std::thread thread;

  mutable std::mutex mutex;
  std::condition_variable finished_cv;
  bool stop = false;
  std::vector<std::shared_ptr<Transfer>> inbox;
  std::vector<std::shared_ptr<Transfer>> outbox;
  // Mirrors outbox.size() and is written under the mutex, so a poll with nothing finished needs no
  // lock.
  std::atomic<size_t> outbox_size{0};

  // Worker thread only.
  std::vector<std::unique_ptr<Active>> active;
  std::vector<std::shared_ptr<Transfer>> incoming;

  void run();
  void begin(std::shared_ptr<Transfer> t);
  void complete(Active& a, CURLcode code);
  void finish(std::shared_ptr<Transfer> t);
  void remove(size_t index);
};

void WebWorker::Impl::begin(std::shared_ptr<Transfer> t) {
  // Lives on the heap because libcurl keeps its address for the callbacks and the error buffer,
  // while the vector of actives grows and shifts.
  auto a = std::make_unique<Active>();
  a->transfer = std::move(t);
  Transfer& tr = *a->transfer;
  CURL* e = curl_easy_init();
  if (!e) {
    tr.result = RequestResult::ConnectionError;
    tr.error = "cannot create a transfer handle";
    finish(std::move(a->transfer));
    return;
  }
  a->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, tr.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server may redirect to another web address, never to a file on this machine.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Stops libcurl from using signals for timeouts, which are unsuitable in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, tr.timeout_ms);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, tr.connect_timeout_ms);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(tr.max_bytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
  curl_easy_setopt(e, CURLOPT_USERAGENT, "RavelinStrike/1.0");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, a.get());
  // libcurl calls on_progress only with this switched off; without it no total would be recorded.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->error_buffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    tr.result = RequestResult::ConnectionError;
    tr.error = "cannot start the transfer";
    finish(std::move(a->transfer));
    return;
  }
  active.push_back(std::move(a));
}

void WebWorker::Impl::complete(Active& a, CURLcode code) {
  Transfer& t = *a.transfer;
  long status = 0;
  curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
  t.status = status;
  t.received.store(t.body.size(), std::memory_order_relaxed);
  const std::string detail = a.error_buffer[0] ? a.error_buffer : curl_easy_strerror(code);
  const std::string cap = std::to_string(t.max_bytes);

  // Aborts and cap hits can both arrive as CURLE_WRITE_ERROR, so they are told apart before the
  // general error branch. A cancelled transfer that had already completed keeps its real outcome.
  if (t.cancelled.load(std::memory_order_relaxed) && (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_WRITE_ERROR)) {
    t.result = RequestResult::Aborted;
    t.error = "aborted";
  } else if (a.over_cap || code == CURLE_FILESIZE_EXCEEDED) {
    t.result = RequestResult::TooLarge;
    t.error = "body is larger than the cap of " + cap + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    t.result = RequestResult::Timeout;
    t.error = "timed out: " + detail;
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    t.result = RequestResult::Refused;
    t.error = "redirected to an address that is not fetched: " + detail;
  } else if (code != CURLE_OK) {
    t.result = RequestResult::ConnectionError;
    t.error = detail;
  } else if (status != 0 && (status < 200 || status > 299)) {
    // file:// answers with status 0; any web answer must be a success status.
    t.result = RequestResult::HttpError;
    t.error = "HTTP " + std::to_string(status);
  } else if (t.kind == RequestKind::Texture) {
    std::string why;
    const std::span bytes(reinterpret_cast<const uint8_t*>(t.body.data()), t.body.size());
    // A mismatch is found from the bytes before any decoding; t.image then stays empty, which
    // leads to BadContent below.
    if (t.expected_format != ImageFormat::Unknown && sniff_image_format(bytes) != t.expected_format)
      why = t.expected_format == ImageFormat::Jpeg ? "not a JPEG picture" : "not a PNG picture";
    else
      t.image = decode_image(bytes, why, t.image_limits);
    if (t.image) {
      t.result = RequestResult::Success;
    } else {
      t.result = RequestResult::BadContent;
      t.error = why;
    }
    std::string().swap(t.body);
  } else if (!valid_utf8(t.body)) {
    t.result = RequestResult::BadContent;
    t.error = "body is not UTF-8 text";
  } else {
    t.result = RequestResult::Success;
  }
  // An HTTP error keeps its body for the request to show as text. Swapping with an empty string
  // releases the memory, where clear() could keep the capacity.
  if (t.result != RequestResult::Success && t.result != RequestResult::HttpError) std::string().swap(t.body);
}

void WebWorker::Impl::finish(std::shared_ptr<Transfer> t) {
  {
    std::lock_guard lock(mutex);
    outbox.push_back(std::move(t));
    outbox_size.store(outbox.size(), std::memory_order_release);
  }
  finished_cv.notify_all();
}

// The handle leaves the multi before it is cleaned up, and the Active is erased last because the
// handle points into it. Callers that still need the transfer move it out first.
void WebWorker::Impl::remove(size_t index) {
  Active& a = *active[index];
  curl_multi_remove_handle(multi, a.easy);
  curl_easy_cleanup(a.easy);
  active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
}

void WebWorker::Impl::run() {
  while (true) {
    {
      std::lock_guard lock(mutex);
      if (stop) break;
      // Takes the whole inbox under the lock; begin() runs after it is released, since a failure
      // there calls finish(), which locks the same mutex.
      incoming.swap(inbox);
    }
    for (auto& t : incoming) begin(std::move(t));
    // Without this the next swap would put moved-from null pointers into inbox.
    incoming.clear();

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Active* a = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&a));
      // Reads the result before remove(), because libcurl's message does not outlive the removal
      // of its handle.
      complete(*a, msg->data.result);
      auto it = std::find_if(active.begin(), active.end(), [a](const auto& p) { return p.get() == a; });
      auto transfer = std::move(a->transfer);
      remove(static_cast<size_t>(it - active.begin()));
      finish(std::move(transfer));
    }
    // A transfer stalled on a silent server still notices an abort within the poll period.
    for (size_t i = active.size(); i-- > 0;) {
      if (!active[i]->transfer->cancelled.load(std::memory_order_relaxed)) continue;
      auto transfer = std::move(active[i]->transfer);
      // The loop runs from the back, so erasing here shifts only entries already visited.
      remove(i);
      transfer->result = RequestResult::Aborted;
      transfer->error = "aborted";
      std::string().swap(transfer->body);
      finish(std::move(transfer));
    }
    // New work and shutdown wake this early. The 100 ms bounds how late a cancelled flag is
    // noticed; with nothing active there is none to notice, so the wait can be longer.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
  }
  // Transfers still active at shutdown are dropped without going through outbox; WebClient's
  // destructor ends their requests from its own list.
  for (size_t i = active.size(); i-- > 0;) remove(i);
}

WebWorker::WebWorker() : impl_(std::make_unique<Impl>()) {}

WebWorker::~WebWorker() {
  if (impl_->thread.joinable()) {
    {
      std::lock_guard lock(impl_->mutex);
      impl_->stop = true;
    }
    // Cuts the poll short so the join is quick. The multi handle is freed only after the join,
    // since the thread uses it until run() returns.
    curl_multi_wakeup(impl_->multi);
    impl_->thread.join();
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool WebWorker::start(std::string& error) {
  if (impl_->thread.joinable()) return true;
  // Runs once per process, however many workers start, and its result is kept, so a failure is
  // reported to later workers as well.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) {
    error = std::string("libcurl failed to initialise: ") + curl_easy_strerror(global);
    return false;
  }
  impl_->multi = curl_multi_init();
  if (!impl_->multi) {
    error = "libcurl could not create a transfer group";
    return false;
  }
  // Transfers beyond 8 connections in total, or 4 to one host, queue inside libcurl.
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 8L);
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
  try {
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
  } catch (const std::system_error& e) {
    error = std::string("cannot start the download thread: ") + e.what();
    return false;
  }
  return true;
}

void WebWorker::submit(std::shared_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->inbox.push_back(std::move(transfer));
  }
  // If the worker is not in curl_multi_poll right now, its next poll returns at once, so a
  // transfer added just after the inbox swap does not wait out the timeout.
  curl_multi_wakeup(impl_->multi);
}

void WebWorker::take_finished(std::vector<std::shared_ptr<Transfer>>& out) {
  if (impl_->outbox_size.load(std::memory_order_acquire) == 0) return;
  std::lock_guard lock(impl_->mutex);
  for (auto& t : impl_->outbox) out.push_back(std::move(t));
  impl_->outbox.clear();
  impl_->outbox_size.store(0, std::memory_order_release);
}

bool WebWorker::has_finished() const { return impl_->outbox_size.load(std::memory_order_acquire) > 0; }

bool WebWorker::wait_finished(std::chrono::milliseconds max) {
  std::unique_lock lock(impl_->mutex);
  // The condition is tested before sleeping and after each wake-up, so results already waiting
  // return true at once and a spurious wake-up does not count.
  return impl_->finished_cv.wait_for(lock, max, [this] { return !impl_->outbox.empty(); });
}

}  // namespace engine::net::detail
