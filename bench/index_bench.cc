// The compiler's two lookups against the standard container: the variable
// table's name index (every operand of every line, among up to 100,000
// names) and the statement table's word lookup (the first and the second
// word of every statement). Each is timed as the compiler uses it; the
// standard map takes string_view keys through a transparent hash, so a
// lookup builds no string.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "name_index.h"
#include "statement_table.h"
#include "text.h"

namespace {

struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StdNames = std::unordered_map<std::string, std::size_t, ViewHash, std::equal_to<>>;

// Names as the generated sources declare them: a kind prefix and a number.
std::vector<std::string> declared(int n) {
  static const char* const kinds[] = {"b", "w", "ba", "wa", "bm", "wm", "s", "p"};
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(kinds[i % 8] + std::to_string(i / 8));
  return names;
}

// Operands in the order a long program reads them: spread over the whole
// table, so the cache holds little of it; one in eight is no variable (a
// register, a label, a name never declared), as the line checks ask too.
std::vector<std::string> operands(const std::vector<std::string>& names) {
  std::mt19937 rnd(7);
  std::vector<std::string> out;
  for (int i = 0; i < 1 << 16; ++i)
    out.push_back(i % 8 == 7 ? "q" + std::to_string(rnd() % names.size())
                             : names[rnd() % names.size()]);
  return out;
}

struct OurNames {
  std::vector<std::string> names;
  kiv::NameIndex index;
  void add(std::string n) {
    names.push_back(std::move(n));
    index.assign(names.back(), names.size() - 1, [&](std::size_t p) -> std::string_view { return names[p]; });
  }
  std::size_t find(std::string_view n) const {
    return index.find(n, [&](std::size_t p) -> std::string_view { return names[p]; });
  }
};

void BM_NamesBuild_Ours(benchmark::State& state) {
  const auto names = declared(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OurNames t;
    for (const std::string& n : names) t.add(n);
    benchmark::DoNotOptimize(t.index);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NamesBuild_Ours)->Arg(20000)->Arg(100000);

void BM_NamesBuild_Std(benchmark::State& state) {
  const auto names = declared(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> list;
    StdNames t;
    for (const std::string& n : names) {
      list.push_back(n);
      t.insert_or_assign(n, list.size() - 1);
    }
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NamesBuild_Std)->Arg(20000)->Arg(100000);

void BM_NamesFind_Ours(benchmark::State& state) {
  const auto names = declared(static_cast<int>(state.range(0)));
  OurNames t;
  for (const std::string& n : names) t.add(n);
  const auto ops = operands(names);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t.find(ops[i++ & (ops.size() - 1)]));
}
BENCHMARK(BM_NamesFind_Ours)->Arg(20000)->Arg(100000);

void BM_NamesFind_Std(benchmark::State& state) {
  const auto names = declared(static_cast<int>(state.range(0)));
  StdNames t;
  for (std::size_t p = 0; p < names.size(); ++p) t.insert_or_assign(names[p], p);
  const auto ops = operands(names);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto it = t.find(std::string_view(ops[i++ & (ops.size() - 1)]));
    benchmark::DoNotOptimize(it == t.end() ? kiv::NameIndex::kNone : it->second);
  }
}
BENCHMARK(BM_NamesFind_Std)->Arg(20000)->Arg(100000);

// The first and second word of statements as the generated sources and the
// examples write them, lower-cased as the statement record holds them.
std::vector<std::string> statement_words() {
  const char* const statements[] = {
      "b12 = (ba5[b3] + 17)", "if (b4 == 3)", "endif", "w7 = (w2 * 300)", "disp text 0 1 \"HI\"",
      "wa3[b2] = (w1 - wa3[b1])", "while (b9 < 10)", "b9 = (b9 + 1)", "endwhile", "cls",
      "b3 + 1", "w2 * b5", "s4 = \"HELLO\"", "bm2{b1,b2} = 4", "for b7 = 1 to 10", "next",
      "lda b12", "sta w3", "goto loop", "call draw", "pt_on b1 b2", "b1 == 3", "not b2",
      "disp deci w4", "k = (readkey)", "return", "x = y", "ret", "b5 = (b5 and 15)", "w9 = ^p2"};
  std::vector<std::string> words;
  for (const char* s : statements) {
    words.push_back(kiv::lower_case(kiv::first_word_view(s)));
    words.push_back(kiv::lower_case(kiv::second_word_view(s)));
  }
  return words;
}

void BM_Words_Ours(benchmark::State& state) {
  const auto words = statement_words();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kiv::find_statement(words[i]));
    if (++i == words.size()) i = 0;
  }
}
BENCHMARK(BM_Words_Ours);

void BM_Words_Std(benchmark::State& state) {
  std::unordered_map<std::string_view, const kiv::StatementRow*> t;
  for (const kiv::StatementRow& r : kiv::statement_rows()) t.emplace(r.word, &r);
  const auto words = statement_words();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto it = t.find(words[i]);
    benchmark::DoNotOptimize(it == t.end() ? nullptr : it->second);
    if (++i == words.size()) i = 0;
  }
}
BENCHMARK(BM_Words_Std);

}  // namespace

BENCHMARK_MAIN();
