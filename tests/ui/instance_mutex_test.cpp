// The named mutex by which a second start of the desktop program on Windows finds the first.

#include "ui/instance_mutex.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(InstanceMutex, OnlyTheFirstHolderOfANameIsTheFirstInstance) {
#ifndef _WIN32
  GTEST_SKIP() << "named mutexes are Windows'; elsewhere the desktop program holds a lock file";
#else
  {
    platform::InstanceMutex first(L"TolvikMutexTest");
    EXPECT_TRUE(first.FirstInstance());
    platform::InstanceMutex second(L"TolvikMutexTest");
    EXPECT_FALSE(second.FirstInstance());
    platform::InstanceMutex other(L"TolvikMutexTestOther");
    EXPECT_TRUE(other.FirstInstance());
  }
  platform::InstanceMutex later(L"TolvikMutexTest");  // the first has ended
  EXPECT_TRUE(later.FirstInstance());
#endif
}

}  // namespace
}  // namespace tolvik
