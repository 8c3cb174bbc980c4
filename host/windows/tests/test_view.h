#pragma once

#include <functional>
#include <set>
#include <vector>

#include "view.h"

// A view that is a plain window and records what the host asks of it.
struct TestViewRecord {
  HWND window = nullptr;
  std::vector<UINT> messagesSeen;
  // Messages the view consumes, answering with `consumedResult`.
  std::set<UINT> messagesToConsume;
  LRESULT consumedResult = 0;
  int redraws = 0;
  int fontReloads = 0;
  std::function<void()> nextFrame;
};

class TestView : public View {
 public:
  TestView(int width, int height, TestViewRecord& record);
  ~TestView() override;

  HWND nativeWindow() const override;
  std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) override;
  void setNextFrameCallback(std::function<void()> callback) override;
  void forceRedraw() override;
  void reloadSystemFonts() override;

 private:
  TestViewRecord& record_;
};

// Makes test views that report to `record`.
ViewFactory testViewFactory(TestViewRecord& record);
