#include "host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "host_main.h"
#include "test_view.h"

void PrintTo(const PhysicalRect& rect, std::ostream* out) {
  *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

// These run under Wine in a session whose monitors are at 144 DPI
// (wine-session.sh).
namespace {

constexpr unsigned kSessionDpi = 144;

PhysicalRect fromRect(const RECT& rect) {
  return PhysicalRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

PhysicalRect windowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return fromRect(rect);
}

// A child's rectangle in its parent's client coordinates.
PhysicalRect childRect(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return fromRect(rect);
}

PhysicalRect clientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return fromRect(rect);
}

bool windowClassRegistered() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  return GetClassInfoExW(GetModuleHandleW(nullptr), kHostWindowClassName, &windowClass) != 0;
}

bool quitMessagePosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A host window with a test view, created as the program creates it.
class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_->create(L"Voxtrail", LogicalPoint{10, 10}, LogicalSize{1280, 720}));
  }

  HWND host() const { return window_->handle(); }

  TestViewRecord view_;
  std::unique_ptr<HostWindow> window_ =
      std::make_unique<HostWindow>(projectFrom(L"data", {}), testViewFactory(view_));
};

TEST_F(HostWindowTest, IsCreatedHiddenAtTheMonitorsDpiWithoutAMaximiseBox) {
  ASSERT_EQ(GetDpiForWindow(host()), kSessionDpi);
  EXPECT_EQ(windowRect(host()), (PhysicalRect{15, 15, 1920, 1080}));
  const LONG_PTR style = GetWindowLongPtrW(host(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_FALSE(IsWindowVisible(host()));
  EXPECT_EQ(GetWindowLongPtrW(host(), GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
  EXPECT_EQ(GetWindowLongPtrW(host(), GWLP_USERDATA),
            reinterpret_cast<LONG_PTR>(static_cast<Win32Window*>(window_.get())));
}

TEST_F(HostWindowTest, ClassHasTheArrowCursorTheProgramIconAndNoBackground) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kHostWindowClassName, &windowClass));
  EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(windowClass.hCursor, LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_NE(windowClass.hIcon, nullptr);
  EXPECT_EQ(windowClass.hbrBackground, nullptr);
  EXPECT_EQ(windowClass.lpszMenuName, nullptr);
}

TEST_F(HostWindowTest, EmbedsTheViewOverTheClientAreaAndShowsAtItsFirstFrame) {
  ASSERT_NE(view_.window, nullptr);
  EXPECT_EQ(GetParent(view_.window), host());
  EXPECT_EQ(childRect(view_.window), clientRect(host()));
  EXPECT_EQ(GetFocus(), view_.window);
  EXPECT_EQ(view_.redraws, 1);
  ASSERT_TRUE(view_.nextFrame);
  EXPECT_FALSE(IsWindowVisible(host()));
  view_.nextFrame();
  EXPECT_TRUE(IsWindowVisible(host()));
}

TEST_F(HostWindowTest, ResizingMovesTheViewOverTheNewClientArea) {
  SetWindowPos(host(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const PhysicalRect client = clientRect(host());
  EXPECT_LT(client.width, 900);
  EXPECT_EQ(childRect(view_.window), client);
}

TEST_F(HostWindowTest, ActivationGivesTheViewTheFocus) {
  SetFocus(nullptr);
  ASSERT_NE(GetFocus(), view_.window);
  EXPECT_EQ(SendMessageW(host(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
  EXPECT_EQ(GetFocus(), view_.window);
}

TEST_F(HostWindowTest, ADpiChangeAppliesTheSuggestedRectangle) {
  RECT suggested{40, 50, 40 + 1600, 50 + 900};
  EXPECT_EQ(SendMessageW(host(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  EXPECT_EQ(windowRect(host()), fromRect(suggested));
}

TEST_F(HostWindowTest, AFontChangeReloadsTheViewsFonts) {
  SendMessageW(host(), WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(view_.fontReloads, 1);
}

TEST_F(HostWindowTest, TheViewSeesEachMessageFirstAndMayConsumeIt) {
  view_.messagesToConsume = {WM_SIZE, WM_FONTCHANGE, WM_CLOSE};
  view_.consumedResult = 42;
  MoveWindow(view_.window, 0, 0, 10, 10, FALSE);
  EXPECT_EQ(SendMessageW(host(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600)), 42);
  EXPECT_EQ(SendMessageW(host(), WM_FONTCHANGE, 0, 0), 42);
  EXPECT_EQ(SendMessageW(host(), WM_CLOSE, 0, 0), 42);
  EXPECT_EQ(childRect(view_.window), (PhysicalRect{0, 0, 10, 10}));
  EXPECT_EQ(view_.fontReloads, 0);
  EXPECT_TRUE(IsWindow(host()));
  const std::vector<UINT> lastSeen(view_.messagesSeen.end() - 3, view_.messagesSeen.end());
  EXPECT_EQ(lastSeen, (std::vector<UINT>{WM_SIZE, WM_FONTCHANGE, WM_CLOSE}));
}

TEST_F(HostWindowTest, ClosingDestroysTheWindowAndTheViewAndEndsTheLoopWhenAsked) {
  window_->setQuitOnClose(true);
  const HWND closed = host();
  SendMessageW(closed, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(closed));
  EXPECT_EQ(window_->handle(), nullptr);
  EXPECT_EQ(view_.window, nullptr);
  EXPECT_TRUE(quitMessagePosted());
}

TEST_F(HostWindowTest, ClosingWithoutQuitOnCloseLeavesTheLoopRunning) {
  DestroyWindow(host());
  EXPECT_EQ(window_->handle(), nullptr);
  EXPECT_FALSE(quitMessagePosted());
}

TEST_F(HostWindowTest, TheClassIsRegisteredOnceAndUnregisteredWithTheLastWindow) {
  ASSERT_TRUE(windowClassRegistered());
  TestViewRecord secondView;
  auto second = std::make_unique<HostWindow>(projectFrom(L"data", {}), testViewFactory(secondView));
  ASSERT_TRUE(second->create(L"Second", LogicalPoint{10, 10}, LogicalSize{640, 480}));
  EXPECT_EQ(GetClassLongPtrW(second->handle(), GCW_ATOM), GetClassLongPtrW(host(), GCW_ATOM));
  window_.reset();
  EXPECT_TRUE(windowClassRegistered());
  EXPECT_TRUE(IsWindow(second->handle()));
  second.reset();
  EXPECT_FALSE(windowClassRegistered());
}

// A view that could not be created, or that has no window, fails the creation.
TEST(HostWindowCreation, FailsWithoutAViewWindow) {
  HostWindow noView(projectFrom(L"data", {}),
                    [](int, int, const Project&) -> std::unique_ptr<View> { return nullptr; });
  EXPECT_FALSE(noView.create(L"Voxtrail", LogicalPoint{10, 10}, LogicalSize{1280, 720}));

  TestViewRecord record;
  HostWindow windowless(projectFrom(L"data", {}),
                        [&record](int, int, const Project&) -> std::unique_ptr<View> {
                          auto view = std::make_unique<TestView>(0, 0, record);
                          DestroyWindow(record.window);
                          record.window = nullptr;
                          return view;
                        });
  EXPECT_FALSE(windowless.create(L"Voxtrail", LogicalPoint{10, 10}, LogicalSize{1280, 720}));
}

// Closes the window as soon as the view has been asked for its first frame.
class ClosingView : public TestView {
 public:
  using TestView::TestView;

  void forceRedraw() override {
    TestView::forceRedraw();
    PostMessageW(GetParent(nativeWindow()), WM_CLOSE, 0, 0);
  }
};

TEST(Program, RunsTheWindowWithItsViewUntilItIsClosed) {
  TestViewRecord record;
  Project started;
  const int exitCode = runHost([&](int width, int height, const Project& project) {
    started = project;
    return std::make_unique<ClosingView>(width, height, record);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(started.logicLibrary, L"data\\app.dll");
  EXPECT_EQ(record.redraws, 1);
  EXPECT_NE(std::find(record.messagesSeen.begin(), record.messagesSeen.end(), WM_CLOSE),
            record.messagesSeen.end());
}

TEST(Program, EndsWithCodeOneWhenTheWindowCannotBeCreated) {
  EXPECT_EQ(runHost([](int, int, const Project&) -> std::unique_ptr<View> { return nullptr; }), 1);
}

}  // namespace
