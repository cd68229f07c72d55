// Lets a test running as root meet file permissions as any other user does.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zyn::test {

// Root passes every permission check, so a write-protected file binds it only while the
// calling thread does without CAP_DAC_OVERRIDE. The permitted set keeps the capability, so
// the end of the scope gives it back; for other users this changes nothing.
class TWithoutDacOverride {
public:
  TWithoutDacOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~TWithoutDacOverride() {
    if (changed_) (void)::syscall(SYS_capset, &header_, saved_);
  }
  TWithoutDacOverride(const TWithoutDacOverride&) = delete;
  TWithoutDacOverride& operator=(const TWithoutDacOverride&) = delete;
  TWithoutDacOverride(TWithoutDacOverride&&) = delete;
  TWithoutDacOverride& operator=(TWithoutDacOverride&&) = delete;

private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

}  // namespace zyn::test
