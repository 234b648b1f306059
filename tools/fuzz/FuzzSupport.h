#pragma once
// Shared set-up of the data-path fuzzers: a quiet log, a private data folder, and a way to
// report a broken promise (as opposed to an expected refusal) as a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace fuzz {
/// A data folder of this process's own, made once; the log stays quiet.
inline const std::string& DataDir() {
    static const std::string dir = [] {
        Log::SetEcho(false);
        const auto d = std::filesystem::temp_directory_path() / ("outskirts-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        Paths::SetPersistentDataPath(d.string());
        return d.string();
    }();
    return dir;
}

/// Stops the run with `what`: libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}
}  // namespace fuzz
