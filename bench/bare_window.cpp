// The yardstick for the panel's start-up: a plain Qt window of the panel's
// size with 40 push buttons, reporting its first frame (and the processor
// time until then) as the panel does.
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "first_frame_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog window;
  window.setFixedSize(1280, 720);
  constexpr int kButtons = 40, kColumns = 8, kWidth = 150, kHeight = 40, kGap = 10;
  for (int n = 0; n < kButtons; ++n) {
    auto* button = new QPushButton(QStringLiteral("Button %1").arg(n + 1), &window);
    button->setGeometry(kGap + (n % kColumns) * (kWidth + kGap), kGap + (n / kColumns) * (kHeight + kGap), kWidth,
                        kHeight);
  }
  new vela::FirstFrameReport(&window, [&window] { window.accept(); });
  window.show();
  return window.exec() == QDialog::Accepted ? 0 : 1;
}
