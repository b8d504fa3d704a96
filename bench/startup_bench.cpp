// The time from starting the program to the first paint of its main window (goal: under
// 150 ms), as the user waits for it: each start is a fresh process (this program run again
// with --child), so the libraries' loading, the application, the window, its thirteen
// dialogs and the fonts all count. The child starts as the program does (the application,
// the window, the dialogs, show) and reports when the window's first paint event arrives;
// the parent times from just before it starts the child. Runs on the display-less platform
// unless QT_QPA_PLATFORM names another (a real display: QT_QPA_PLATFORM=xcb under X).
//   startup_bench [RUNS]          (default 20)

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/vireo_application.h"
#include "app/vireo_form.h"
#include "help/dialogs.h"

namespace {

constexpr double GoalMs = 150.0;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The phases of one start, as times since the child's main began, in ms.
struct Phases {
  double application = 0, window = 0, dialogs = 0, firstPaint = 0;
};

class FirstPaint : public QObject {
 public:
  double at = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && at == 0) {
      at = NowMs();
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

// One start as the program's main makes it; writes the monotonic time of the first paint
// and the phases to `out`.
int Child(int argc, char** argv, int out) {
  const double start = NowMs();
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Phases phases;
  vireo::VireoApplication app(argc, argv);
  phases.application = NowMs() - start;
  vireo::TVireoForm form(app.arguments());
  phases.window = NowMs() - start;
  vireo::Dialogs dialogs = vireo::CreateDialogs(&form);
  form.SetDialogs(&dialogs);
  phases.dialogs = NowMs() - start;
  FirstPaint paint;
  form.installEventFilter(&paint);
  form.show();
  app.exec();
  phases.firstPaint = paint.at - start;
  const double report[] = {paint.at, phases.application, phases.window, phases.dialogs,
                           phases.firstPaint};
  return write(out, report, sizeof report) == sizeof report ? 0 : 1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--child") {
    int fd = std::atoi(argv[2]);
    char* childArgv[] = {argv[0], nullptr};
    int childArgc = 1;
    return Child(childArgc, childArgv, fd);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<double> total, application, window, dialogs, shown;
  for (int run = 0; run < runs + 2; ++run) {  // two warm-up starts fill the file cache
    int ends[2];
    if (pipe(ends) != 0) return 1;
    const double started = NowMs();
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      const std::string fd = std::to_string(ends[1]);
      execl("/proc/self/exe", argv[0], "--child", fd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    double report[5] = {};
    const bool read = ::read(ends[0], report, sizeof report) == sizeof report;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "start %d failed\n", run);
      return 1;
    }
    if (run < 2) continue;
    total.push_back(report[0] - started);
    application.push_back(report[1]);
    window.push_back(report[2] - report[1]);
    dialogs.push_back(report[3] - report[2]);
    shown.push_back(report[4] - report[3]);
  }
  const double median = Median(total);
  std::printf(
      "start to first paint, median of %d starts: %.1f ms (min %.1f), %.2f x the %.0f ms goal\n",
      runs, median, *std::min_element(total.begin(), total.end()), median / GoalMs, GoalMs);
  std::printf(
      "  of it, medians: application %.1f ms, window %.1f ms, dialogs %.1f ms, "
      "show to first paint %.1f ms (the rest: starting the process)\n",
      Median(application), Median(window), Median(dialogs), Median(shown));
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
  std::printf("  cores this run may use: %d\n", usable);
  return 0;
}
