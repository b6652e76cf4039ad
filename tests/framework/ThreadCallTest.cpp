// Work carried from another thread to a window's thread: it runs there,
// once, or not at all when that thread is too busy or gone.
#include <gtest/gtest.h>

#include <thread>

#include "OtherThread.h"
#include "framework/ThreadCall.h"

namespace {

TEST(ThreadCall, WorkFromAnotherThreadRunsOnTheWindowsThreadAndThisThreadsAtOnce) {
  const HWND window = ThreadCallWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ThreadCallWindow(), window) << "one window per thread";
  DWORD ranOn = 0;
  EXPECT_EQ(RunOnThreadOf(window, [&] { ranOn = GetCurrentThreadId(); }, 1000), TacThreadCall::Done);
  EXPECT_EQ(ranOn, GetCurrentThreadId());

  ranOn = 0;
  TacThreadCall result = TacThreadCall::Gone;
  RunOnAnotherThread([&] { result = RunOnThreadOf(window, [&] { ranOn = GetCurrentThreadId(); }, 5000); });
  EXPECT_EQ(result, TacThreadCall::Done);
  EXPECT_EQ(ranOn, GetCurrentThreadId());
}

TEST(ThreadCall, ABusyThreadTimesOutAndTheWorkNeverRunsLater) {
  const HWND window = ThreadCallWindow();
  int runs = 0;
  TacThreadCall result = TacThreadCall::Done;
  // This thread does not pump while the other one waits.
  std::thread([&] { result = RunOnThreadOf(window, [&] { ++runs; }, 100); }).join();
  EXPECT_EQ(result, TacThreadCall::TimedOut);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(runs, 0);
}

TEST(ThreadCall, AGoneWindowRunsNothingAndTheThreadsWindowComesBack) {
  HWND gone = nullptr;
  std::thread([&] { gone = ThreadCallWindow(); }).join();
  int runs = 0;
  EXPECT_EQ(RunOnThreadOf(gone, [&] { ++runs; }, 100), TacThreadCall::Gone) << "its thread ended and took it along";
  EXPECT_EQ(RunOnThreadOf(nullptr, [&] { ++runs; }, 100), TacThreadCall::Gone);
  EXPECT_FALSE(PostToThreadOf(gone, [&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  // Another process may close it or destroy it: the thread gets a new one.
  const HWND window = ThreadCallWindow();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  DestroyWindow(window);
  EXPECT_TRUE(IsWindow(ThreadCallWindow()));
}

TEST(ThreadCall, PostedWorkRunsWhenTheThreadReadsItsMessagesAndAFailureDoesNotHang) {
  int runs = 0;
  ASSERT_TRUE(PostToThreadOf(ThreadCallWindow(), [&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(runs, 1);
  const HWND window = ThreadCallWindow();
  TacThreadCall result = TacThreadCall::Done;
  RunOnAnotherThread([&] { result = RunOnThreadOf(window, [] { throw 1; }, 5000); });
  EXPECT_EQ(result, TacThreadCall::Gone);
}

}  // namespace
