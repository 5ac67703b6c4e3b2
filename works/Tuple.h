// Tuple: the app's own pair of two values, read and written as First and Second. The gallery's
// selection list holds pairs of (work number, ticked).
#pragma once

#include <utility>

namespace works {

template <typename T1, typename T2>
class Tuple {
 public:
  T1 First{};
  T2 Second{};

  Tuple() = default;
  Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}

  static Tuple New(T1 first, T2 second) { return Tuple(std::move(first), std::move(second)); }

  bool operator==(const Tuple& other) const = default;
};

}  // namespace works
