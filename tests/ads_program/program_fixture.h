#pragma once
// The program and the ad-content server of tools/ as their own processes, on 127.0.0.1:
// a free port for the server, console scripts for the program on standard input.
#include <string>
#include <vector>

#include "tests/app/process.h"

namespace test {

// A fresh folder under $RAVELIN_TEST_TMP (else /tmp).
std::string temp_dir(const std::string& name);
std::vector<std::string> lines_of(const std::string& path);

// The server, stopped with the test.
class ContentServer {
 public:
  explicit ContentServer(const std::string& log, std::vector<std::string> flags = {});
  ~ContentServer();
  const std::string& url() const { return url_; }

 private:
  Process process_;
  std::string url_;
};

struct Finished {
  int status;
  std::string out;
};

// `ravelin --headless --seed 5 --exec -` with `args`, the script on standard input.
Finished ravelin(const std::vector<std::string>& args, const std::string& script);

}  // namespace test
