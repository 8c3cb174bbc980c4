#include "bottom_panel/run_button/run_button.h"

#include "bottom_panel/run_button/run_button_cubit.h"
#include "theme/app_theme.h"
#include "widgets/button_styles.h"
#include "widgets/toast.h"

namespace {

constexpr Milliseconds kProblemDisplayTime(5000);

}  // namespace

RunButton::RunButton(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
                     Scheduler& scheduler, std::function<std::optional<QString>()> openSoundDevice,
                     QWidget* parent)
    : QPushButton(parent),
      cubit_(std::make_unique<RunButtonCubit>(settings, manager, dxccManager,
                                              std::move(openSoundDevice))),
      scheduler_(scheduler) {
  setObjectName(QStringLiteral("runButton"));
  setFixedHeight(74);
  setFont(appTheme().text.headlineSmall);
  setCursor(Qt::PointingHandCursor);
  showRunning(cubit_->state());
  running_ = cubit_->listen([this](bool running) { showRunning(running); });
  connect(this, &QPushButton::clicked, this, [this] {
    if (const std::optional<RunRefusal> refusal = cubit_->toggleContestRunning()) {
      showToast(this, {ToastKind::error, refusal->message, refusal->detail, kProblemDisplayTime},
                scheduler_);
      if (refusalHandler_) refusalHandler_(*refusal);
    }
  });
}

RunButton::~RunButton() = default;

bool RunButton::isRunning() const {
  return cubit_->state();
}

void RunButton::setRefusalHandler(std::function<void(const RunRefusal&)> handler) {
  refusalHandler_ = std::move(handler);
}

void RunButton::showRunning(bool running) {
  const ColorScheme& colors = appTheme().colors;
  setText(running ? QStringLiteral("STOP") : QStringLiteral("RUN"));
  setToolTip(running ? QStringLiteral("Stop the run")
                     : QStringLiteral("Start a run (Enter or F1)"));
  setFocusPolicy(running ? Qt::NoFocus : Qt::StrongFocus);
  setStyleSheet(running ? filledButtonStyle(colors.error, colors.onError, 16)
                        : filledButtonStyle(colors.primary, colors.onPrimary, 16));
}
