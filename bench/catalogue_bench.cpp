// What the catalogue costs where texts are looked up most: one lookup, and the menu's redraw
// (fourteen labels and the file-name line) in each language, beside the same redraw of the
// fourteen labels printed straight from literals.
#include <benchmark/benchmark.h>

#include <string>

#include "core/main_screen.h"
#include "hosts/headless/rig.h"
#include "platform/catalogue.h"
#include "platform/text.h"
#include "program/program.h"

namespace bittiler {
namespace {

void BM_TrLookup(benchmark::State& state) {
  SetLanguage(Language::en);
  int id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tr(static_cast<Msg>(id)));
    id = id + 1 == kMessageCount ? 0 : id + 1;
  }
  SetLanguage(Language::ja);
}
BENCHMARK(BM_TrLookup);

void BM_DrawMenuText(benchmark::State& state) {
  const std::string lang = state.range(0) == 0 ? "ja" : "en";
  Rig rig(RunEditor, RigOptions{{"--size", "32", "--lang", lang}});
  for (auto _ : state) DrawMenuText();
}
BENCHMARK(BM_DrawMenuText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PrintLiteralLabels(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "32"}});
  const char* const labels[] = {"読み込み", "保    存", "削    除", "比    較", "対称描画",
                                "対称移動", "回    転", "横 拡 大", "拡    大", "縮    小",
                                "規格変更", "色 変 更", "お わ り", "やり直し"};
  for (auto _ : state) {
    for (int i = 0; i < 14; ++i) {
      Locate(18 + i / 2, 54 + (i % 2) * 8);
      PrintText(labels[i]);
    }
  }
}
BENCHMARK(BM_PrintLiteralLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
