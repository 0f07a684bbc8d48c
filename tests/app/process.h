#pragma once
// Runs a program with pipes to its standard streams, without a shell.
#include <string>
#include <vector>

namespace test {

class Process {
 public:
  explicit Process(const std::vector<std::string>& argv);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  void write(const std::string& text);
  void close_stdin();
  std::string read_line();  // one line of standard output without its newline; "" at the end
  std::string read_all_stdout();
  std::string read_all_stderr();
  // Both streams to their end at once, so neither can fill its pipe and stall the program.
  void read_both(std::string& out, std::string& err);
  int wait();  // exit status, or 128 + signal

 private:
  int pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string out_buffer_;
};

}  // namespace test
