#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"

// What every fuzz target needs: a quiet log and a scratch folder for inputs that have to be
// files (the loaders read paths, the store opens a folder).
namespace skirmish::fuzz {

inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
}

// One folder per fuzzing process, removed when the process ends normally. In memory where the
// system offers it: the store syncs every save to disk, which would slow fuzzing a hundredfold.
inline const std::filesystem::path& Scratch() {
    static const engine::TemporaryFolder folder = [] {
        std::error_code code;
        if (std::filesystem::is_directory("/dev/shm", code) && access("/dev/shm", W_OK) == 0) {
            setenv("TMPDIR", "/dev/shm", 1);
        }
        return engine::TemporaryFolder("skirmish-fuzz");
    }();
    return folder.path();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as the file `name` in the scratch folder, for code that reads files.
inline std::filesystem::path InputFile(std::string_view name, const std::uint8_t* data,
                                       std::size_t size) {
    const std::filesystem::path file = Scratch() / name;
    WriteBytes(file, Bytes(data, size));
    return file;
}

}  // namespace skirmish::fuzz
