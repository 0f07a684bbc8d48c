/*
 * Maps an exact, case-sensitive name to a unit axis and its rate basis; an unlisted name such as
 * "Y" yields nullopt.
 */
#include "view/spin_axis.h"

namespace view {

std::optional<SpinAxis> spin_axis(std::string_view name) {
  if (name == "y") return SpinAxis{{0, 1, 0}, true};
  if (name == "x") return SpinAxis{{1, 0, 0}, false};
  if (name == "z") return SpinAxis{{0, 0, 1}, false};
  if (name == "-z") return SpinAxis{{0, 0, -1}, false};
  if (name == "-x") return SpinAxis{{-1, 0, 0}, false};
  return std::nullopt;
}

}  // namespace view
