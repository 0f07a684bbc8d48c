// The ad-content server: serves a content folder over HTTP on 127.0.0.1 only, on the
// port asked for or a free one, prints "listening on http://127.0.0.1:PORT/" and writes
// an access log. Fault flags make it misbehave on purpose for tests and trials.
//
//   ad_content_server --root DIR [--port N] [--log FILE] [--delay-ms N]
//                     [--status PATH=CODE]... [--truncate PATH]...
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Lets stop() reach the server on main's stack. It is null until main has built the server, hence
// the check in the handler.
httplib::Server* g_server = nullptr;

void stop(int) {
  if (g_server) g_server->stop();
}

int usage() {
  std::fprintf(stderr,
               "usage: ad_content_server --root DIR [--port N] [--log FILE] [--delay-ms N] "
               "[--status PATH=CODE]... [--truncate PATH]...\n");
  return 2;
}

// Accepts s only if all of it reads as a number in lo..hi, both ends included, and otherwise
// leaves out as it was. stoi alone would take "80x" as 80, so the count of characters used must
// match the length.
bool to_int(const std::string& s, int lo, int hi, int& out) {
  try {
    size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

const char* content_type(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  return "text/plain; charset=utf-8";
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root;
  int port = 0, delay_ms = 0;
  std::string log_path;
  // Both are looked up by the request path, which begins with a slash: "--truncate ads/1.jpg"
  // would match nothing, "--truncate /ads/1.jpg" does.
  std::map<std::string, int> statuses;
  std::set<std::string> truncated;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--root" && has_value) root = argv[++i];
    else if (a == "--port" && has_value) {
      if (!to_int(argv[++i], 0, 65535, port)) return usage();
    } else if (a == "--log" && has_value) log_path = argv[++i];
    else if (a == "--delay-ms" && has_value) {
      if (!to_int(argv[++i], 0, 600000, delay_ms)) return usage();
    } else if (a == "--status" && has_value) {
      const std::string spec = argv[++i];
      // Splitting at the last '=' lets the path hold one itself: "/a=b=404" gives "/a=b" and 404.
      const size_t eq = spec.rfind('=');
      int code = 0;
      if (eq == std::string::npos || eq == 0 || !to_int(spec.substr(eq + 1), 100, 599, code)) return usage();
      statuses[spec.substr(0, eq)] = code;
    } else if (a == "--truncate" && has_value) truncated.insert(argv[++i]);
    else return usage();
  }
  std::error_code ec;
  if (root.empty() || !std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "ad_content_server: --root must name a folder\n");
    return 2;
  }
  // Made absolute and free of links, so that the handler can compare it with a resolved request
  // path part by part.
  root = std::filesystem::canonical(root, ec);

  std::mutex log_mutex;
  std::ofstream log;
  if (!log_path.empty()) {
    log.open(log_path, std::ios::app);
    if (!log) {
      std::fprintf(stderr, "ad_content_server: cannot write the log %s\n", log_path.c_str());
      return 2;
    }
  }

  httplib::Server server;
  g_server = &server;
  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    if (delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    int status = 200;
    std::string body;
    const char* type = "text/plain; charset=utf-8";
    // A forced status wins: the folder is not read, and --truncate has no effect on that path.
    if (auto it = statuses.find(req.path); it != statuses.end()) {
      status = it->second;
      body = "status " + std::to_string(status) + " asked for\n";
    } else {
      // The path stays inside the root: ".." never climbs out, links are resolved first.
      const std::filesystem::path wanted = std::filesystem::weakly_canonical(root / req.path.substr(1), ec);
      // Compares whole path parts, not characters: with the root /srv/ad, the path /srv/ad2/x
      // stops at "ad2" and is refused. Only when r reaches the root's end does the file lie under
      // it.
      const auto [r, w] = std::mismatch(root.begin(), root.end(), wanted.begin(), wanted.end());
      std::ifstream in;
      if (!ec && r == root.end() && std::filesystem::is_regular_file(wanted, ec)) in.open(wanted, std::ios::binary);
      if (in.is_open()) {
        std::ostringstream s;
        s << in.rdbuf();
        body = s.str();
        type = content_type(wanted);
        // Cut before set_content(), so the response is complete in itself and only the file in it
        // is broken: 1001 bytes become 500.
        if (truncated.count(req.path)) body.resize(body.size() / 2);
      } else {
        status = 404;
        body = "not found\n";
      }
    }
    res.status = status;
    res.set_content(body, type);
    // httplib runs handlers on several threads, so the lock keeps log lines from mixing.
    std::lock_guard<std::mutex> lock(log_mutex);
    if (log) log << "GET " << req.path << " " << status << " " << body.size() << std::endl;
  });

  // Binding comes before listening so that the port really taken can be printed. A failure either
  // way leaves port at -1.
  if (port == 0) port = server.bind_to_any_port("127.0.0.1");
  else if (!server.bind_to_port("127.0.0.1", port)) port = -1;
  if (port <= 0) {
    std::fprintf(stderr, "ad_content_server: cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::signal(SIGTERM, stop);
  std::signal(SIGINT, stop);
  std::printf("listening on http://127.0.0.1:%d/\n", port);
  // Output to a pipe is buffered, so without the flush a parent process waiting for the address
  // would not get it while the server runs.
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}
