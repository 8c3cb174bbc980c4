#include "test_view.h"

TestView::TestView(int width, int height, TestViewRecord& record) : record_(record) {
  // A child of the message-only parent until the host adopts it.
  record_.window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                   HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestView::~TestView() {
  if (IsWindow(record_.window)) DestroyWindow(record_.window);
  record_.window = nullptr;
}

HWND TestView::nativeWindow() const {
  return record_.window;
}

std::optional<LRESULT> TestView::handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) {
  record_.messagesSeen.push_back(message);
  if (record_.messagesToConsume.contains(message)) return record_.consumedResult;
  return std::nullopt;
}

void TestView::setNextFrameCallback(std::function<void()> callback) {
  record_.nextFrame = std::move(callback);
}

void TestView::forceRedraw() {
  ++record_.redraws;
}

void TestView::reloadSystemFonts() {
  ++record_.fontReloads;
}

ViewFactory testViewFactory(TestViewRecord& record) {
  return [&record](int width, int height, const Project&) -> std::unique_ptr<View> {
    return std::make_unique<TestView>(width, height, record);
  };
}
