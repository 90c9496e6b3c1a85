// The optimiser behind -O: it collects the compiler's output, rewrites the
// lines the compiler wrote itself by the rules of docs/optimiser.md, and
// hands the result on (to the peephole pass). User assembly lines, labels
// and equates pass unchanged and in their place; what a register is known to
// hold is forgotten at every user line and call; at a label the compiler
// wrote, only what holds on every path into it is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data_section.h"
#include "optimise/insn.h"
#include "sink.h"

namespace kiv::opt {

struct Knowledge;

class Optimiser : public Sink {
 public:
  // `relocating`: the target's shell moves the program, so a jump to a
  // label is a relocating macro unless it is relative.
  explicit Optimiser(bool relocating) : relocating_(relocating) {}

  void line(std::string_view text) override;
  void user_line(std::string_view text) override;
  void source_line(int n) override { source_line_ = n; }
  // The data section's lines follow; `blocks` tells where each runtime
  // routine stands among them.
  void begin_data(const std::vector<DataSection::Routine>& blocks);
  // Rewrites and writes every line to `out`.
  void finish(Sink& out);

  // What the rules did, for tests and the benchmark.
  int rewrites() const { return rewrites_; }

 private:
  enum class Kind : char { Header, Code, User, Data };
  struct Node {
    std::string text;
    Kind kind = Kind::Code;
    bool has_insn = false;
    Insn insn;
    std::string label;  // a label line's name
    int data_index = -1;
    int source_line = 0;  // the source line it came from, 0 for none
    uint32_t live = 0;    // a user line: the registers it may read
    int next = -1, prev = -1;
    bool removed = false;
  };

  int append(std::string_view text, Kind kind);
  int insert_after(int at, const std::string& text);
  int replace(int at, const std::vector<std::string>& lines);  // the last new node
  void remove(int at);
  int next_code(int n) const;  // the next node with an instruction, over comments only

  // Liveness: whether no register of `mask` is read before it is written on
  // every path from the node on (a user line, a call, an unknown line or a
  // long path count as reading everything).
  // `scratch`: registers that the code a rule replaces wrote as scratch,
  // so that no user line after it may rely on what they hold.
  bool dead_from(uint32_t mask, int n, int& budget, uint32_t scratch = 0) const;
  bool dead_after(uint32_t mask, int n, uint32_t scratch = 0) const;
  int label_node(const std::string& name) const;
  bool call_reads_flags(const std::string& target) const;

  // The forward pass (forward.cc): what each label of ours is reached with,
  // and a walk over the code that follows what the registers hold.
  struct LabelFlow;
  struct Walk;
  void find_arrivals(LabelFlow& f) const;
  int region_end(const LabelFlow& f, int head) const;
  int walk_region(LabelFlow& f, Walk& w, int head, int& budget);
  int walk(LabelFlow& f, Walk& w, int from, int stop, bool rewriting, bool stop_on_rewrite,
           int& budget);
  bool sink_stores(const LabelFlow& f, int head, int end, int after, const Walk& out);
  // Stores through a pointer that a counted loop keeps within bytes
  // [lo, hi] of `base` (ranges.cc), by node; found for the loop being walked.
  struct Span {
    std::string base;
    int lo, hi;
  };
  std::unordered_map<int, Span> bounded_stores(int head, int end, const std::function<int(int)>& place,
                                               const Knowledge& entry) const;
  std::unordered_map<int, Span> spans_;
  // sinking: walks without rewriting, moving loops' stores to their exits.
  bool forward_pass(bool sinking = false);
  bool sinking_ = false;
  bool rewrite(int n, Knowledge& k);
  bool rewrite_call(int n, Knowledge& k);
  std::string jump_line(const std::string& cond, const std::string& target) const;
  // Where a line's memory operand lies (a base and an offset), by node.
  using Places = std::vector<std::optional<std::pair<std::string, int>>>;
  bool store_dead_from(int n, const Places& places, int at, int width) const;
  bool dead_code_pass();
  void pair_pass();
  bool stack_pass();
  void lower_jumps();
  void drop_unused_routines();
  void faster_routines();  // routines.cc
  bool rewrite_address(int n, Knowledge& k);  // addresses.cc
  bool kept_pass();  // pushes.cc
  int matching_pop(int n, int& budget) const;
  uint32_t push_reads(int n, int& budget) const;
  bool rewrite_power_division(int n, Knowledge& k);  // remainders.cc

  bool relocating_;
  std::vector<Node> nodes_;
  int head_ = -1, tail_ = -1;
  bool in_header_ = true;
  bool in_data_ = false;
  int data_count_ = 0;
  std::vector<DataSection::Routine> blocks_;
  std::unordered_map<std::string, int> labels_;
  // "name = base + n" equates of the code: where variables lie.
  std::unordered_map<std::string, std::pair<std::string, int>> equates_;
  void note_equate(std::string_view text);
  int rewrites_ = 0;
  int skip_labels_ = 0;
  int source_line_ = 0;
  std::string statement_;      // the first word of the statement being written
  std::string last_emitting_;  // of the last statement that wrote an instruction
};

}  // namespace kiv::opt
