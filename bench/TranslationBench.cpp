#include <benchmark/benchmark.h>

#include <string>

#include "presentation/Local.h"

namespace {

// The start language's translations as a game reads them at start: the translation file, then
// that language's part of it, from its language file (1) or from the whole file (0).
void BM_StartLanguageTranslations(benchmark::State& state) {
    const std::string folder = state.range(0) ? TILERISE_LANGUAGE_DIR : "";
    for (auto _ : state) {
        auto reading = tilerise::Local::ReadFile(TILERISE_DATA_DIR "/translations.json",
                                                 tilerise::Language::German, folder);
        if (!reading || !reading->error.empty()) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_StartLanguageTranslations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
