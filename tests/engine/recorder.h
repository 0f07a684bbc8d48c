/*
 * Recorder appends a line such as "A.awake" to a Journal for each callback it overrides, and a
 * test then checks which calls came and in what order. Recorders hold the journal by reference, so
 * several can share one, and it has to outlive them and any world that may still call on_destroy.
 */
#pragma once
// A behaviour that writes every lifecycle call into a shared journal.
#include <string>
#include <vector>

#include "engine/world.h"

namespace test {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  void clear() { lines.clear(); }
  // Counts whole-line matches, not substrings, so the recorder's name must be part of s.
  size_t count(const std::string& s) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == s;
    return n;
  }
  bool has(const std::string& s) const { return count(s) > 0; }
  // Index of the first line equal to s, or -1.
  int index(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public engine::Behaviour {
 public:
  Recorder(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
  void awake() override { journal_.add(name_ + ".awake"); }
  void on_enable() override { journal_.add(name_ + ".enable"); }
  void start() override { journal_.add(name_ + ".start"); }
  void update() override { journal_.add(name_ + ".update"); }
  void late_update() override { journal_.add(name_ + ".late"); }
  void on_gui() override { journal_.add(name_ + ".gui"); }
  void on_disable() override { journal_.add(name_ + ".disable"); }
  void on_destroy() override { journal_.add(name_ + ".destroy"); }

  void Ping() { journal_.add(name_ + ".Ping"); }
  void Take(int v) { journal_.add(name_ + ".Take " + std::to_string(v)); }
  int Twice(int v) { return v * 2; }

  // Registers methods with no argument, with one argument and with a result. Twice writes nothing
  // to the journal, so its return value is the only sign of the call.
  static void reflect(engine::Reflect<Recorder>& r) {
    r.name("Recorder");
    r.method("Ping", &Recorder::Ping);
    r.method("Take", &Recorder::Take);
    r.method("Twice", &Recorder::Twice);
  }

  Journal& journal_;
  std::string name_;
};

}  // namespace test
