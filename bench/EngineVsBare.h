#pragma once
// Times an engine path against a bare program doing the same work, both inside each iteration
// of one benchmark, so that the machine's noise hits both alike. Report sets the counters
// engine_<unit> and bare_<unit> (per iteration) and ratio = engine / bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

class EngineVsBare {
public:
    // unit: "ms", "us" or "ns".
    explicit EngineVsBare(std::string unit) : unit_(std::move(unit)) {}

    template <class Work>
    void Engine(Work&& work) {
        engine_ += Time(std::forward<Work>(work));
    }
    template <class Work>
    void Bare(Work&& work) {
        bare_ += Time(std::forward<Work>(work));
    }

    void Report(benchmark::State& state) const {
        const double perUnit = unit_ == "ms" ? 1e3 : unit_ == "us" ? 1e6 : 1e9;
        const double n = static_cast<double>(state.iterations());
        state.counters["engine_" + unit_] = engine_ / n * perUnit;
        state.counters["bare_" + unit_] = bare_ / n * perUnit;
        state.counters["ratio"] = engine_ / bare_;
    }

private:
    template <class Work>
    static double Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string unit_;
    double engine_ = 0;  // seconds
    double bare_ = 0;
};
