// The maker's layout search against a plain greedy layout on the same lists of drug names:
// time per layout and the score (words placed, crossings per word, area of the bounding box).
//     build-bench/bench/maker_layout_bench --benchmark_repetitions=5
//         --benchmark_report_aggregates_only=true    (one command line)
#include "maker/core/LayoutSearch.h"
#include "tests/maker/PharmacologyTerms.h"
#include "text/Utf8.h"

#include <benchmark/benchmark.h>

namespace {

// Sixty more drug names: with the forty terms, a list of a hundred.
const char* const kMoreAnswers[] = {
    "МЕЛОКСИКАМ",   "ЦЕЛЕКОКСИБ",    "НИМЕСУЛИД",    "ИНДОМЕТАЦИН",    "ПИРОКСИКАМ",
    "НАПРОКСЕН",    "ПАНТОПРАЗОЛ",   "ФАМОТИДИН",    "ДОМПЕРИДОН",     "МЕТОКЛОПРАМИД",
    "ЛАКТУЛОЗА",    "БИСАКОДИЛ",     "ГЛИБЕНКЛАМИД", "ГЛИКЛАЗИД",      "ПИОГЛИТАЗОН",
    "СИТАГЛИПТИН",  "ЛЕВОТИРОКСИН",  "ТИАМАЗОЛ",     "ГИДРОКОРТИЗОН",  "БУДЕСОНИД",
    "САЛЬБУТАМОЛ",  "ФОРМОТЕРОЛ",    "ТЕОФИЛЛИН",    "МОНТЕЛУКАСТ",    "ЛОРАТАДИН",
    "ЦЕТИРИЗИН",    "ДИФЕНГИДРАМИН", "КЛЕМАСТИН",    "НИФЕДИПИН",      "ВЕРАПАМИЛ",
    "ДИЛТИАЗЕМ",    "ЛИЗИНОПРИЛ",    "ЛОЗАРТАН",     "ВАЛСАРТАН",      "БИСОПРОЛОЛ",
    "АТЕНОЛОЛ",     "КАРВЕДИЛОЛ",    "ТОРАСЕМИД",    "СПИРОНОЛАКТОН",  "ИНДАПАМИД",
    "РОЗУВАСТАТИН", "СИМВАСТАТИН",   "ТИКАГРЕЛОР",   "РИВАРОКСАБАН",   "АПИКСАБАН",
    "ДАБИГАТРАН",   "АМИОДАРОН",     "ТРИМЕТАЗИДИН", "ЦИПРОФЛОКСАЦИН", "КЛАРИТРОМИЦИН",
    "ЭРИТРОМИЦИН",  "ЦЕФАЗОЛИН",     "МЕРОПЕНЕМ",    "ЛИНЕЗОЛИД",      "ФЛУКОНАЗОЛ",
    "НИСТАТИН",     "АЦИКЛОВИР",     "ОСЕЛЬТАМИВИР", "ГАЛОПЕРИДОЛ",    "ХЛОРПРОМАЗИН"};

std::vector<std::u32string> Terms(int count) {
    std::vector<std::u32string> words;
    for (int i = 0; i < count; ++i) {
        std::u32string word;
        text::DecodeUtf8(
            i < 40 ? maker::testing::PharmacologyTerms[i].answer : kMoreAnswers[i - 40], word);
        words.push_back(word);
    }
    return words;
}

void Report(benchmark::State& state, const maker::TLayout& layout, int count) {
    state.counters["placed"] = layout.score.placed;
    state.counters["crossings_per_word"] =
        static_cast<double>(layout.score.crossings) / static_cast<double>(count);
    state.counters["area"] = layout.score.Area();
    state.counters["width"] = layout.score.width;
    state.counters["height"] = layout.score.height;
}

// The maker's own search with the settings the program uses (seed 1, default budget).
void LayoutSearch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::u32string> words = Terms(count);
    maker::TLayout layout;
    for (auto _ : state) {
        layout = maker::LayOut(words, maker::TLayoutOptions{});
        benchmark::DoNotOptimize(layout);
    }
    Report(state, layout, count);
}
BENCHMARK(LayoutSearch)->Arg(15)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void GreedyLayout(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::u32string> words = Terms(count);
    maker::TLayout layout;
    for (auto _ : state) {
        layout = maker::LayOutGreedy(words);
        benchmark::DoNotOptimize(layout);
    }
    Report(state, layout, count);
}
BENCHMARK(GreedyLayout)->Arg(15)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
