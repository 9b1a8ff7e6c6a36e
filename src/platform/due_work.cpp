#include "platform/due_work.h"

#include <utility>

#include "platform/machine.h"

namespace bittiler {
namespace {

Micros g_due = kForever;
std::function<void()> g_work;

}  // namespace

void ScheduleWork(Micros at, std::function<void()> work) {
  g_due = at;
  g_work = std::move(work);
}

void CancelWork() {
  g_due = kForever;
  g_work = nullptr;
}

Micros WorkDeadline() {
  return g_due;
}

void RunDueWork() {
  if (g_due == kForever || TheHost().Now() < g_due) return;
  // Taken out first: the work may schedule the next.
  auto work = std::move(g_work);
  CancelWork();
  if (work) work();
}

}  // namespace bittiler
