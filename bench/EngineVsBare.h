#pragma once
// Times an engine path against a bare program doing the same work, both inside each iteration
// of one benchmark, so that the machine's noise hits both alike. Report sets the counters
// <engine>_<unit> and bare_<unit> (per run) and ratio = engine / bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

// The wall time of one run of `work`, in seconds.
template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class EngineVsBare {
public:
    // unit: "ms", "us" or "ns"; engine: the name of the engine's counter ("engine" unless the
    // benchmark names what it measures, as "scene" or "shell").
    explicit EngineVsBare(std::string unit, std::string engine = "engine")
        : unit_(std::move(unit)), engineName_(std::move(engine)) {}

    template <class Work>
    void Engine(Work&& work) {
        engine_ += SecondsOf(std::forward<Work>(work));
    }
    template <class Work>
    void Bare(Work&& work) {
        bare_ += SecondsOf(std::forward<Work>(work));
    }
    // Both, the engine first on one call and the bare program first on the next, so that
    // neither always runs in what the other left behind (caches, the renderer's queue).
    template <class EngineWork, class BareWork>
    void InTurns(EngineWork&& engine, BareWork&& bare) {
        if (engineFirst_) {
            Engine(engine);
            Bare(bare);
        } else {
            Bare(bare);
            Engine(engine);
        }
        engineFirst_ = !engineFirst_;
    }

    // The same, with `between` run untimed before each of them.
    template <class EngineWork, class BareWork, class Between>
    void InTurns(EngineWork&& engine, BareWork&& bare, Between&& between) {
        between();
        if (engineFirst_) {
            Engine(engine);
            between();
            Bare(bare);
        } else {
            Bare(bare);
            between();
            Engine(engine);
        }
        engineFirst_ = !engineFirst_;
    }

    // runsPerIteration: how many runs of each side one iteration times (batches of frames).
    void Report(benchmark::State& state, int runsPerIteration = 1) const {
        const double perUnit = unit_ == "ms" ? 1e3 : unit_ == "us" ? 1e6 : 1e9;
        const double runs = static_cast<double>(state.iterations()) * runsPerIteration;
        state.counters[engineName_ + "_" + unit_] = engine_ / runs * perUnit;
        state.counters["bare_" + unit_] = bare_ / runs * perUnit;
        state.counters["ratio"] = engine_ / bare_;
    }

private:
    std::string unit_;
    std::string engineName_;
    double engine_ = 0;  // seconds
    double bare_ = 0;
    bool engineFirst_ = true;
};
