/*
 * Starts the content server and the program as child processes and hands back what they say: the
 * server's url from its first line of output, the program's output and exit status once its script
 * has run.
 */
#include "tests/ads_program/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

std::vector<std::string> server_command(const std::string& log, std::vector<std::string> flags) {
  std::vector<std::string> argv{AD_CONTENT_SERVER, "--root", AD_CONTENT_DIR, "--log", log};
  argv.insert(argv.end(), flags.begin(), flags.end());
  return argv;
}

}  // namespace

std::string temp_dir(const std::string& name) {
  const char* root = std::getenv("RAVELIN_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp") / name;
  // Wiped first, so no profile or log of an earlier run is counted.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

ContentServer::ContentServer(const std::string& log, std::vector<std::string> flags)
    : process_(server_command(log, std::move(flags))) {
  const std::string first = process_.read_line();
  const std::string prefix = "listening on ";
  // Any other first line leaves the url empty, which is what the tests assert on.
  if (first.rfind(prefix, 0) == 0) url_ = first.substr(prefix.size());
}

ContentServer::~ContentServer() {
  process_.close_stdin();
  process_.terminate();
}

Finished ravelin(const std::vector<std::string>& args, const std::string& script) {
  std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless", "--seed", "5", "--exec", "-"};
  argv.insert(argv.end(), args.begin(), args.end());
  Process p(argv);
  p.write(script);
  p.close_stdin();
  Finished r;
  std::string err;
  // Both pipes are drained together and before wait(), since a child blocked on a full one would
  // never exit.
  p.read_both(r.out, err);
  r.status = p.wait();
  return r;
}

}  // namespace test
