// A division by a power of two up to 256 whose remainder is read: the
// remainder is the dividend's low bits (AND), the quotient a shift.
#include "optimise/optimiser.h"
#include "optimise/values.h"

namespace kiv::opt {

bool Optimiser::rewrite_power_division(int n, Knowledge& k) {
  const std::optional<int> divisor = k.pair_value(3, 4);
  if (!divisor || *divisor <= 0 || (*divisor & (*divisor - 1)) != 0 || *divisor > 256) return false;
  if (k.pair_value(5, 6)) return false;  // both known: folded elsewhere
  int shift = 0;
  while ((1 << shift) != *divisor) ++shift;
  const bool remainder = !dead_after(rD | rE, n);
  const bool quotient = !dead_after(rH | rL, n);
  // The quotient of a shift of 5 to 7 costs more inline than the call.
  if (quotient && shift > 4 && shift < 8) return false;
  const uint32_t scratch = rA | rB | rC | kFlags;
  if (!dead_after(scratch, n, scratch)) return false;
  std::vector<std::string> lines;
  if (remainder) {
    if (shift == 0) {
      lines = {"  LD DE,0"};
    } else if (shift == 8) {
      lines = {"  LD E,L", "  LD D,0"};
    } else {
      lines = {"  LD A,L", "  AND " + std::to_string(*divisor - 1), "  LD E,A", "  LD D,0"};
    }
  }
  if (quotient && shift == 8) {
    lines.push_back("  LD L,H");
    lines.push_back("  LD H,0");
  } else if (quotient) {
    for (int i = 0; i < shift; ++i) {
      lines.push_back("  SRL H");
      lines.push_back("  RR L");
    }
  }
  replace(n, lines);
  return true;
}

}  // namespace kiv::opt
