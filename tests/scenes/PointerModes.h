// PointerModes: scenario tests that run once with the mouse and once with a finger. A suite
// derives from ::testing::TestWithParam<PointerMode>, makes its harness from
// OptionsFor(GetParam()) and is instantiated with
//   INSTANTIATE_TEST_SUITE_P(Pointer, MySuite, kPointerModes, PointerModeName);
// so that every case is named ".../Mouse" and ".../Touch". It does not change what a test does,
// only which device the harness presses with.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"

namespace scenes {

enum class PointerMode { Mouse, Touch };

inline const auto kPointerModes = ::testing::Values(PointerMode::Mouse, PointerMode::Touch);

inline std::string PointerModeName(const ::testing::TestParamInfo<PointerMode>& info) {
  return info.param == PointerMode::Touch ? "Touch" : "Mouse";
}

// Harness options whose pointer actions use the mode's device.
inline app::HarnessOptions OptionsFor(PointerMode mode, app::HarnessOptions options = {}) {
  options.touch = mode == PointerMode::Touch;
  return options;
}

}  // namespace scenes
