// The host of this run: one slot, owned here, set by the app at start and cleared on close.
#include "platform/HostActivity.h"

#include <utility>

namespace platform {
namespace {

std::unique_ptr<HostActivity>& Slot() {
  static std::unique_ptr<HostActivity> current;
  return current;
}

}  // namespace

HostActivity* HostActivity::Current() { return Slot().get(); }

void HostActivity::SetCurrent(std::unique_ptr<HostActivity> host) {
  // The old host goes after the new one is in place, so nothing it does on the way out can
  // reach a half-replaced slot.
  std::unique_ptr<HostActivity> old = std::exchange(Slot(), std::move(host));
  old.reset();
}

}  // namespace platform
